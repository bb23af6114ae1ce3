#include "engine/ui/events/event_trigger.h"

namespace engine::ui {

void EventTrigger::Execute(EventTriggerType type, BaseEventData& data) {
    // Entries may be added while they run; the count taken now bounds this pass.
    const size_t n = triggers.size();
    for (size_t i = 0; i < n && i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(&data);
}

}  // namespace engine::ui
