#pragma once
// The centre's log lines: the framework logger's ResourceCenter type, and the switchable console wrapper.

#include <string>
#include <string_view>

namespace Korvane::resource_log {

bool LoggerEnabled();
// Korvane::Logger with log type ResourceCenter (12); nothing unless the logger is enabled.
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
// Korvane::Logger with log type AssetBundle (9); nothing unless the logger is enabled.
void BundleInfo(std::string_view text);
void BundleError(std::string_view text);
// Korvane::Debug.
void DebugInfo(std::string_view text);
void DebugWarning(std::string_view text);
void DebugError(std::string_view text);
// DebugMenu::ClearDebutMessage.
void ClearDebugMenuMessage();
// ApplicationStatusSensor::IsQuitting.
bool IsQuitting();
// The text in the colour template of the table prints: "<color=" + color + ">" + text + "</color>".
std::string Colorful(std::string_view color, std::string_view text);

}  // namespace Korvane::resource_log
