#pragma once
// An event trigger answers every event type and runs the entries of that type (set in assets: an event
// type number and persistent calls, which get the event data as BaseEventData*). Classes that turn
// events into callbacks derive from it and override the handlers they need.

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/events/event_handlers.h"
#include "engine/ui/events/ui_event.h"

namespace engine::ui {

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent<BaseEventData*> callback;
    };
    std::vector<Entry> triggers;

    void OnPointerEnter(PointerEventData& d) override { Execute(EventTriggerType::PointerEnter, d); }
    void OnPointerExit(PointerEventData& d) override { Execute(EventTriggerType::PointerExit, d); }
    void OnPointerDown(PointerEventData& d) override { Execute(EventTriggerType::PointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Execute(EventTriggerType::PointerUp, d); }
    void OnPointerClick(PointerEventData& d) override { Execute(EventTriggerType::PointerClick, d); }
    void OnInitializePotentialDrag(PointerEventData& d) override {
        Execute(EventTriggerType::InitializePotentialDrag, d);
    }
    void OnBeginDrag(PointerEventData& d) override { Execute(EventTriggerType::BeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Execute(EventTriggerType::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Execute(EventTriggerType::EndDrag, d); }
    void OnDrop(PointerEventData& d) override { Execute(EventTriggerType::Drop, d); }
    void OnScroll(PointerEventData& d) override { Execute(EventTriggerType::Scroll, d); }
    void OnUpdateSelected(BaseEventData& d) override { Execute(EventTriggerType::UpdateSelected, d); }
    void OnSelect(BaseEventData& d) override { Execute(EventTriggerType::Select, d); }
    void OnDeselect(BaseEventData& d) override { Execute(EventTriggerType::Deselect, d); }
    void OnMove(AxisEventData& d) override { Execute(EventTriggerType::Move, d); }
    void OnSubmit(BaseEventData& d) override { Execute(EventTriggerType::Submit, d); }
    void OnCancel(BaseEventData& d) override { Execute(EventTriggerType::Cancel, d); }

protected:
    // Runs the entries of that type, in list order.
    void Execute(EventTriggerType type, BaseEventData& data);
};

}  // namespace engine::ui
