/*
 * Drives a two-step form: a confirmed number goes to the server, success swaps in the code panel
 * and starts a repeating timer, and an accepted code runs the opener's callback and closes the
 * screen. UpdateState swaps the panels and prepares the one being entered. waiting_ is shared by
 * both requests: it is raised just before a send, lowered first in each response and fail handler,
 * and blocks the confirm and resend buttons meanwhile. codeUsable_ is a separate gate for the code
 * step, shut when the countdown runs out.
 */
#include "screens/settings/binding_ui.h"

#include <cmath>

#include "data/text/text_table.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/input_field.h"
#include "framework/delegate_extended.h"
#include "framework/timer.h"
#include "protocol/http_json_response.h"
#include "protocol/messages/phone_tutorial_messages.h"
#include "protocol/network_handler.h"
#include "screens/hub/screen_message.h"
#include "screens/role/role_checks.h"
#include "screens/settings/binding_ui_param.h"
#include "ui/table_text.h"

namespace Korvane {
namespace {

void SetActive(const engine::Ref<engine::SceneObject>& go, bool on) {
    if (engine::SceneObject* o = go.get()) o->SetActive(on);
}

std::string FieldText(const engine::Ref<engine::ui::InputField>& field) {
    return field ? field->text() : std::string();
}

void SetField(const engine::Ref<engine::ui::InputField>& field, std::string text) {
    if (engine::ui::InputField* f = field.get()) f->SetTextWithoutNotify(std::move(text));
}

std::string MessageOf(const HttpJsonResponsePtr& response) {
    return response ? response->Message().value_or("") : std::string();
}

}  // namespace

void BindingUI::Init() {
    UIBase::Init();
    uiType = UIType::UI_BINDING;
    if (enterPhonePanel) {
        if (engine::ui::InputField* f = enterPhoneField.get())
            f->keyboardType = engine::ui::InputField::KeyboardType::PhonePad;
        SetClickCB(confirmPhoneBtn.get(), VoidDelegate::Bind(this, &BindingUI::OnClickConfirmPhoneBtn));
    }
    if (enterCodePanel) {
        if (engine::ui::InputField* f = enterCodeField.get())
            f->keyboardType = engine::ui::InputField::KeyboardType::NumberPad;
        SetClickCB(resendBtn.get(), VoidDelegate::Bind(this, &BindingUI::OnClickResendBtn));
        SetClickCB(confirmCodeBtn.get(), VoidDelegate::Bind(this, &BindingUI::OnClickConfirmCodeBtn));
    }
    SetClickCB(backBtn.get(), VoidDelegate::Bind(this, &BindingUI::OnClickClose));
}

void BindingUI::OnClickClose(engine::SceneObject* button) { OnOnlyCloseUI(button); }

void BindingUI::OnEscClick() {
    if (!IsLockEscMode()) OnOnlyCloseUI(nullptr);
}

void BindingUI::ShowUI(const ShowUIParamsPtr& params) {
    // Null parameters, or ones of another type, fail the cast and leave the stored callback as it
    // was. It is stored before the plain ShowUI puts the screen up.
    if (auto* p = dynamic_cast<const BindingUIParam*>(params.get())) updatePhoneVerificationCB_ = p->updatePhoneBindingCB;
    ShowUI();
}

void BindingUI::ShowUI() {
    waiting_ = false;
    // Each opening starts at the number with an empty field, whichever step the screen was left
    // in.
    UpdateState(BindingState::ENTER_PHONE);
    UIBase::ShowUI();
}

void BindingUI::HideUI(const HideCallback& callback, UIType type) {
    // The timer event would otherwise go on ticking for a hidden screen.
    StopCountdown();
    UIBase::HideUI(callback, type);
}

void BindingUI::UpdateState(BindingState state) {
    state_ = state;
    if (state == BindingState::ENTER_PHONE) {
        ResetPhonePanel();
        SetActive(enterPhonePanel, true);
        SetActive(enterCodePanel, false);
        return;
    }
    SetActive(enterPhonePanel, false);
    SetField(enterCodeField, "");
    if (TableText* t = phoneDisplayText.get()) t->SetText(TextTable::GetText(DISPLAY_PHONE_TEXT, {currentPhone_}));
    if (TableText* t = countdownText.get()) t->gameObject()->SetActive(true);
    SetActive(resendBtn, false);
    // Undoes the lock a previous countdown left at zero; without this a second code could not be
    // confirmed after the first had expired.
    SetCodeUsable(true);
    StartCountdown();
    SetActive(enterCodePanel, true);
}

void BindingUI::ResetPhonePanel() {
    SetField(enterPhoneField, "");
    currentPhone_.clear();
    // Every way back to the number passes through here, so the countdown runs only during the code
    // step.
    StopCountdown();
}

void BindingUI::BackToPhoneKeepingNumber() {
    // The copy is needed because UpdateState clears currentPhone_ through ResetPhonePanel; both
    // the member and the field are restored from it afterwards.
    const std::string phone = currentPhone_;
    UpdateState(BindingState::ENTER_PHONE);
    currentPhone_ = phone;
    SetField(enterPhoneField, phone);
}

void BindingUI::SetCodeUsable(bool usable) {
    codeUsable_ = usable;
    if (engine::ui::Button* b = confirmCodeBtnScript.get()) b->set_interactable(usable);
}

// ---- Countdown ----------------------------------------------------------------------------------------------

void BindingUI::StartCountdown() {
    // Ends an earlier event before its index is overwritten, since an event whose index is lost
    // could no longer be removed.
    StopCountdown();
    startCountDownTime_ = engine::DateTime::UtcNow();
    // Shows the full 180 at once instead of leaving the old text up until the first tick.
    if (TableText* t = countdownText.get())
        t->SetText(TextTable::GetText(COUNTDOWN_TEXT, {std::to_string(static_cast<int>(COUNTDOWN_SECONDS))}));
    if (Timer* timer = Timer::Instance())
        countdownIndex_ = timer->AddEvent(
            1.0f, TimerEventDelegete::Make(engine::Ref<BindingUI>(this), [this](const std::any&) { CountdownTick(); }, 1),
            0, true, true, false, true);
}

void BindingUI::StopCountdown() {
    // An index of -1 means no event is registered. Resetting it below makes a repeated call do
    // nothing, which matters because several paths stop the countdown.
    if (countdownIndex_ >= 0 && Timer::CheckHasInstance()) Timer::Instance()->RemoveEvent(countdownIndex_);
    countdownIndex_ = -1;
}

void BindingUI::CountdownTick() {
    const double elapsed =
        static_cast<double>(engine::DateTime::UtcNow().UnixMicros() - startCountDownTime_.UnixMicros()) / 1e6;
    // Recomputed from the start time on each tick, so late or missed ticks add no drift: after
    // 60.4 s, 119.6 s remain and 119 is shown. After 179.2 s the remaining 0.8 floors to 0 and the
    // code expires.
    const int left = role::CountdownSecondsLeft(elapsed, COUNTDOWN_SECONDS);
    if (left <= 0) {
        // At zero the resend button takes the place of the countdown text and the code is locked.
        // The panel itself stays until the player goes back.
        StopCountdown();
        if (TableText* t = countdownText.get()) t->gameObject()->SetActive(false);
        SetActive(resendBtn, true);
        SetCodeUsable(false);
        return;
    }
    if (TableText* t = countdownText.get()) t->SetText(TextTable::GetText(COUNTDOWN_TEXT, {std::to_string(left)}));
}

// ---- The number ---------------------------------------------------------------------------------------------

void BindingUI::OnClickConfirmPhoneBtn(engine::SceneObject*) {
    if (waiting_) return;
    const std::string phone = FieldText(enterPhoneField);
    if (!role::IsPhoneNumber(phone)) {
        ShowConfirmOnly(TextTable::GetText(ERROR_PHONE_NUMBER_FORMAT));
        return;
    }
    // Kept apart from the field because the code panel displays it and the way back to the first
    // step refills the field from it.
    currentPhone_ = phone;
    NetworkHandler* net = NetworkHandler::Instance();
    if (!net) return;
    auto request = std::make_shared<PhoneVerifyRequest>();
    request->set_Phone(phone);
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &BindingUI::OnPhoneVerifyResponse));
    request->set_FailCB(HttpJsonRequest::FailCallback::Bind(this, &BindingUI::OnPhoneVerifyFail));
    // Raised only once a handler exists, so a missing one does not block later taps, and before
    // the send, so a reply arriving inside SendRequest is not overwritten by a late true.
    waiting_ = true;
    net->SendRequest(std::move(request));
}

