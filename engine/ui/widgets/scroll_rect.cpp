/*
 * Moves a content rect inside a viewport by drag, wheel, inertia and normalized position.
 * UpdateBounds caches both rects in viewport space, and CalculateOffset derives from them the
 * correction that brings the content back to an edge, so the bounds must be fresh before it is
 * called. Input handlers move the content at once through SetContentAnchoredPosition, which calls
 * the OnContentMoved hook for subclasses. LateUpdate then applies spring and glide, measures the
 * drag velocity, and updates the scrollbars and listeners if anything changed since the last
 * report.
 */
#include "engine/ui/widgets/scroll_rect.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/rect_transform_utility.h"
#include "engine/ui/widgets/slider.h"

namespace engine::ui {

// Steps a critically damped spring and returns the new position; the caller keeps velocity between
// calls. From 0 towards 10 with smoothTime 0.1 and dt 0.02, the first step reaches about 0.62 with
// a velocity of about 53.6.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Polynomial approximation of e to the power -x.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float originalTo = target;
    target = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // If the step passed the target, snap to it and stop, so the spring does not swing back. The
    // dt test avoids dividing zero by zero.
    if ((originalTo - current > 0) == (output > originalTo)) {
        output = originalTo;
        velocity = dt > 0 ? (output - originalTo) / dt : 0;
    }
    return output;
}

namespace {

// Damps a pull past the edge: it grows ever more slowly and stays below viewSize, keeping its
// sign. A pull of 100 in a view of 200 shows as about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::UpdateBounds() const {
    const RectTransform* view = viewRect();
    const RectTransform* content = content_.get();
    if (!view) return;
    viewBounds_ = view->rect();
    if (!content) {
        contentBounds_ = {};
        return;
    }
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    const Matrix4x4& toView = view->worldToLocalMatrix();
    // Takes the extremes of the four corners, because a rotated or mirrored content has no fixed
    // lowest corner.
    Vector2 lo = toView.MultiplyPoint(corners[0]).xy(), hi = lo;
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = toView.MultiplyPoint(corners[i]).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
    // Content smaller than the view counts as the view's size, placed by its pivot.
    const Vector2 excess = viewBounds_.size() - size;
    const Vector2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0) {
            // For a view of 200, content of 120 and pivot 1, the centre moves down by 40 and the
            // size becomes 200: the top edge stays where it was and nothing is left to scroll.
            centre[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = viewBounds_.size()[a];
        }
    }
    contentBounds_ = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// delta is a move not yet made, added to the cached bounds. The result is what to add to that
// move: a view top at 0 with the content top at -30 gives 30. Axes that do not scroll, and
// unrestricted movement, give 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min() + delta, max = contentBounds_.max() + delta;
    if (horizontal) {
        const float maxOffset = viewBounds_.xMax() - max.x, minOffset = viewBounds_.xMin() - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        const float maxOffset = viewBounds_.yMax() - max.y, minOffset = viewBounds_.yMin() - min.y;
        // The top edge is tested first, where the horizontal case tests the left edge first.
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.get();
    if (!content) return;
    if (!horizontal) position.x = content->anchoredPosition().x;
    if (!vertical) position.y = content->anchoredPosition().y;
    // An unchanged position returns early, so OnContentMoved runs only for real moves.
    if (position == content->anchoredPosition()) return;
    content->set_anchoredPosition(position);
    // Refreshed before the hook, which may read the bounds.
    UpdateBounds();
    OnContentMoved();
}

