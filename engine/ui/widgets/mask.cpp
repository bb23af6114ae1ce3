/*
 * Limits raycasts to a mask's rectangle and reports hierarchy changes when a mask is switched on
 * or off; both mask types share the same hit test.
 */
#include "engine/ui/widgets/mask.h"

#include "engine/core/scene_object.h"
#include "engine/ui/layout/rect_transform_utility.h"

namespace engine::ui {
namespace {
bool Inside(const Component& c, Vector2 p, const Camera* cam) {
    // A disabled or inactive mask accepts every point, so it stops restricting its children's
    // raycasts.
    if (!c.isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(c.gameObject()), p, cam);
}
}  // namespace

void Mask::set_showMaskGraphic(bool on) {
    if (on == showMaskGraphic_) return;
    showMaskGraphic_ = on;
    if (Graphic* g = GetComponent<Graphic>()) g->SetVerticesDirty();
}

bool Mask::IsRaycastLocationValid(Vector2 p, const Camera* cam) const { return Inside(*this, p, cam); }

void Mask::OnEnable() {
    // The hit test reads the object's RectTransform, so one is ensured first.
    RectTransform::Ensure(gameObject());
    TouchHierarchy();
}
void Mask::OnDisable() { TouchHierarchy(); }

bool RectMask2D::IsRaycastLocationValid(Vector2 p, const Camera* cam) const { return Inside(*this, p, cam); }

void RectMask2D::OnEnable() {
    RectTransform::Ensure(gameObject());
    TouchHierarchy();
}
void RectMask2D::OnDisable() { TouchHierarchy(); }

}  // namespace engine::ui
