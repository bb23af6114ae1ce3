/*
 * Keeps root canvases fitted to the screen or to a camera, computes UI scale, and answers
 * questions that depend on a canvas's or group's ancestors. Enabled canvases register in a shared
 * list, which PlaceAll walks to size, scale and position each root one. Scaler settings and camera
 * lenses can change without notice, so Place compares them with the values it last used, while
 * DrawRevision stands for other changes. Nested canvases take their event camera from the root,
 * and canvas groups combine their effects by walking up the parents.
 */
#include "engine/ui/canvas/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reset_registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas/screen.h"
#include "engine/ui/canvas/ui_pass.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/rect_transform.h"

namespace engine::ui {
namespace {

struct CanvasState {
    std::vector<Ref<Canvas>> enabled;
    std::vector<std::string> layers{"Default"};
};

CanvasState& State() {
    static CanvasState s;
    // Registered once, on first use. The reset empties the canvas list and brings the layers back
    // to "Default" alone.
    static const bool registered = RegisterReset([] { s = CanvasState{}; });
    (void)registered;
    return s;
}

// A per-axis tolerance, so that rounding noise does not make Place write the transform again.
bool Near(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
}

}  // namespace

// ---- Canvas -----------------------------------------------------------------------------------------

void Canvas::Awake() { RectTransform::Ensure(gameObject()); }

void Canvas::OnEnable() {
    EnsureUIPass();
    State().enabled.emplace_back(this);
    TouchHierarchy();
    UpdatePlacement();
}

void Canvas::OnDisable() {
    std::erase(State().enabled, Ref<Canvas>(this));
    TouchHierarchy();
}

void Canvas::set_renderMode(RenderMode m) {
    if (m == renderMode_) return;
    renderMode_ = m;
    TouchHierarchy();
    UpdatePlacement();
}

void Canvas::set_worldCamera(Camera* c) {
    worldCamera_ = c;
    TouchHierarchy();
    UpdatePlacement();
}

// No touch is needed here: the distance is part of the Placement that Place compares, so the
// change is noticed even at an unchanged revision.
void Canvas::set_planeDistance(float d) {
    if (d == planeDistance_) return;
    planeDistance_ = d;
    UpdatePlacement();
}

void Canvas::set_sortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    TouchHierarchy();
}

void Canvas::set_overrideSorting(bool on) {
    if (on == overrideSorting_) return;
    overrideSorting_ = on;
    TouchHierarchy();
}

void Canvas::set_sortingLayerName(std::string name) {
    if (name == sortingLayerName_) return;
    sortingLayerName_ = std::move(name);
    TouchHierarchy();
}

// The value is the layer's index in the list. With {"Back", "Default", "Popup"}, "Popup" gives 2
// and an unknown name gives 1, the place of "Default".
int Canvas::sortingLayerValue() const {
    const auto& layers = State().layers;
    auto it = std::find(layers.begin(), layers.end(), sortingLayerName_);
    if (it == layers.end()) it = std::find(layers.begin(), layers.end(), "Default");
    return static_cast<int>(it - layers.begin());
}

void Canvas::SetSortingLayers(std::vector<std::string> names) {
    // "Default" has to be in the list, because sortingLayerValue falls back to it; without it an
    // unknown name would give an index past the end.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    State().layers = std::move(names);
    TouchHierarchy();
}

// An active scaler on the same object overrides the stored factor, which is left untouched and
// applies again once the scaler is gone or inactive.
float Canvas::scaleFactor() const noexcept {
    const CanvasScaler* scaler = gameObject() ? gameObject()->GetComponent<CanvasScaler>() : nullptr;
    if (scaler && scaler->isActiveAndEnabled()) return scaler->ComputeScaleFactor();
    return scaleFactor_;
}

void Canvas::set_referencePixelsPerUnit(float v) {
    if (v == referencePixelsPerUnit_) return;
    referencePixelsPerUnit_ = v;
    TouchDrawn();
}

void Canvas::set_scaleFactor(float s) {
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!(s > 0) || s == scaleFactor_) return;
    scaleFactor_ = s;
    UpdatePlacement();
}

// The search includes go itself and passes over disabled canvases, so disabling a nested canvas
// hands its children to the next enabled one above.
Canvas* Canvas::Of(const SceneObject* go) {
    for (const SceneObject* n = go; n; n = n->parent())
        for (const auto& component : n->components())
            if (auto* c = dynamic_cast<Canvas*>(component.get()); c && c->enabled()) return c;
    return nullptr;
}