ScrollRect* ScrollRect::ParentScroll() const {
    // Starts at the parent object so that the search does not find this scroll view itself.
    SceneObject* p = gameObject()->parent();
    return p ? p->GetComponentInParent<ScrollRect>() : nullptr;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& d) {
    if (d.button != PointerEventData::InputButton::Left) return;
    // Pressing stops a glide even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& d) {
    if (d.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    routed_.reset();
    const Vector2 moved = d.position - d.pressPosition;
    // A move of (30, 5) since the press runs across a vertical-only view, so it may go to the
    // parent.
    const bool acrossX = !horizontal && std::fabs(moved.x) > std::fabs(moved.y);
    const bool acrossY = !vertical && std::fabs(moved.y) > std::fabs(moved.x);
    if (passDragToParent && (acrossX || acrossY)) {
        if (ScrollRect* parent = ParentScroll()) {
            // Later drag events follow this reference until OnEndDrag clears it; dragging_ stays
            // unset here.
            routed_ = parent;
            parent->OnBeginDrag(d);
            return;
        }
    }
    RectTransform* view = viewRect();
    if (!content_ || !view) return;
    UpdateBounds();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view, d.position, d.pressEventCamera(), local))
        return;
    pointerStart_ = local;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& d) {
    if (ScrollRect* parent = routed_.get()) {
        parent->OnDrag(d);
        return;
    }
    if (!dragging_ || d.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), d.position, d.pressEventCamera(), local))
        return;
    UpdateBounds();
    // Measured from the drag's start rather than added up per event, so after a pull past the edge
    // the content lines up with the pointer again on the way back.
    Vector2 position = contentStart_ + (local - pointerStart_);
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // This puts the content exactly on the edge; the elastic case below then gives back a damped
    // part of the overshoot.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& d) {
    if (ScrollRect* parent = routed_.get()) {
        routed_.reset();
        parent->OnEndDrag(d);
        return;
    }
    if (d.button != PointerEventData::InputButton::Left) return;
    // velocity_ is kept, and LateUpdate uses it for the glide.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& d) {
    if (!isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    Vector2 delta = d.scrollDelta;
    delta.y *= -1;  // wheel up moves the content down
    if (vertical && !horizontal) {
        // A view that scrolls on one axis takes the stronger wheel direction, so a sideways wheel
        // also scrolls a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (d.IsScrolling()) scrolling_ = true;
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate pulls it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.get();
    if (!content) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (dt > 0) {
        if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
            Vector2 position = content->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                if (movementType == MovementType::Elastic && offset[a] != 0) {
                    float speed = velocity_[a];
                    float smooth = elasticity;
                    // The return is slower while the wheel is turning, so it fights the wheel
                    // less.
                    if (scrolling_) smooth *= 3.0f;
                    position[a] = SmoothDamp(content->anchoredPosition()[a], content->anchoredPosition()[a] + offset[a],
                                             speed, smooth, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    velocity_[a] = speed;
                } else if (inertia) {
                    // Raising the rate to dt makes the decay independent of frame rate: a rate of
                    // 0.25 leaves half the speed after half a second, however many frames that
                    // took.
                    velocity_[a] *= std::pow(decelerationRate, dt);
                    // Decay alone never reaches zero; the cutoff lets the glide end.
                    if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
                    position[a] += velocity_[a] * dt;
                } else {
                    velocity_[a] = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                offset = CalculateOffset(position - content->anchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            // prevPosition_ still holds the last reported position, so this must run before it is
            // updated below. Blending smooths out uneven pointer events.
            const Vector2 v = (content->anchoredPosition() - prevPosition_) / dt;
            velocity_ = Vector2::Lerp(velocity_, v, std::min(dt * 10, 1.0f));
        }
    }
    if (viewBounds_ != prevView_ || contentBounds_ != prevContent_ || content->anchoredPosition() != prevPosition_) {
        UpdateScrollbars();
        onValueChanged.Invoke(normalizedPosition());
        prevView_ = viewBounds_;
        prevContent_ = contentBounds_;
        prevPosition_ = content->anchoredPosition();
    }
    // The wheel flag covers a single LateUpdate; OnScroll sets it again.
    scrolling_ = false;
}

// 0 is the left or bottom end and 1 the right or top. With a view of 200 from -200 and content of
// 500 from -350, the result is 150 / 300 = 0.5.
float ScrollRect::NormalizedPosition(int axis) const {
    UpdateBounds();
    const float cs = contentBounds_.size()[axis], vs = viewBounds_.size()[axis];
    // With nothing hidden the division below would be by zero or negative, so the answer is one of
    // the two ends.
    if (cs <= vs || math::Approximately(cs, vs))
        return viewBounds_.min()[axis] > contentBounds_.min()[axis] ? 1.0f : 0.0f;
    return (viewBounds_.min()[axis] - contentBounds_.min()[axis]) / (cs - vs);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = content_.get();
    if (!content) return;
    // Pending layout could still change the content size, and the hidden length is computed from
    // it.
    LayoutRebuilder::RebuildIfNeeded();
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // Inverse of NormalizedPosition. value is not clamped, so a number outside 0 to 1 places the
    // content past its edge.
    const float contentMin = viewBounds_.min()[axis] - value * hidden;
    const float next = content->anchoredPosition()[axis] + contentMin - contentBounds_.min()[axis];
    Vector2 p = content->anchoredPosition();
    if (std::fabs(p[axis] - next) > 0.01f) {
        p[axis] = next;
        content->set_anchoredPosition(p);
        // Otherwise a running glide would carry the content away from the requested place.
        velocity_[axis] = 0;
        UpdateBounds();
        OnContentMoved();
    }
}

void ScrollRect::set_normalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::UpdateScrollbars() {
    if (Scrollbar* h = horizontalScrollbar.get()) {
        const float cs = contentBounds_.width;
        // The handle shows the visible share and shrinks when overstretched: a view of 200 over
        // content of 500 gives 0.4, and 0.3 when pulled 50 past the edge.
        h->set_size(cs > 0 ? math::Clamp01((viewBounds_.width - std::fabs(CalculateOffset({}).x)) / cs) : 1.0f);
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        const float cs = contentBounds_.height;
        v->set_size(cs > 0 ? math::Clamp01((viewBounds_.height - std::fabs(CalculateOffset({}).y)) / cs) : 1.0f);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

}  // namespace engine::ui
