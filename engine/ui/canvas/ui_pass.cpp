/*
 * Hooks the UI pass into the engine's frame once; within it, placement and layout precede event
 * dispatch, so ray casts meet this frame's rectangles.
 */
#include "engine/ui/canvas/ui_pass.h"

#include "engine/core/application.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/input.h"
#include "engine/ui/layout/layout.h"

namespace engine::ui {

void EnsureUIPass() noexcept {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::SetInputPass(&RunUIPass);
}

void RunUIPass() {
    Input::BeginFrame();
    Canvas::PlaceAll();
    LayoutRebuilder::RebuildIfNeeded();
    EventSystem::ProcessFrame();
}

}  // namespace engine::ui
