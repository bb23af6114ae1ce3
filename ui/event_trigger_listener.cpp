/*
 * Receives input events for one object and passes them to bound callbacks and then to the
 * asset-set entries. Pointer down stores the start time and position, pointer up turns them into a
 * duration and an offset, and pointer click judges those two values, so the three must arrive in
 * that order. Pointer and drag handlers first drop extra fingers; the selection, move, submit and
 * cancel handlers have no such filter.
 */
#include "ui/event_trigger_listener.h"

#include <cmath>

#include "engine/core/time.h"
#include "framework/application_status_sensor.h"
#include "framework/delegate_extended.h"

namespace Korvane {

using engine::ui::EventTriggerType;

// The click test comes first and needs both a short time and a small movement; the long press
// looks at time alone. With limits of 0.5 and 1.0 seconds, 0.3 s moved (5, -12) is a click, 0.3 s
// moved (25, 0) is nothing, 0.7 s is nothing wherever it ended, and 1.2 s moved (200, 0) is a long
// press. Exactly 20 pixels on either axis is already too far for a click.
EventTriggerListener::PressKind EventTriggerListener::JudgePress(float duration, engine::Vector2 moved,
                                                                 float clickDelta, float holdDelta) {
    if (duration <= clickDelta && std::fabs(moved.x) < 20 && std::fabs(moved.y) < 20) return PressKind::Click;
    if (duration >= holdDelta) return PressKind::LongPress;
    return PressKind::None;
}

// Reuses an existing listener, so repeated binds on one object share the same callbacks and the
// same allowMultiTouch setting.
EventTriggerListener* EventTriggerListener::Get(engine::SceneObject* go) {
    if (!go) return nullptr;
    if (auto* listener = go->GetComponent<EventTriggerListener>()) return listener;
    return go->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::RunEntries(EventTriggerType type, engine::ui::BaseEventData& d) {
    if (!allowEventTriggerExecution || ApplicationStatusSensor::IsQuitting()) return;
    // Entries may be added while they run; the count taken now bounds this pass. An entry's invocation
    // calls only the listeners that are valid for the event data, so a dead one never runs.
    const size_t n = triggers.size();
    // The size is read again on each turn because an entry may also remove entries while it runs;
    // the old count alone could then index past the end.
    for (size_t i = 0; i < n && i < triggers.size(); ++i) {
        if (triggers[i].eventID != type || triggers[i].callback.GetPersistentEventCount() == 0) continue;
        triggers[i].callback.Invoke(&d);
    }
}

void EventTriggerListener::OnPointerEnter(engine::ui::PointerEventData& d) {
    if (Filtered(d)) return;
    currentTouchId_ = d.pointerId;
    DelegateExtended::SmartInvoke(onEnter, gameObject());
    RunEntries(EventTriggerType::PointerEnter, d);
}

void EventTriggerListener::OnPointerExit(engine::ui::PointerEventData& d) {
    if (Filtered(d)) return;
    DelegateExtended::SmartInvoke(onExit, gameObject());
    RunEntries(EventTriggerType::PointerExit, d);
}

void EventTriggerListener::OnPointerDown(engine::ui::PointerEventData& d) {
    if (Filtered(d)) return;
    currentTouchId_ = d.pointerId;
    // Holds the press time only until OnPointerUp, which overwrites it with the duration.
    downUpDeltaTime_ = engine::Time::time();
    downStartPos_ = d.pressPosition;
    DelegateExtended::SmartInvoke(onDown, gameObject());
    RunEntries(EventTriggerType::PointerDown, d);
}

void EventTriggerListener::OnPointerUp(engine::ui::PointerEventData& d) {
    if (Filtered(d)) return;
    // A press at 12.0 s released at 12.3 s leaves 0.3 here. Both values are ready before onUp
    // runs, so its callbacks can already read the finished press.
    downUpDeltaTime_ = engine::Time::time() - downUpDeltaTime_;
    downUpDeltaPos_ = d.position - downStartPos_;
    DelegateExtended::SmartInvoke(onUp, gameObject());
    RunEntries(EventTriggerType::PointerUp, d);
}

void EventTriggerListener::OnPointerClick(engine::ui::PointerEventData& d) {
    if (Filtered(d)) return;
    // At most one of onClick and onPress fires for a click event. A long press is therefore
    // reported on release, not at the moment holdDeltaTime is reached.
    switch (JudgePress(downUpDeltaTime_, downUpDeltaPos_, clickDeltaTime, holdDeltaTime)) {
        case PressKind::Click:
            DelegateExtended::SmartInvoke(onClick, gameObject());
            break;
        case PressKind::LongPress:
            DelegateExtended::SmartInvoke(onPress, gameObject());
            break;
        case PressKind::None:
            break;
    }
    // Runs whatever the verdict was, so a PointerClick entry also fires for a press that counted
    // as neither click nor long press.
    RunEntries(EventTriggerType::PointerClick, d);
}

void EventTriggerListener::OnInitializePotentialDrag(engine::ui::PointerEventData& d) {
    if (Filtered(d)) return;
    DelegateExtended::SmartInvoke(onInitializePotentialDrag, d);
    RunEntries(EventTriggerType::InitializePotentialDrag, d);
}

void EventTriggerListener::OnBeginDrag(engine::ui::PointerEventData& d) {
    if (Filtered(d)) return;
    DelegateExtended::SmartInvoke(onBeginDrag, d);
    RunEntries(EventTriggerType::BeginDrag, d);
}

void EventTriggerListener::OnDrag(engine::ui::PointerEventData& d) {
    if (Filtered(d)) return;
    DelegateExtended::SmartInvoke(onDrag, d);
    RunEntries(EventTriggerType::Drag, d);
}

void EventTriggerListener::OnEndDrag(engine::ui::PointerEventData& d) {
    if (Filtered(d)) return;
    DelegateExtended::SmartInvoke(onEndDrag, d);
    RunEntries(EventTriggerType::EndDrag, d);
}

void EventTriggerListener::OnDrop(engine::ui::PointerEventData& d) {
    if (Filtered(d)) return;
    DelegateExtended::SmartInvoke(onDrop, d);
    RunEntries(EventTriggerType::Drop, d);
}

void EventTriggerListener::OnScroll(engine::ui::PointerEventData& d) {
    if (Filtered(d)) return;
    DelegateExtended::SmartInvoke(onScroll, d);
    RunEntries(EventTriggerType::Scroll, d);
}

// Plain event data is not put through Filtered, which needs a pointer id.
void EventTriggerListener::OnUpdateSelected(engine::ui::BaseEventData& d) {
    DelegateExtended::SmartInvoke(onUpdateSelect, gameObject());
    RunEntries(EventTriggerType::UpdateSelected, d);
}

void EventTriggerListener::OnSelect(engine::ui::BaseEventData& d) {
    DelegateExtended::SmartInvoke(onSelect, gameObject());
    RunEntries(EventTriggerType::Select, d);
}

void EventTriggerListener::OnDeselect(engine::ui::BaseEventData& d) {
    DelegateExtended::SmartInvoke(onDeselect, gameObject());
    RunEntries(EventTriggerType::Deselect, d);
}

void EventTriggerListener::OnMove(engine::ui::AxisEventData& d) {
    DelegateExtended::SmartInvoke(onMove, d);
    RunEntries(EventTriggerType::Move, d);
}

void EventTriggerListener::OnSubmit(engine::ui::BaseEventData& d) {
    DelegateExtended::SmartInvoke(onSubmit, gameObject());
    RunEntries(EventTriggerType::Submit, d);
}

void EventTriggerListener::OnCancel(engine::ui::BaseEventData& d) {
    DelegateExtended::SmartInvoke(onCancel, gameObject());
    RunEntries(EventTriggerType::Cancel, d);
}

void EventTriggerListener::OnDestroy() {
    // Grouped by delegate type, since one chained assignment can only pass along a single type. A
    // callback field added to the class needs clearing here as well.
    onClick = onDown = onEnter = onExit = onUp = onSelect = onUpdateSelect = onPress = onDeselect = onSubmit =
        onCancel = {};
    onDrag = onDrop = onEndDrag = onBeginDrag = onScroll = onInitializePotentialDrag = {};
    onMove = {};
}

}  // namespace Korvane
