#pragma once
// A scripted game server for tests of the game's requests: a loopback HTTPS server that answers every
// POST and PUT with the replies scripted for its path (HTTP 200 "{}" by default) and records what it
// received. Starting it trusts the test CA in the shared HTTP client and points the game-server path at it.

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "support/tls_server.h"

namespace testsupport {

struct ScriptedRequest {
    std::string method, path, body, authorization, contentType;
    bool hasAuthorization = false;
};

struct ScriptedReply {
    int status = 200;
    std::string body = "{}";
    bool drop = false;  // close the connection without a reply
};

class ScriptedGameServer {
public:
    // False, with a test failure, when the server cannot start or its CA cannot be trusted.
    bool Start();
    void Stop();

    // Replies to a path in turn; the last one repeats.
    void Script(const std::string& path, std::vector<ScriptedReply> replies);
    std::vector<ScriptedRequest> received();
    std::string Url(std::string_view path) const { return tls_.Url(path); }

private:
    TlsServer tls_;
    std::mutex lock_;
    std::map<std::string, std::vector<ScriptedReply>> replies_;
    std::vector<ScriptedRequest> received_;
};

}  // namespace testsupport
