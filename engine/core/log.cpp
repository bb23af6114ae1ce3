/*
 * Turns a message into an entry, echoes it to stderr and hands it to subscribers. Threaded
 * subscribers are called at once on the logging thread; the others are called directly when that
 * is the main thread, and otherwise the entry waits in a queue until FlushPending delivers it. All
 * of this shares one sink, whose lists are guarded by its mutex and whose two flags are atomic.
 * CaptureLog sits on top as an ordinary main-thread subscriber.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

namespace engine {
namespace {

struct Subscriber {
    LogSubscription id;
    std::function<void(const LogEntry&)> fn;
    bool threaded;
};

struct Sink {
    std::recursive_mutex mutex;
    std::vector<Subscriber> subscribers;
    std::vector<LogEntry> pending;  // from other threads, for main-thread subscribers
    std::atomic<bool> hasPending{false};  // lets a frame with nothing queued skip the lock
    // Incremented before use, so the first id is 1. Both kinds of subscriber share the counter, so
    // Unsubscribe needs only the id.
    LogSubscription nextId = 0;
    std::atomic<bool> echo{true};
};

Sink& sink() {
    // Never destroyed: statics may log while they are torn down.
    static auto* s = new Sink;
    return *s;
}

std::thread::id& mainThreadId() {
    // Set by the first call, from whichever thread makes it, and kept until SetMainThreadToCurrent
    // overwrites it.
    static std::thread::id id = std::this_thread::get_id();
    return id;
}

void Deliver(const LogEntry& entry, bool threaded) {
    // Copy the callables so a subscriber may (un)subscribe while being called.
    std::vector<std::function<void(const LogEntry&)>> targets;
    {
        std::lock_guard lock(sink().mutex);
        for (auto& s : sink().subscribers)
            if (s.threaded == threaded) targets.push_back(s.fn);
    }
    // The lock is released by now, so a slow subscriber does not block other threads that log or
    // subscribe.
    for (auto& fn : targets) fn(entry);
}

}  // namespace

bool IsMainThread() noexcept { return std::this_thread::get_id() == mainThreadId(); }
void SetMainThreadToCurrent() noexcept { mainThreadId() = std::this_thread::get_id(); }

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    return "?";
}

// An Info text of "a", newline, "b" becomes "[Info] a" and "[Info] b", each ended by a newline.
// Empty text still gives one tagged line, and a trailing newline adds an empty tagged one.
std::string Log::ConsoleText(LogLevel level, std::string_view text) {
    const std::string tag = std::string("[") + LevelName(level) + "] ";
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        out += tag;
        out.append(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        out += '\n';
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    LogEntry entry{level, std::string(text), ObjectRef(context)};
    if (sink().echo.load(std::memory_order_relaxed)) {
        const std::string console = ConsoleText(level, text);
        std::fwrite(console.data(), 1, console.size(), stderr);
    }
    Deliver(entry, true);
    if (IsMainThread()) {
        Deliver(entry, false);
    } else {
        // The flag is set under the same lock as the push. Otherwise FlushPending could clear it
        // after an entry was queued but not taken, leaving that entry waiting until another one
        // arrives.
        std::lock_guard lock(sink().mutex);
        entry.context.reset();  // objects are main-thread only
        sink().pending.push_back(std::move(entry));
        sink().hasPending.store(true, std::memory_order_release);
    }
}

void Log::Info(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, const Object* context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }
void Log::Exception(const std::exception& e, const Object* context) { Write(LogLevel::Exception, e.what(), context); }
void Log::Exception(std::string_view text, const Object* context) { Write(LogLevel::Exception, text, context); }

LogSubscription Log::Subscribe(std::function<void(const LogEntry&)> fn) {
    std::lock_guard lock(sink().mutex);
    LogSubscription id = ++sink().nextId;
    sink().subscribers.push_back({id, std::move(fn), false});
    return id;
}

LogSubscription Log::SubscribeThreaded(std::function<void(const LogEntry&)> fn) {
    std::lock_guard lock(sink().mutex);
    LogSubscription id = ++sink().nextId;
    sink().subscribers.push_back({id, std::move(fn), true});
    return id;
}

void Log::Unsubscribe(LogSubscription id) {
    std::lock_guard lock(sink().mutex);
    auto& subs = sink().subscribers;
    for (auto it = subs.begin(); it != subs.end(); ++it) {
        if (it->id == id) {
            subs.erase(it);
            return;
        }
    }
}

void Log::SetConsoleEcho(bool on) { sink().echo.store(on); }
bool Log::ConsoleEcho() { return sink().echo.load(); }

void Log::FlushPending() {
    if (!sink().hasPending.load(std::memory_order_acquire)) return;
    std::vector<LogEntry> pending;
    {
        std::lock_guard lock(sink().mutex);
        // Swapping takes the whole batch while the lock is held briefly; entries queued by other
        // threads during delivery go into the emptied list for the next flush.
        pending.swap(sink().pending);
        sink().hasPending.store(false, std::memory_order_relaxed);
    }
    for (auto& e : pending) Deliver(e, false);
}

// The old echo setting is read before the body changes it. Nested captures must end in reverse
// order, or the wrong setting is restored. Entries from other threads arrive only if FlushPending
// runs while the capture lives.
CaptureLog::CaptureLog(bool echo) : prevEcho_(Log::ConsoleEcho()) {
    Log::SetConsoleEcho(echo);
    id_ = Log::Subscribe([this](const LogEntry& e) { entries_.push_back(e); });
}

CaptureLog::~CaptureLog() {
    Log::Unsubscribe(id_);
    Log::SetConsoleEcho(prevEcho_);
}

bool CaptureLog::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool CaptureLog::Contains(LogLevel level, std::string_view fragment) const {
    for (auto& e : entries_)
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts entries, not occurrences: "aa" counts once for "a". An empty fragment matches every
// entry.
size_t CaptureLog::Count(std::string_view fragment) const {
    size_t n = 0;
    for (auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

size_t CaptureLog::Count(LogLevel level) const {
    size_t n = 0;
    for (auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

// Tags each entry once, unlike ConsoleText, so later lines of a multi-line entry appear untagged.
std::string CaptureLog::Dump() const {
    std::string out;
    for (auto& e : entries_) {
        out += "[";
        out += Log::LevelName(e.level);
        out += "] ";
        out += e.text;
        out += "\n";
    }
    return out;
}

}  // namespace engine
