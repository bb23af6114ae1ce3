#include "support/scripted_game_server.h"

#include <gtest/gtest.h>

#include "engine/net/http_client.h"
#include "flow/deployment_settings.h"

namespace testsupport {

bool ScriptedGameServer::Start() {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        ScriptedReply reply;
        {
            std::lock_guard<std::mutex> guard(lock_);
            received_.push_back({req.method, req.path, req.body, req.get_header_value("Authorization"),
                                 req.get_header_value("Content-Type"), req.has_header("Authorization")});
            auto it = replies_.find(req.path);
            if (it != replies_.end() && !it->second.empty()) {
                reply = it->second.front();
                if (it->second.size() > 1) it->second.erase(it->second.begin());
            }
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
    tls_.server().set_keep_alive_max_count(1);
    tls_.server().Post(".*", handler);
    tls_.server().Put(".*", handler);
    if (!tls_.Start()) {
        ADD_FAILURE() << "the scripted game server did not start";
        return false;
    }
    if (!engine::net::HttpClient::Shared().SetExtraCaFile(TestPki::Get().caCert)) {
        ADD_FAILURE() << "the test CA cannot be trusted";
        return false;
    }
    Korvane::DeploymentSettings::Set({"", tls_.Url(""), ""});
    return true;
}

void ScriptedGameServer::Stop() {
    tls_.Stop();
    engine::net::HttpClient::Shared().ClearExtraCa();
}

void ScriptedGameServer::Script(const std::string& path, std::vector<ScriptedReply> replies) {
    std::lock_guard<std::mutex> guard(lock_);
    replies_[path] = std::move(replies);
}

std::vector<ScriptedRequest> ScriptedGameServer::received() {
    std::lock_guard<std::mutex> guard(lock_);
    return received_;
}

}  // namespace testsupport
