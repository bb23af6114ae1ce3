/*
 * Carries one request from send to callback. SendRequest starts a routine that builds the HTTP
 * call, waits frame by frame, and passes the outcome to OnReply. OnReply decodes the body with the
 * request's own response object, then either runs the hooks that update the token and player data,
 * or shows an error. The token set by a login or register reply is the state later authorised
 * requests depend on, so one of those replies must arrive first.
 */
#include "protocol/network_handler.h"

#include <fmt/format.h>

#include "data/text/text_table.h"
#include "engine/net/http_client.h"
#include "flow/stage_manager.h"
#include "flow/user.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"
#include "framework/logger.h"
#include "protocol/error_codes.h"
#include "protocol/http_json_response.h"
#include "protocol/messages/account_messages.h"
#include "protocol/messages/mail_messages.h"
#include "protocol/messages/session_messages.h"
#include "protocol/model_link.h"
#include "protocol/system_message_box.h"

namespace Korvane {

void NetworkHandler::SendRequest(std::shared_ptr<HttpJsonRequest> request) {
    if (!request) {
        Debug::LogError("[Message] no request to send");
        return;
    }
    // An absent token is only logged: the request still goes out, with nothing after "Bearer ".
    if (request->IsAuth() && (!token_ || token_->empty())) Debug::LogError("[Message] token is empty or null");
    StartCoroutine(HttpRequestQuery(engine::Ref<NetworkHandler>(this), std::move(request)));
}

// The routine holds the request by shared_ptr, so it lives until the reply even if the sender
// drops it. The handler is held by a reference that can become empty, which is why it is tested
// after every wait.
engine::Routine NetworkHandler::HttpRequestQuery(engine::Ref<NetworkHandler> self,
                                                 std::shared_ptr<HttpJsonRequest> request) {
    engine::net::HttpRequest http;
    http.body = request->ToJson();
    http.url = request->URL();
    http.method = request->Method();
    if (request->IsAuth()) {
        http.headers.emplace_back(QUERY_HEADER_TITLE_AUTH, "Bearer " + self->token_.value_or(""));
    }
    http.headers.emplace_back(QUERY_HEADER_TITLE_TYPE, QUERY_HEADER_CONTENT_TYPE);
    const engine::net::HttpOperationPtr op = engine::net::HttpClient::Shared().Send(std::move(http));
    while (!op->isDone()) {
        co_yield engine::WaitOneFrame;
        // Tested straight after resuming, because the handler may have gone during the frame. The
        // reply is then dropped and no callback runs.
        if (!self) co_return;
    }
    self->OnReply(*request, op->status(), op->body());
}

void NetworkHandler::OnReply(HttpJsonRequest& request, long status, const std::string& body) {
    const HttpJsonResponsePtr response = request.GetResponseType();
    if (status == HttpJsonResponse::REQUEST_SUCCESSD) {
        response->Decode(body);
        // Hooks run before the callback, so a login callback already finds the new token in place.
        RunSideHooks(request, *response);
        if (DelegateExtended::CheckAllValidity(request.ResponseCB())) request.ResponseCB().Invoke(response, status);
        return;
    }
    if (Logger::IsEnabled()) {
        Logger::LogWarning(Logger::LogType::Network, fmt::format("[Message] {} answered HTTP {} with {} bytes",
                                                                 request.URL(), status, body.size()));
    }
    if (body.empty()) {
        ShowError(TextTable::GetText(std::string(CONNECT_FAIL)), true);
        return;
    }
    // Must precede the code lookup, since Code() is read from the decoded reply. ShowError comes
    // before the failure callback, so the message is requested first.
    response->Decode(body);
    bool restart = true;
    const std::string text = GetErrorStringByCode(response->Code(), restart);
    ShowError(text, restart);
    if (DelegateExtended::CheckAllValidity(request.FailCB())) request.FailCB().Invoke(response);
}

void NetworkHandler::RunSideHooks(const HttpJsonRequest& request, HttpJsonResponse& response) {
    // Only an unauthorised request may set the token; an authorised one goes on to the player-data
    // hooks below.
    if (!request.IsAuth()) {
        if (auto* login = dynamic_cast<LoginResponse*>(&response)) {
            token_ = login->Token();
        } else if (auto* reg = dynamic_cast<RegisterResponse*>(&response)) {
            token_ = reg->Token();
        }
        return;
    }
    if (auto* info = dynamic_cast<PlayerInfoResponse*>(&response)) {
        if (User* user = User::Instance()) {
            user->UserData().UpdatePlayerInfo(info->ProfileData());
            user->UserData().UpdateDailyVolumePayInfo(info->DVPData());
        }
    } else if (auto* holdings = dynamic_cast<AcctUnrealProfitResponse*>(&response)) {
        if (User* user = User::Instance()) user->UserData().UpdateUnrealProfitToUserData(holdings->Data());
    } else if (auto* flags = dynamic_cast<GetNotifyResponse*>(&response)) {
        ModelLink::UpdateRedPoints(flags->Data());
    }
}

void NetworkHandler::ShowError(const std::string& text, bool restart) {
    // An empty text is skipped only when no restart is due: a session-ending code still needs the
    // box, since its OK button leads to the reset stage.
    if (!restart && text.empty()) return;
    Callback<> onConfirm;
    if (restart) onConfirm = Callback<>::Static(&NetworkHandler::GotoResetStage);
    SystemMessageBox::Show({.message = text, .confirmCB = std::move(onConfirm), .showBlurMask = true});
}

void NetworkHandler::GotoResetStage() {
    if (StageManager* stages = StageManager::Instance()) stages->ChangeStage(StageType::STAGE_RESET, false, false);
}

std::string NetworkHandler::GetErrorStringByCode(int32_t errorCode, bool& isRestart) {
    const ErrorTextKey key = ErrorTextKeyOf(errorCode);
    isRestart = key.restart;
    return TextTable::GetText(ErrorTextId(errorCode));
}

}  // namespace Korvane
