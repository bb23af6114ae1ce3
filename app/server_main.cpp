// stockgame-server: the local game server alone, for a game pointed at it by a setting. Serves until
// Ctrl-C.
//     stockgame-server [--port N] [--data DIR]
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "server/game_server.h"

namespace {
std::atomic<bool> interrupted{false};
void OnSignal(int) { interrupted = true; }
}  // namespace

int main(int argc, char** argv) {
    server::ServerOptions options;
    options.port = 3001;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            options.port = static_cast<int>(std::strtol(argv[++i], nullptr, 10));
        } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            options.dataDir = argv[++i];
        } else {
            std::fprintf(stderr, "usage: stockgame-server [--port N] [--data DIR]\n");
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
    std::printf("stockgame-server: listening on %s (CA certificate: %s)\n", gameServer.BaseUrl().c_str(),
                gameServer.caFile().c_str());
    std::fflush(stdout);
    while (!interrupted) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    gameServer.Stop();
    return 0;
}
