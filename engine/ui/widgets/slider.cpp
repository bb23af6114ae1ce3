/*
 * Converts between pointer positions, values and anchors for sliders and scrollbars. A drag is
 * measured in the rect that holds the handle, turned into a 0..1 fraction and passed to Set, which
 * limits the value, moves the visuals and then tells listeners. The visuals are anchors, which are
 * fractions of the parent rect, so they follow a resize without being recomputed. Both widgets
 * keep in offset_ where the handle was grabbed, so a press has to set it before the drags that use
 * it.
 */
#include "engine/ui/widgets/slider.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/layout/rect_transform_utility.h"

namespace engine::ui {
namespace {

// Anchors are relative to the parent, so the parent of the handle or fill is the area its movement
// is measured in.
RectTransform* Container(const RectTransform* r) { return r ? r->parentRect() : nullptr; }

}  // namespace

// ---- Slider -----------------------------------------------------------------------------------------

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into the range without telling listeners. Set returns early when the
    // value is unchanged, hence the separate UpdateVisuals.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::set_fillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}
void Slider::set_handleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}
void Slider::set_direction(Direction d) {
    direction_ = d;
    UpdateVisuals();
}
void Slider::set_minValue(float v) {
    min_ = v;
    // Listeners hear of it only if the new bound moves the value. The visuals need a refresh even
    // when it does not: a value of 5 in 0..10 sits at 0.5, but at 0.25 once the maximum is 20.
    Set(value_, true);
    UpdateVisuals();
}
void Slider::set_maxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::set_wholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // Ordered here because the minimum may be above the maximum, and std::clamp requires lo <= hi.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below. A reversed one works: with min 10 and max 0, a
    // value of 2.5 gives -7.5 / -10 = 0.75.
    if (math::Approximately(min_, max_)) return 0;
    return math::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::set_normalizedValue(float v) { set_value(math::Lerp(min_, max_, math::Clamp01(v))); }

void Slider::Set(float v, bool notify) {
    const float next = Clamp(v);
    // Compared after clamping, so pushing against an end raises no event, and a listener that sets
    // the same value again does not recurse.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        // Across the axis the anchors stay at 0 and 1, which stretches the rect over the parent.
        // Along it, n = 0.25 fills 0..0.25, or 0.75..1 when reversed.
        Vector2 lo{0, 0}, hi{1, 1};
        if (reverse())
            lo[a] = 1 - n;
        else
            hi[a] = n;
        fill->set_anchorMin(lo);
        fill->set_anchorMax(hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Both anchors meet at one point, so the handle's length along the axis comes from its
        // sizeDelta.
        lo[a] = hi[a] = reverse() ? 1 - n : n;
        handle->set_anchorMin(lo);
        handle->set_anchorMax(hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& d) {
    RectTransform* area = Container(handleRect_.get());
    if (!area) area = Container(fillRect_.get());
    if (!area) return;
    const Rect r = area->rect();
    const int a = axis();
    // Written as a negation so that a NaN size is turned away along with zero and negative ones
    // before the division.
    if (!(r.size()[a] > 0)) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, d.position, d.pressEventCamera(), local))
        return;
    // From the area's pivot to its corner. In an area 200 wide, a pointer 150 from that corner
    // with a grab offset of 10 gives 140 / 200 = 0.7, or 0.3 when reversed.
    local -= r.position();
    const float v = math::Clamp01((local - offset_)[a] / r.size()[a]);
    set_normalizedValue(reverse() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& d) {
    if (d.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(d);
    // Cleared on each accepted press, so a press beside the handle moves the value straight to the
    // pointer instead of reusing an earlier grab.
    offset_ = {};
    RectTransform* handle = handleRect_.get();
    Vector2 local;
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, d.position, d.enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, d.position, d.pressEventCamera(), local)) {
        offset_ = local;  // grabbing the handle keeps it under the finger
    } else {
        UpdateDrag(d);
    }
}

void Slider::OnDrag(PointerEventData& d) {
    // Checked again on each drag event, since the widget can be disabled after the press.
    if (d.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(d);
}

// ---- Scrollbar --------------------------------------------------------------------------------------

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::set_handleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}
void Scrollbar::set_direction(Direction d) {
    direction_ = d;
    UpdateVisuals();
}
void Scrollbar::set_size(float s) {
    size_ = math::Clamp01(s);
    UpdateVisuals();
}
void Scrollbar::set_numberOfSteps(int n) {
    // 0 and 1 both leave the value continuous; from 2 on, Set snaps it to evenly spaced stops that
    // include both ends.
    steps_ = std::clamp(n, 0, 11);
    Set(value_, true);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = math::Clamp01(v);
    // With 5 steps the stops are quarters: 0.6 * 4 = 2.4 rounds to 2, which gives 0.5.
    if (steps_ > 1) v = std::round(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.get();
    if (!handle) return;
    const int a = axis();
    // The handle takes up size_ of the track, so the value covers the rest. Value 0.25 and size
    // 0.2 give a movement of 0.2: anchors 0.2..0.4, or 0.6..0.8 when reversed.
    const float movement = math::Clamp01(value_) * (1 - size_);
    Vector2 lo{0, 0}, hi{1, 1};
    if (reverse()) {
        lo[a] = 1 - movement - size_;
        hi[a] = 1 - movement;
    } else {
        lo[a] = movement;
        hi[a] = movement + size_;
    }
    handle->set_anchorMin(lo);
    handle->set_anchorMax(hi);
}

void Scrollbar::OnBeginDrag(PointerEventData& d) {
    offset_ = {};
    RectTransform* handle = handleRect_.get();
    Vector2 local;
    // Uses the press position, not the current one, because the pointer may have moved by the time
    // the drag begins. A press outside the handle leaves the offset at zero, so the handle centres
    // on the pointer.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, d.pressPosition, d.pressEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, d.pressPosition, d.pressEventCamera(), local))
        offset_ = local - handle->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& d) {
    if (d.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    RectTransform* handle = handleRect_.get();
    RectTransform* area = Container(handle);
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, d.position, d.pressEventCamera(), local))
        return;
    const Vector2 centre = local - offset_ - area->rect().position();
    // The rect's size less sizeDelta is the span between the anchors, so this is the low corner of
    // that span, without the handle's extra size.
    const Vector2 corner = centre - (handle->rect().size() - handle->sizeDelta()) * 0.5f;
    const int a = axis();
    // The distance the corner can travel. In an area 200 wide with size 0.2 it is 160: a centre at
    // 100 puts the corner at 100 - 20 = 80, which is value 0.5.
    const float remaining = area->rect().size()[a] * (1 - size_);
    // A handle that fills the track has nowhere to go, and the division would fail.
    if (remaining <= 0) return;
    const float v = math::Clamp01(corner[a] / remaining);
    set_value(reverse() ? 1 - v : v);
}

}  // namespace engine::ui
