#pragma once
// The UI component types registered in parts, one unit each: the registry's template instantiations for
// all of them in one unit took minutes and over a gigabyte to compile.

#include "engine/ui/templates/component_registry.h"
#include "engine/ui/templates/ui_components.h"

namespace engine::ui {

void RegisterCanvasComponents();
void RegisterGraphicComponents();
void RegisterControlComponents();
void RegisterScrollingComponents();
void RegisterLayoutComponents();
void RegisterMotionComponents();

}  // namespace engine::ui
