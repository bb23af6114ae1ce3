#pragma once
// Graphics: components that draw something in a rect (images, labels). A graphic has a colour and a tint
// (the colour transitions of buttons cross-fade the tint; what is drawn is colour times tint), takes part
// in ray casts when raycastTarget is set, and tells listeners when what it draws changed ("vertices
// dirty"), so a renderer or a text component can follow. One graphic per object.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/core/math.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/widgets/color.h"
#include "engine/ui/layout/rect_transform.h"

namespace engine::ui {

class Canvas;

// A component on a graphic's object or above it that can veto ray casts at a screen point.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

struct GraphicDirtyTag;
using DirtyCallback = BasicDelegate<GraphicDirtyTag>;

class Graphic : public Component {
public:
    ~Graphic() override;

    Color color() const noexcept { return color_; }
    void set_color(Color c);
    bool raycastTarget() const noexcept { return raycastTarget_; }
    void set_raycastTarget(bool on) { raycastTarget_ = on; }
    // The transition tint (white when none).
    Color tint() const noexcept { return tint_; }
    void SetTint(Color c);
    // Fades the tint to `target` over `duration` seconds (at once for 0). Without useAlpha the tint's alpha
    // stays as it is.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);

    RectTransform* rectTransform() const noexcept { return RectTransform::Of(gameObject()); }
    // The nearest enabled canvas on the object or above it.
    Canvas* canvas() const;

    // Passes the filters from the object up (ray-cast filters, canvas groups), as a ray-cast hit must.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // What is drawn changed; layout inputs changed.
    void SetVerticesDirty();
    void SetLayoutDirty();
    void SetAllDirty() {
        SetVerticesDirty();
        SetLayoutDirty();
    }
    // Bumped by every SetVerticesDirty (a renderer compares it).
    uint64_t dirtyVersion() const noexcept { return dirtyVersion_; }
    void RegisterDirtyVerticesCallback(const DirtyCallback& cb);
    void UnregisterDirtyVerticesCallback(const DirtyCallback& cb);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    uint64_t dirtyVersion_ = 0;
    DirtyCallback onDirtyVertices_;
};

}  // namespace engine::ui
