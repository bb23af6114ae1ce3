#pragma once
// The file message: names a file on the game server. The reply is taken as it comes and only logged,
// so Status stays unset and Code 0 whatever the server answers.

#include <optional>
#include <string>
#include <string_view>

#include "protocol/http_json_request.h"
#include "protocol/http_json_response.h"

namespace Korvane {

// D: the body goes to the debug log; nothing is decoded.
class FileResponse : public HttpJsonResponse {
public:
    void Decode(std::string_view content) override;
};

// POST "{server}/file".
class FileRequest : public JsonRequest<FileResponse> {
public:
    static constexpr std::string_view KEY_FILE_NAME = "filename";
    FileRequest() : JsonRequest("file", URL_API_FORMAT) {}
    void PackMessage() override;
    const std::optional<std::string>& FileName() const noexcept { return FileName_; }
    void set_FileName(std::optional<std::string> value) { FileName_ = std::move(value); }

private:
    std::optional<std::string> FileName_;
};

}  // namespace Korvane
