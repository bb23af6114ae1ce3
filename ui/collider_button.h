#pragma once
// Restricts where a UI element accepts touches to the shape of the 2D collider on the same object: a
// ray-cast filter that projects the screen point onto the element's plane and asks the collider.

#include "engine/core/object.h"
#include "engine/ui/widgets/collider2d.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/layout/rect_transform.h"

namespace Korvane {

class ColliderButton : public engine::Component, public engine::ui::ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::ui::Camera* eventCamera) const override;
    void Awake() override;

private:
    engine::Ref<engine::ui::Collider2D> collider2D_;
    engine::Ref<engine::ui::RectTransform> rectTransform_;
};

}  // namespace Korvane