Canvas* Canvas::parentCanvas() const { return gameObject() ? Of(gameObject()->parent()) : nullptr; }
// The parent walk is cached per DrawRevision. Any change to parents or to a canvas's enabled state
// must therefore advance the revision, or root_ goes stale and Place may skip or wrongly resize
// this canvas.
bool Canvas::isRootCanvas() const {
    const uint64_t now = DrawRevision();
    if (rootKnownAt_ != now) {
        root_ = parentCanvas() == nullptr;
        rootKnownAt_ = now;
    }
    return root_;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

// Climbs to the nearest canvas, starting with this one, that overrides sorting, or to the root
// when none does.
const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting_) {
        const Canvas* p = c->parentCanvas();
        if (!p) break;
        c = p;
    }
    return c;
}

// The root's mode and camera decide, not this canvas's own. An overlay needs no camera, a
// camera-space canvas may return null when none is set, and only world space falls back to
// Camera::main().
Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    Camera* cam = root->worldCamera_.get();
    switch (root->renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return cam;
        case RenderMode::WorldSpace:
            return cam ? cam : Camera::main();
    }
    return nullptr;
}

// Dead references are dropped first, so the pointers returned are not null. The result is a copy
// in enabling order, which stays intact if canvases are enabled or disabled while a caller walks
// it.
std::vector<Canvas*> Canvas::allCanvases() {
    auto& list = State().enabled;
    std::erase_if(list, [](const Ref<Canvas>& c) { return !c.alive(); });
    std::vector<Canvas*> out;
    out.reserve(list.size());
    for (auto& c : list) out.push_back(c.get());
    return out;
}

void Canvas::PlaceAll() {
    auto& list = State().enabled;
    std::erase_if(list, [](const Ref<Canvas>& c) { return !c.alive(); });
    // Placing moves transforms only; no canvas comes or goes meanwhile, so the list is walked as it is.
    const Vector2 screen = Screen::size();
    for (size_t i = 0; i < list.size(); ++i)
        if (Canvas* c = list[i].get()) c->Place(screen);
}

void Canvas::ForceUpdateCanvases() {
    // Placement goes first because it sets the root sizes that layout then works within.
    PlaceAll();
    LayoutRebuilder::RebuildIfNeeded();
}

void Canvas::UpdatePlacement() { Place(Screen::size()); }

// Only root canvases outside world space are placed. For a 1920x1080 screen and scale 2 the rect
// becomes 960x540 units; an overlay is then centred at (960, 540) with local scale 2, so one unit
// covers two pixels.
void Canvas::Place(const Vector2 screen) {
    SceneObject* go = gameObject();
    if (!go || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
    // A canvas placed for this screen, scale and camera stays placed until something drawn changes (the
    // camera's transform counts; its lens and the scaler's settings are plain data, so they are compared).
    // While nothing changed, the scaler and the camera are the ones found then.
    const bool unchanged = placedAt_ == DrawRevision();
    const CanvasScaler* scaler = unchanged ? placedScaler_ : go->GetComponent<CanvasScaler>();
    // The lower bound keeps the division of the screen size by s finite.
    const float s =
        std::max(scaler && scaler->isActiveAndEnabled() ? scaler->ComputeScaleFactor(screen) : scaleFactor_, 1e-6f);
    const Camera* cam = renderMode_ != RenderMode::ScreenSpaceCamera ? nullptr
                        : unchanged                                  ? placed_.camera
                                                                     : worldCamera_.get();
    const Placement placement{
        screen,        s, cam, cam && cam->orthographic, cam ? cam->orthographicSize : 0, cam ? cam->fieldOfView : 0,
        planeDistance_};
    // Both tests are needed: the revision covers transforms and hierarchy, the placement covers
    // plain fields that change without advancing it.
    if (unchanged && placed_ == placement) return;
    RectTransform* rt = RectTransform::Ensure(go);
    const Vector2 size = screen / s;
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0.5f, 0.5f});
    rt->set_sizeDelta(size);
    Vector3 pos{screen * 0.5f, 0};
    Quaternion rot;
    float k = s;
    // Without a camera, a camera-space canvas keeps the overlay placement computed above.
    if (cam) {
        const Transform* ct = cam->transform();
        pos = ct->position() + ct->forward() * planeDistance_;
        rot = ct->rotation();
        // The height of the camera's view at the plane, in world units. Orthographic size 5 gives
        // 10, so a canvas 540 units high gets scale 10 / 540, about 0.0185, and fills the view
        // from bottom to top.
        const float worldHeight = cam->orthographic
                                      ? 2.0f * cam->orthographicSize
                                      : 2.0f * planeDistance_ * std::tan(cam->fieldOfView * 0.5f * math::kDeg2Rad);
        k = size.y > 0 ? worldHeight / size.y : 1.0f;
    }
    if (Quaternion::Angle(rt->rotation(), rot) > 1e-3f) rt->set_rotation(rot);
    if (!Near(rt->localScale(), {k, k, k})) rt->set_localScale({k, k, k});
    if (!Near(rt->position(), pos)) rt->set_position(pos);
    // Read again after the setters, so that revisions they caused count as already placed; the
    // value from the start could make the next call repeat the work.
    placedAt_ = DrawRevision();
    placed_ = placement;
    placedScaler_ = scaler;
}

