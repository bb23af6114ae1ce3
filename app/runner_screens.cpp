#include "app/runner_screens.h"

#include <memory>

#include "engine/core/enum_traits.h"
#include "engine/core/log.h"
#include "flow/login_stage.h"
#include "flow/platform_callbacks.h"
#include "flow/stage_manager.h"
#include "framework/delegate_extended.h"
#include "screens/login/eula_show_ui_param.h"
#include "ui/ui_manager.h"

namespace stockgame {

using Korvane::UIType;

void RunnerScreens::Awake() {
    Korvane::StageManager::Instance()->RegisterEnterStageCallback(
        Korvane::StageManager::StageCallback::Bind(this, &RunnerScreens::OnStageEntered));
}

void RunnerScreens::OnDestroy() {
    if (Korvane::StageManager::CheckHasInstance())
        Korvane::StageManager::Instance()->UnregisterEnterStageCallback(
            Korvane::StageManager::StageCallback::Bind(this, &RunnerScreens::OnStageEntered));
}

void RunnerScreens::OnStageEntered(Korvane::BasicStage* stage) {
    if (stage) engine::Log::Info("stockgame: stage " + std::string(stage->TypeName()));
}

std::string RunnerScreens::StandInName(const std::string& memberId) {
    // Member ids are ASCII; a longer tail would pass the name limit of twelve characters.
    const std::string tail = memberId.size() > 6 ? memberId.substr(memberId.size() - 6) : memberId;
    return "玩家" + tail;
}

void RunnerScreens::Update() {
    if (!Korvane::UIManager::CheckHasInstance()) {
        reported_ = 0;  // a reset made a new one
        return;
    }
    Korvane::UIManager* ui = Korvane::UIManager::Instance();
    const auto& shown = ui->ShownUI();
    if (reported_ > shown.size()) reported_ = 0;
    // Screens an answer opens are reported (and answered) in the next frame.
    for (const size_t end = shown.size(); reported_ < end; ++reported_) {
        const UIType type = shown[reported_];
        engine::Log::Info("stockgame: screen " + std::string(engine::EnumName(type)));
        if (!answerQuestions) continue;
        auto* stages = Korvane::StageManager::Instance();
        auto* login = dynamic_cast<Korvane::LoginStage*>(stages->CurrentStage());
        if (!login) continue;
        if (type == UIType::UI_EULA) {
            engine::Log::Info("stockgame: the terms screen is not built yet; a scripted stand-in accepts the terms");
            const auto param = termsAsked.lock();
            ui->HideUI(UIType::UI_EULA);
            if (param) Korvane::DelegateExtended::SmartInvoke(param->confirmCB);
        } else if (type == UIType::UI_CREATE_ROLE) {
            const std::string name = StandInName(Korvane::PlatformCallbacks::Instance()->OperatorID());
            engine::Log::Info(
                "stockgame: the role-creation screen is not built yet; a scripted stand-in names the "
                "player " +
                name + " with role 0");
            ui->HideUI(UIType::UI_CREATE_ROLE);
            login->Register({name, 0});
        }
    }
}

}  // namespace stockgame
