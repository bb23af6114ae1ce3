/*
 * Holds the console visibility flag and decides whether a debug break may trap, by reading the
 * kernel's record of the process.
 */
#include "framework/debug.h"

#include <csignal>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/reset_registry.h"

namespace Korvane {
namespace {

bool& ConsoleVisible() {
    static bool visible = false;
    static const bool registered = engine::RegisterReset([] { visible = false; });
    (void)registered;
    return visible;
}

bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The search starts at 10, just past the colon. "TracerPid:\t0" leaves only skipped
        // characters and gives false, while "TracerPid:\t4210" stops at the 4 and gives true.
        if (line.rfind("TracerPid:", 0) == 0) return line.find_first_not_of(" \t0", 10) != std::string::npos;
    }
    return false;
}

}  // namespace

bool Debug::developerConsoleVisible() noexcept { return ConsoleVisible(); }
void Debug::set_developerConsoleVisible(bool visible) noexcept { ConsoleVisible() = visible; }
bool Debug::isDebugBuild() noexcept { return engine::Application::isDevelopmentBuild(); }

void Debug::DebugBreak() noexcept {
    if (DebuggerAttached()) std::raise(SIGTRAP);
}

}  // namespace Korvane
