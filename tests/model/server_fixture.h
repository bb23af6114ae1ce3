#pragma once
// A model test against a scripted game server: a loopback HTTPS server (the test CA trusted) that answers
// every POST with the reply scripted for its path (HTTP 200 "{}" by default) and records what it got.
// The game-server path points at it; requests go through the real sender.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/text/json.h"
#include "model/model_fixture.h"
#include "support/tls_server.h"

namespace model_tests {

struct Received {
    std::string path;
    engine::Json body;
};

struct Reply {
    int status = 200;
    std::string body = "{}";
};

class ServerTest : public ModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replies to a path in turn; the last one repeats.
    void Script(const std::string& path, std::vector<Reply> replies);
    std::vector<Received> received();
    // Frames until `done` holds; false when it did not within the bound.
    bool Until(const std::function<bool()>& done, double seconds = 10.0);
    // Frames until no request is in flight and the sender has handled every answer.
    bool Settle();

    testsupport::TlsServer server_;

private:
    std::mutex lock_;
    std::map<std::string, std::vector<Reply>> replies_;
    std::vector<Received> received_;
};

}  // namespace model_tests