// ---- CanvasScaler -----------------------------------------------------------------------------------

float CanvasScaler::ComputeScaleFactor() const { return ComputeScaleFactor(Screen::size()); }

// Returns pixels per canvas unit. The settings are read on each call, so a change to them takes
// effect at the next placement.
float CanvasScaler::ComputeScaleFactor(const Vector2 screen) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            // The ratios must be positive for the logarithms below; the negated tests also catch
            // NaN.
            if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screen.x > 0) || !(screen.y > 0))
                return 1;
            const float kx = screen.x / referenceResolution.x, ky = screen.y / referenceResolution.y;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Asked every frame for an unchanged screen: the logarithms are kept.
                    Memo& m = memo_;
                    // Blending logarithms makes doubling and halving cancel out: kx 2 and ky 0.5
                    // at match 0.5 give 2^0 = 1, where a plain average would give 1.25.
                    if (kx != m.kx || ky != m.ky || matchWidthOrHeight != m.match) {
                        m = {kx, ky, matchWidthOrHeight,
                             std::pow(2.0f, math::Lerp(std::log2(kx), std::log2(ky), matchWidthOrHeight))};
                    }
                    return m.scale;
                }
                case ScreenMatchMode::Expand:
                    // The smaller ratio leaves the canvas at least as large as the reference on
                    // both axes; the larger one, under Shrink, at most as large.
                    return std::min(kx, ky);
                case ScreenMatchMode::Shrink:
                    return std::max(kx, ky);
            }
            return 1;
        }
        case ScaleMode::ConstantPhysicalSize: {
            // A screen that reports no density uses the fallback. At 96 dpi, Points gives 96 / 72,
            // about 1.33 pixels per unit.
            const float dpi = Screen::dpi() > 0 ? Screen::dpi() : fallbackScreenDPI;
            float target = 1;
            switch (physicalUnit) {
                case Unit::Centimeters:
                    target = 2.54f;
                    break;
                case Unit::Millimeters:
                    target = 25.4f;
                    break;
                case Unit::Inches:
                    target = 1;
                    break;
                case Unit::Points:
                    target = 72;
                    break;
                case Unit::Picas:
                    target = 6;
                    break;
            }
            return dpi / target;
        }
    }
    return 1;
}

void CanvasScaler::OnEnable() {
    if (Canvas* c = GetComponent<Canvas>()) c->UpdatePlacement();
}

void CanvasScaler::OnDisable() {
    if (Canvas* c = GetComponent<Canvas>()) c->UpdatePlacement();
}

// ---- CanvasGroup ------------------------------------------------------------------------------------

void CanvasGroup::set_alpha(float a) {
    // Clamped before the comparison, so setting 1.5 on a fully opaque group counts as no change.
    a = math::Clamp01(a);
    if (a == alpha_) return;
    alpha_ = a;
    TouchDrawn();
}

void CanvasGroup::set_ignoreParentGroups(bool on) {
    if (on == ignoreParentGroups_) return;
    ignoreParentGroups_ = on;
    TouchDrawn();
}

namespace {
// Visits enabled groups from go upwards until f returns false. A group that ignores its parents
// ends the walk only after the other groups on the same object have been visited.
template <class F>
void EachGroupUp(const SceneObject* go, F&& f) {
    for (const SceneObject* n = go; n; n = n->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!f(*g)) return;
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

// Alphas multiply: 0.5 inside 0.5 gives 0.25, or 0.5 if the inner group ignores its parents. With
// no groups the result is 1.
float CanvasGroup::EffectiveAlpha(const SceneObject* go) {
    float a = 1;
    EachGroupUp(go, [&](const CanvasGroup& g) {
        a *= g.alpha_;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject* go) {
    bool ok = true;
    // The assignment is also the return value, so the first group that forbids interaction ends
    // the walk with ok false. BlocksRaycasts works the same way.
    EachGroupUp(go, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const SceneObject* go) {
    bool ok = true;
    EachGroupUp(go, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

// Turning a raycaster on or off is reported as a hierarchy change, just as for a canvas.
void GraphicRaycaster::OnEnable() { TouchHierarchy(); }
void GraphicRaycaster::OnDisable() { TouchHierarchy(); }

}  // namespace engine::ui
