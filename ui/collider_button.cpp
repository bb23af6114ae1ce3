/*
 * Caches the object's collider and rect transform in Awake, then answers ray-cast queries from
 * them, so the element takes no touches until Awake has found both.
 */
#include "ui/collider_button.h"

#include "engine/ui/layout/rect_transform_utility.h"

namespace Korvane {

void ColliderButton::Awake() {
    collider2D_ = GetComponent<engine::ui::Collider2D>();
    rectTransform_ = engine::ui::RectTransform::Of(gameObject());
}

bool ColliderButton::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::ui::Camera* eventCamera) const {
    const engine::ui::Collider2D* collider = collider2D_.get();
    const engine::ui::RectTransform* rect = rectTransform_.get();
    if (!collider || !rect) return false;
    engine::Vector3 world;
    if (!engine::ui::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, screenPoint, eventCamera, world))
        return false;
    // Only x and y matter to the 2D shape; depth is dropped.
    return collider->OverlapPoint({world.x, world.y});
}

}  // namespace Korvane
