#pragma once
// The local game server and file server: HTTPS on loopback (cpp-httplib with OpenSSL) with a CA of its
// own, speaking every request of the game's protocol, with the accounts in SQLite. It is the game's
// embedded default (started by `stockgame` on its own thread) and the peer of the end-to-end tests, and
// runs alone as `stockgame-server`. It is also the asset-bundle server: the files of its bundle folder are
// served under "/bundles/", and "/bundles/Urls.json" (unless the folder has one) is the game's "Urls"
// resource naming that place, one folder per platform ("/bundles/<platform>/").
//
// Each request runs in one transaction, one at a time: the reply is sent only after its changes are
// committed, so a restart loses nothing a reply confirmed. Authorised requests carry "Authorization:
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

    int port() const;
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
