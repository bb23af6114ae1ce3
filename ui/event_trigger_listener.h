#pragma once
// Turns the engine's pointer, drag and selection events on one scene object into plain callbacks: the
// object behind every click, press and drag callback screens bind. A short tap (at most clickDeltaTime
// seconds, moved less than 20 pixels each way) is a click; a press of at least holdDeltaTime seconds is a
// long press, however far it moved. Second fingers (pointer ids above 0) are ignored for pointer events
// unless allowMultiTouch is set.
//
// Each handler records, then notifies its callback (only live targets; nothing while quitting), then,
// with allowEventTriggerExecution, runs the asset-set entries of its event type.

#include "engine/core/math.h"
#include "engine/ui/events/event_trigger.h"
#include "ui/ui_delegates.h"

namespace Korvane {

class EventTriggerListener : public engine::ui::EventTrigger {
public:
    using VoidDelegate = ui_delegates::VoidDelegate;
    using EventDataDelegate = ui_delegates::EventDataDelegate;
    using AxisEventDateDelegate = ui_delegates::AxisEventDateDelegate;

    // What a press came to, judged from its duration and movement.
    enum class PressKind { None, Click, LongPress };
    static PressKind JudgePress(float duration, engine::Vector2 moved, float clickDeltaTime, float holdDeltaTime);

    // The object's listener; one is added when it has none. Null for no object.
    static EventTriggerListener* Get(engine::SceneObject* go);
    // Adds cb to the object's listener field once (a repeat moves it last); an empty cb clears the field.
    template <class D>
    static void Bind(D EventTriggerListener::*field, engine::SceneObject* go, const D& cb, bool allowMultiTouch) {
        EventTriggerListener* listener = Get(go);
        if (!listener) return;
        if (cb) {
            listener->*field = RemoveThenAdd(listener->*field, cb);
            listener->allowMultiTouch = allowMultiTouch;
        } else {
            listener->*field = {};
        }
    }

    bool allowEventTriggerExecution = false;
    bool allowMultiTouch = false;
    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;
    VoidDelegate onPress;
    EventDataDelegate onDrag;
    EventDataDelegate onDrop;
    EventDataDelegate onEndDrag;
    EventDataDelegate onBeginDrag;
    VoidDelegate onDeselect;
    EventDataDelegate onScroll;
    AxisEventDateDelegate onMove;
    EventDataDelegate onInitializePotentialDrag;
    VoidDelegate onSubmit;
    VoidDelegate onCancel;
    float clickDeltaTime = 0.5f;
    float holdDeltaTime = 1.0f;

    int CurrentTouchId() const noexcept { return currentTouchId_; }
    float downUpDeltaTime() const noexcept { return downUpDeltaTime_; }
    engine::Vector2 downStartPos() const noexcept { return downStartPos_; }
    engine::Vector2 downUpDeltaPos() const noexcept { return downUpDeltaPos_; }

    void OnPointerEnter(engine::ui::PointerEventData& d) override;
    void OnPointerExit(engine::ui::PointerEventData& d) override;
    void OnPointerDown(engine::ui::PointerEventData& d) override;
    void OnPointerUp(engine::ui::PointerEventData& d) override;
    void OnPointerClick(engine::ui::PointerEventData& d) override;
    void OnInitializePotentialDrag(engine::ui::PointerEventData& d) override;
    void OnBeginDrag(engine::ui::PointerEventData& d) override;
    void OnDrag(engine::ui::PointerEventData& d) override;
    void OnEndDrag(engine::ui::PointerEventData& d) override;
    void OnDrop(engine::ui::PointerEventData& d) override;
    void OnScroll(engine::ui::PointerEventData& d) override;
    void OnUpdateSelected(engine::ui::BaseEventData& d) override;
    void OnSelect(engine::ui::BaseEventData& d) override;
    void OnDeselect(engine::ui::BaseEventData& d) override;
    void OnMove(engine::ui::AxisEventData& d) override;
    void OnSubmit(engine::ui::BaseEventData& d) override;
    void OnCancel(engine::ui::BaseEventData& d) override;

    void OnDestroy() override;

private:
    // A second finger while multi-touch is off.
    bool Filtered(const engine::ui::PointerEventData& d) const { return !allowMultiTouch && d.pointerId > 0; }
    void RunEntries(engine::ui::EventTriggerType type, engine::ui::BaseEventData& d);

    float downUpDeltaTime_ = 0;
    engine::Vector2 downStartPos_;
    engine::Vector2 downUpDeltaPos_;
    int currentTouchId_ = -1;
};

}  // namespace Korvane
