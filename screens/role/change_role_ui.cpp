/*
 * Lets the player look at the roles, pick one and pay to switch to it. A tap on a role button sets
 * selectIndex_ and shows that role's picture, texts and price; the change button then sends the
 * pick to the server. Two values guard this: selectIndex_ is -1 until a role is picked, and
 * changing_ is true while a request is under way. The screen closes only once the server has
 * confirmed the change.
 */
#include "screens/role/change_role_ui.h"

#include "data/excel/excel_tables.h"
#include "data/text/text_table.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "flow/user.h"
#include "framework/messenger.h"
#include "protocol/http_json_response.h"
#include "protocol/messages/session_messages.h"
#include "protocol/network_handler.h"
#include "screens/hub/screen_message.h"
#include "screens/role/role_button.h"
#include "screens/role/role_checks.h"
#include "screens/shop/recharge_ui_param.h"
#include "ui/common_func_format.h"
#include "ui/table_text.h"
#include "ui/ui_manager.h"

namespace Korvane {
namespace {

// Null for a negative index, a missing table or an unknown row, so callers can pass the -1 of "no
// role" straight in.
const Excel::AvatarDef* AvatarRow(int index) {
    const Excel::AvatarTable* table = Excel::AvatarTable::instance();
    return table && index >= 0 ? table->contents.Find(index) : nullptr;
}

// Gives -1 without a user, which matches no button and no table row.
int CurrentRole() {
    User* user = User::Instance();
    return user ? user->UserData().SelectedCharacter() : -1;
}

}  // namespace

void ChangeRoleUI::Init() {
    uiType = UIType::UI_CHANGE_ROLE;
    for (const auto& button : btnList)
        if (RoleBurron* b = button.get())
            SetClickCB(b->gameObject(), VoidDelegate::Bind(this, &ChangeRoleUI::OnClickOption));
    if (engine::ui::Button* b = changeBtn.get())
        SetClickCB(b->gameObject(), VoidDelegate::Bind(this, &ChangeRoleUI::OnClickChange));
    SetClickCB(backBtn.get(), VoidDelegate::Bind(this, &ChangeRoleUI::OnBackClick));
    SetClickCB(addCashBtn.get(), VoidDelegate::Bind(this, &ChangeRoleUI::OnClickAddCash));
}

void ChangeRoleUI::ShowUI() {
    UIBase::ShowUI();
    selectIndex_ = -1;
    changing_ = false;
    UpdateCash();
    UpdateOptions();
    ShowAvatar(CurrentRole());
    // Has to come after ShowAvatar, which enables the button for any role with a table row. The
    // role shown at the start is the player's own, so there is nothing to change to yet.
    SetChangeUsable(false);
}

// Also runs when the recharge screen opened from here closes, so the amount shown follows a
// purchase.
void ChangeRoleUI::UpdateCash() {
    User* user = User::Instance();
    if (TableText* t = cashTxt.get()) t->SetText(CommonFunc::NumberFormat(user ? user->UserData().Money() : 0));
}

// Two separate marks: selected is the role being looked at, highlighted the one the player has
// now. Before a pick selectIndex_ is -1 and no button is selected.
void ChangeRoleUI::UpdateOptions() {
    const int current = CurrentRole();
    for (size_t i = 0; i < btnList.size(); ++i) {
        RoleBurron* b = btnList[i].get();
        if (!b) continue;
        b->SetSelected(static_cast<int>(i) == selectIndex_);
        b->SetHighlight(static_cast<int>(i) == current);
    }
}

void ChangeRoleUI::SetChangeUsable(bool usable) {
    if (engine::ui::Button* b = changeBtn.get()) b->set_interactable(usable);
}

// Fills the panel from the role's table row, or empties it and disables the change button if there
// is no such row.
void ChangeRoleUI::ShowAvatar(int characterIndex) {
    if (const Excel::AvatarDef* row = AvatarRow(characterIndex)) {
        sprite_.Load(avatar.get(), row->avatarImg);
        if (TableText* t = description.get()) t->SetText(TextTable::GetText(row->createRoleDescription));
        if (TableText* t = avatarName.get()) t->SetText(TextTable::GetText(row->name));
        for (const auto& cost : changeCost)
            if (TableText* t = cost.get()) t->SetText(CommonFunc::NumberFormat(row->cost_cashMoney));
        SetChangeUsable(true);
        return;
    }
    // Cancelled before the image is cleared, so that a picture still loading cannot appear in the
    // emptied panel.
    sprite_.Cancel();
    if (engine::ui::Image* image = avatar.get()) {
        image->set_sprite(nullptr);
        image->set_enabled(false);
    }
    if (TableText* t = description.get()) t->SetText("");
    if (TableText* t = avatarName.get()) t->SetText("");
    for (const auto& cost : changeCost)
        if (TableText* t = cost.get()) t->SetText("");
    SetChangeUsable(false);
}

void ChangeRoleUI::OnClickOption(engine::SceneObject* button) {
    int index = -1;
    // A button's place in btnList is its role index, so the order in the template must match the
    // avatar table.
    for (size_t i = 0; i < btnList.size(); ++i)
        if (button && btnList[i] && btnList[i]->gameObject() == button) index = static_cast<int>(i);
    // Tapping the role the player already has does nothing, and an earlier pick stays selected.
    if (index < 0 || index == CurrentRole()) return;
    selectIndex_ = index;
    ShowAvatar(index);
    UpdateOptions();
}

// Checks everything before anything is sent: no request under way, button enabled, a role picked,
// a user present and the price affordable. If one fails, the tap ends without a message.
void ChangeRoleUI::OnClickChange(engine::SceneObject*) {
    if (changing_) return;
    if (engine::ui::Button* b = changeBtn.get(); b && !b->interactable()) return;
    const Excel::AvatarDef* row = AvatarRow(selectIndex_);
    if (!row) return;
    User* user = User::Instance();
    if (!user) return;
    const UserData& data = user->UserData();
    if (!role::CanPay(row->cost_cashMoney, row->cost_peek, data.Cash(), data.Peek())) return;
    NetworkHandler* net = NetworkHandler::Instance();
    if (!net) return;
    auto request = std::make_shared<ChangeCharacterRequest>();
    request->set_Character(selectIndex_);
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &ChangeRoleUI::OnChangeResponse));
    // Only to take the next tap again: the request layer shows the failure itself.
    request->set_FailCB(HttpJsonRequest::FailCallback::Bind(this, &ChangeRoleUI::OnChangeFail));
    // Set after the last early return, or a refused tap would block all later ones, and before
    // SendRequest, so that a callback run during the call can still clear it.
    changing_ = true;
    net->SendRequest(std::move(request));
}

