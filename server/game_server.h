#pragma once
// The local game server and file server: HTTPS on loopback (Boost.Beast over Boost.Asio, OpenSSL) with a
// CA of its own, speaking every request of the game's protocol, with the accounts in SQLite. It is the game's
// embedded default (started by `stockgame` on its own thread) and the peer of the end-to-end tests, and
// runs alone as `stockgame-server`. It is also the asset-bundle server: the files of its bundle folder are
// served under "/bundles/", and "/bundles/Urls.json" (unless the folder has one) is the game's "Urls"
// resource naming that place, one folder per platform ("/bundles/<platform>/").
//
// Connections are served event-driven on a few threads. Each has deadlines (the TLS handshake and the
// request head 2 s, the body by its size, an idle kept-alive connection), framing is checked before a body
// is read (a bad or conflicting Content-Length: 400 and closed; none on a POST or PUT: 411; too large:
// 413), and past `maxConnections` the connection idle the longest is closed for a new one. TLS 1.2 with
// AEAD suites only, and TLS 1.3. The data folder is owner-only (0700), the database files 0600.
//
// Each request runs in one transaction: writes one at a time on the one writer connection, reads beside it
// on reader connections under WAL (a request that turns out to write is run again on the writer). The
// reply is sent only after its changes are committed, so a restart loses nothing a reply confirmed. Authorised requests carry "Authorization:
// Bearer <token>"; tokens come from a login checked against the member's key and are stored only as
// digests. Secrets are never logged.
//
//     server::GameServer server({.port = 0});
//     std::string error;
//     if (server.Start(&error)) client.SetExtraCaFile(server.caFile());  // then talk to server.BaseUrl()

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/market_prices.h"
#include "server/faults.h"
#include "server/server_settings.h"

namespace server {

struct ServerOptions {
    // Certificates, configuration and the database; default: the app data folder's "server" folder.
    std::filesystem::path dataDir;
    // The built-in resources holding the design tables; default: the engine's resources folder.
    std::filesystem::path resourcesDir;
    // The asset bundles and their description, served under "/bundles/"; default: the data folder's
    // "bundles".
    std::filesystem::path bundlesDir;
    // A private in-memory database instead of "accounts.db" (tests).
    bool inMemory = false;
    std::string host = "127.0.0.1";
    int port = 0;  // 0: a free port
    // Random-port mode: listens on every port from `randomPortBase` to `randomPortBase` + 6 (the game's
    // 3001-3007) instead of `port`, and the version file turns the mode on in the game.
    bool randomPorts = false;
    int randomPortBase = 3001;
    // Open connections at most; past it the one idle the longest is closed for a new one.
    int maxConnections = 512;
    // The market clock, Unix microseconds; default: the system clock.
    std::function<std::int64_t()> clock;
    std::uint64_t priceSeed = host::kDefaultPriceSeed;
    // Instead of "config.json" in the data folder.
    std::optional<ServerSettings> settings;
};

class GameServer {
public:
    explicit GameServer(ServerOptions options = {});
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Makes or reuses the certificates, opens the database, binds and serves on a thread of its own.
    // False, with the reason, when any of it fails.
    bool Start(std::string* error = nullptr);
    void Stop();
    bool running() const;

    // The port listened on (the first of the set in random-port mode).
    int port() const;
    std::vector<int> ports() const;
    // "https://127.0.0.1:<port>"
    std::string BaseUrl() const;
    // The CA certificate the game must trust.
    std::filesystem::path caFile() const;
    const ServerSettings& settings() const;
    FaultSwitches& faults();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace server
