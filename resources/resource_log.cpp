/*
 * Forwards text to the engine log by two routes: the plain functions ask LoggerEnabled first,
 * while the Debug ones write regardless.
 */
#include "resources/resource_log.h"

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace Korvane::resource_log {

// The one switch for Info, Warning and Error; returning false would silence those three and leave
// the Debug functions writing.
bool LoggerEnabled() { return true; }
void Info(std::string_view text) {
    if (LoggerEnabled()) engine::Log::Info(text);
}
void Warning(std::string_view text) {
    if (LoggerEnabled()) engine::Log::Warning(text);
}
void Error(std::string_view text) {
    if (LoggerEnabled()) engine::Log::Error(text);
}
void DebugInfo(std::string_view text) { engine::Log::Info(text); }
void DebugWarning(std::string_view text) { engine::Log::Warning(text); }
void DebugError(std::string_view text) { engine::Log::Error(text); }
void ClearDebugMenuMessage() {}
bool IsQuitting() { return engine::Application::isQuitRequested(); }

}  // namespace Korvane::resource_log
