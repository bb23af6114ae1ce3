#pragma once
// A scroll view: a content rect moved inside a viewport by drags and the wheel, with inertia after a
// release and, past the content's ends, elastic (springs back) or clamped movement. The normalised
// position runs 0..1 per axis (vertical 1 = the top). A drag mostly along an axis this view cannot move
// goes to the nearest scroll view above it, so a horizontal list inside a vertical one still scrolls the
// outer one. Rows can hand their own drags on with OnBeginDrag / OnDrag / OnEndDrag.

#include "engine/core/enum_traits.h"
#include "engine/ui/events/event_handlers.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/events/ui_event.h"

namespace engine::ui {

class Scrollbar;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const noexcept { return content_.get(); }
    void set_content(RectTransform* r) { content_ = r; }
    // The visible area; the scroll view's own rect when unset.
    RectTransform* viewport() const noexcept { return viewport_.get(); }
    void set_viewport(RectTransform* r) { viewport_ = r; }
    RectTransform* viewRect() const;

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    bool passDragToParent = true;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UIEvent<Vector2> onValueChanged;

    Vector2 velocity() const noexcept { return velocity_; }
    void set_velocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const noexcept { return dragging_; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void set_normalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    void ScrollToTop() { set_verticalNormalizedPosition(1); }

    void OnInitializePotentialDrag(PointerEventData& d) override;
    void OnBeginDrag(PointerEventData& d) override;
    void OnDrag(PointerEventData& d) override;
    void OnEndDrag(PointerEventData& d) override;
    void OnScroll(PointerEventData& d) override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    // The content was moved (by a drag, inertia, the wheel or the normalised position).
    virtual void OnContentMoved() {}
    void SetContentAnchoredPosition(Vector2 position);
    // The viewport and the content's bounds in the viewport's space.
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;

    mutable Rect viewBounds_, contentBounds_;

private:
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars();
    ScrollRect* ParentScroll() const;

    Ref<RectTransform> content_, viewport_;
    Vector2 velocity_;
    Vector2 pointerStart_, contentStart_;
    Vector2 prevPosition_;
    Rect prevView_, prevContent_;
    bool dragging_ = false, scrolling_ = false;
    Ref<ScrollRect> routed_;  // the parent a drag went to
};
ENGINE_ENUM(ScrollRect::MovementType, "ScrollRect.MovementType", Unrestricted, Elastic, Clamped)

// Damped spring step towards `target` (the engine's smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace engine::ui
