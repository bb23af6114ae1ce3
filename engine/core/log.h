#pragma once
// The console log sink. Everything the game writes to the console goes through here: info, warning,
// error and exception, with an optional context object. Subscribers come in two kinds: main-thread ones
// (called on the main thread; messages logged on other threads reach them at the next frame) and
// thread-safe ones (called at once on the logging thread, under the sink's lock).

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    ObjectRef context;
};

using LogSubscription = uint64_t;

class Log {
public:
    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Exception(const std::exception& e, const Object* context = nullptr);
    static void Exception(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    // Main-thread subscribers.
    static LogSubscription Subscribe(std::function<void(const LogEntry&)> fn);
    // Called on whichever thread logs; must be thread-safe.
    static LogSubscription SubscribeThreaded(std::function<void(const LogEntry&)> fn);
    static void Unsubscribe(LogSubscription id);

    // Echo to stderr (on by default; tests may silence it).
    static void SetConsoleEcho(bool on);
    static bool ConsoleEcho();

    // Delivers entries logged on other threads to main-thread subscribers. Called by the frame loop.
    static void FlushPending();

    static const char* LevelName(LogLevel level);
    // What the console shows of an entry: every line of it tagged with the level ("[Info] ..."), so no
    // line of a multi-line entry reads as untagged output.
    static std::string ConsoleText(LogLevel level, std::string_view text);
};

// Collects every entry logged while it exists (tests).
class CaptureLog {
public:
    explicit CaptureLog(bool echo = false);
    ~CaptureLog();
    CaptureLog(const CaptureLog&) = delete;
    CaptureLog& operator=(const CaptureLog&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }
    std::string Dump() const;

private:
    std::vector<LogEntry> entries_;
    LogSubscription id_;
    bool prevEcho_;
};

// Main-thread identity: the thread that first touched the engine.
bool IsMainThread() noexcept;
void SetMainThreadToCurrent() noexcept;

}  // namespace engine
