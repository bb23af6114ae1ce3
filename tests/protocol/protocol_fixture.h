#pragma once
// A session test against a scripted game server: a loopback HTTPS server (the test CA trusted) that
// answers every POST and PUT with the reply scripted for its path (HTTP 200 "{}" by default) and records
// what it received. The game-server path points at it. Send() hands a request to the real sender and
// records which callbacks ran, with what, and whether a system message was showing at that moment.

#include <memory>
#include <string>
#include <vector>

#include "../flow/session_fixture.h"
#include "data/text/text_table.h"
#include "flow/platform_callbacks.h"
#include "flow/stage_manager.h"
#include "protocol/http_json_response.h"
#include "protocol/network_handler.h"
#include "support/scripted_game_server.h"
#include "ui/ui_manager.h"

namespace protocol_tests {

using Received = testsupport::ScriptedRequest;
using Reply = testsupport::ScriptedReply;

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

    void Script(const std::string& path, Reply reply) { server_.Script(path, {std::move(reply)}); }
    std::vector<Received> received() { return server_.received(); }

    // Sends and frames until a callback ran or the reply was handled (bounded by wall time).
    Outcome& Send(std::shared_ptr<Korvane::HttpJsonRequest> request);

    const std::optional<Korvane::UIManager::SystemMessage>& Shown() {
        return Korvane::UIManager::Instance()->ShownSystemMessage();
    }
    // The stage changes that ran their loading flow, by the type changed to (the reset stage is replaced
    // by one that only records).
    const std::vector<Korvane::StageType>& StageChanges() const { return stageChanges_; }
    void SetToken(const std::string& token);

    testsupport::ScriptedGameServer server_;
    std::vector<std::unique_ptr<Outcome>> outcomes_;

private:
    std::vector<Korvane::StageType> stageChanges_;
};

}  // namespace protocol_tests
