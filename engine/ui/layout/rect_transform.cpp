/*
 * Derives a rectangle's size and local position from its anchors, pivot, size delta and anchored
 * position, and keeps that derivation lazy. Setters store the inputs and mark the transform dirty;
 * RecomputeDriven later turns them into size_ and the raw local position. Code here that needs
 * size_ first calls localToWorldMatrix on a dirty rect to freshen it. Changes to anchors, pivot or
 * size also ask for a layout rebuild through SizeChanged, while plain moves do not.
 */
#include "engine/ui/layout/rect_transform.h"

#include "engine/core/scene_object.h"
#include "engine/ui/layout/layout.h"

namespace engine::ui {

RectTransform::RectTransform() { isRect_ = true; }

RectTransform* RectTransform::Ensure(SceneObject* go) {
    if (!go) return nullptr;
    if (RectTransform* r = Of(go)) return r;
    // Read before the replacement, which takes the old transform's place.
    const Vector3 local = go->transform()->localPosition();
    go->ReplaceTransform(std::make_unique<RectTransform>());
    RectTransform* r = static_cast<RectTransform*>(go->transform());
    r->set_localPosition(local);  // the object stays where it was
    return r;
}

RectTransform* RectTransform::parentRect() const noexcept {
    Transform* p = parent();
    return p && p->isRect() ? static_cast<RectTransform*>(p) : nullptr;
}

// The parent's size_ is read as it stands, so the parent must be recomputed first. With a parent
// 200 wide, pivot 0.5, anchors 0 to 1 and a size delta of -20, the width is 180 and the reference
// is -100 + 200 * 0.5 = 0.
void RectTransform::RecomputeDriven() const {
    const RectTransform* p = parentRect();
    const Vector2 parentSize = p ? p->size_ : Vector2{};
    const Vector2 parentMin = p ? -Vector2::Scale(p->pivot_, p->size_) : Vector2{};
    const Vector2 spread = anchorMax_ - anchorMin_;
    const Vector2 size = Vector2::Scale(parentSize, spread) + sizeDelta_;
    // A move alone leaves size_ equal and so keeps the cached layout sizes.
    if (size != size_) {
        size_ = size;
        layoutCacheEpoch_[0] = layoutCacheEpoch_[1] = 0;  // a label measures at its width
    }
    const Vector2 reference = parentMin + Vector2::Scale(parentSize, anchorMin_ + Vector2::Scale(spread, pivot_));
    SetLocalPositionRaw({reference + anchoredPosition_, z_});
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return {};
    if (p->isDirty()) p->localToWorldMatrix();  // freshens its size
    const Vector2 spread = anchorMax_ - anchorMin_;
    return -Vector2::Scale(p->pivot_, p->size_) + Vector2::Scale(p->size_, anchorMin_ + Vector2::Scale(spread, pivot_));
}

void RectTransform::SizeChanged() {
    MarkDirty();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::set_anchorMin(Vector2 v) {
    if (v == anchorMin_) return;
    anchorMin_ = v;
    SizeChanged();
}

void RectTransform::set_anchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    SizeChanged();
}

void RectTransform::set_pivot(Vector2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    SizeChanged();
}

void RectTransform::set_anchoredPosition(Vector2 v) {
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    // The size does not depend on the position, so no layout rebuild is requested.
    MarkDirty();
}

void RectTransform::set_anchoredPosition3D(Vector3 v) {
    if (v.xy() == anchoredPosition_ && v.z == z_) return;
    anchoredPosition_ = v.xy();
    z_ = v.z;
    MarkDirty();
}

void RectTransform::set_sizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    SizeChanged();
}

// Moves the lower-left corner and leaves offsetMax where it is. With pivot 0.5, size delta 100 and
// position 0, going from -50 to -30 gives d = 20, size delta 80 and position 10, so offsetMax
// stays 50.
void RectTransform::set_offsetMin(Vector2 v) {
    const Vector2 d = v - offsetMin();
    if (d == Vector2{}) return;
    sizeDelta_ -= d;
    anchoredPosition_ += Vector2::Scale(d, Vector2::one() - pivot_);
    SizeChanged();
}

// The mirror case: shifting by d times the pivot holds offsetMin still while the size grows by d.
void RectTransform::set_offsetMax(Vector2 v) {
    const Vector2 d = v - offsetMax();
    if (d == Vector2{}) return;
    sizeDelta_ += d;
    anchoredPosition_ += Vector2::Scale(d, pivot_);
    SizeChanged();
}

Rect RectTransform::rect() const {
    if (isDirty()) localToWorldMatrix();
    return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    const Matrix4x4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint(corners[i]);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const RectTransform* p = parentRect();
    if (p && p->isDirty()) p->localToWorldMatrix();
    const float parentSize = p ? p->size_[a] : 0.0f;
    Vector2 d = sizeDelta_;
    // Subtracts what the anchors' spread already contributes: a width of 150 in a parent of 200
    // with anchors 0 to 1 needs a delta of -50.
    d[a] = size - parentSize * (anchorMax_[a] - anchorMin_[a]);
    set_sizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 aMin = anchorMin_, aMax = anchorMax_, d = sizeDelta_, pos = anchoredPosition_;
    aMin[axis] = anchor;
    aMax[axis] = anchor;
    d[axis] = size;
    // Positions count inwards from the edge, so they are negative at the top and right. Inset 10,
    // size 100 and pivot 0.5 give 60 from the left edge and -60 from the right.
    pos[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    sizeDelta_ = d;
    anchoredPosition_ = pos;
    SizeChanged();
}

// Both axes' anchors go to the upper-left corner, whichever axis is placed. The new size is stored
// before s is read, so the pivot offset uses it.
void RectTransform::Place(int axis, float pos, const float* size, float scale) {
    bool sized = false, moved = false;
    if (anchorMin_.x != 0 || anchorMin_.y != 1 || anchorMax_.x != 0 || anchorMax_.y != 1) {
        anchorMin_ = {0, 1};
        anchorMax_ = {0, 1};
        sized = true;
    }
    if (size && sizeDelta_[axis] != *size) {
        sizeDelta_[axis] = *size;
        sized = true;
    }
    const float s = sizeDelta_[axis];
    // Layout positions grow downwards but local y grows upwards, hence the negation: pos 10, size
    // 40, pivot 0.5 and scale 1 give y = -30.
    const float p = axis == 0 ? pos + s * pivot_[axis] * scale : -pos - s * (1.0f - pivot_[axis]) * scale;
    if (anchoredPosition_[axis] != p) {
        anchoredPosition_[axis] = p;
        moved = true;
    }
    // Placing a rect again with the same numbers marks nothing dirty.
    if (sized)
        SizeChanged();
    else if (moved)
        MarkDirty();
}

void RectTransform::set_localPosition(Vector3 p) {
    // Inverts RecomputeDriven, which adds the same reference back and so arrives at p.
    anchoredPosition_ = p.xy() - AnchorReference();
    z_ = p.z;
    MarkDirty();
}

}  // namespace engine::ui
