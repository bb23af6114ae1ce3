#pragma once
// The framework's typed debug logger. Every message has a log type; each type has a switch and a colour,
// and a master switch governs them all. The switches live in the player preference store so a developer
// can turn one area's logging on or off on a device without a new build. Only development builds write.
// Callers test IsEnabled() before they build a message, so a silent logger costs nothing.
//
// A written line is "<b>[Type]</b><color=colour>message</color>".

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/enum_traits.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {
class Preferences;
}

namespace Korvane {

class Logger {
public:
    enum class LogType : int32_t {
        General = 0,
        EngineEditor = 6,
        Stage = 7,
        UI = 8,
        AssetBundle = 9,
        ResourceCenter = 12,
        Network = 13,
        Quenmar = 23,
    };

    enum class Color : int32_t {
        White = 0,
        Red = 1,
        Orange = 2,
        Yellow = 3,
        Green = 4,
        Blue = 5,
        Purple = 6,
        Lime = 7,
        Magenta = 8,
        Teal = 9,
        Olive = 10,
        Aqua = 11,
        Brown = 12,
        Gray = 13,
    };

    static constexpr std::string_view PLAYERPREF_PREFIX = "ENABLE_KORVANE_LOGGER_";
    static constexpr std::string_view LOGGER_ENABLE_KEY = "FUNCTION";
    static constexpr std::string_view LOGGER_COLOR_PLAYERPREF_PREFIX = "KORVANE_LOGGER_COLOR_";
    static constexpr std::string_view LOG_TEMPLATE = "<b>[{0}]</b><color={1}>{2}</color>";

    static Color DEFAULT_COLOR(LogType type) noexcept;

    // A development build with the master switch on.
    static bool IsEnabled();
    // The type's own switch; the master switch is not tested.
    static bool CheckEnabled(LogType type);
    // Switching a type on turns the master switch on; switching one off leaves the master switch on only
    // while some type is still on.
    static void SetEnabled(LogType type, bool isEnable);
    static void SetEnabled(bool isEnable);
    static std::string GetLogColor(LogType type);

    // `context` is dropped when it no longer refers to a live object.
    static void Log(LogType type, std::string_view logInfo, engine::ObjectRef context = {});
    static void Log(LogType type, std::string_view logInfo, std::string_view color, engine::ObjectRef context = {});
    static void Log(LogType type, std::string_view logInfo, Color color, engine::ObjectRef context = {});
    static void LogWarning(LogType type, std::string_view logInfo, engine::ObjectRef context = {});
    static void LogWarning(LogType type, std::string_view logInfo, std::string_view color,
                           engine::ObjectRef context = {});
    static void LogWarning(LogType type, std::string_view logInfo, Color color, engine::ObjectRef context = {});
    static void LogError(LogType type, std::string_view logInfo, engine::ObjectRef context = {});
    static void LogError(LogType type, std::string_view logInfo, std::string_view color,
                         engine::ObjectRef context = {});
    static void LogError(LogType type, std::string_view logInfo, Color color, engine::ObjectRef context = {});

private:
    static void Write(engine::LogLevel level, LogType type, std::string_view logInfo, std::string_view color,
                      const engine::ObjectRef& context);
    static void WriteDefaultColor(engine::LogLevel level, LogType type, std::string_view logInfo,
                                  const engine::ObjectRef& context);
    static std::string_view ColorText(Color color);
    static engine::Preferences& Store();
};

ENGINE_ENUM_TABLE(Logger::LogType, "LogType", ENGINE_ENUM_MEMBER(General, "General"),
                  ENGINE_ENUM_MEMBER(EngineEditor, "Editor"), ENGINE_ENUM_MEMBER(Stage, "Stage"),
                  ENGINE_ENUM_MEMBER(UI, "UI"), ENGINE_ENUM_MEMBER(AssetBundle, "AssetBundle"),
                  ENGINE_ENUM_MEMBER(ResourceCenter, "ResourceCenter"), ENGINE_ENUM_MEMBER(Network, "Network"),
                  ENGINE_ENUM_MEMBER(Quenmar, "Quenmar"))

ENGINE_ENUM_TABLE(Logger::Color, "Color", ENGINE_ENUM_MEMBER(White, "white"), ENGINE_ENUM_MEMBER(Red, "red"),
                  ENGINE_ENUM_MEMBER(Orange, "orange"), ENGINE_ENUM_MEMBER(Yellow, "yellow"),
                  ENGINE_ENUM_MEMBER(Green, "green"), ENGINE_ENUM_MEMBER(Blue, "blue"),
                  ENGINE_ENUM_MEMBER(Purple, "purple"), ENGINE_ENUM_MEMBER(Lime, "lime"),
                  ENGINE_ENUM_MEMBER(Magenta, "magenta"), ENGINE_ENUM_MEMBER(Teal, "teal"),
                  ENGINE_ENUM_MEMBER(Olive, "olive"), ENGINE_ENUM_MEMBER(Aqua, "aqua"),
                  ENGINE_ENUM_MEMBER(Brown, "brown"), ENGINE_ENUM_MEMBER(Gray, "gray"))

}  // namespace Korvane
