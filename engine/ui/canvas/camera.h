#pragma once
// Cameras as records: what the game sets on a camera (culling mask, depth, clear flags, projection) and
// the projections between the world and the screen that the UI needs. A camera looks along its forward
// axis (+z of its own space); an orthographic camera shows orthographicSize world units from the screen's
// centre to its top edge, a perspective one the vertical field of view.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_traits.h"
#include "engine/core/math.h"
#include "engine/ui/widgets/color.h"

namespace engine::render {
class RenderTexture;
}

namespace engine::ui {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
ENGINE_ENUM(CameraClearFlags, "CameraClearFlags", Skybox, SolidColor, Depth, Nothing)

class Camera : public Component {
public:
    // Enabled cameras on active objects, by depth (creation order among equals).
    static std::vector<Camera*> allCameras();
    // The first of allCameras tagged "MainCamera"; null when none.
    static Camera* main();

    int cullingMask = -1;  // every layer
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
    bool orthographic = false;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    int pixelWidth() const;
    int pixelHeight() const;

    // Where Render draws: an off-screen image, or the screen when none.
    render::RenderTexture* targetTexture() const;
    void set_targetTexture(render::RenderTexture* texture);
    // Draws what the camera shows now, through the installed renderer (nothing without one).
    void Render();
    // The renderer's entry for Render; null to remove it. Not owned.
    using RenderFunction = void (*)(Camera& camera, void* renderer);
    static void SetRenderer(RenderFunction function, void* renderer);

    // Screen x and y in pixels; z is the distance along the camera's forward axis.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The world point at screen (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const;

private:
    float PixelsPerUnitAt(float distance) const;
    Ref<render::RenderTexture> targetTexture_;
};

}  // namespace engine::ui
