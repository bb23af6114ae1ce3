#pragma once
// The UI root: the child of the scene's canvas under which every screen is placed. On a screen with a
// notch it insets the whole UI by the safe area (the top by half the height difference, as the game
// always did) and keeps the strip shown behind the notch; elsewhere it fills the canvas and the strip
// is destroyed.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "ui/ui_type.h"

namespace engine::ui {
class RectTransform;
}

namespace Korvane {

class UIRoot : public engine::Component {
public:
    UIRootType currentUIRootType = UIRootType::NORMAL;
    // The strip behind a notch; set in the scene.
    engine::Ref<engine::SceneObject> uiIxBgGo;

    void SetUIRootRectTransform(UIRootType type);
    // Moves the notch strip onto the overlay canvas, tagged UI_IX_SLIDE_BG.
    void AttachUIiXBgToOverlay();

    engine::ui::RectTransform* rectTransform() const noexcept { return rectTransform_.get(); }

    void Awake() override;

private:
    engine::Ref<engine::ui::RectTransform> rectTransform_;
};

}  // namespace Korvane
