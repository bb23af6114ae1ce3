#include "framework/debug.h"

#include <csignal>
#include <fstream>

#include "engine/core/application.h"

namespace Korvane {
namespace {

bool consoleVisible = false;

bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) return line.find_first_not_of(" \t0", 10) != std::string::npos;
    }
    return false;
}

}  // namespace

bool Debug::developerConsoleVisible() noexcept { return consoleVisible; }
void Debug::set_developerConsoleVisible(bool visible) noexcept { consoleVisible = visible; }
bool Debug::isDebugBuild() noexcept { return engine::Application::isDevelopmentBuild(); }

void Debug::DebugBreak() noexcept {
    if (DebuggerAttached()) std::raise(SIGTRAP);
}

}  // namespace Korvane
