#pragma once
// The event a GUI pass handles. Each frame the GUI pass runs the GUI code once per input event, each time
// after a Layout pass, and then a Layout pass and a Repaint pass. Controls read `Event::current()`: they
// react to pointer and key events, draw in Repaint, and record their sizes in Layout. A control that takes
// an event calls `Use()`, so the controls after it see `Used` and leave it alone.

#include <string>

#include "engine/ui/gui/gui_input.h"
#include "engine/ui/gui/gui_types.h"

namespace engine::gui {

enum class EventType {
    MouseDown,
    MouseUp,
    MouseMove,
    MouseDrag,
    KeyDown,
    KeyUp,
    ScrollWheel,
    Repaint,
    Layout,
    Used,
    Ignore
};

struct Event {
    EventType type = EventType::Ignore;
    Vector2 mousePosition;  // GUI coordinates of the screen
    Vector2 delta;          // ScrollWheel: pixels, positive down and right
    KeyCode keyCode = KeyCode::None;
    std::string text;  // KeyDown from typing: the text typed (keyCode None)

    void Use() { type = EventType::Used; }

    // The event of the pass under way; Ignore outside a pass.
    static Event& current();
};

}  // namespace engine::gui
