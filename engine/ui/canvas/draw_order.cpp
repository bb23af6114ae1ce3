/*
 * Flattens the canvases of the loaded scenes and the persistent scene into one back-to-front list
 * of graphics, then ray casts against it and builds draw items from it. Walk collects graphics
 * into one batch per sorting canvas, Rebuild sorts the batches and joins them, and Hit and Collect
 * get from a graphic back to its batch through batchOf. The public calls reach the list through
 * Fresh, which rebuilds only when HierarchyVersion differs from the stored one, so a change to
 * membership or sort keys shows up here only once that version moves.
 */
#include "engine/ui/canvas/draw_order.h"

#include <algorithm>
#include <tuple>

#include "engine/core/reset_registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/widgets/mask.h"
#include "engine/ui/layout/rect_transform_utility.h"

namespace engine::ui {
namespace {

struct Batch {
    const Canvas* canvas = nullptr;
    Ref<Camera> camera;
    bool overlay = true;
    bool raycasts = true;
    int discovery = 0;
    std::vector<Graphic*> graphics;
};

// The first three vectors run in parallel: entry i of each describes the same graphic, and
// batchOf[i] indexes batches. The all-ones version marks a cache not yet built, and a reset brings
// it back.
struct DrawCache {
    uint64_t version = ~uint64_t{0};
    std::vector<Graphic*> graphics;
    std::vector<const Canvas*> canvases;
    std::vector<uint32_t> batchOf;
    std::vector<Batch> batches;  // sorted, graphics moved out
};

DrawCache& Cache() {
    static DrawCache c;
    static const bool registered = RegisterReset([] { c = DrawCache{}; });
    (void)registered;
    return c;
}

// Pre-order walk, where batch is the index of the sorting canvas above, or -1 for none. With a
// root canvas holding A, a plain nested canvas holding B and an overriding one holding C, batch 0
// gets A and B and batch 1 gets C.
void Walk(SceneObject* go, int batch, std::vector<Batch>& batches) {
    if (!go->activeInHierarchy()) return;
    if (Canvas* canvas = go->GetComponent<Canvas>()) {
        if (!canvas->enabled()) return;  // a disabled canvas hides its subtree
        if (batch < 0 || canvas->overrideSorting()) {
            Batch b;
            b.canvas = canvas;
            const Canvas* root = canvas->rootCanvas();
            Camera* cam = canvas->eventCamera();
            b.camera = cam;
            // The mode comes from the root, since a nested canvas is shown the way its root is. A
            // camera canvas without a camera counts as overlay.
            b.overlay = root->renderMode() == RenderMode::ScreenSpaceOverlay ||
                        (root->renderMode() == RenderMode::ScreenSpaceCamera && !cam);
            const auto* raycaster = go->GetComponent<GraphicRaycaster>();
            b.raycasts = !raycaster || raycaster->enabled();
            b.discovery = static_cast<int>(batches.size());
            batches.push_back(std::move(b));
            // An index is passed down, not a reference, because deeper calls push to the same
            // vector and may reallocate it.
            batch = static_cast<int>(batches.size()) - 1;
        }
    }
    if (batch >= 0) {
        if (const RectTransform* r = RectTransform::Of(go)) {
            Graphic* g = r->graphic();
            if (g && g->isActiveAndEnabled()) batches[static_cast<size_t>(batch)].graphics.push_back(g);
        }
    }
    const size_t n = go->childCount();
    for (size_t i = 0; i < n; ++i) Walk(go->GetChild(i), batch, batches);
}

void Rebuild(DrawCache& c) {
    std::vector<Batch> batches;
    auto walkScene = [&](Scene* s) {
        if (!s) return;
        for (SceneObject* root : s->GetRootGameObjects()) Walk(root, -1, batches);
    };
    for (int i = 0; i < SceneManager::sceneCount(); ++i) walkScene(SceneManager::GetSceneAt(i));
    walkScene(SceneManager::PersistentScene());
    // Tuples compare left to right, so a camera canvas of depth 5, (0, 5, ...), sorts before an
    // overlay one, (1, 0, ...), and is drawn beneath it. Discovery settles ties: of two otherwise
    // equal canvases, the one walked later is on top.
    auto key = [](const Batch& b) {
        const Camera* cam = b.camera.get();
        return std::make_tuple(b.overlay ? 1 : 0, b.overlay || !cam ? 0.0f : cam->depth, b.canvas->sortingLayerValue(),
                               b.canvas->sortingOrder(), b.discovery);
    };
    std::stable_sort(batches.begin(), batches.end(), [&](const Batch& a, const Batch& b) { return key(a) < key(b); });
    c.graphics.clear();
    c.canvases.clear();
    c.batchOf.clear();
    for (size_t bi = 0; bi < batches.size(); ++bi) {
        Batch& b = batches[bi];
        for (Graphic* g : b.graphics) {
            c.graphics.push_back(g);
            c.canvases.push_back(b.canvas);
            c.batchOf.push_back(static_cast<uint32_t>(bi));
        }
        b.graphics.clear();
        b.graphics.shrink_to_fit();
    }
    c.batches = std::move(batches);
    c.version = HierarchyVersion();
}

DrawCache& Fresh() {
    DrawCache& c = Cache();
    if (c.version != HierarchyVersion()) Rebuild(c);
    return c;
}

// True when the graphic's forward axis points the same way as the view. Turned 180 degrees about
// its vertical axis the dot product is negative, and edge-on it is 0; both count as facing away.
bool FacesViewer(const Graphic* g, const Camera* cam) {
    const Vector3 dir = g->transform()->rotation() * Vector3::forward();
    const Vector3 view = cam ? cam->transform()->forward() : Vector3::forward();
    return Vector3::Dot(view, dir) > 0;
}

// Tests entry i from cheap flags to geometry, leaving the graphic's own Raycast for last. It
// writes to out only once every test has passed, so a miss leaves out untouched.
bool Hit(const DrawCache& c, size_t i, Vector2 p, RaycastResult& out) {
    Graphic* g = c.graphics[i];
    if (!g->raycastTarget()) return false;
    const Batch& b = c.batches[c.batchOf[i]];
    if (!b.raycasts) return false;
    const Camera* cam = b.camera.get();
    const RectTransform* r = g->rectTransform();
    Vector3 world;
    if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(r, p, cam, world)) return false;
    if (!r->rect().Contains(r->InverseTransformPoint(world).xy())) return false;
    if (cam && cam->WorldToScreenPoint(world).z > cam->farClipPlane) return false;
    if (!FacesViewer(g, cam)) return false;
    if (!g->Raycast(p, cam)) return false;
    out.gameObject = g->gameObject();
    out.graphic = g;
    out.canvas = c.canvases[i];
    out.depth = static_cast<int>(i);
    out.worldPosition = world;
    out.screenPosition = p;
    return true;
}

}  // namespace

