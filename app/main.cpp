// stockgame: runs the game, from its entry component through the init, login and hub stages, against the
// local game server (started here on its own thread) or an outside one, and the simulated quote and member
// platforms, until the player quits (closing the window, Ctrl-C) or a limit is reached.
//
//   stockgame [--frames N] [--seconds S] [--server URL [--ca FILE]] [--headless] [--screenshot DIR]
//             [--tour DIR [--tour-fault SWITCH:SCREEN | --tour-soak MINUTES]]
//
// It shows the game in a window when there is a display, and draws into memory with --headless or without
// one; --screenshot DIR saves a PNG of every screen shown. Every stage entered and every screen asked for
// is printed; with --headless a scripted player answers the new player's questions by pointer (accepts
// the terms, picks an avatar, types a name). With --server the game's version file and default server are
// at URL, the login password and the member (memberId, memberKey) come from deployment.json, and the CA
// trusted is the file --ca or the setting serverCaFile names, else that of a stockgame-server in the app
// data folder when one is there. Ctrl-C and SIGTERM end the game alike; a bad option or number exits with
// status 2.
// --tour DIR plays the scripted tour (app/tour.h) as a new player (a fresh app data folder in DIR/data),
// saves its pictures in DIR and exits non-zero on a failure; with --tour-fault only the new player's start
// and one cell of the fault table (a server switch met by one screen); with --tour-soak the tour, then laps
// of the hub's screens for that many minutes, sampled each minute (bench/soak).
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_icon.h"
#include "app/game_scenes.h"
#include "app/runner_log.h"
#include "app/screen_shots.h"
#include "app/tour.h"
#include "engine/core/application.h"
#include "engine/core/frame_pacer.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/io/paths.h"
#include "engine/native/device.h"
#include "engine/net/http_client.h"
#include "engine/render/display.h"
#include "engine/render/heap_trim.h"
#include "engine/web/scripted_web_backend.h"
#include "engine/web/webkit_module.h"
#include "flow/deployment_settings.h"
#include "host/quenmar_sdk.h"
#include "host/yorvex_sdk.h"
#include "server/game_server.h"

namespace {

std::atomic<bool> interrupted{false};
void OnSignal(int) { interrupted = true; }

struct Options {
    long maxFrames = -1;
    double maxSeconds = -1;
    std::string serverUrl;
    std::string tourFolder;
    std::string tourFault;
    double tourSoakMinutes = 0;
    std::filesystem::path serverCaFile;
    engine::render::DisplayOptions display{false, "stockgame", stockgame::AppIcon(), {}};
};

bool BadValue(const char* option, const char* value, const char* expected) {
    engine::Log::Error(std::string("stockgame: ") + option + " " + value + ": expected " + expected);
    return false;
}

// A whole number in [0, LONG_MAX], nothing after it.
bool ReadCount(const char* option, const char* text, long& out) {
    const std::string_view view(text);
    long value = 0;
    auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (view.empty() || ec != std::errc() || end != view.data() + view.size() || value < 0)
        return BadValue(option, text, "a whole number of 0 or more");
    out = value;
    return true;
}

bool ReadSeconds(const char* option, const char* text, double& out) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    if (*text == '\0' || *end != '\0' || errno != 0 || !std::isfinite(value) || value < 0)
        return BadValue(option, text, "a number of seconds of 0 or more");
    out = value;
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            if (!ReadCount(argv[i], argv[i + 1], options.maxFrames)) return false;
            ++i;
        } else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue) {
            if (!ReadSeconds(argv[i], argv[i + 1], options.maxSeconds)) return false;
            ++i;
        } else if (std::strcmp(argv[i], "--server") == 0 && hasValue) {
            options.serverUrl = argv[++i];
            while (!options.serverUrl.empty() && options.serverUrl.back() == '/') options.serverUrl.pop_back();
        } else if (std::strcmp(argv[i], "--ca") == 0 && hasValue) {
            options.serverCaFile = argv[++i];
        } else if (std::strcmp(argv[i], "--tour") == 0 && hasValue) {
            options.tourFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--tour-fault") == 0 && hasValue) {
            options.tourFault = argv[++i];
        } else if (std::strcmp(argv[i], "--tour-soak") == 0 && hasValue) {
            if (!ReadSeconds(argv[i], argv[i + 1], options.tourSoakMinutes)) return false;
            ++i;
        } else if (std::strcmp(argv[i], "--headless") == 0) {
            options.display.headless = true;
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            options.display.screenshotFolder = argv[++i];
        } else {
            engine::Log::Error(std::string("stockgame: unknown option or missing value: ") + argv[i] +
                               "; use --frames N, --seconds S, --server URL, --ca FILE, --headless, "
                               "--screenshot DIR, --tour DIR, --tour-fault SWITCH:SCREEN or --tour-soak MINUTES");
            return false;
        }
    }
    return true;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// GTK now starts after SDL has opened its X display and GL driver, so the X extension records and the
// software GL driver's blocks, the toolkit's to keep until exit, are no longer reached from GDK's frames.
extern "C" const char* __lsan_default_suppressions() { return "leak:libXext\nleak:swrast_dri\nleak:libGLX\n"; }
#endif

