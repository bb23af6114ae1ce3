#pragma once
// A session test against a scripted game server: a loopback HTTPS server (the test CA trusted) that
// answers every POST and PUT with the reply scripted for its path (HTTP 200 "{}" by default) and records
// what it received. The game-server path points at it. Send() hands a request to the real sender and
// records which callbacks ran, with what, and whether a system message was showing at that moment.

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../flow/session_fixture.h"
#include "data/text/text_table.h"
#include "engine/net/http_client.h"
#include "flow/platform_callbacks.h"
#include "flow/stage_manager.h"
#include "protocol/http_json_response.h"
#include "protocol/network_handler.h"
#include "support/tls_server.h"
#include "ui/ui_manager.h"

namespace protocol_tests {

struct Received {
    std::string method, path, body, authorization, contentType;
    bool hasAuthorization = false;
};

struct Reply {
    int status = 200;
    std::string body = "{}";
    bool drop = false;  // close the connection without a reply
};

struct Outcome {
    int responses = 0, failures = 0;
    int64_t status = 0;
    Korvane::HttpJsonResponsePtr response;
    bool messageShownAtCallback = false;
};

class ProtocolTest : public flow_tests::SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void Script(const std::string& path, Reply reply);
    std::vector<Received> received();

    // Sends and frames until a callback ran or the reply was handled (bounded by wall time).
    Outcome& Send(std::shared_ptr<Korvane::HttpJsonRequest> request);
    // Frames until `done` holds; false when it did not within the bound.
    bool Until(const std::function<bool()>& done, double seconds = 10.0);

    const std::optional<Korvane::UIManager::SystemMessage>& Shown() {
        return Korvane::UIManager::Instance()->ShownSystemMessage();
    }
    std::vector<Korvane::StageManager::ChangeRequest> StageChanges() {
        return Korvane::StageManager::Instance()->ChangeRequests();
    }
    void SetToken(const std::string& token);

    testsupport::TlsServer server_;
    std::vector<std::unique_ptr<Outcome>> outcomes_;

private:
    std::mutex lock_;
    std::map<std::string, Reply> replies_;
    std::vector<Received> received_;
};

}  // namespace protocol_tests
