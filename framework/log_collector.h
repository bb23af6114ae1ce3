#pragma once
// Typed log entries kept in memory while the game runs, so a developer can later print them to the
// console or save them to a text file in the app's data folder. Entries carry the real time since start,
// a type, an optional title and the message; a marker entry per frame can show which entries belong to
// the same frame. Print removes what it prints; Save keeps it.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_traits.h"
#include "framework/singleton.h"

namespace Korvane {

class LogCollector : public Singleton<LogCollector> {
public:
    static constexpr std::string_view kFullTypeName = "LogCollector";

    // Each member's string value is the colour its entries are printed in.
    enum class LogType : int32_t { COMMON = 0, STAGE = 1, MEMORY = 2, FILE_SIZE = 3 };

    struct LogInfo {
        float time;  // real seconds since start
        LogType type;
        std::string msgTitle;  // "[title]", or empty
        std::string msg;
    };

    static constexpr std::string_view LogTemplate = "{0} {1}, log at {2}";
    static constexpr std::string_view LogTemplate_C = "<color={0}>{1} {2}, log at {3}</color>";
    static constexpr std::string_view MsgTitleTemplate = "[{0}]";
    static constexpr std::string_view LogFrameTemplate = "Log Frame - {0}";
    static constexpr std::string_view TRACELOG_TOP =
        "========================= Trace Log by LogCollector =========================";
    static constexpr std::string_view TRACELOG_TOP_C =
        "<color=red>========================= Trace Log by LogCollector =========================</color>";
    static constexpr std::string_view TRACELOG_BOTTOM =
        "=============================================================================";
    static constexpr std::string_view TRACELOG_BOTTOM_C =
        "<color=red>=============================================================================</color>";
    static constexpr std::string_view CHANGE_LINE = "\n";
    static constexpr std::string_view SLASH = "/";
    static constexpr std::string_view LOG_FILE_NAME = "LogCollector.txt";

    LogCollector();

    static bool IsEnable() { return true; }

    void AddLog(LogType type, std::string_view msg, std::string_view msgTitle = {});
    void AddLog(std::string_view msg, std::string_view msgTitle) { AddLog(LogType::COMMON, msg, msgTitle); }

    bool GetLogTypeEnable(LogType type) const;
    void SetLogTypeEnable(LogType type, bool enable);

    void StartLogFrame();
    void StopLogFrame() { autoLogFrame_ = false; }

    // Writes the selected entries to the log file as a plain trace, keeping them. The first write of a run
    // truncates the file, later ones append (also from a collector made after a game reset); a failed
    // write is logged and the entries stay.
    void Save();
    void Save(std::span<const LogType> types);
    void Save(float startTime, float endTime, std::span<const LogType> types);
    // Removes the selected entries, echoes them to the console and returns the coloured trace (empty for
    // an empty selection).
    std::string Print();
    std::string Print(std::span<const LogType> types);
    std::string Print(float startTime, float endTime, std::span<const LogType> types);
    void RemoveLog(std::span<const LogType> types);
    void RemoveLog(float startTime, float endTime, std::span<const LogType> types);

    const std::vector<LogInfo>& Logs() const { return logInfoList_; }
    const std::string& LOG_FILE_FULL_PATH() const { return logFileFullPath_; }
    const std::string& LastTrace() const { return logTemp_; }
    int FrameCount() const { return frameCount_; }

    void Update() override;

    // A plain and a coloured entry line.
    static std::string PlainLine(const LogInfo& info);
    static std::string ColouredLine(const LogInfo& info);

private:
    // By types: an empty list selects nothing. By time: an empty list means every type.
    std::vector<size_t> SelectByTypes(std::span<const LogType> types) const;
    std::vector<size_t> SelectByTime(float startTime, float endTime, std::span<const LogType> types) const;
    void SaveSelected(const std::vector<size_t>& selected);
    std::string PrintSelected(const std::vector<size_t>& selected);
    void Remove(const std::vector<size_t>& selected);
    void WriteFile(const std::string& text);

    std::vector<LogInfo> logInfoList_;
    std::map<LogType, bool> logEnableDict_;
    bool autoLogFrame_ = false;
    int frameCount_ = 0;
    std::string logTemp_;
    std::string logFileFullPath_;
};

ENGINE_ENUM_TABLE(LogCollector::LogType, "LogType", ENGINE_ENUM_MEMBER(COMMON, "white"),
                  ENGINE_ENUM_MEMBER(STAGE, "aqua"), ENGINE_ENUM_MEMBER(MEMORY, "green"),
                  ENGINE_ENUM_MEMBER(FILE_SIZE, "lime"))

}  // namespace Korvane
