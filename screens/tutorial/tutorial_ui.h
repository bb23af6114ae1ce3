#pragma once
// The tutorial pop-up: one page per step of the running tutorial set (a picture, a text and one button).
// The button shows the next step, or on the last step completes the set and closes the pop-up. The set
// and its step live in the tutorial system; the pop-up keeps none of its own and stays out of the page
// history.

#include "engine/core/object.h"
#include "screens/role/latest_sprite.h"
#include "ui/ui_base.h"

namespace engine::ui {
class Image;
}

namespace Korvane {

class TableText;

class TutorialUI : public UIBase {
public:
    static constexpr const char* TXT_NEXT = "Tutorial_Next";
    static constexpr const char* TXT_FINISH = "Tutorial_Confirm";

    engine::Ref<engine::SceneObject> funcBtn;
    engine::Ref<TableText> txtBtn;
    engine::Ref<engine::SceneObject> rootImg;
    engine::Ref<engine::ui::Image> img;
    engine::Ref<TableText> description;

    void Init() override;
    void ShowUI() override;
    using UIBase::ShowUI;
    void HideUI(const HideCallback& callback, UIType type) override;
    void Go();
    void OnClickFuncBtn(engine::SceneObject* button);

private:
    LatestSprite picture_;
    // Set by the closing press: a second tap during the hide completes nothing twice.
    bool closing_ = false;
};

}  // namespace Korvane
