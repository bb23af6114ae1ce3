#pragma once
// The local server in-process for tests: a private data folder, an in-memory database (or a file one),
// a market clock the test sets, two members with known keys, and a small client on the engine's
// HttpClient that trusts the server's CA.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/http_client.h"
#include "engine/text/json.h"
#include "server/game_server.h"
#include "server/market.h"
#include "server/static_data.h"
#include "support/json_shape.h"
#include "support/market_time.h"
#include "support/temp_dir.h"

namespace servertest {

using engine::Json;

struct Result {
    long status = 0;
    std::string body;
    std::optional<Json> json;  // the parsed body, when it is JSON

    const Json& data() const;
    std::string status_text() const;  // the envelope's "status"
    int code() const;
};

using testsupport::ExpectShape;
using testsupport::MarketMicros;

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // (Re)starts the server on the same data folder; a file database when `persistent`.
    void StartServer();
    void StopServer();

    void SetTime(std::string_view marketTime) { now_ = MarketMicros(marketTime); }
    void Advance(std::int64_t seconds) { now_ += seconds * 1'000'000; }

    Result Call(const std::string& api, const Json& body, const std::string& token, const std::string& method = "POST");
    Result CallRaw(const std::string& method, const std::string& path, const std::string& body,
                   const std::vector<std::pair<std::string, std::string>>& headers);
    Result Get(const std::string& path);
    // Logs a member in and returns the token (fails the test when it cannot).
    std::string Login(const std::string& member = "m1", const std::string& key = "key-1");
    // A logged-in player with a name and a role.
    std::string NewPlayer(const std::string& member = "m1", const std::string& key = "key-1");

    // The same market as the server's, for expected prices.
    const server::Market& market();

    bool persistent = false;
    // Changes the options of the next StartServer.
    std::function<void(server::ServerOptions&)> adjustOptions;
    testsupport::TempDir dir;
    std::unique_ptr<server::GameServer> server;
    std::atomic<std::int64_t> now_{0};

private:
    std::unique_ptr<engine::net::HttpClient> client_;
    std::optional<server::StaticData> data_;
    std::unique_ptr<server::Market> market_;
};

}  // namespace servertest
