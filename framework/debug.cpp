#include "framework/debug.h"

#include <csignal>
#include <fstream>

#include <fmt/args.h>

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

std::optional<std::string> FormatComposite(std::string_view format, std::initializer_list<std::string> args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const std::string& a : args) store.push_back(std::string_view(a));
    try {
        return fmt::vformat(format, store);
    } catch (const fmt::format_error&) {
        return std::nullopt;
    }
}

void Debug::Write(engine::LogLevel level, const engine::Object* context, std::string_view format,
                  std::initializer_list<std::string> args) {
    if (auto text = FormatComposite(format, args)) {
        engine::Log::Write(level, *text, context);
    } else {
        engine::Log::Error(fmt::format("Log format does not fit its {} arguments: {}", args.size(), format), context);
    }
}

}  // namespace Korvane
