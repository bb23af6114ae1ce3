#pragma once
// The rect transform of a UI object: a rectangle placed relative to its parent's rectangle.
//
// anchorMin and anchorMax mark two points in the parent's rectangle (0..1 per axis); the rectangle's size
// is the anchors' spread times the parent's size plus sizeDelta; the pivot (0..1 in the rectangle) sits at
// anchoredPosition from the anchor point, which is the anchors' spread interpolated by the pivot. Hence
//   offsetMin = anchoredPosition - sizeDelta * pivot,  offsetMax = anchoredPosition + sizeDelta * (1 - pivot).
// The local position is derived from these and the parent's rectangle, and follows the parent when it
// resizes. Under a parent that is not a rect the parent counts as a zero rectangle at its origin.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

class Graphic;
class ILayoutElement;
class ILayoutController;

class RectTransform final : public Transform {
public:
    RectTransform();

    // The object's rect transform, or null for an object that is not a UI object.
    static RectTransform* Of(const SceneObject* go) noexcept {
        Transform* t = go ? go->existingTransform() : nullptr;
        return t && t->isRect() ? static_cast<RectTransform*>(t) : nullptr;
    }
    // Makes the object a UI object (its local placement kept) and returns its rect transform.
    static RectTransform* Ensure(SceneObject* go);

    Vector2 anchorMin() const noexcept { return anchorMin_; }
    void set_anchorMin(Vector2 v);
    Vector2 anchorMax() const noexcept { return anchorMax_; }
    void set_anchorMax(Vector2 v);
    Vector2 pivot() const noexcept { return pivot_; }
    // Moves the rectangle so that the new pivot point stays where the old one is not: the anchored
    // position is kept, as a pivot change in the editor's raw mode does.
    void set_pivot(Vector2 v);
    Vector2 anchoredPosition() const noexcept { return anchoredPosition_; }
    void set_anchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const noexcept { return {anchoredPosition_, z_}; }
    void set_anchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const noexcept { return sizeDelta_; }
    void set_sizeDelta(Vector2 v);
    Vector2 offsetMin() const noexcept { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
    void set_offsetMin(Vector2 v);
    Vector2 offsetMax() const noexcept {
        return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
    }
    void set_offsetMax(Vector2 v);

    // In local space: x and y are the lower-left corner relative to the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The local position is derived; setting it sets the anchored position (and z).
    void set_localPosition(Vector3 p) override;

    // The parent's rect transform, if the parent is a UI object.
    RectTransform* parentRect() const noexcept;

    // For layout groups: anchors the rect to its parent's upper-left corner along one axis, at `pos` from
    // that edge, with its own size or `size`, at the given scale.
    void SetLayoutPlacement(int axis, float pos, float scale) { Place(axis, pos, nullptr, scale); }
    void SetLayoutPlacement(int axis, float pos, float size, float scale) { Place(axis, pos, &size, scale); }

    // Asks the processor for the fields a layout pass reads and writes ahead of the pass reaching the
    // rect: a group's children are far apart in memory, and waiting for each in turn is most of a pass.
    void PrefetchForLayout() const noexcept {
        __builtin_prefetch(reinterpret_cast<const char*>(&anchorMin_) - 16);  // and the transform's flags
        __builtin_prefetch(&sizeDelta_);
        __builtin_prefetch(&layoutCacheEpoch_);
    }

    // What the UI layer keeps on the rect for fast walks (set by the components themselves).
    Graphic* graphic() const noexcept { return graphic_; }
    const std::vector<ILayoutElement*>& layoutElements() const noexcept { return layoutElements_; }
    const std::vector<ILayoutController*>& layoutControllers() const noexcept { return layoutControllers_; }
    bool hasLayoutGroup() const noexcept { return layoutGroups_ > 0; }

protected:
    void RecomputeDriven() const override;

private:
    friend class Graphic;
    friend class LayoutRegistration;
    friend class LayoutUtility;

    // The anchor reference point in the parent's local space (the parent is freshened first).
    Vector2 AnchorReference() const;
    void Place(int axis, float pos, const float* size, float scale);
    void SizeChanged();

    // The fields a layout pass reads and writes, together (they share cache lines).
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    float z_ = 0;
    mutable Vector2 size_;
    // The elements' sizes along each axis (min, preferred, flexible), kept until an element, the rect's
    // size or the measuring changes.
    mutable float layoutCache_[2][3] = {};
    mutable uint64_t layoutCacheEpoch_[2] = {0, 0};
    int layoutGroups_ = 0;

    Graphic* graphic_ = nullptr;
    std::vector<ILayoutElement*> layoutElements_;
    std::vector<ILayoutController*> layoutControllers_;
};

}  // namespace engine::ui
