#pragma once
// The game's side of the debug menu's platform. Built with the debug menu only.

#include "framework/debug_menu/debug_menu_platform.h"

namespace Korvane {

// DebugMenuPlatform::Engine() with the player preferences, the device and display settings and the
// resource centre; the program installs it at start-up.
DebugMenuPlatform GameDebugMenuPlatform();

}  // namespace Korvane
