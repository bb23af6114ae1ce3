/*
 * Collects typed entries in one in-memory list and turns selections of it into a text file,
 * console output or removals. Save, Print and RemoveLog share one path: a selector returns the
 * indexes of matching entries, and a second step works on those indexes. The type switches are
 * applied in the selectors, not when an entry is added. Indexes are valid only until the list
 * changes, so a selection must be used at once. File writes share one flag that decides between
 * replacing and extending the file.
 */
#include "framework/log_collector.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "engine/core/reset_registry.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "engine/text/format.h"
#include "framework/common_func.h"
#include "framework/debug.h"

namespace Korvane {
namespace {

bool Contains(std::span<const LogCollector::LogType> types, LogCollector::LogType t) {
    return std::find(types.begin(), types.end(), t) != types.end();
}

std::span<const LogCollector::LogType> AllLogTypes() { return engine::EnumValues<LogCollector::LogType>(); }

// Whether the next file write is the first of the run. It belongs to the run, not to one collector: the
// reset stage destroys the collector, and the next one must not truncate what this run saved before.
bool& FirstSave() {
    // The flag starts true, so the first write replaces whatever file is already there.
    static bool firstSave = true;
    // A static local is initialised once, so the hook is registered on the first call only,
    // however many collectors follow.
    static const bool registered = engine::RegisterReset([] { firstSave = true; });
    (void)registered;
    return firstSave;
}

}  // namespace

LogCollector::LogCollector() {
    set_SingletonType(SingletonType::GlobalInstance);
    // Each declared type gets an entry here, and SetLogTypeEnable changes existing entries only,
    // so an undeclared type stays disabled.
    for (LogType t : AllLogTypes()) logEnableDict_[t] = true;
    logFileFullPath_ = engine::AppDataDir().string() + std::string(SLASH) + std::string(LOG_FILE_NAME);
}

// The type's switch is not consulted: an entry of a disabled type is stored, and can be selected
// once the type is enabled again. The title "Boot" is stored as "[Boot]".
void LogCollector::AddLog(LogType type, std::string_view msg, std::string_view msgTitle) {
    logInfoList_.push_back({engine::Time::realtimeSinceStartup(), type,
                            msgTitle.empty() ? std::string() : engine::Format(MsgTitleTemplate, msgTitle),
                            std::string(msg)});
}

bool LogCollector::GetLogTypeEnable(LogType type) const {
    auto it = logEnableDict_.find(type);
    return it != logEnableDict_.end() && it->second;
}

void LogCollector::SetLogTypeEnable(LogType type, bool enable) {
    auto it = logEnableDict_.find(type);
    if (it != logEnableDict_.end()) it->second = enable;
}

// Writes a marker for the current frame at once, since Update raises the counter before it logs.
// Started at frame 41, the markers read 41, then 42.
void LogCollector::StartLogFrame() {
    autoLogFrame_ = true;
    AddLog(LogType::COMMON, engine::Format(LogFrameTemplate, frameCount_), "AutoLogFrame");
}

// The counter advances even while markers are off, so a later start shows the true count of
// updates.
void LogCollector::Update() {
    ++frameCount_;
    if (autoLogFrame_) AddLog(LogType::COMMON, engine::Format(LogFrameTemplate, frameCount_), "AutoLogFrame");
}

std::string LogCollector::PlainLine(const LogInfo& info) {
    return engine::Format(LogTemplate, info.msgTitle, info.msg, info.time);
}

std::string LogCollector::ColouredLine(const LogInfo& info) {
    return engine::Format(LogTemplate_C, CommonFunc::GetStringValue(info.type).value_or(""), info.msgTitle, info.msg,
                          info.time);
}

// The indexes come out in ascending order, which Remove depends on.
std::vector<size_t> LogCollector::SelectByTypes(std::span<const LogType> types) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < logInfoList_.size(); ++i) {
        const LogType t = logInfoList_[i].type;
        if (GetLogTypeEnable(t) && Contains(types, t)) out.push_back(i);
    }
    return out;
}

