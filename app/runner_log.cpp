/*
 * Logs stage and screen changes through two listeners, held from Awake to OnDestroy, and can
 * answer the login questions by injected input. Each Update either finishes the press begun
 * earlier or lets Answer choose the next action. Tap and Update share pointerDown_ and downAt_, so
 * a press and its release fall in different frames. Answer keeps its place in step_, which moves
 * past a tap only when Tap found its target.
 */
#include "app/runner_log.h"

#include "engine/core/enum_traits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/events/input.h"
#include "engine/ui/testing/test_kit.h"
#include "engine/ui/widgets/input_field.h"
#include "flow/platform_callbacks.h"
#include "flow/stage_manager.h"
#include "screens/login/create_role_ui.h"
#include "screens/login/login_screens.h"
#include "screens/role/role_button.h"
#include "ui/ui_manager.h"

namespace stockgame {

using Korvane::UIType;

namespace {
// A screen fades in over 0.2 s; a player's hand comes a little later.
constexpr float kReactionSeconds = 0.4f;
}  // namespace

void RunnerLog::Awake() {
    Korvane::StageManager::Instance()->RegisterEnterStageCallback(
        Korvane::StageManager::StageCallback::Bind(this, &RunnerLog::OnStageEntered));
    Korvane::UIManager::AddShowListener(Korvane::UIManager::ShowListener::Bind(this, &RunnerLog::OnScreenAsked));
}

void RunnerLog::OnDestroy() {
    // Removal is given a newly bound callback, so it must name the same object and method as the
    // one added in Awake.
    Korvane::UIManager::RemoveShowListener(Korvane::UIManager::ShowListener::Bind(this, &RunnerLog::OnScreenAsked));
    // The stage manager may already be gone at shutdown, and then there is nothing to unregister
    // from.
    if (Korvane::StageManager::CheckHasInstance())
        Korvane::StageManager::Instance()->UnregisterEnterStageCallback(
            Korvane::StageManager::StageCallback::Bind(this, &RunnerLog::OnStageEntered));
}

void RunnerLog::OnScreenAsked(UIType type) {
    engine::Log::Info("stockgame: screen " + std::string(engine::EnumName(type)));
}

void RunnerLog::OnStageEntered(Korvane::BasicStage* stage) {
    if (stage) engine::Log::Info("stockgame: stage " + std::string(stage->TypeName()));
}

std::string RunnerLog::PlayerName(const std::string& memberId) {
    // Member ids are ASCII; a longer tail would pass the name limit of twelve characters.
    const std::string tail = memberId.size() > 6 ? memberId.substr(memberId.size() - 6) : memberId;
    // Id 1234567890 gives 玩家567890, eight characters; an id of six or fewer is used whole.
    return "玩家" + tail;
}

void RunnerLog::Update() {
    if (!Korvane::UIManager::CheckHasInstance()) return;
    // The release comes before anything else and ends the frame's work, so a press is completed
    // even if answerQuestions has been switched off or the tapped screen has closed.
    if (pointerDown_) {
        engine::ui::Input::InjectPointerUp(0, downAt_);
        pointerDown_ = false;
        return;
    }
    if (answerQuestions) Answer();
}

// On false nothing was injected or logged, so the caller can simply try again in a later frame.
bool RunnerLog::Tap(engine::SceneObject* target, const char* what) {
    if (!target || !target->activeInHierarchy()) return false;
    downAt_ = engine::ui::PointerDriver::CenterOf(target);
    engine::ui::Input::InjectPointerDown(0, downAt_);
    pointerDown_ = true;
    engine::Log::Info(std::string("stockgame: the headless player ") + what);
    return true;
}

void RunnerLog::Answer() {
    Korvane::UIManager* ui = Korvane::UIManager::Instance();
    auto* terms = dynamic_cast<Korvane::EULAUI*>(ui->FindUI(UIType::UI_EULA));
    auto* role = dynamic_cast<Korvane::CreateRoleUI*>(ui->FindUI(UIType::UI_CREATE_ROLE));
    const bool termsUp = terms && ui->IsVisible(UIType::UI_EULA);
    // The terms come first: while they are visible, the role screen behind them is left alone.
    const bool roleUp = role && ui->IsVisible(UIType::UI_CREATE_ROLE) && !termsUp;
    if (!termsUp && !roleUp) {
        // With neither screen up, the delay and the steps start over, ready for the next time one
        // appears.
        waited_ = 0;
        step_ = 0;
        return;
    }
    // Unscaled time keeps the delay running when the game's time scale is zero.
    waited_ += engine::Time::unscaledDeltaTime();
    if (waited_ < kReactionSeconds) return;
    if (termsUp) {
        Tap(terms->confirmBtn.get(), "accepts the terms");
        return;
    }
    // The delay is not repeated between steps. If every target is found, the avatar is pressed in
    // frame 1 and released in 2, the field takes 3 and 4, the text goes in at 5 and the register
    // button is pressed in 6.
    switch (step_) {
        case 0: {
            // A choice outside the list falls back to the first avatar: choice 1 with a single
            // button picks 0. With an empty list the button is null, Tap fails and step 0 is tried
            // again.
            const int pick = avatarChoice >= 0 && static_cast<size_t>(avatarChoice) < role->btnList.size() ? avatarChoice : 0;
            Korvane::RoleBurron* button = role->btnList.empty() ? nullptr : role->btnList[static_cast<size_t>(pick)].get();
            if (Tap(button ? button->gameObject() : nullptr,
                    ("picks avatar " + std::to_string(pick)).c_str()))
                step_ = 1;
            break;
        }
        case 1:
            if (Tap(role->inputField ? role->inputField->gameObject() : nullptr, "taps the name field")) step_ = 2;
            break;
        case 2: {
            const std::string name = PlayerName(Korvane::PlatformCallbacks::Instance()->OperatorID());
            // The text is sent without a target, so it relies on the tap in step 1 having given
            // the field the focus.
            engine::ui::Input::InjectText(name);
            engine::Log::Info("stockgame: the headless player types the name " + name);
            step_ = 3;
            break;
        }
        case 3:
            if (Tap(role->registerBtn.get(), "registers")) step_ = 4;
            break;
        // Step 4 holds until both screens are gone, so registering is not tried again while this
        // one stays up.
        default:
            break;  // waits for the login stage to answer
    }
}

}  // namespace stockgame
