/*
 * Keeps one selected role index and turns it, with the typed name, into a registration on the
 * login stage. Showing the screen puts the selection back on the first role; a click moves it and
 * redraws the picture, name and description from the avatar table. Confirming reads the index and
 * the field's text, checks the name and hands both to the stage. A flag set at that point blocks
 * further registrations until the next showing clears it.
 */
#include "screens/login/create_role_ui.h"

#include "data/excel/excel_tables.h"
#include "data/text/text_table.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/input_field.h"
#include "flow/login_stage.h"
#include "flow/stage_manager.h"
#include "framework/debug.h"
#include "screens/role/role_button.h"
#include "screens/hub/screen_message.h"
#include "screens/role/role_checks.h"
#include "ui/table_text.h"
#include "ui/ui_manager.h"

namespace Korvane {

void CreateRoleUI::Init() {
    UIBase::Init();
    uiType = UIType::UI_CREATE_ROLE;
    SetClickCB(registerBtn.get(), VoidDelegate::Bind(this, &CreateRoleUI::CreateRole));
    for (const auto& button : btnList)
        if (RoleBurron* b = button.get())
            SetClickCB(b->gameObject(), VoidDelegate::Bind(this, &CreateRoleUI::ClickRoleSelect));
    if (engine::ui::InputField* field = inputField.get())
        field->onValueChanged.AddListener(this, [this](const std::string& text) { OnInputChange(text); });
}

void CreateRoleUI::ShowUI() {
    UIBase::ShowUI();
    registering_ = false;
    selectIndex_ = 0;
    for (size_t i = 0; i < btnList.size(); ++i)
        if (RoleBurron* b = btnList[i].get()) b->SetSelected(i == 0);
    // Showing does not clear the field, so the icon has to be matched to whatever text is still in
    // it; no change event need come for that.
    if (engine::ui::InputField* field = inputField.get()) OnInputChange(field->text());
    ShowAvatar();
}

void CreateRoleUI::ClickRoleSelect(engine::SceneObject* button) {
    // The loop goes on after a hit because the other buttons must lose their mark: with three
    // buttons and the second clicked, index 1 is selected and 0 and 2 are unselected.
    for (size_t i = 0; i < btnList.size(); ++i) {
        RoleBurron* b = btnList[i].get();
        if (!b) continue;
        const bool clicked = button && b->gameObject() == button;
        if (clicked) {
            selectIndex_ = static_cast<int>(i);
            ShowAvatar();
        }
        b->SetSelected(clicked);
    }
}

void CreateRoleUI::ShowAvatar() {
    // The bound is roleCount, not the number of buttons. An index outside it, or one without a
    // table row, leaves the picture and texts as they were.
    if (selectIndex_ < 0 || selectIndex_ >= roleCount) return;
    const Excel::AvatarTable* table = Excel::AvatarTable::instance();
    const Excel::AvatarDef* row = table ? table->contents.Find(selectIndex_) : nullptr;
    if (!row) return;
    sprite_.Load(avatar.get(), row->avatarImg);
    if (TableText* t = description.get()) t->SetText(TextTable::GetText(row->createRoleDescription));
    if (TableText* t = name.get()) t->SetText(TextTable::GetText(row->name));
}

void CreateRoleUI::CreateRole(engine::SceneObject*) { ConfirmToCreate(); }

void CreateRoleUI::OnInputChange(const std::string& text) {
    if (engine::ui::Image* icon = inputFieldIcon.get()) icon->set_enabled(text.empty());
}

void CreateRoleUI::ConfirmToCreate() {
    if (!StageManager::CheckHasInstance() || StageManager::Instance()->CurrentStageType() != StageType::STAGE_LOGIN)
        return;
    auto* stage = dynamic_cast<LoginStage*>(StageManager::Instance()->CurrentStage());
    if (!stage || registering_) return;
    const std::string text = inputField ? inputField->text() : std::string();
    const Excel::GameSettingTable* settings = Excel::GameSettingTable::instance();
    const int32_t limit = settings ? settings->maxNameLimit : 0;
    // Both refusals return before registering_ is set, so the player can correct the name and
    // press again.
    switch (role::CheckRoleName(text, limit)) {
        case role::NameCheck::Empty:
            return;
        case role::NameCheck::TooLong:
            ShowConfirmOnly(TextTable::GetText(VAILD_NAME_ERROR));
            return;
        case role::NameCheck::Ok:
            break;
    }
    // One registration per showing: a second tap while the first is on its way sends nothing.
    registering_ = true;
    stage->Register({text, selectIndex_});
}

}  // namespace Korvane
