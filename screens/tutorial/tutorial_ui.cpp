/*
 * Shows the running tutorial set page by page and closes after the last one. ShowUI and each press
 * that is not on the last step go through Go, which fetches the next row from TutorialSystem and
 * fills the widgets from it. The final press completes the set and hides the pop-up.
 */
#include "screens/tutorial/tutorial_ui.h"

#include "data/settings/path_config.h"
#include "data/text/text_table.h"
#include "engine/ui/widgets/image.h"
#include "model/tutorial/tutorial_system.h"
#include "ui/table_text.h"

namespace Korvane {

void TutorialUI::Init() {
    UIBase::Init();
    uiType = UIType::UI_TUTORIAL;
    uiMode = UIMode::EXCLUDE_FROM_PAGEHISTORY;
    if (funcBtn) SetClickCB(funcBtn.get(), VoidDelegate::Bind(this, &TutorialUI::OnClickFuncBtn));
}

void TutorialUI::ShowUI() {
    UIBase::ShowUI();
    // The same object can be shown again after a closing press, which left this flag set.
    closing_ = false;
    Go();
}

void TutorialUI::HideUI(const HideCallback& callback, UIType type) {
    // Stops a pending picture load from reaching the hidden pop-up.
    picture_.Cancel();
    UIBase::HideUI(callback, type);
}

void TutorialUI::Go() {
    TutorialSystem* tutorials = TutorialSystem::CheckHasInstance() ? TutorialSystem::Instance() : nullptr;
    // Without a tutorial system the row is empty: no text, no picture frame, and the button shows
    // the finish label.
    const Excel::TutorialData row = tutorials ? tutorials->NextTutorial() : Excel::TutorialData{};
    const bool last = !tutorials || !tutorials->IsInTutorial || tutorials->IsLastTutorial();
    if (TableText* t = txtBtn.get()) t->SetText(TextTable::GetText(last ? TXT_FINISH : TXT_NEXT));
    if (TableText* t = description.get()) t->SetText(row.text.empty() ? std::string() : TextTable::GetText(row.text));
    if (engine::SceneObject* frame = rootImg.get()) frame->SetActive(!row.img.empty());
    if (row.img.empty()) {
        // A picture still on its way belongs to an earlier step.
        picture_.Cancel();
        return;
    }
    const PathConfig* paths = PathConfig::instance();
    const std::string folder = paths ? paths->TutorialImagePath() : PathConfig{}.tutorialImagePath;
    if (img) picture_.Load(img.get(), folder + row.img);
}

void TutorialUI::OnClickFuncBtn(engine::SceneObject*) {
    if (closing_) return;
    TutorialSystem* tutorials = TutorialSystem::CheckHasInstance() ? TutorialSystem::Instance() : nullptr;
    // Tests the step now on screen, before Go asks for the next.
    if (tutorials && tutorials->IsInTutorial && tutorials->CurTutorialSet &&
        !tutorials->CurTutorialSet->IsLastStep(tutorials->Step)) {
        Go();
        return;
    }
    closing_ = true;
    if (tutorials) tutorials->CompleteTutorial();
    HideUI({}, UIType::UI_NONE);
}

}  // namespace Korvane
