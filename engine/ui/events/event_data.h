#pragma once
// The data handed to event handlers. Objects are held by handle: an object freed during dispatch reads as
// empty. PointerEventData persists per pointer from press to release (touches) or for the whole run (the
// mouse), so a handler sees the press position, the object pressed and whether a drag is under way.

#include <vector>

#include "engine/core/enum_traits.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/canvas/draw_order.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class EventSystem;

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : system_(system) {}
    virtual ~BaseEventData() = default;
    EventSystem* eventSystem() const noexcept { return system_; }
    SceneObject* selectedObject() const;
    bool used() const noexcept { return used_; }
    void Use() noexcept { used_ = true; }
    void Reset() noexcept { used_ = false; }

private:
    EventSystem* system_;
    bool used_ = false;
};

enum class MoveDirection { Left, Up, Right, Down, None };
ENGINE_ENUM(MoveDirection, "MoveDirection", Left, Up, Right, Down, None)

class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };
    using BaseEventData::BaseEventData;

    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    float clickTime = 0;  // unscaled seconds of the last press
    int clickCount = 0;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;

    Ref<SceneObject> pointerEnter;     // the object the pointer is over
    Ref<SceneObject> pointerPress;     // the object that took the press
    Ref<SceneObject> rawPointerPress;  // the object under the pointer at the press
    Ref<SceneObject> pointerDrag;      // the object dragged
    Ref<SceneObject> pointerClick;     // the click handler found at the press
    Ref<SceneObject> lastPress;
    std::vector<Ref<SceneObject>> hovered;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool pressed = false;

    bool IsPointerMoving() const noexcept { return delta.x != 0 || delta.y != 0; }
    bool IsScrolling() const noexcept { return scrollDelta.x != 0 || scrollDelta.y != 0; }
    const Camera* enterEventCamera() const noexcept { return pointerCurrentRaycast.canvas ? camera_.get() : nullptr; }
    const Camera* pressEventCamera() const noexcept {
        return pointerPressRaycast.canvas ? pressCamera_.get() : nullptr;
    }

private:
    friend class EventSystem;
    Ref<Camera> camera_;
    Ref<Camera> pressCamera_;
};

}  // namespace engine::ui
