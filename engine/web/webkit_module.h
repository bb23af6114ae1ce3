#pragma once
// The WebKit backend as a module loaded at run time, from the program's own folder only (never the working
// folder or a search path). The factory installed at start loads it when the first page is created; a
// missing or broken module, or no display, is logged and the fallback factory's pages are shown instead.

#include <filesystem>
#include <string>

#include "engine/web/web_view.h"
#include "engine/web/webkit/webkit_web_backend.h"

namespace engine::web {

// The folder of the running program (/proc/self/exe); empty if it cannot be read.
std::filesystem::path ProgramFolder();

// Installs the lazy factory; the module is looked for in `folder` (the program's folder in the game).
void InstallLazyWebKitBackend(const WebKitOptions& options, WebBackendFactory fallback,
                              std::filesystem::path folder = ProgramFolder());
// Uninstalls the real backend if it was loaded and removes the lazy factory. The module stays mapped:
// GLib's type system cannot unload the toolkit.
void UninstallLazyWebKitBackend();
// Whether the module was loaded and its backend installed.
bool LazyWebKitBackendLoaded();

}  // namespace engine::web
