#pragma once
// The order the UI draws in, back to front: sorting canvases (root canvases and overriding nested ones)
// by their sort keys, and within one the graphics in hierarchy pre-order, so later siblings draw on top.
// The list is rebuilt only when the tree changed (HierarchyVersion), so ray casts walk a flat array and
// stop at the topmost hit. A renderer takes DrawItems: each graphic with its canvas, screen corners,
// clip rectangle (the intersection of the masks above it) and effective alpha.

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/graphic.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

struct DrawItem {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;  // the sorting canvas it draws with
    const Camera* camera = nullptr;  // null for overlay canvases
    Vector2 corners[4];              // screen pixels: lower-left, upper-left, upper-right, lower-right
    std::optional<Rect> clip;        // screen pixels; none when no mask is above it
    float alpha = 1;                 // colour alpha x tint alpha x canvas groups
};

struct RaycastResult {
    Ref<SceneObject> gameObject;
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    int depth = 0;  // place in the draw order (higher is nearer)
    Vector3 worldPosition;
    Vector2 screenPosition;
};

class DrawOrder {
public:
    // The drawn graphics back to front (enabled, on active objects under an enabled canvas).
    static const std::vector<Graphic*>& Graphics();
    // The sorting canvas each graphic of Graphics() draws with.
    static const std::vector<const Canvas*>& Canvases();
    static void Collect(std::vector<DrawItem>& out);

    // The topmost ray-cast target under the screen point (through filters, canvas groups and masks).
    static std::optional<RaycastResult> RaycastTop(Vector2 screenPoint);
    // Every target under the point, topmost first.
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
};

}  // namespace engine::ui
