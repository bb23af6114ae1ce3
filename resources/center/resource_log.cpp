/*
 * Forwards the centre's messages to the framework: Logger under the ResourceCenter or AssetBundle
 * type, or Debug. Nothing is kept between calls. The debug menu's clear call becomes an empty
 * function in builds without that menu, so callers need no condition of their own.
 */
#include "resources/center/resource_log.h"

#include "framework/application_status_sensor.h"
#include "framework/debug.h"
#if STOCKGAME_DEBUG_MENU
#include "framework/debug_menu/debug_menu.h"
#endif
#include "framework/logger.h"

namespace Korvane::resource_log {

using LT = Logger::LogType;

bool LoggerEnabled() { return Logger::IsEnabled(); }
void Info(std::string_view text) { Logger::Log(LT::ResourceCenter, text); }
void Warning(std::string_view text) { Logger::LogWarning(LT::ResourceCenter, text); }
void Error(std::string_view text) { Logger::LogError(LT::ResourceCenter, text); }
void BundleInfo(std::string_view text) { Logger::Log(LT::AssetBundle, text); }
void BundleError(std::string_view text) { Logger::LogError(LT::AssetBundle, text); }
void DebugInfo(std::string_view text) { Debug::Log(text); }
void DebugWarning(std::string_view text) { Debug::LogWarning(text); }
void DebugError(std::string_view text) { Debug::LogError(text); }
#if STOCKGAME_DEBUG_MENU
void ClearDebugMenuMessage() { DebugMenu::ClearDebutMessage(); }
#else
// A build without the debug menu has no captured text to clear.
void ClearDebugMenuMessage() {}
#endif
bool IsQuitting() { return ApplicationStatusSensor::IsQuitting(); }

// Both parts are inserted as given: "red" and "done" give "<color=red>done</color>".
std::string Colorful(std::string_view color, std::string_view text) {
    std::string s = "<color=";
    s.append(color).append(">").append(text).append("</color>");
    return s;
}

}  // namespace Korvane::resource_log
