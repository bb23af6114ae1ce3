#pragma once
// The role change: the player swaps the avatar chosen at creation for another one of the avatar table
// (button i is avatar id i), sees its picture, name, description and cost, can top up in the shop, and
// sends the change. A role the player cannot pay for is refused on the device without a message. A
// refusal by the server shows its message and keeps the screen open; only a change the server made is
// announced and closes the screen. One change at a time: a second tap while one is on its way sends
// nothing.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "protocol/http_json_request.h"
#include "screens/role/latest_sprite.h"
#include "ui/ui_base.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace Korvane {

class RoleBurron;
class TableText;

class ChangeRoleUI : public UIBase {
public:
    engine::Ref<TableText> cashTxt;
    engine::Ref<engine::SceneObject> addCashBtn;
    engine::Ref<engine::ui::Image> avatar;
    engine::Ref<TableText> avatarName;
    engine::Ref<TableText> description;
    engine::Ref<engine::ui::Button> changeBtn;
    std::vector<engine::Ref<TableText>> changeCost;
    engine::Ref<engine::SceneObject> backBtn;
    std::vector<engine::Ref<RoleBurron>> btnList;

    int selectIndex() const noexcept { return selectIndex_; }
    bool changing() const noexcept { return changing_; }

    void Init() override;
    void ShowUI() override;
    using UIBase::ShowUI;
    void UpdateCash();
    void UpdateOptions();
    void ShowAvatar(int characterIndex);
    void OnClickOption(engine::SceneObject* button);
    void OnClickChange(engine::SceneObject*);
    void OnBackClick(engine::SceneObject*);
    void OnClickAddCash(engine::SceneObject*);
    void OnChangeResponse(HttpJsonResponsePtr response, int64_t code);
    void OnChangeFail(HttpJsonResponsePtr response);

private:
    void SetChangeUsable(bool usable);

    int selectIndex_ = -1;
    bool changing_ = false;
    LatestSprite sprite_;
};

}  // namespace Korvane