int main(int argc, char** argv) {
    engine::render::HeapTrim::KeepLargeBlocksApart();
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (!options.tourFolder.empty()) {
        // The tour starts as a new player: nothing kept from an earlier run.
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(options.tourFolder) / "data", ec);
        engine::SetAppDataDir(std::filesystem::path(options.tourFolder) / "data");
    }
    engine::Engine::Init();
    if (!options.tourFolder.empty() && options.display.headless) {
        // A phone of half the reference size: a quarter of the drawing, and the gallery's picture size.
        engine::DeviceInfo device = engine::Device();
        device.screenWidth = 540;
        device.screenHeight = 960;
        device.safeArea = {0, 0, 540, 960};
        engine::SetDevice(device);
    }
    std::optional<server::GameServer> localServer;
    std::filesystem::path trustedCa;
    if (options.serverUrl.empty()) {
        localServer.emplace();
        std::string serverError;
        if (!localServer->Start(&serverError)) {
            engine::Log::Error("stockgame: the local server did not start: " + serverError);
            return 1;
        }
        engine::net::HttpClient::Shared().SetExtraCaFile(localServer->caFile());
        trustedCa = localServer->caFile();
        // The game talks to the embedded server: its version files, its address and its login password.
        Korvane::DeploymentSettings::Set({localServer->BaseUrl() + "/version_file/release",
                                          localServer->BaseUrl(),
                                          localServer->settings().password,
                                          {}});
        engine::Log::Info("stockgame: local server listening on " + localServer->BaseUrl());
    } else {
        Korvane::DeploymentSettings settings = Korvane::DeploymentSettings::Current();
        // The CA to trust: --ca, else the settings' serverCaFile, else a local stockgame-server's own.
        std::filesystem::path ca = options.serverCaFile;
        if (ca.empty()) ca = settings.serverCaFile;
        if (ca.empty() && std::filesystem::exists(engine::AppDataDir() / "server" / "ca.pem"))
            ca = engine::AppDataDir() / "server" / "ca.pem";
        if (!ca.empty() && !engine::net::HttpClient::Shared().SetExtraCaFile(ca)) {
            engine::Log::Error("stockgame: cannot trust the CA file " + ca.string());
            return 1;
        }
        trustedCa = ca;
        settings.versionFileUrl = options.serverUrl + "/version_file/release";
        settings.defaultServerUrl = options.serverUrl;
        Korvane::DeploymentSettings::Set(settings);
        engine::Log::Info("stockgame: game server " + options.serverUrl);
    }

    // The platforms the game is built into: quotes and pages, and the member login.
    host::QuenmarSdk quotes;
    std::string hostError;
    if (!quotes.Start(&hostError)) engine::Log::Error("stockgame: the quote platform did not start: " + hostError);
    // Against an outside server the member comes from the settings when they name one.
    host::YorvexOptions memberOptions;
    if (!options.serverUrl.empty()) {
        memberOptions.memberId = Korvane::DeploymentSettings::Current().memberId;
        memberOptions.memberKey = Korvane::DeploymentSettings::Current().memberKey;
    }
    host::YorvexSdk members(memberOptions);
    members.Start();

    stockgame::InstallLowerLayerInterfaces();
    stockgame::RegisterGameScenes();
    engine::SceneObject* runner = engine::SceneObject::Create("Runner");
    engine::SceneManager::DontDestroyOnLoad(runner);
    runner->AddComponent<stockgame::RunnerLog>()->answerQuestions =
        options.display.headless && options.tourFolder.empty();
    std::unique_ptr<stockgame::Tour> tour;
    if (!options.tourFolder.empty())
        tour = std::make_unique<stockgame::Tour>(options.tourFolder, localServer ? &*localServer : nullptr,
                                                 options.tourFault, options.tourSoakMinutes);
    auto* shots = runner->AddComponent<stockgame::ScreenShots>();
    if (!engine::SceneManager::LoadScene(stockgame::kFirstScene)) return 1;

    // Web pages in WebKitGTK windows over the game's window (X11); without a window they are scripted, and
    // each load finishes at once so that the screens showing pages go on.
    const char* x11 = std::getenv("DISPLAY");
    const bool pagesInWindows = !options.display.headless && x11 && *x11;
    auto screen = std::make_unique<engine::render::Display>(std::move(options.display));
    shots->onScreenReady = [&screen](const std::string&) { screen->RequestShot(); };
    // WebKitGTK is a module loaded when the first page is created, so a run that shows none never maps it.
    engine::web::WebBackendFactory scriptedPages = [] {
        auto page = std::make_unique<engine::web::ScriptedWebBackend>();
        page->autoFinishStatus = 200;
        return std::unique_ptr<engine::web::WebBackend>(std::move(page));
    };
    if (pagesInWindows) {
        engine::web::InstallLazyWebKitBackend({.caFile = trustedCa.string()}, std::move(scriptedPages));
    } else {
        engine::Log::Info("stockgame: web pages are scripted (no window); every page load reports status 200");
        engine::web::SetWebBackendFactory(std::move(scriptedPages));
    }
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    engine::FramePacer pacer;
    for (long frame = 0; options.maxFrames < 0 || frame < options.maxFrames; ++frame) {
        if (interrupted || engine::Application::isQuitRequested()) break;
        if (options.maxSeconds >= 0 &&
            std::chrono::duration<double>(clock::now() - start).count() >= options.maxSeconds)
            break;
        const float delta = pacer.Wait(engine::Application::targetFrameRate());
        const auto frameStart = clock::now();
        screen->BeginFrame();
        engine::Engine::Tick(delta);
        screen->EndFrame();
        if (tour) {
            tour->FrameTook(std::chrono::duration<double>(clock::now() - frameStart).count());
            tour->AfterFrame();
            if (tour->done()) break;
        }
    }
    const int status = tour ? tour->Finish() : 0;
    tour.reset();
    engine::Engine::Quit();
    engine::web::UninstallLazyWebKitBackend();
    screen.reset();
    members.Stop();
    quotes.Stop();
    if (localServer) localServer->Stop();
    engine::Log::Info("stockgame: quit");
    return status;
}