const std::vector<Graphic*>& DrawOrder::Graphics() { return Fresh().graphics; }
const std::vector<const Canvas*>& DrawOrder::Canvases() { return Fresh().canvases; }

std::optional<RaycastResult> DrawOrder::RaycastTop(Vector2 p) {
    const DrawCache& c = Fresh();
    RaycastResult r;
    // Walks from the top graphic down; testing i before decrementing keeps the unsigned index from
    // wrapping in the body, also for an empty list.
    for (size_t i = c.graphics.size(); i-- > 0;)
        if (Hit(c, i, p, r)) return r;
    return std::nullopt;
}

void DrawOrder::RaycastAll(Vector2 p, std::vector<RaycastResult>& out) {
    out.clear();
    const DrawCache& c = Fresh();
    RaycastResult r;
    for (size_t i = c.graphics.size(); i-- > 0;)
        if (Hit(c, i, p, r)) out.push_back(r);
}

void DrawOrder::Collect(std::vector<DrawItem>& out) {
    out.clear();
    const DrawCache& c = Fresh();
    out.reserve(c.graphics.size());
    for (size_t i = 0; i < c.graphics.size(); ++i) {
        Graphic* g = c.graphics[i];
        const Batch& b = c.batches[c.batchOf[i]];
        DrawItem item;
        item.graphic = g;
        item.canvas = c.canvases[i];
        item.camera = b.camera.get();
        Vector3 corners[4];
        g->rectTransform()->GetWorldCorners(corners);
        for (int k = 0; k < 4; ++k) item.corners[k] = RectTransformUtility::WorldToScreenPoint(item.camera, corners[k]);
        // Starts at the parent, so a mask does not clip its own graphic here. Nested masks narrow
        // the clip: x from 0 to 100 met with 50 to 200 leaves 50 to 100.
        for (const SceneObject* n = g->gameObject()->parent(); n; n = n->parent()) {
            const Component* mask = n->GetComponent<RectMask2D>();
            if (!mask || !mask->isActiveAndEnabled()) mask = n->GetComponent<Mask>();
            if (!mask || !mask->isActiveAndEnabled()) continue;
            const Rect bounds = RectTransformUtility::ScreenBounds(RectTransform::Of(n), item.camera);
            item.clip = item.clip ? Rect::Intersect(*item.clip, bounds) : bounds;
        }
        const Mask* own = g->GetComponent<Mask>();
        const bool hidden = own && own->isActiveAndEnabled() && !own->showMaskGraphic();
        // A hidden mask graphic stays in the output with alpha 0, which keeps the items index for
        // index with Graphics(). Otherwise the factors multiply: 0.5 x 0.8 x 0.5 gives 0.2.
        item.alpha = hidden ? 0.0f : g->color().a * g->tint().a * CanvasGroup::EffectiveAlpha(g->gameObject());
        out.push_back(item);
    }
}

}  // namespace engine::ui
