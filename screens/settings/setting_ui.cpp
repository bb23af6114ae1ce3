/*
 * Wires the buttons once in Init and rereads the player's data before each showing. The bind
 * button opens the binding screen with UpdateBindState as its callback, so a successful binding
 * refreshes this screen without reopening it. The other buttons hand over to the UI manager or the
 * stage manager.
 */
#include "screens/settings/setting_ui.h"

#include "engine/ui/widgets/slider.h"
#include "flow/platform_callbacks.h"
#include "flow/stage_manager.h"
#include "flow/user.h"
#include "screens/settings/binding_ui_param.h"
#include "ui/table_text.h"
#include "ui/ui_manager.h"

namespace Korvane {

void SettingUI::Init() {
    UIBase::Init();
    uiType = UIType::UI_SETTING;
    SetClickCB(bindBtnGO.get(), VoidDelegate::Bind(this, &SettingUI::OnClickBindBtn));
    SetClickCB(changeCharacterBtn.get(), VoidDelegate::Bind(this, &SettingUI::OnClickChangeCharacter));
    SetClickCB(returnLoginBtn.get(), VoidDelegate::Bind(this, &SettingUI::OnClickReturnLogin));
    SetClickCB(backBtn.get(), VoidDelegate::Bind(this, &SettingUI::OnPrePageButtonClick));
    if (engine::SceneObject* row = notifyGO.get()) {
        notifySlider_ = row->GetComponentInChildren<engine::ui::Slider>(true);
        // What the slider controls is not decided yet: its value is read and left alone.
        if (engine::ui::Slider* slider = notifySlider_.get())
            slider->onValueChanged.AddListener(this, [](float) {});
    }
}

void SettingUI::ShowUI() {
    // Done before the base call, so the rows are already up to date when the screen appears.
    UpdateSetting();
    UIBase::ShowUI();
}

void SettingUI::UpdateSetting() {
    UpdateNotifyState();
    UpdateBindState();
}

void SettingUI::UpdateNotifyState() {
    const PlatformCallbacks* platform = PlatformCallbacks::Instance();
    // Without a platform object the row is hidden, the same as when the setting is off.
    if (engine::SceneObject* row = notifyGO.get()) row->SetActive(platform && platform->EnableSettingNotify());
}

void SettingUI::UpdateBindState() {
    User* user = User::Instance();
    // A missing user and a missing number both become an empty string, which reads as not bound.
    // The button and the number are therefore shown in turn, never together.
    const std::string phone = user ? user->UserData().PhoneVerification().value_or("") : std::string();
    if (engine::SceneObject* button = bindBtnGO.get()) button->SetActive(phone.empty());
    if (TableText* t = bindPhoneNumber.get()) {
        t->gameObject()->SetActive(!phone.empty());
        t->SetText(phone);
    }
}

void SettingUI::OnClickBindBtn(engine::SceneObject*) {
    auto param = std::make_shared<BindingUIParam>();
    // Only the bind state is refreshed, as a binding does not affect the notification row.
    param->updatePhoneBindingCB = Callback<>::Bind(this, &SettingUI::UpdateBindState);
    if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithUIParams(UIType::UI_BINDING, std::move(param), 0);
}

void SettingUI::OnClickChangeCharacter(engine::SceneObject*) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI(UIType::UI_CHANGE_ROLE);
}

void SettingUI::OnClickReturnLogin(engine::SceneObject*) {
    if (StageManager::CheckHasInstance()) StageManager::Instance()->ChangeStage(StageType::STAGE_RESET, false, false);
}

}  // namespace Korvane
