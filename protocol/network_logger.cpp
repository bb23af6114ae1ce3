/*
 * Writes request and response bodies to log files after replacing secrets, and keeps the same
 * entries in memory. Instance creates the single logger on demand, and its constructor empties
 * both files. LogRequest and LogResponse each build an entry with a redacted body and hand it to
 * Write, which stores it and appends its text. The recording flag decides whether a request also
 * reaches the record file. All file output goes through WriteLine, which reports failure instead
 * of throwing.
 */
#include "protocol/network_logger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/reset_registry.h"
#include "engine/io/paths.h"
#include "engine/text/json.h"
#include "framework/debug.h"
#include "framework/timer.h"
#include "protocol/http_json_request.h"
#include "protocol/network_handler.h"

namespace Korvane {
namespace {

// Compared with the whole member name and case-sensitively: "token" matches, "Token" and "tokenId"
// do not.
constexpr std::array<std::string_view, 3> kSecretKeys = {"password", "yorvex", "token"};

// The static initialiser registers the reset action once, on the first call. A reset destroys the
// logger, so the next Instance() builds a new one and empties the files again.
std::unique_ptr<NetworkLogger>& Holder() {
    static std::unique_ptr<NetworkLogger> logger;
    static const bool registered = engine::RegisterReset([] { logger.reset(); });
    (void)registered;
    return logger;
}

void RedactMembers(engine::Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            bool secret = false;
            for (std::string_view key : kSecretKeys) secret = secret || it.key() == key;
            if (secret && !it.value().is_null()) {
                // The whole value is replaced, even an object or array, so nothing nested in it
                // survives. A null stays null, which keeps "no value" visible in the trace.
                it.value() = std::string(NetworkLogger::kRedacted);
            } else {
                RedactMembers(it.value());
            }
        }
    } else if (value.is_array()) {
        for (engine::Json& element : value) RedactMembers(element);
    }
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // An empty search text is found at every position, so without this return the loop would not
    // end.
    if (what.empty()) return;
    // The search resumes after the inserted text. With "red" replaced by "[redacted]", resuming at
    // the same position would find "red" inside the replacement again and again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

// Writes the text and a line feed to a file of mode 0600, truncated or appended. False with the reason.
bool WriteLine(const std::filesystem::path& path, std::string_view text, bool append, std::string& error) {
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link, so the text
    // is not written to the link's target.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (append ? O_APPEND : O_TRUNC);
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::string line(text);
    line += '\n';
    // The mode given to open applies only to a file it creates, so an existing file is brought to
    // 0600 here, before any text is written.
    bool ok = ::fchmod(fd, 0600) == 0;
    // write may accept only part of the text, so the loop continues from the bytes already done.
    // An interrupted call is repeated without counting as a failure.
    for (size_t done = 0; ok && done < line.size();) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // The reason is read before close, which may change errno.
    if (!ok) error = std::strerror(errno);
    ::close(fd);
    return ok;
}

std::string TimeStamp() {
    Timer* timer = Timer::Instance();
    const engine::DateTime now = timer ? timer->GetCurrentClientLocalTime() : engine::DateTime::Now();
    return now.Format("HH:mm:ss");
}

}  // namespace

// Callers must test for null, and should not keep the pointer across a reset, which destroys the
// object behind it.
NetworkLogger* NetworkLogger::Instance() {
    if (!engine::Application::isDevelopmentBuild()) return nullptr;
    std::unique_ptr<NetworkLogger>& logger = Holder();
    if (!logger) logger.reset(new NetworkLogger());
    return logger.get();
}

NetworkLogger::NetworkLogger() {
    logDir_ = engine::AppDataDir() / "Log";
    std::string error;
    if (engine::EnsurePrivateDir(logDir_, &error)) {
        std::error_code ec;
        std::filesystem::permissions(logDir_, std::filesystem::perms::owner_all, ec);
    }
    logFilePath_ = logDir_ / "network_log.log";
    recordFilePath_ = logDir_ / "network_record.log";
    if (!WriteLine(logFilePath_, "Log File Cleaning...", false, error)) Debug::LogError("Log File Open Error:" + error);
    ClearRecord();
}

// Also called by the constructor. The flag is cleared first, so recording stops even when the file
// can't be emptied.
void NetworkLogger::ClearRecord() {
    isRecording_ = false;
    std::string error;
    if (!WriteLine(recordFilePath_, "Record File Cleaning...", false, error)) {
        Debug::LogError("Record File Open Error:" + error);
    }
}

void NetworkLogger::LogRequest(HttpJsonRequest& request) {
    NetworkData entry;
    entry.sSend = "Request";
    entry.sTimeStamp = TimeStamp();
    entry.json = Redact(request.ToJson());
    entry.method = request.Method();
    entry.url = request.URL();
    entry.api = request.GetAPI();
    Write(std::move(entry), isRecording_);
}

void NetworkLogger::LogResponse(HttpJsonRequest& request, std::string_view content) {
    NetworkData entry;
    entry.sSend = "Response";
    entry.sTimeStamp = TimeStamp();
    entry.url = request.URL();
    entry.json = Redact(content);
    // Passing false keeps responses out of the record file, even while recording.
    Write(std::move(entry), false);
}

void NetworkLogger::Write(NetworkData entry, bool toRecord) {
    // The text is put together before the entry is moved into the list, as the move may leave its
    // strings empty.
    const std::string text =
        entry.sTimeStamp + "\n" + entry.sSend + "\n" + entry.url.value_or("") + "\n" + entry.json + "\n";
    networkDataList_.push_back(std::move(entry));
    std::string error;
    if (!WriteLine(logFilePath_, text, true, error)) {
        Debug::LogError("Log File Open Error:" + error + " logText:" + text);
    }
    if (toRecord && !WriteLine(recordFilePath_, text, true, error)) {
        Debug::LogError("Record File Open Error:" + error + " recordText:" + text);
    }
}

// A JSON body is parsed and written back, so its spacing may differ from the original. Text that
// doesn't parse is kept as it is and gets only the token replacement below.
std::string NetworkLogger::Redact(std::string_view text) {
    std::string out;
    if (std::optional<engine::Json> body = engine::json::Parse(text)) {
        RedactMembers(*body);
        out = engine::json::Write(*body);
    } else {
        out = std::string(text);
    }
    if (NetworkHandler::CheckHasInstance()) {
        const std::optional<std::string>& token = NetworkHandler::Instance()->Token();
        // This second pass works on the finished text, so it also finds the token under other
        // member names and in text that isn't JSON.
        if (token) ReplaceAll(out, *token, kRedacted);
    }
    return out;
}

}  // namespace Korvane
