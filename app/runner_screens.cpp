/*
 * Subscribes to the stage manager and the UI manager, logs what they report and answers two login
 * questions by script. The two listeners differ: a stage is logged as soon as it is entered, while
 * a screen request is merely queued in asked_ and dealt with by Update. Awake and OnDestroy must
 * stay a matching pair, because both managers hold a delegate that points at this component.
 */
#include "app/runner_screens.h"

#include <memory>
#include <utility>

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
    Korvane::UIManager::AddShowListener(Korvane::UIManager::ShowListener::Bind(this, &RunnerScreens::OnScreenAsked));
}

void RunnerScreens::OnDestroy() {
    // Removal names the same object and method as Awake did; if one side changes, the other has to
    // follow.
    Korvane::UIManager::RemoveShowListener(Korvane::UIManager::ShowListener::Bind(this, &RunnerScreens::OnScreenAsked));
    if (Korvane::StageManager::CheckHasInstance())
        Korvane::StageManager::Instance()->UnregisterEnterStageCallback(
            Korvane::StageManager::StageCallback::Bind(this, &RunnerScreens::OnStageEntered));
}

void RunnerScreens::OnScreenAsked(UIType type) { asked_.push_back(type); }

void RunnerScreens::OnStageEntered(Korvane::BasicStage* stage) {
    if (stage) engine::Log::Info("stockgame: stage " + std::string(stage->TypeName()));
}

// For example "A12345678" has nine characters, so the tail starts at index 3 and the name is
// "玩家345678"; "abc" is kept whole.
std::string RunnerScreens::StandInName(const std::string& memberId) {
    // Member ids are ASCII; a longer tail would pass the name limit of twelve characters.
    const std::string tail = memberId.size() > 6 ? memberId.substr(memberId.size() - 6) : memberId;
    return "玩家" + tail;
}

void RunnerScreens::Update() {
    // Screens an answer opens are reported (and answered) in the next frame.
    const std::vector<UIType> asked = std::exchange(asked_, {});
    for (const UIType type : asked) {
        engine::Log::Info("stockgame: screen " + std::string(engine::EnumName(type)));
        // The request has left the queue by now, so setting the flag later does not bring it back.
        if (!answerQuestions) continue;
        auto* stages = Korvane::StageManager::Instance();
        auto* login = dynamic_cast<Korvane::LoginStage*>(stages->CurrentStage());
        if (!login || !Korvane::UIManager::CheckHasInstance()) continue;
        Korvane::UIManager* ui = Korvane::UIManager::Instance();
        if (type == UIType::UI_EULA) {
            engine::Log::Info("stockgame: the terms screen is not built yet; a scripted stand-in accepts the terms");
            // The lock keeps the parameters alive through HideUI; if they have expired, the screen
            // is hidden and no callback runs.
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
