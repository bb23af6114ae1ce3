/*
 * Both widgets change their value through a private Set, reached from set_value with an event and
 * from SetValueWithoutNotify without one. The setters for range, direction, size and rects refresh
 * the anchors themselves, so no separate update call is needed after them. Selection, pressed look
 * and interactability come from Selectable, whose OnEnable and press handling the overrides here
 * build on.
 */
#pragma once
// Sliders and scrollbars. A slider holds a value in [minValue, maxValue] (whole numbers when asked) and
// shows it by the anchors of its fill rect and handle rect along its direction; pressing or dragging in it
// sets the value from the pointer. A scrollbar holds a value in [0, 1] and a handle size in [0, 1];
// dragging the handle moves the value, in steps when numberOfSteps > 1.

#include "engine/core/enum_traits.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/events/ui_event.h"

namespace engine::ui {

// Handles the press itself as well as the drag, so a click beside the handle already moves the
// value; Scrollbar reacts to drags alone.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    RectTransform* fillRect() const noexcept { return fillRect_.get(); }
    void set_fillRect(RectTransform* r);
    RectTransform* handleRect() const noexcept { return handleRect_.get(); }
    void set_handleRect(RectTransform* r);
    Direction direction() const noexcept { return direction_; }
    void set_direction(Direction d);
    float minValue() const noexcept { return min_; }
    void set_minValue(float v);
    float maxValue() const noexcept { return max_; }
    void set_maxValue(float v);
    bool wholeNumbers() const noexcept { return whole_; }
    void set_wholeNumbers(bool on);

    float value() const noexcept { return value_; }
    void set_value(float v) { Set(v, true); }
    // Still clamps, rounds and redraws; just the event is left out. Useful for showing a value
    // that came from the listener's own side without a feedback loop.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value's place between minValue and maxValue as 0..1, and 0 when the two are about equal.
    // It ignores direction: 0 is minValue in a reversed slider too.
    float normalizedValue() const;
    void set_normalizedValue(float v);
    // Raised after the value and the anchors have been updated, with the limited value, which can
    // differ from the one passed in.
    UIEvent<float> onValueChanged;

    void OnPointerDown(PointerEventData& d) override;
    void OnDrag(PointerEventData& d) override;
    // A slider should follow small movements at once, so it opts out of the distance a pointer
    // must travel before a drag starts.
    void OnInitializePotentialDrag(PointerEventData& d) override { d.useDragThreshold = false; }
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    // Index into a Vector2: 0 is x, 1 is y.
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    // True where the value grows against the axis. Positions are then mirrored as 1 - n, both when
    // drawing and when reading the pointer.
    bool reverse() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& d);

    // Either may be unset. Drags are measured in the handle's parent, or in the fill's parent when
    // there is no handle area.
    Ref<RectTransform> fillRect_, handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    // Where the handle was grabbed, in its own space relative to its pivot; zero when the press
    // was beside it.
    Vector2 offset_;
};
ENGINE_ENUM(Slider::Direction, "Slider.Direction", LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    RectTransform* handleRect() const noexcept { return handleRect_.get(); }
    void set_handleRect(RectTransform* r);
    Direction direction() const noexcept { return direction_; }
    void set_direction(Direction d);
    float value() const noexcept { return value_; }
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const noexcept { return size_; }
    // The handle's share of the track, clamped to 0..1. It changes the handle's length but leaves
    // the value alone and raises no event.
    void set_size(float s);
    int numberOfSteps() const noexcept { return steps_; }
    // Limited to 0..11. Turning steps on can move the current value to the nearest stop, which
    // raises onValueChanged.
    void set_numberOfSteps(int n);
    UIEvent<float> onValueChanged;

    void OnBeginDrag(PointerEventData& d) override;
    void OnDrag(PointerEventData& d) override;
    void OnInitializePotentialDrag(PointerEventData& d) override { d.useDragThreshold = false; }
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool reverse() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    void UpdateVisuals();

    Ref<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0, size_ = 0.2f;
    int steps_ = 0;
    // Where the handle was grabbed, measured from its centre, unlike the slider's, which is
    // measured from the pivot.
    Vector2 offset_;
};
ENGINE_ENUM(Scrollbar::Direction, "Scrollbar.Direction", LeftToRight, RightToLeft, BottomToTop, TopToBottom)

}  // namespace engine::ui
