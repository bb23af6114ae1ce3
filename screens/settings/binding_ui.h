#pragma once
// Phone binding in two steps: a mobile number, which the game server answers by sending a code, and the
// six-digit code, to be typed within a 180 s countdown. Both are checked on the device first (whole-string
// ASCII digit patterns). The countdown is read from the clock, so a paused game does not lengthen it; at
// zero the code can no longer be confirmed and the number must be sent again. One request at a time: a
// second tap while one is on its way sends nothing.

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/text/datetime.h"
#include "framework/callback.h"
#include "protocol/http_json_request.h"
#include "ui/ui_base.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

namespace Korvane {

class TableText;

class BindingUI : public UIBase {
public:
    enum class BindingState { ENTER_PHONE = 0, ENTER_CODE = 1 };

    static constexpr const char* ERROR_PHONE_NUMBER_FORMAT = "PhoneFormatErr";
    static constexpr const char* ERROR_VERIFY_CODE_FORMAT = "CodeFormatErr";
    static constexpr const char* BIND_SUCCESS = "Bind_Success";
    static constexpr const char* DISPLAY_PHONE_TEXT = "UI_Binding_Verify_Phone";
    static constexpr const char* COUNTDOWN_TEXT = "UI_Binding_Countdown";
    static constexpr double COUNTDOWN_SECONDS = 180.0;

    engine::Ref<engine::SceneObject> enterPhonePanel;
    engine::Ref<engine::ui::InputField> enterPhoneField;
    engine::Ref<engine::SceneObject> confirmPhoneBtn;
    engine::Ref<engine::SceneObject> enterCodePanel;
    engine::Ref<TableText> phoneDisplayText;
    engine::Ref<engine::ui::InputField> enterCodeField;
    engine::Ref<TableText> countdownText;
    engine::Ref<engine::SceneObject> resendBtn;
    engine::Ref<engine::SceneObject> confirmCodeBtn;
    engine::Ref<engine::ui::Button> confirmCodeBtnScript;
    // The back button of the screen's own top bar.
    engine::Ref<engine::SceneObject> backBtn;

    BindingState state() const noexcept { return state_; }
    const std::string& currentPhone() const noexcept { return currentPhone_; }
    int countdownIndex() const noexcept { return countdownIndex_; }
    bool waiting() const noexcept { return waiting_; }

    void Init() override;
    void ShowUI() override;
    void ShowUI(const ShowUIParamsPtr& params) override;
    void HideUI(const HideCallback& callback, UIType type) override;
    void OnEscClick() override;
    void OnClickClose(engine::SceneObject* button);

    void OnClickConfirmPhoneBtn(engine::SceneObject*);
    void OnClickResendBtn(engine::SceneObject*);
    void OnClickConfirmCodeBtn(engine::SceneObject*);
    void OnPhoneVerifyResponse(HttpJsonResponsePtr response, int64_t code);
    void OnPhoneVerifyFail(HttpJsonResponsePtr response);
    void OnSendCodeResponse(HttpJsonResponsePtr response, int64_t code);
    void OnSendCodeFail(HttpJsonResponsePtr response);
    // One tick of the countdown (the timer's, or a test's).
    void CountdownTick();

private:
    void UpdateState(BindingState state);
    void ResetPhonePanel();
    // Back to the number, filled in with the one the player confirmed.
    void BackToPhoneKeepingNumber();
    void StartCountdown();
    void StopCountdown();
    void SetCodeUsable(bool usable);

    BindingState state_ = BindingState::ENTER_PHONE;
    std::string currentPhone_;
    Callback<> updatePhoneVerificationCB_;
    engine::DateTime startCountDownTime_;
    int countdownIndex_ = -1;
    bool codeUsable_ = true;
    bool waiting_ = false;
};

}  // namespace Korvane
