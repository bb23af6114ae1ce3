#pragma once
// Screen points and rect transforms. `camera` is the camera that shows the rect's canvas; null for an
// overlay canvas, whose world space is the screen's pixels (a ray then runs straight into the screen).

#include "engine/core/math.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/layout/rect_transform.h"

namespace engine::ui {

class RectTransformUtility {
public:
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // The point on the rect's plane under the screen point; false when the ray runs along the plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& world);
    // The same point in the rect's local space.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& local);
    // Edges included.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera);
    // The screen-space box around the rect's corners.
    static Rect ScreenBounds(const RectTransform* rect, const Camera* camera);
};

}  // namespace engine::ui