// Both ends of the range are included: with 2 to 5, entries at exactly 2 and 5 are selected. A
// start after the end selects nothing.
std::vector<size_t> LogCollector::SelectByTime(float startTime, float endTime, std::span<const LogType> types) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < logInfoList_.size(); ++i) {
        const LogInfo& e = logInfoList_[i];
        if (!GetLogTypeEnable(e.type) || e.time < startTime || e.time > endTime) continue;
        if (types.empty() || Contains(types, e.type)) out.push_back(i);
    }
    return out;
}

// Passing all types still leaves out the disabled ones, because the selector tests the switches.
void LogCollector::Save() { Save(AllLogTypes()); }
void LogCollector::Save(std::span<const LogType> types) { SaveSelected(SelectByTypes(types)); }
void LogCollector::Save(float startTime, float endTime, std::span<const LogType> types) {
    SaveSelected(SelectByTime(startTime, endTime, types));
}

std::string LogCollector::Print() { return Print(AllLogTypes()); }
std::string LogCollector::Print(std::span<const LogType> types) { return PrintSelected(SelectByTypes(types)); }
std::string LogCollector::Print(float startTime, float endTime, std::span<const LogType> types) {
    return PrintSelected(SelectByTime(startTime, endTime, types));
}

void LogCollector::RemoveLog(std::span<const LogType> types) { Remove(SelectByTypes(types)); }
void LogCollector::RemoveLog(float startTime, float endTime, std::span<const LogType> types) {
    Remove(SelectByTime(startTime, endTime, types));
}

void LogCollector::SaveSelected(const std::vector<size_t>& selected) {
    // Returning here leaves the file and the first-write flag untouched, so an empty selection
    // never truncates.
    if (selected.empty()) return;
    std::string text;
    text.append(TRACELOG_TOP).append(CHANGE_LINE);
    for (size_t i : selected) text.append(PlainLine(logInfoList_[i])).append(CHANGE_LINE);
    text.append(TRACELOG_BOTTOM).append(CHANGE_LINE);
    WriteFile(text);
}

std::string LogCollector::PrintSelected(const std::vector<size_t>& selected) {
    if (selected.empty()) return {};
    std::string text;
    text.append(TRACELOG_TOP_C).append(CHANGE_LINE);
    Debug::Log(TRACELOG_TOP);
    for (size_t i : selected) {
        const std::string line = ColouredLine(logInfoList_[i]);
        text.append(line).append(CHANGE_LINE);
        Debug::Log(line);
    }
    text.append(TRACELOG_BOTTOM_C).append(CHANGE_LINE);
    Debug::Log(TRACELOG_BOTTOM);
    // Must follow the loop, which reads the entries by index. An empty selection returned earlier,
    // so the last trace is kept in that case.
    Remove(selected);
    logTemp_ = text;
    return text;
}

void LogCollector::Remove(const std::vector<size_t>& selected) {
    // Erasing from the back keeps the remaining indexes right: for 1 and 3, removing 3 first
    // leaves entry 1 in place.
    for (auto i = selected.rbegin(); i != selected.rend(); ++i)
        logInfoList_.erase(logInfoList_.begin() + static_cast<std::ptrdiff_t>(*i));
}

void LogCollector::WriteFile(const std::string& text) {
    const std::filesystem::path path(logFileFullPath_);
    if (!path.parent_path().empty() && !engine::EnsurePrivateDir(path.parent_path())) return;
    std::ofstream out(path, std::ios::binary | (FirstSave() ? std::ios::trunc : std::ios::app));
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing before the test flushes the buffer, so a failure that shows only at the flush is
    // caught too.
    out.close();
    if (!out) {
        Debug::LogError(fmt::format("LogCollector could not write {}: {}", logFileFullPath_, std::strerror(errno)));
        return;
    }
    // Cleared only after a successful write, so after a failed first attempt the next one still
    // truncates.
    FirstSave() = false;
}

}  // namespace Korvane
