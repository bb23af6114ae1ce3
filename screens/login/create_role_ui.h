#pragma once
// Role creation for a new player: pick one of the avatars (button i is avatar id i), see its picture, name
// and description, type a name, and register. The name is checked against the game settings' limit in
// UTF-16 code units; an empty name does nothing. Registering works only in the login stage, once per
// press of the button until the screen is shown again.

#include <vector>

#include "engine/core/object.h"
#include "screens/role/latest_sprite.h"
#include "ui/ui_base.h"

namespace engine::ui {
class Image;
class InputField;
}  // namespace engine::ui

namespace Korvane {

class RoleBurron;
class TableText;

class CreateRoleUI : public UIBase {
public:
    static constexpr const char* VAILD_NAME_ERROR = "RET_NameError";

    // Only its length counts: the number of roles offered.
    int roleCount = 0;
    std::vector<engine::Ref<RoleBurron>> btnList;
    engine::Ref<engine::SceneObject> registerBtn;
    engine::Ref<TableText> name;
    engine::Ref<TableText> description;
    engine::Ref<engine::ui::Image> avatar;
    engine::Ref<engine::ui::Image> inputFieldIcon;
    engine::Ref<engine::ui::InputField> inputField;

    int selectIndex() const noexcept { return selectIndex_; }

    void Init() override;
    void ShowUI() override;
    using UIBase::ShowUI;
    void ClickRoleSelect(engine::SceneObject* button);
    void CreateRole(engine::SceneObject* button);
    void OnInputChange(const std::string& text);
    void ConfirmToCreate();

private:
    void ShowAvatar();

    int selectIndex_ = 0;
    bool registering_ = false;
    LatestSprite sprite_;
};

}  // namespace Korvane