void BindingUI::OnPhoneVerifyResponse(HttpJsonResponsePtr response, int64_t code) {
    waiting_ = false;
    if (code != 200) return;
    if (response && response->IsSuccess()) {
        UpdateState(BindingState::ENTER_CODE);
        return;
    }
    // A refused number is wiped along with its field, unlike a refused code, which keeps the
    // number.
    ShowConfirmOnly(MessageOf(response));
    ResetPhonePanel();
}

void BindingUI::OnPhoneVerifyFail(HttpJsonResponsePtr) {
    waiting_ = false;
    ResetPhonePanel();
}

void BindingUI::OnClickResendBtn(engine::SceneObject*) {
    // Sends nothing itself: it returns to the first step with the number filled in, and confirming
    // there requests a new code.
    if (!waiting_) BackToPhoneKeepingNumber();
}

// ---- The code -----------------------------------------------------------------------------------------------

void BindingUI::OnClickConfirmCodeBtn(engine::SceneObject*) {
    // Both gates are tested here as well as on the button, since the handler does not rely on the
    // button being disabled.
    if (!codeUsable_ || waiting_) return;
    const std::string code = FieldText(enterCodeField);
    if (!role::IsVerifyCode(code)) {
        ShowConfirmOnly(TextTable::GetText(ERROR_VERIFY_CODE_FORMAT));
        return;
    }
    NetworkHandler* net = NetworkHandler::Instance();
    if (!net) return;
    auto request = std::make_shared<PhoneSendCodeRequest>();
    request->set_Code(code);
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &BindingUI::OnSendCodeResponse));
    request->set_FailCB(HttpJsonRequest::FailCallback::Bind(this, &BindingUI::OnSendCodeFail));
    waiting_ = true;
    net->SendRequest(std::move(request));
}

void BindingUI::OnSendCodeResponse(HttpJsonResponsePtr response, int64_t code) {
    waiting_ = false;
    if (code != 200) return;
    if (response && response->IsSuccess()) {
        // Moved out and cleared before it runs, so one opening's callback fires at most once, and
        // one set by a reopening from inside the callback would not be erased.
        const Callback<> done = std::move(updatePhoneVerificationCB_);
        updatePhoneVerificationCB_ = {};
        if (!done.empty() && DelegateExtended::CheckAllValidity(done)) done.Invoke();
        // Closed before the message shows: the message box's page would otherwise sit on top of this
        // screen's and keep it in the history, and the settings' back would open it again.
        OnOnlyCloseUI(nullptr);
        ShowConfirmOnly(TextTable::GetText(BIND_SUCCESS));
        return;
    }
    ShowConfirmOnly(MessageOf(response));
    // A refused code cannot simply be retyped: the countdown stops and the number must be
    // confirmed again, which starts a fresh 180 s.
    BackToPhoneKeepingNumber();
}

void BindingUI::OnSendCodeFail(HttpJsonResponsePtr) {
    waiting_ = false;
    BackToPhoneKeepingNumber();
}

}  // namespace Korvane
