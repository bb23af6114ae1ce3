#pragma once
// The frame's GUI pass. Components that draw with the immediate-mode GUI register a callback with
// themselves as owner; the frame loop then runs every callback whose owner is alive, active and enabled,
// in registration order: for each input event of the frame a Layout pass and that event's pass, then a
// Layout pass and the Repaint pass. Each callback has its own layout and starts with the default skin and
// white tints. A callback that throws is logged and the pass goes on with the next one.
//
// Callbacks registered during a frame's passes are first called in the next frame, so Layout and Repaint
// always see the same callbacks. A callback whose owner has been freed is dropped.

#include <cstdint>
#include <functional>

#include "engine/core/component.h"

namespace engine::gui {

using GuiCallbackId = uint64_t;

// Never 0.
GuiCallbackId AddGuiCallback(const Component* owner, std::function<void()> callback);
void RemoveGuiCallback(GuiCallbackId id);

// The frame loop's GUI phase; it also ends the frame's input (gui_input.h).
void RunGuiPass();

}  // namespace engine::gui
