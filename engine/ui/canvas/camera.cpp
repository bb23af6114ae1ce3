/*
 * Lists cameras in depth order, projects points between world and screen, and passes Render on to
 * an installed callback. Both projections convert through camera space and share one scale,
 * PixelsPerUnitAt, so they stay inverses for points in front of the camera. The callback is shared
 * by all cameras and has to be set before Render has any effect.
 */
#include "engine/ui/canvas/camera.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/render_texture.h"
#include "engine/ui/canvas/screen.h"

namespace engine::ui {
namespace {

struct RenderHook {
    Camera::RenderFunction function = nullptr;
    void* renderer = nullptr;
};

RenderHook& Hook() {
    static RenderHook hook;
    return hook;
}

}  // namespace

render::RenderTexture* Camera::targetTexture() const { return targetTexture_.get(); }
void Camera::set_targetTexture(render::RenderTexture* texture) {
    // Setting the same texture again returns early, so it does not count as a drawing change.
    if (targetTexture_.get() == texture) return;
    targetTexture_ = texture;
    TouchDrawn();
}

void Camera::Render() {
    const RenderHook& h = Hook();
    if (h.function) h.function(*this, h.renderer);
}

void Camera::SetRenderer(RenderFunction function, void* renderer) { Hook() = {function, renderer}; }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // The stable sort keeps cameras of equal depth in the order they were found, which also
    // decides which tagged camera main() returns.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->gameObject()->tag() == "MainCamera") return c;
    return nullptr;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

// On a screen 1080 pixels high, orthographicSize 5 gives 540 / 5 = 108 pixels per unit at any
// distance; a 60 degree field of view at distance 10 gives about 93.5. Degenerate settings give 0,
// which callers must not divide by.
float Camera::PixelsPerUnitAt(float distance) const {
    const float half = static_cast<float>(pixelHeight()) * 0.5f;
    if (orthographic) return orthographicSize > 0 ? half / orthographicSize : 0.0f;
    const float t = std::tan(fieldOfView * 0.5f * math::kDeg2Rad) * distance;
    return t > 1e-12f ? half / t : 0.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform* t = transform();
    const Vector3 view = t->rotation().Inverse() * (world - t->position());
    // The floor on depth avoids a zero scale for a point level with the camera.
    const float k = PixelsPerUnitAt(orthographic ? 1.0f : std::max(std::fabs(view.z), 1e-6f));
    // A perspective divide by a negative depth mirrors x and y; the scale uses the absolute depth,
    // so the sign is restored here.
    const float sign = !orthographic && view.z < 0 ? -1.0f : 1.0f;
    return {static_cast<float>(pixelWidth()) * 0.5f + view.x * k * sign,
            static_cast<float>(pixelHeight()) * 0.5f + view.y * k * sign, view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Transform* t = transform();
    const float k = PixelsPerUnitAt(orthographic ? 1.0f : std::max(std::fabs(screen.z), 1e-6f));
    // With no usable scale the point falls on the camera's axis.
    const float inv = k > 0 ? 1.0f / k : 0.0f;
    const Vector3 view{(screen.x - static_cast<float>(pixelWidth()) * 0.5f) * inv,
                       (screen.y - static_cast<float>(pixelHeight()) * 0.5f) * inv, screen.z};
    return t->position() + t->rotation() * view;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Transform* t = transform();
    // Orthographic rays all run parallel to forward; perspective rays fan out from the camera's
    // position. Both start on the near plane.
    if (orthographic) return {ScreenToWorldPoint({screen, nearClipPlane}), t->forward()};
    const Vector3 near = ScreenToWorldPoint({screen, nearClipPlane});
    return {near, (near - t->position()).normalized()};
}

}  // namespace engine::ui
