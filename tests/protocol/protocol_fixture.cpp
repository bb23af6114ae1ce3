#include "protocol_fixture.h"

#include "protocol/messages/session_messages.h"

namespace protocol_tests {

void ProtocolTest::SetUp() {
    SessionTest::SetUp();
    ASSERT_TRUE(server_.Start());
}

void ProtocolTest::TearDown() {
    server_.Stop();
    outcomes_.clear();
    SessionTest::TearDown();
}

Outcome& ProtocolTest::Send(std::shared_ptr<Korvane::HttpJsonRequest> request) {
    outcomes_.push_back(std::make_unique<Outcome>());
    Outcome* out = outcomes_.back().get();
    request->set_ResponseCB(Korvane::HttpJsonRequest::ResponseCallback::Make(
        this,
        [out](Korvane::HttpJsonResponsePtr response, int64_t status) {
            ++out->responses;
            out->status = status;
            out->response = std::move(response);
            out->messageShownAtCallback = Korvane::UIManager::Instance()->ShownSystemMessage().has_value();
        },
        1));
    request->set_FailCB(Korvane::HttpJsonRequest::FailCallback::Make(
        this,
        [out](Korvane::HttpJsonResponsePtr response) {
            ++out->failures;
            out->response = std::move(response);
            out->messageShownAtCallback = Korvane::UIManager::Instance()->ShownSystemMessage().has_value();
        },
        2));
    Korvane::NetworkHandler::Instance()->SendRequest(std::move(request));
    // Every outcome runs a callback or shows a message (a failure callback runs in the same step).
    EXPECT_TRUE(Until([&] { return out->responses + out->failures > 0 || Shown().has_value(); })) << "no outcome";
    return *out;
}

void ProtocolTest::SetToken(const std::string& token) {
    Script("/auth/login", {200, R"({"status": "success", "data": {"token": ")" + token + R"("}})"});
    auto login = std::make_shared<Korvane::LoginRequest>();
    Send(login);
}

}  // namespace protocol_tests
