// stockgame: runs the game on its embedded default (the local game server, started here on its own thread)
// until the player quits (closing the window, Ctrl-C, or --frames N for a bounded run). It shows the game in a
// window when there is a display, and draws into memory with --headless or without one; --screenshot DIR
// saves a PNG of every screen shown.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "app/app_icon.h"
#include "app/game_scenes.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/net/http_client.h"
#include "engine/render/display.h"
#include "flow/deployment_settings.h"
#include "server/game_server.h"

namespace {
std::atomic<bool> interrupted{false};
void OnSignal(int) { interrupted = true; }
}  // namespace

int main(int argc, char** argv) {
    long maxFrames = -1;
    engine::render::DisplayOptions display{false, "stockgame", stockgame::AppIcon(), {}};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) maxFrames = std::strtol(argv[++i], nullptr, 10);
        if (std::strcmp(argv[i], "--headless") == 0) display.headless = true;
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) display.screenshotFolder = argv[++i];
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::Engine::Init();
    server::GameServer localServer;
    std::string serverError;
    if (localServer.Start(&serverError)) {
        engine::net::HttpClient::Shared().SetExtraCaFile(localServer.caFile());
        // The game talks to the embedded server: its version files, its address and its login password.
        Korvane::DeploymentSettings::Set(
            {localServer.BaseUrl() + "/version_file/release", localServer.BaseUrl(), localServer.settings().password});
        engine::Log::Info("stockgame: local server listening on " + localServer.BaseUrl());
    } else {
        engine::Log::Error("stockgame: the local server did not start: " + serverError);
    }
    stockgame::RegisterGameScenes();
    if (!engine::SceneManager::LoadScene(stockgame::kFirstScene)) return 1;

    auto screen = std::make_unique<engine::render::Display>(std::move(display));
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    for (long frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
        if (interrupted || engine::Application::isQuitRequested()) break;
        const int fps = engine::Application::targetFrameRate();
        const auto budget = std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60));
        auto now = clock::now();
        if (now - last < budget) std::this_thread::sleep_for(budget - (now - last));
        now = clock::now();
        screen->BeginFrame();
        engine::Engine::Tick(std::chrono::duration<float>(now - last).count());
        screen->EndFrame();
        last = now;
    }
    engine::Engine::Quit();
    screen.reset();
    localServer.Stop();
    engine::Log::Info("stockgame: quit");
    return 0;
}
