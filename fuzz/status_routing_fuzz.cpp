// The sender's handling of a finished transfer: the first byte picks the request, the next two the HTTP
// status (200 half the time), the rest is the body. Side hooks, callbacks and dialogs run as in the game;
// a shown dialog is confirmed, which asks for the reset stage.
#include <memory>

#include "fuzz_support.h"
#include "protocol/messages/account_messages.h"
#include "protocol/messages/file_messages.h"
#include "protocol/messages/mail_messages.h"
#include "protocol/messages/order_messages.h"
#include "protocol/messages/session_messages.h"
#include "protocol/network_handler.h"
#include "ui/ui_manager.h"

using namespace Korvane;

namespace {

std::shared_ptr<HttpJsonRequest> RequestOf(uint8_t pick) {
    switch (pick % 8) {
        case 0:
            return std::make_shared<LoginRequest>();
        case 1:
            return std::make_shared<PlayerInfoRequest>();
        case 2:
            return std::make_shared<AcctUnrealProfitRequest>();
        case 3:
            return std::make_shared<GetNotifyRequest>();
        case 4:
            return std::make_shared<FileRequest>();
        case 5:
            return std::make_shared<AcctOrderFixAmountRequest>();
        case 6:
            return std::make_shared<SimulateOrderRequest>();
        default:
            return std::make_shared<ChangeCharacterRequest>();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    fuzz_support::World::Prepare();
    auto request = RequestOf(data[0]);
    const long raw = (long(data[1]) << 8) | data[2];
    const long status = raw % 2 == 0 ? 200 : raw % 600;
    int calls = 0;
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Make(
        nullptr, [&calls](HttpJsonResponsePtr response, int64_t) { calls += response ? 1 : 100; }, 1));
    request->set_FailCB(HttpJsonRequest::FailCallback::Make(
        nullptr, [&calls](HttpJsonResponsePtr response) { calls += response ? 1 : 100; }, 2));
    const std::string body(fuzz_support::Text(data + 3, size - 3));
    NetworkHandler::Instance()->OnReply(*request, status, body);
    // Every outcome runs at most one callback.
    if (calls > 1) __builtin_trap();
    UIManager::Instance()->ConfirmSystemMessage();
    return 0;
}
