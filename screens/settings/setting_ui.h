#pragma once
// The settings screen: whether a phone number is bound (the number, or a button to bind one), the role
// change and the return to login, and a notification row only when the version file switches it on. It
// keeps no state: it shows the player's data each time it is shown and when a binding succeeds.

#include "engine/core/object.h"
#include "engine/ui/widgets/slider.h"
#include "ui/ui_base.h"

namespace Korvane {

class TableText;

class SettingUI : public UIBase {
public:
    engine::Ref<engine::SceneObject> bindBtnGO;
    engine::Ref<TableText> bindPhoneNumber;
    engine::Ref<engine::SceneObject> notifyGO;
    engine::Ref<engine::SceneObject> changeCharacterBtn;
    engine::Ref<engine::SceneObject> returnLoginBtn;
    // The back button of the screen's own top bar.
    engine::Ref<engine::SceneObject> backBtn;

    engine::ui::Slider* notifySlider() const noexcept { return notifySlider_.get(); }

    void Init() override;
    void ShowUI() override;
    using UIBase::ShowUI;
    void UpdateSetting();
    void UpdateNotifyState();
    void UpdateBindState();
    void OnClickBindBtn(engine::SceneObject*);
    void OnClickChangeCharacter(engine::SceneObject*);
    void OnClickReturnLogin(engine::SceneObject*);

private:
    engine::Ref<engine::ui::Slider> notifySlider_;
};

}  // namespace Korvane
