/*
 * Registers the UI layer's component types by calling one function per group, from canvases to
 * motion types.
 */
#include "engine/ui/templates/ui_components.h"

#include "engine/ui/templates/ui_component_parts.h"

namespace engine::ui {

void RegisterUIComponents() {
    RegisterCanvasComponents();
    RegisterGraphicComponents();
    RegisterControlComponents();
    RegisterScrollingComponents();
    RegisterLayoutComponents();
    RegisterMotionComponents();
}

}  // namespace engine::ui
