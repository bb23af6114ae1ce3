#include "protocol/http_json_request.h"

#include "engine/text/format.h"
#include "flow/platform_callbacks.h"

namespace Korvane {

void HttpJsonRequest::PackMessage() {
    if (message.is_null()) message = engine::Json::object();
}

const std::string& HttpJsonRequest::URL() {
    if (urlFormat.empty()) urlFormat = URL_API_FORMAT_WITH_AUTH;
    if (!url) {
        PlatformCallbacks* platform = PlatformCallbacks::Instance();
        const std::string server = platform ? platform->GameServerPath() : std::string();
        url = engine::Format(engine::NumberCulture::Invariant(), urlFormat, server, api);
    }
    return *url;
}

std::string HttpJsonRequest::ToJson() {
    if (message.is_null() || message.empty()) PackMessage();
    return engine::json::Write(message.is_null() ? engine::Json::object() : message);
}

void HttpJsonRequest::Add(std::string_view key, engine::Json value) {
    if (!message.is_object()) message = engine::Json::object();
    message[std::string(key)] = std::move(value);
}

engine::Json HttpJsonRequest::TextOrNull(const std::optional<std::string>& text) {
    return text ? engine::Json(*text) : engine::Json(nullptr);
}

}  // namespace Korvane
