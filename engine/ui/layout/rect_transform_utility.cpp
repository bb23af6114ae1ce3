/*
 * Converts between screen points and a rectangle's plane by casting a ray, and builds hit testing
 * and screen bounds on that. The tests chain from screen ray to world point to local point, and a
 * failure at any step returns false with a zeroed output. A null camera means that screen and
 * world x and y coincide.
 */
#include "engine/ui/layout/rect_transform_utility.h"

#include <algorithm>

namespace engine::ui {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay(screenPoint);
    return {{screenPoint, -100.0f}, {0, 0, 1}};
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (camera) return camera->WorldToScreenPoint(world).xy();
    return world.xy();
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& world) {
    world = {};
    if (!rect) return false;
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Matrix4x4& m = rect->localToWorldMatrix();
    const Vector3 normal = m.MultiplyVector({0, 0, 1});
    const float denom = Vector3::Dot(normal, ray.direction);
    // A plane seen edge-on has no single intersection, and the division below would blow up.
    if (std::fabs(denom) < 1e-9f) return false;
    // t may be negative: without a camera the ray starts at z = -100, so a rect facing it at z =
    // -150 gives t = -50 and is still hit.
    const float t = Vector3::Dot(normal, m.Position() - ray.origin) / denom;
    world = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& local) {
    local = {};
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    local = rect->InverseTransformPoint(world).xy();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // Comparing in local space makes the test follow the rect's rotation and scale.
    return rect->rect().Contains(local);
}

// Gives the axis-aligned box around the projected corners, so a rotated rect yields a box larger
// than itself. Rotation or mirroring can make any corner the extreme one, so all four are
// compared.
Rect RectTransformUtility::ScreenBounds(const RectTransform* rect, const Camera* camera) {
    if (!rect) return {};
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    Vector2 lo = WorldToScreenPoint(camera, corners[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = WorldToScreenPoint(camera, corners[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace engine::ui
