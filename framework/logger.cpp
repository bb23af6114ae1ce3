/*
 * Filters debug messages by build, type switch and master switch, then formats them and hands them
 * to the debug console. The public overloads differ only in level and in where the colour comes
 * from, and all of them end in Write, which makes the final decision. Switches and colours are
 * read from the preference store for each message, so a change takes effect on the next one. The
 * store keys are built once from the string values of the types.
 */
#include "framework/logger.h"

#include <map>

#include "engine/text/format.h"

#include "engine/io/preferences.h"
#include "framework/common_func.h"
#include "framework/debug.h"

namespace Korvane {
namespace {

// The keys are read on every message; build each once.
struct Keys {
    // Gives "ENABLE_KORVANE_LOGGER_FUNCTION". The type switches use the same prefix, so no type
    // may have the string value "FUNCTION", or it would share the master's key.
    std::string master = std::string(Logger::PLAYERPREF_PREFIX) + std::string(Logger::LOGGER_ENABLE_KEY);
    std::map<Logger::LogType, std::string> switches, colours;
    Keys() {
        for (Logger::LogType t : engine::EnumValues<Logger::LogType>()) {
            // The key uses the string value, not the enumerator: EngineEditor is stored under
            // "ENABLE_KORVANE_LOGGER_Editor". Changing a string value therefore loses the
            // preferences saved under the old one.
            const std::string value(CommonFunc::GetStringValue(t).value_or(""));
            switches[t] = std::string(Logger::PLAYERPREF_PREFIX) + value;
            colours[t] = std::string(Logger::LOGGER_COLOR_PLAYERPREF_PREFIX) + value;
        }
    }
};

// Built on first use and never changed afterwards, so the views handed out by the key functions
// stay valid.
const Keys& keys() {
    static const Keys k;
    return k;
}

// An undeclared type has no string value: its keys are the bare prefixes.
std::string_view SwitchKey(Logger::LogType type) {
    auto it = keys().switches.find(type);
    return it != keys().switches.end() ? std::string_view(it->second) : Logger::PLAYERPREF_PREFIX;
}

std::string_view ColourKey(Logger::LogType type) {
    auto it = keys().colours.find(type);
    return it != keys().colours.end() ? std::string_view(it->second) : Logger::LOGGER_COLOR_PLAYERPREF_PREFIX;
}

std::string_view MasterKey() { return keys().master; }

}  // namespace

engine::Preferences& Logger::Store() { return engine::Preferences::Shared(); }

Logger::Color Logger::DEFAULT_COLOR(LogType type) noexcept {
    switch (type) {
        case LogType::General:
            return Color::White;
        case LogType::EngineEditor:
            return Color::Magenta;
        case LogType::Stage:
            return Color::Aqua;
        case LogType::UI:
            return Color::Green;
        case LogType::AssetBundle:
            return Color::Yellow;
        case LogType::ResourceCenter:
            return Color::Olive;
        case LogType::Network:
            return Color::Magenta;
        case LogType::Quenmar:
            return Color::White;
    }
    // Reached only by a value outside the enumerators, for instance one cast from a number.
    return Color::White;
}

// A missing preference reads as 0, so logging stays off until someone switches it on.
bool Logger::IsEnabled() { return Debug::isDebugBuild() && Store().GetInt(MasterKey(), 0) == 1; }

bool Logger::CheckEnabled(LogType type) { return Store().GetInt(SwitchKey(type), 0) == 1; }

void Logger::SetEnabled(LogType type, bool isEnable) {
    // Stored before the scan below, so that the scan sees the new value. With Stage and UI on,
    // switching UI off still finds Stage; switching Stage off as well finds none and clears the
    // master.
    Store().SetInt(SwitchKey(type), isEnable ? 1 : 0);
    if (isEnable) {
        SetEnabled(true);
        return;
    }
    bool any = false;
    for (LogType t : engine::EnumValues<LogType>()) any = any || CheckEnabled(t);
    SetEnabled(any);
}

// The type switches keep their values, so turning the master back on restores the earlier choice
// of types.
void Logger::SetEnabled(bool isEnable) { Store().SetInt(MasterKey(), isEnable ? 1 : 0); }

// A stored colour is used as it is, without a check against the Color names; the type's default
// applies only when none is stored.
std::string Logger::GetLogColor(LogType type) {
    const std::string_view fallback = CommonFunc::GetStringValue(DEFAULT_COLOR(type)).value_or("");
    return Store().GetString(ColourKey(type), fallback);
}

void Logger::Write(engine::LogLevel level, LogType type, std::string_view logInfo, std::string_view color,
                   const engine::ObjectRef& context) {
    // The build test comes first, so other builds never touch the preference store here.
    if (!Debug::isDebugBuild() || !CheckEnabled(type) || !IsEnabled()) return;
    // A Stage message "loaded" in aqua becomes "<b>[Stage]</b><color=aqua>loaded</color>".
    const std::string text = engine::Format(LOG_TEMPLATE, engine::EnumName(type), color, logInfo);
    const engine::Object* live = context.get();
    switch (level) {
        case engine::LogLevel::Warning:
            Debug::LogWarning(text, live);
            break;
        case engine::LogLevel::Error:
            Debug::LogError(text, live);
            break;
        // Info and every level without a case of its own go out as plain log lines.
        default:
            Debug::Log(text, live);
            break;
    }
}

// The colour preference is read only for a message that will be written.
void Logger::WriteDefaultColor(engine::LogLevel level, LogType type, std::string_view logInfo,
                               const engine::ObjectRef& context) {
    if (!Debug::isDebugBuild() || !CheckEnabled(type)) return;
    // The colour string is a temporary that lives until this call ends, so Write may hold a view
    // of it but must not keep it. Write repeats the tests above and adds the master switch.
    Write(level, type, logInfo, GetLogColor(type), context);
}

std::string_view Logger::ColorText(Color color) { return CommonFunc::GetStringValue(color).value_or(""); }

void Logger::Log(LogType type, std::string_view logInfo, engine::ObjectRef context) {
    WriteDefaultColor(engine::LogLevel::Info, type, logInfo, context);
}
// An explicit colour bypasses both the stored preference and the type's default.
void Logger::Log(LogType type, std::string_view logInfo, std::string_view color, engine::ObjectRef context) {
    Write(engine::LogLevel::Info, type, logInfo, color, context);
}
void Logger::Log(LogType type, std::string_view logInfo, Color color, engine::ObjectRef context) {
    Write(engine::LogLevel::Info, type, logInfo, ColorText(color), context);
}
void Logger::LogWarning(LogType type, std::string_view logInfo, engine::ObjectRef context) {
    WriteDefaultColor(engine::LogLevel::Warning, type, logInfo, context);
}
void Logger::LogWarning(LogType type, std::string_view logInfo, std::string_view color, engine::ObjectRef context) {
    Write(engine::LogLevel::Warning, type, logInfo, color, context);
}
void Logger::LogWarning(LogType type, std::string_view logInfo, Color color, engine::ObjectRef context) {
    Write(engine::LogLevel::Warning, type, logInfo, ColorText(color), context);
}
// Errors pass the same switches as other levels, so an error of a switched-off type is not
// written.
void Logger::LogError(LogType type, std::string_view logInfo, engine::ObjectRef context) {
    WriteDefaultColor(engine::LogLevel::Error, type, logInfo, context);
}
void Logger::LogError(LogType type, std::string_view logInfo, std::string_view color, engine::ObjectRef context) {
    Write(engine::LogLevel::Error, type, logInfo, color, context);
}
void Logger::LogError(LogType type, std::string_view logInfo, Color color, engine::ObjectRef context) {
    Write(engine::LogLevel::Error, type, logInfo, ColorText(color), context);
}

}  // namespace Korvane
