#pragma once
// A model test against a scripted game server: a loopback HTTPS server (the test CA trusted) that answers
// every POST with the reply scripted for its path (HTTP 200 "{}" by default) and records what it got.
// The game-server path points at it; requests go through the real sender.

#include <string>
#include <vector>

#include "engine/text/json.h"
#include "model/model_fixture.h"
#include "support/scripted_game_server.h"

namespace model_tests {

struct Received {
    std::string path;
    engine::Json body;
};

using Reply = testsupport::ScriptedReply;

class ServerTest : public ModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replies to a path in turn; the last one repeats.
    void Script(const std::string& path, std::vector<Reply> replies) { server_.Script(path, std::move(replies)); }
    // The requests so far, their bodies parsed (null when not JSON).
    std::vector<Received> received();
    // Frames until no request is in flight and the sender has handled every answer.
    bool Settle();

    testsupport::ScriptedGameServer server_;
};

}  // namespace model_tests
