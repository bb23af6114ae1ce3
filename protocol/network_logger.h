#pragma once
// A developer's trace of the game-server traffic, in development builds only: each request and response
// it is given goes to "network_log.log" (and, while recording, requests also to "network_record.log") in
// the owner-only folder "Log" of the app data folder, and stays in memory as a NetworkData entry. Every
// run starts both files afresh. Nothing calls it yet; the request sender does not.
//
// Secrets never reach it: the values of "password", "yorvex" (the member key) and "token" members, at
// any depth of a JSON body, and the session token wherever it appears, are written as "[redacted]", in
// the files and in memory alike. File errors are logged and swallowed; the entry is kept in memory.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class HttpJsonRequest;

struct NetworkData {
    std::optional<std::string> url;
    std::optional<std::string> method;
    std::optional<std::string> api;
    std::string sSend;       // "Request" or "Response"
    std::string sTimeStamp;  // "HH:mm:ss", client local time
    std::string json;        // the body, redacted
};

class NetworkLogger {
public:
    static constexpr std::string_view kRedacted = "[redacted]";

    // The logger, made on first use; null outside development builds.
    static NetworkLogger* Instance();

    void LogRequest(HttpJsonRequest& request);
    void LogResponse(HttpJsonRequest& request, std::string_view content);
    // Stops recording and empties the record file.
    void ClearRecord();

    const std::vector<NetworkData>& networkDataList() const noexcept { return networkDataList_; }
    // Requests are also written to the record file while recording; nothing starts it in the game.
    bool isRecording() const noexcept { return isRecording_; }
    void set_isRecording(bool value) noexcept { isRecording_ = value; }

    static const std::filesystem::path& logDir() { return logDir_; }
    static const std::filesystem::path& logFilePath() { return logFilePath_; }
    static const std::filesystem::path& recordFilePath() { return recordFilePath_; }

    // The text with every secret replaced (see above).
    static std::string Redact(std::string_view text);

private:
    NetworkLogger();
    void Write(NetworkData entry, bool toRecord);

    std::vector<NetworkData> networkDataList_;
    bool isRecording_ = false;

    static inline std::filesystem::path logDir_;
    static inline std::filesystem::path logFilePath_;
    static inline std::filesystem::path recordFilePath_;
};

}  // namespace Korvane