void ChangeRoleUI::OnChangeResponse(HttpJsonResponsePtr response, int64_t code) {
    // Cleared before any return, so that whatever the answer, the button takes taps again.
    changing_ = false;
    if (code != 200) return;
    if (!response || !response->IsSuccess()) {
        // Nothing changed: say why and let the player pick again. An answer that could not be read
        // carries no reason: the failed-connection text stands for it.
        std::string message = response ? response->Message().value_or("") : std::string();
        if (message.empty()) message = TextTable::GetText("Ret_400");
        ShowConfirmOnly(std::move(message));
        return;
    }
    // Sent only after a confirmed success, so listeners do not react to a change the server
    // refused.
    Messenger::SendGlobalMsg(MessageNameEnum::AVATAR_CHANGE);
    OnOnlyCloseUI(nullptr);  // off the page history too, or a later back would bring it again
}

void ChangeRoleUI::OnChangeFail(HttpJsonResponsePtr) { changing_ = false; }

void ChangeRoleUI::OnBackClick(engine::SceneObject*) { OnOnlyCloseUI(nullptr); }

void ChangeRoleUI::OnClickAddCash(engine::SceneObject*) {
    auto param = std::make_shared<RechargeUIParam>();
    param->page = 0;
    // Bound to UpdateCash alone: coming back from the recharge screen refreshes the amount and
    // keeps the role picked so far.
    param->onCloseCB = Callback<>::Bind(this, &ChangeRoleUI::UpdateCash);
    if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithUIParams(UIType::UI_RECHARGE, std::move(param), 0);
}

}  // namespace Korvane
