#include "model/server_fixture.h"

#include <chrono>
#include <thread>

#include "engine/net/http_client.h"
#include "flow/deployment_settings.h"

namespace model_tests {

void ServerTest::SetUp() {
    ModelTest::SetUp();
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        {
            std::lock_guard<std::mutex> guard(lock_);
            received_.push_back({req.path, engine::json::Parse(req.body).value_or(engine::Json())});
            auto it = replies_.find(req.path);
            if (it != replies_.end() && !it->second.empty()) {
                reply = it->second.front();
                if (it->second.size() > 1) it->second.erase(it->second.begin());
            }
        }
        res.status = reply.status;
        if (!reply.body.empty()) res.set_content(reply.body, "application/json");
    };
    server_.server().set_keep_alive_max_count(1);
    server_.server().Post(".*", handler);
    ASSERT_TRUE(server_.Start());
    ASSERT_TRUE(engine::net::HttpClient::Shared().SetExtraCaFile(testsupport::TestPki::Get().caCert));
    Korvane::DeploymentSettings::Set({"", server_.Url(""), ""});
}

void ServerTest::TearDown() {
    server_.Stop();
    engine::net::HttpClient::Shared().ClearExtraCa();
    ModelTest::TearDown();
}

void ServerTest::Script(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard<std::mutex> guard(lock_);
    replies_[path] = std::move(replies);
}

std::vector<Received> ServerTest::received() {
    std::lock_guard<std::mutex> guard(lock_);
    return received_;
}

bool ServerTest::Until(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool ServerTest::Settle() {
    const bool done = Until([] { return engine::net::HttpClient::Shared().InFlight() == 0; });
    Frame(2);  // the sending routine resumes in the frame after its transfer completed
    return done;
}

}  // namespace model_tests
