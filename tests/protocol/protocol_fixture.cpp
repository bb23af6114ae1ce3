#include "protocol_fixture.h"

#include "flow/deployment_settings.h"
#include "protocol/messages/session_messages.h"

namespace protocol_tests {

void ProtocolTest::SetUp() {
    SessionTest::SetUp();
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        {
            std::lock_guard<std::mutex> guard(lock_);
            received_.push_back({req.method, req.path, req.body, req.get_header_value("Authorization"),
                                 req.get_header_value("Content-Type"), req.has_header("Authorization")});
            auto it = replies_.find(req.path);
            if (it != replies_.end()) reply = it->second;
        }
        if (reply.drop) {
            res.status = 200;
            res.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink&) {
                return false;  // promised a body, closes instead
            });
            return;
        }
        res.status = reply.status;
        if (!reply.body.empty()) res.set_content(reply.body, "application/json");
    };
    // One request per connection, so stopping never waits out a kept-alive connection of the shared client.
    server_.server().set_keep_alive_max_count(1);
    server_.server().Post(".*", handler);
    server_.server().Put(".*", handler);
    ASSERT_TRUE(server_.Start());
    ASSERT_TRUE(engine::net::HttpClient::Shared().SetExtraCaFile(testsupport::TestPki::Get().caCert));
    Korvane::DeploymentSettings::Set({"", server_.Url(""), ""});
}

void ProtocolTest::TearDown() {
    server_.Stop();
    engine::net::HttpClient::Shared().ClearExtraCa();
    outcomes_.clear();
    SessionTest::TearDown();
}

void ProtocolTest::Script(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> guard(lock_);
    replies_[path] = std::move(reply);
}

std::vector<Received> ProtocolTest::received() {
    std::lock_guard<std::mutex> guard(lock_);
    return received_;
}

bool ProtocolTest::Until(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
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
