// stockgame-server: the local game server alone, for a game pointed at it by a setting. Serves until
// Ctrl-C or SIGTERM.
//     stockgame-server [--port N | --random-ports] [--data DIR]
// --random-ports listens on every port of the game's random-port mode (3001-3007) and turns the mode on
// in the version file it serves. A bad option or port exits with status 2.
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "server/game_server.h"

namespace {
std::atomic<bool> interrupted{false};
void OnSignal(int) { interrupted = true; }

constexpr const char* kUsage = "usage: stockgame-server [--port N | --random-ports] [--data DIR]\n";

// 0 (a free port) to 65535, nothing after it.
bool ReadPort(std::string_view text, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535)
        return false;
    out = value;
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    server::ServerOptions options;
    options.port = 3001;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            if (!ReadPort(argv[++i], options.port)) {
                std::fprintf(stderr, "stockgame-server: --port %s: expected a port from 0 to 65535\n", argv[i]);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--random-ports") == 0) {
            options.randomPorts = true;
        } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            options.dataDir = argv[++i];
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    server::GameServer gameServer(options);
    std::string error;
    if (!gameServer.Start(&error)) {
        std::fprintf(stderr, "stockgame-server: %s\n", error.c_str());
        return 1;
    }
    std::string where = gameServer.BaseUrl();
    if (options.randomPorts) {
        where = "https://" + options.host + " ports";
        for (int port : gameServer.ports()) where += " " + std::to_string(port);
    }
    std::printf("stockgame-server: listening on %s (CA certificate: %s)\n", where.c_str(),
                gameServer.caFile().c_str());
    std::fflush(stdout);
    while (!interrupted) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    gameServer.Stop();
    return 0;
}
