#pragma once
// The game's own console wrapper: every subsystem logs through Debug, which forwards to the engine's log
// sink. It keeps no state of its own. A message can be anything with a text form: text, numbers, booleans
// ("True" / "False") or any type fmt can format.

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/text/format.h"

namespace Korvane {

// The text form of a logged value.
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        return fmt::format("{}", value);
    }
}

class Debug {
public:
    static bool IsEnable() noexcept { return true; }

    // The console's visibility flag (a development aid; the headless console has nothing to show).
    static bool developerConsoleVisible() noexcept;
    static void set_developerConsoleVisible(bool visible) noexcept;
    static bool isDebugBuild() noexcept;

    // Pausing the running game is an editor facility the headless engine does not have: a no-op.
    static void Break() noexcept {}
    // Traps into an attached debugger; without one it does nothing (a trap would end the process).
    static void DebugBreak() noexcept;
    static void ClearDeveloperConsole() noexcept {}

    template <class T>
    static void Log(const T& message, const engine::Object* context = nullptr) {
        engine::Log::Info(ToText(message), context);
    }
    template <class T>
    static void LogWarning(const T& message, const engine::Object* context = nullptr) {
        engine::Log::Warning(ToText(message), context);
    }
    template <class T>
    static void LogError(const T& message, const engine::Object* context = nullptr) {
        engine::Log::Error(ToText(message), context);
    }
    static void LogException(const std::exception& e, const engine::Object* context = nullptr) {
        engine::Log::Exception(e, context);
    }

    // Composite formatting ("{0}", "{1:00}" ...) in the current number culture. A placeholder that does
    // not fit its arguments is logged as an error and copied literally.
    template <class... A>
    static void LogFormat(std::string_view format, const A&... args) {
        engine::Log::Info(engine::Format(format, FormatArgOf(args)...));
    }
    template <class... A>
    static void LogFormat(const engine::Object* context, std::string_view format, const A&... args) {
        engine::Log::Info(engine::Format(format, FormatArgOf(args)...), context);
    }
    template <class... A>
    static void LogWarningFormat(std::string_view format, const A&... args) {
        engine::Log::Warning(engine::Format(format, FormatArgOf(args)...));
    }
    template <class... A>
    static void LogWarningFormat(const engine::Object* context, std::string_view format, const A&... args) {
        engine::Log::Warning(engine::Format(format, FormatArgOf(args)...), context);
    }
    template <class... A>
    static void LogErrorFormat(std::string_view format, const A&... args) {
        engine::Log::Error(engine::Format(format, FormatArgOf(args)...));
    }
    template <class... A>
    static void LogErrorFormat(const engine::Object* context, std::string_view format, const A&... args) {
        engine::Log::Error(engine::Format(format, FormatArgOf(args)...), context);
    }

private:
    // Numbers and text go to the formatter as they are (so number specs apply); anything else as its
    // text form.
    template <class T>
    static decltype(auto) FormatArgOf(const T& value) {
        if constexpr (!std::is_same_v<T, bool> && std::is_constructible_v<engine::FormatArg, const T&>) {
            return (value);
        } else {
            return ToText(value);
        }
    }
};

}  // namespace Korvane
