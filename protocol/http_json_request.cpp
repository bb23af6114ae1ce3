#include "protocol/http_json_request.h"

#include "engine/text/format.h"
#include "flow/platform_callbacks.h"

namespace Korvane {

void HttpJsonRequest::PackMessage() {
    if (message_.is_null()) message_ = engine::Json::object();
}

const std::string& HttpJsonRequest::URL() {
    if (urlFormat_.empty()) urlFormat_ = URL_API_FORMAT_WITH_AUTH;
    if (!url_) {
        PlatformCallbacks* platform = PlatformCallbacks::Instance();
        const std::string server = platform ? platform->GameServerPath() : std::string();
        url_ = engine::Format(engine::NumberCulture::Invariant(), urlFormat_, server, api_);
    }
    return *url_;
}

std::string HttpJsonRequest::ToJson() {
    if (message_.is_null() || message_.empty()) PackMessage();
    return engine::json::Write(message_.is_null() ? engine::Json::object() : message_);
}

void HttpJsonRequest::Add(std::string_view key, engine::Json value) {
    if (!message_.is_object()) message_ = engine::Json::object();
    message_[std::string(key)] = std::move(value);
}

engine::Json HttpJsonRequest::TextOrNull(const std::optional<std::string>& text) {
    return text ? engine::Json(*text) : engine::Json(nullptr);
}

}  // namespace Korvane
