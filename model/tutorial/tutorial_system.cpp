#include "model/tutorial/tutorial_system.h"

#include "data/excel/excel_tables.h"
#include "framework/delegate_extended.h"
#include "model/runtime_data/runtime_data_manager.h"
#include "model/tutorial/tutorial_popup.h"

std::shared_ptr<TutorialRuntimeData> TutorialSystem::Data() {
    auto* manager = RuntimeDataSystem::RuntimeDataManager::Instance();
    return manager ? manager->Get<TutorialRuntimeData>() : nullptr;
}

void TutorialSystem::Init() {
    IsInTutorial = false;
    Step = -1;
    CurTutorialSet = nullptr;
}

bool TutorialSystem::StartTutorial(int32_t set, const Korvane::Callback<>& cb) {
    IsInTutorial = false;
    completeCallback = {};
    auto data = Data();
    if (!data || !TutorialRuntimeData::CheckSetValid(set) || data->GetBitFlag(set)) return false;
    completeCallback = cb;
    IsInTutorial = true;
    CurTutorialSet = data->Get<SetInfo>(set);
    Step = -1;
    TutorialPopup::Show();
    return true;
}

Korvane::Excel::TutorialData TutorialSystem::NextTutorial() {
    Korvane::Excel::TutorialData row;
    if (!CurTutorialSet) return row;
    ++Step;
    if (const auto* table = Korvane::Excel::TutorialDataTable::instance())
        table->TryGetValue(CurTutorialSet->GetStep(Step), row);
    return row;
}

bool TutorialSystem::IsLastTutorial() const { return !CurTutorialSet || CurTutorialSet->IsLastStep(Step); }

void TutorialSystem::CompleteTutorial() {
    if (!IsInTutorial) return;
    if (auto data = Data(); data && CurTutorialSet) data->SendFlag(CurTutorialSet->NID, true);
    IsInTutorial = false;
    CurTutorialSet = nullptr;
    const Korvane::Callback<> done = std::move(completeCallback);
    completeCallback = {};
    Korvane::DelegateExtended::SmartInvoke(done);
}

bool TutorialSystem::CheckTutorialComplete(int32_t set) const {
    auto data = Data();
    return data && TutorialRuntimeData::CheckSetValid(set) && data->GetBitFlag(set);
}
