#pragma once
// The base of every server request. A request knows its API name and URL format, its method, whether it
// carries the session token, how its JSON body is packed and which response class answers it, and holds
// the callbacks that receive the outcome. It is filled by its sender, handed to NetworkHandler::SendRequest
// and kept by the sending routine until its callbacks have run.
//
// The URL is built on its first read from the format ({0} the game-server path, {1} the API name) and then
// kept; the body is packed on the first ToJson() and then kept, so a request can be sent again unchanged.
// Requests never check their own fields: an unset text is sent as JSON null.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/json.h"
#include "framework/callback.h"

namespace Korvane {

class HttpJsonResponse;
using HttpJsonResponsePtr = std::shared_ptr<HttpJsonResponse>;

class HttpJsonRequest {
public:
    static constexpr std::string_view URL_API_FORMAT = "{0}/{1}";
    static constexpr std::string_view URL_API_FORMAT_WITH_AUTH = "{0}/auth/{1}";
    static constexpr std::string_view URL_API_FORMAT_WITH_PROFILE = "{0}/profile/{1}";
    static constexpr std::string_view URL_API_FORMAT_WITH_STOCK = "{0}/stock/{1}";
    static constexpr std::string_view URL_API_FORMAT_WITH_DVP = "{0}/dvp/{1}";
    static constexpr std::string_view URL_API_FORMAT_WITH_SELF_SELECTED = "{0}/self_selected/{1}";
    static constexpr std::string_view URL_API_FORMAT_WITH_RANK = "{0}/rank/{1}";
    static constexpr std::string_view URL_API_FORMAT_WITH_SYSMAIL = "{0}/sysmail/{1}";
    static constexpr std::string_view URL_API_FORMAT_WITH_NOTIFY = "{0}/notify/{1}";
    static constexpr std::string_view URL_API_FORMAT_WITH_TUTORIAL = "{0}/tutorial/{1}";
    static constexpr std::string_view URL_API_FORMAT_WITH_EVENT = "{0}/event/{1}";

    // (response, HTTP status) on HTTP 200; the decoded response on another status with a body.
    using ResponseCallback = Callback<HttpJsonResponsePtr, int64_t>;
    using FailCallback = Callback<HttpJsonResponsePtr>;

    virtual ~HttpJsonRequest() = default;
    HttpJsonRequest(const HttpJsonRequest&) = delete;
    HttpJsonRequest& operator=(const HttpJsonRequest&) = delete;

    // Fills the body; the base makes the empty object. Overrides call the base first, then add their keys.
    virtual void PackMessage();
    virtual const std::string& URL();
    // A fresh, empty response of the class that answers this request.
    virtual HttpJsonResponsePtr GetResponseType() const = 0;
    virtual std::string Method() const { return "POST"; }
    virtual bool IsAuth() const { return true; }

    const std::string& GetAPI() const noexcept { return api_; }
    // The body text; packs it first when it is still empty.
    std::string ToJson();

    const ResponseCallback& ResponseCB() const noexcept { return responseCB_; }
    void set_ResponseCB(ResponseCallback cb) { responseCB_ = std::move(cb); }
    const FailCallback& FailCB() const noexcept { return failCB_; }
    void set_FailCB(FailCallback cb) { failCB_ = std::move(cb); }

protected:
    HttpJsonRequest(std::string apiName, std::string_view format) : api_(std::move(apiName)), urlFormat_(format) {}

    // One body member; the body is made first when needed.
    void Add(std::string_view key, engine::Json value);
    // A text field as sent: JSON null while unset.
    static engine::Json TextOrNull(const std::optional<std::string>& text);

    std::string api_;
    std::string urlFormat_;
    engine::Json message_;  // null until packed

private:
    ResponseCallback responseCB_;
    FailCallback failCB_;
    std::optional<std::string> url_;
};

// A request answered by responses of class R.
template <class R>
class JsonRequest : public HttpJsonRequest {
public:
    HttpJsonResponsePtr GetResponseType() const override { return std::make_shared<R>(); }

protected:
    using HttpJsonRequest::HttpJsonRequest;
};

}  // namespace Korvane
