#pragma once
// The request sender: the only code that talks to the game server. Each SendRequest runs one routine on
// this service that posts the request's JSON body over HTTPS (certificates always verified) with
// "Content-Type: application/json" and, for authorised requests, "Authorization: Bearer <token>", waits
// for the reply, and then:
//
// - HTTP 200: decodes the body into the request's response class, runs the side hooks (a login or
//   register reply sets the session token; player-info, unrealised-profit and notification replies update
//   the player data and the red-point flags), then the response callback with (response, 200) whatever
//   the envelope says: callers test IsSuccess.
// - another status without a body (a connection failure included): the "Ret_400" system message, whose
//   OK goes to the reset stage; no callback runs.
// - another status with a body: decodes it, shows the text of its code (OK goes to the reset stage for
//   codes that end the session; no message when the text is empty), then runs the failure callback.
//
// Callbacks run only while their targets are alive. There is no queue, retry or time-out of its own;
// several requests may be in flight and complete in the order their replies arrive. The service and its
// token survive resets; the token is kept in memory only and never logged.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/routine/routine.h"
#include "framework/singleton.h"
#include "protocol/http_json_request.h"

namespace Korvane {

class NetworkHandler : public Singleton<NetworkHandler> {
public:
    static constexpr std::string_view kFullTypeName = "NetworkHandler";
    static constexpr std::string_view CONNECT_FAIL = "Ret_400";
    static constexpr std::string_view ERROR_ID_FORMAT = "Ret_{0}";
    static constexpr std::string_view QUERY_HEADER_TITLE_AUTH = "Authorization";
    static constexpr std::string_view OUERY_HEADER_CONTENT_AUTH = "Bearer {0}";
    static constexpr std::string_view QUERY_HEADER_TITLE_TYPE = "Content-Type";
    static constexpr std::string_view QUERY_HEADER_CONTENT_TYPE = "application/json";

    NetworkHandler() {
        set_SingletonType(SingletonType::GlobalInstance);
        killWhenReset = false;
    }

    void Init() {}
    // Sends once and returns at once; the outcome arrives through the request's callbacks.
    void SendRequest(std::shared_ptr<HttpJsonRequest> request);
    // The session token; unset until a login or register reply carries one.
    const std::optional<std::string>& Token() const noexcept { return token_; }

    static void GotoResetStage();
    // The text of the code's "Ret_<key>" id, and whether the code ends the session.
    static std::string GetErrorStringByCode(int32_t errorCode, bool& isRestart);

    // What a finished transfer leads to (status 0 and no body for a failed one), as described above: the
    // last step of every send.
    void OnReply(HttpJsonRequest& request, long status, const std::string& body);

private:
    static engine::Routine HttpRequestQuery(engine::Ref<NetworkHandler> self, std::shared_ptr<HttpJsonRequest> request);
    void RunSideHooks(const HttpJsonRequest& request, HttpJsonResponse& response);
    static void ShowError(const std::string& text, bool restart);

    std::optional<std::string> token_;
};

}  // namespace Korvane
