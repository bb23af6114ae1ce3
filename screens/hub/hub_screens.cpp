/*
 * Registers the component types behind the hub's family of screens and binds template keys to C++
 * members. RegisterHubScreens is the entry point and runs Register once; Register goes through the
 * types one by one, using the Screen helper for whole screens and the registry directly for the
 * parts used inside them. The strings are the contract with the templates, so a key can change
 * only together with the templates that use it.
 */
#include "screens/hub/hub_screens.h"

#include "engine/ui/templates/component_registry.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/input_field.h"
#include "screens/hub/hub_ui.h"
#include "screens/login/create_role_ui.h"
#include "screens/login/login_screens.h"
#include "screens/role/change_role_ui.h"
#include "screens/role/role_button.h"
#include "screens/settings/binding_ui.h"
#include "screens/settings/setting_ui.h"
#include "screens/shop/recharge_ui.h"
#include "screens/tutorial/tutorial_ui.h"
#include "ui/ui_label.h"
#include "ui/ui_screen_fields.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/recycling_list.h"
#include "ui/share_menu.h"
#include "ui/table_text.h"

namespace Korvane {
namespace {

using engine::ui::ComponentRegistry;
using engine::ui::ComponentType;

// Registers T under the name and passes it through ScreenFields, so a screen gets the shared
// screen fields before its own. It returns the ComponentType, which lets the caller go on chaining
// Field calls for the members that belong to T alone.
template <class T>
ComponentType<T> Screen(const char* name) {
    return ScreenFields(ComponentRegistry::Register<T>(name));
}

// Each key is given separately from its member pointer, so renaming a C++ member leaves the
// template key as it was, while changing the string breaks the link to templates that still use
// the old one.
void Register() {
    // An image whose drawing type a template can set: "type" names the component there.
    ComponentRegistry::Register<engine::ui::Image>("HubImage")
        .Property("sprite", &engine::ui::Image::sprite, &engine::ui::Image::set_sprite)
        .Property("color", &engine::ui::Image::color, &engine::ui::Image::set_color)
        .Property("raycastTarget", &engine::ui::Image::raycastTarget, &engine::ui::Image::set_raycastTarget)
        .Property("imageType", &engine::ui::Image::type, &engine::ui::Image::set_type)
        .Property("fillMethod", &engine::ui::Image::fillMethod, &engine::ui::Image::set_fillMethod)
        .Property("fillAmount", &engine::ui::Image::fillAmount, &engine::ui::Image::set_fillAmount);
    // A part placed inside a screen, not a screen itself, so it is registered directly and gets no
    // ScreenFields.
    ComponentRegistry::Register<RoleBurron>("RoleBurron")
        .Field("selectedFX", &RoleBurron::selectedFX)
        .Field("highlightFX", &RoleBurron::highlightFX);
    Screen<LoginUI>("LoginUI")
        .Field("loginBtn", &LoginUI::loginBtn)
        .Field("nativeFunBtnList", &LoginUI::nativeFunBtnList);
    Screen<EULAUI>("EULAUI")
        .Field("title", &EULAUI::title)
        .Field("confirmBtn", &EULAUI::confirmBtn)
        .Field("quitBtn", &EULAUI::quitBtn)
        .Field("contentGO", &EULAUI::contentGO);
    // A member added to CreateRoleUI for the template to fill needs its own Field line here;
    // declaring it in the class does not bind it.
    Screen<CreateRoleUI>("CreateRoleUI")
        .Field("roleCount", &CreateRoleUI::roleCount)
        .Field("btnList", &CreateRoleUI::btnList)
        .Field("registerBtn", &CreateRoleUI::registerBtn)
        .Field("name", &CreateRoleUI::name)
        .Field("description", &CreateRoleUI::description)
        .Field("avatar", &CreateRoleUI::avatar)
        .Field("inputFieldIcon", &CreateRoleUI::inputFieldIcon)
        .Field("inputField", &CreateRoleUI::inputField);
    // These bindings supply the references HubUI works on. The template provides the buttons, but
    // their click handlers are attached in HubUI::Init, so a new button needs both a Field here
    // and a SetClickCB there. The references mailRp, notificationRp and activityBtn are also
    // switched on and off at run time by the notification answer and the boss event window.
    Screen<HubUI>("HubUI")
        .Field("playerName", &HubUI::playerName)
        .Field("level", &HubUI::level)
        .Field("expTxt", &HubUI::expTxt)
        .Field("cash", &HubUI::cash)
        .Field("peekTxt", &HubUI::peekTxt)
        .Field("avatarName", &HubUI::avatarName)
        .Field("avatarDescription", &HubUI::avatarDescription)
        .Field("expBar", &HubUI::expBar)
        .Field("avatar", &HubUI::avatar)
        .Field("addCashBtn", &HubUI::addCashBtn)
        .Field("addPeekBtn", &HubUI::addPeekBtn)
        .Field("settingBtn", &HubUI::settingBtn)
        .Field("accountBtn", &HubUI::accountBtn)
        .Field("mailBtn", &HubUI::mailBtn)
        .Field("mailRp", &HubUI::mailRp)
        .Field("notifycationBtn", &HubUI::notifycationBtn)
        .Field("notificationRp", &HubUI::notificationRp)
        .Field("announcementBtn", &HubUI::announcementBtn)
        .Field("fourmBtn", &HubUI::fourmBtn)
        .Field("marketBtn", &HubUI::marketBtn)
        .Field("simulateBtn", &HubUI::simulateBtn)
        .Field("selectBtn", &HubUI::selectBtn)
        .Field("rankBtn", &HubUI::rankBtn)
        .Field("activityBtn", &HubUI::activityBtn);
    Screen<TutorialUI>("TutorialUI")
        .Field("funcBtn", &TutorialUI::funcBtn)
        .Field("txtBtn", &TutorialUI::txtBtn)
        .Field("rootImg", &TutorialUI::rootImg)
        .Field("img", &TutorialUI::img)
        .Field("description", &TutorialUI::description);
    // A list item, registered without ScreenFields. Its dragSpeed is bound through EventToScroll,
    // the base that holds it, next to the item's own fields.
    ComponentRegistry::Register<RechargeItem>("RechargeItem")
        .Field("dragSpeed", &EventToScroll::dragSpeed)
        .Field("imgIcon", &RechargeItem::imgIcon)
        .Field("txDescript", &RechargeItem::txDescript)
        .Field("txPrice", &RechargeItem::txPrice);
    Screen<RechargeUI>("RechargeUI")
        .Field("closeBtn", &RechargeUI::closeBtn)
        .Field("labelPageMar", &RechargeUI::labelPageMar)
        .Field("scrollRect", &RechargeUI::scrollRect)
        .Field("emptyGo", &RechargeUI::emptyGo);
    Screen<SettingUI>("SettingUI")
        .Field("bindBtnGO", &SettingUI::bindBtnGO)
        .Field("bindPhoneNumber", &SettingUI::bindPhoneNumber)
        .Field("notifyGO", &SettingUI::notifyGO)
        .Field("changeCharacterBtn", &SettingUI::changeCharacterBtn)
        .Field("returnLoginBtn", &SettingUI::returnLoginBtn)
        .Field("backBtn", &SettingUI::backBtn);
    // Holds the references for both steps of the binding, the phone panel and the code panel,
    // since one component drives the two.
    Screen<BindingUI>("BindingUI")
        .Field("enterPhonePanel", &BindingUI::enterPhonePanel)
        .Field("enterPhoneField", &BindingUI::enterPhoneField)
        .Field("confirmPhoneBtn", &BindingUI::confirmPhoneBtn)
        .Field("enterCodePanel", &BindingUI::enterCodePanel)
        .Field("phoneDisplayText", &BindingUI::phoneDisplayText)
        .Field("enterCodeField", &BindingUI::enterCodeField)
        .Field("countdownText", &BindingUI::countdownText)
        .Field("resendBtn", &BindingUI::resendBtn)
        .Field("confirmCodeBtn", &BindingUI::confirmCodeBtn)
        .Field("confirmCodeBtnScript", &BindingUI::confirmCodeBtnScript)
        .Field("backBtn", &BindingUI::backBtn);
    Screen<ChangeRoleUI>("ChangeRoleUI")
        .Field("cashTxt", &ChangeRoleUI::cashTxt)
        .Field("addCashBtn", &ChangeRoleUI::addCashBtn)
        .Field("avatar", &ChangeRoleUI::avatar)
        .Field("avatarName", &ChangeRoleUI::avatarName)
        .Field("description", &ChangeRoleUI::description)
        .Field("changeBtn", &ChangeRoleUI::changeBtn)
        .Field("changeCost", &ChangeRoleUI::changeCost)
        .Field("backBtn", &ChangeRoleUI::backBtn)
        .Field("btnList", &ChangeRoleUI::btnList);
}

}  // namespace

// The work hangs on a function-local static, whose initializer runs once, on the first call, even
// if several threads arrive together. Later calls find it set and register nothing a second time.
void RegisterHubScreens() {
    static const bool registered = [] {
        Register();
        return true;
    }();
    (void)registered;
}

}  // namespace Korvane
