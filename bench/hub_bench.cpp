// The hub family's figures, headless, against the local server (in memory) and the simulated platforms:
// - a returning player's start-up from the game's entry to the hub shown, in frames and wall time at 60
//   frames a second, beside the same server exchanges made back to back through the engine's HTTP client
//   at the same pace (the network's share);
// - one idle frame of the hub drawn into memory (and its update and drawing apart), beside one drawn
//   frame of an engine with an empty scene, against the 16.7 ms of a 60 fps frame;
// - the process's resident size and heap in use in the hub, beside the same figures as the program
//   started (before the server, the platforms and the game); one run, so no earlier world is counted;
//   with them, how often a stretch was drawn from a kept scaled copy and the most the copies held.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/game_scenes.h"
#include "bench/local_game.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/display.h"
#include "engine/render/heap_trim.h"
#include "engine/render/scaled_copies.h"
#include "engine/text/json.h"
#include "flow/stage_manager.h"
#include "framework/logger.h"
#include "ui/ui_manager.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::DrawnFrame;
using bench::HeapMB;
using bench::Pacer;
using bench::PeakRssMB;
using bench::RssMB;

// The heap set up as the game's program does it.
const bool kHeapSetUp = (engine::render::HeapTrim::KeepLargeBlocksApart(), true);
// Taken as the program starts, before any benchmark ran: the process without the game.
const double kRssAtStartMB = RssMB();
const double kHeapAtStartMB = HeapMB();

// A fresh engine over a private data folder, the local server and the two platforms, with the member
// already registered (name and role): the game's login finds a returning player.
class World {
public:
    World()
        : game_("stockgame-hubbench", std::getenv("HUB_BENCH_LOG") || std::getenv("HUB_BENCH_TRACE"), [this] {
              pacer_.Tick();
              ++frames;
          }) {
        ok_ = game_.ok() && game_.MakeReturningPlayer();
    }
    bool ok() const { return ok_; }

    // One exchange, the frame pump running at the game's pace; counts its frames.
    std::string Send(const std::string& path, const std::string& body, bool post) {
        return game_.Send(path, body, post);
    }
    std::string Post(const std::string& path, const std::string& body) { return Send(path, body, true); }
    bool Login() { return game_.Login(); }

    // Boots the first scene and runs frames until the hub shows; the frame count, or -1 past the bound.
    int RunToHub() {
        engine::SceneManager::LoadScene(stockgame::kFirstScene);
        Pacer pacer;
        // HUB_BENCH_TRACE: each frame's number and the flow's stage lines, to see where the frames go.
        const bool trace = std::getenv("HUB_BENCH_TRACE") != nullptr;
        if (trace) {
            engine::Application::set_isDevelopmentBuild(true);
            Korvane::Logger::SetEnabled(Korvane::Logger::LogType::Stage, true);
        }
        for (int frame = 1; frame <= 3600; ++frame) {
            if (trace) engine::Log::Info("-- frame " + std::to_string(frame));
            pacer.Tick();
            if (InHub()) return frame;
        }
        return -1;
    }
    static bool InHub() {
        auto* stages = Korvane::StageManager::Instance();
        auto* ui = Korvane::UIManager::Instance();
        return stages && stages->CurrentStage() && stages->CurrentStage()->TypeName() == "HubStage" && ui &&
               ui->IsVisible(Korvane::UIType::UI_HUB) && !ui->IsVisible(Korvane::UIType::UI_LOADING);
    }

    int frames = 0;

private:
    Pacer pacer_;  // before the game, whose exchanges tick it
    bench::LocalGame game_;
    bool ok_ = false;
};

// First, so the peak resident size is the hub's own and not that of the start-ups run before it.
void HubIdleFrame(benchmark::State& state) {
    World world;
    engine::render::Display screen({true, "hub bench", {}, {}});
    if (!world.ok() || world.RunToHub() < 0) {
        state.SkipWithError("the hub was not reached");
        return;
    }
    // The announcement comes up once after the login; the player closes it. Then the arrival's requests
    // and the avatar's load settle.
    for (int i = 0; i < 120 && !Korvane::UIManager::Instance()->IsVisible(Korvane::UIType::UI_ANNOUNCEMENT); ++i)
        DrawnFrame(screen);
    Korvane::UIManager::Instance()->HideUI(Korvane::UIType::UI_ANNOUNCEMENT);
    for (int i = 0; i < 120; ++i) DrawnFrame(screen);
    for (auto _ : state) DrawnFrame(screen);
    // Then the frame's two halves timed apart, outside the timed loop: the game's update and the drawing.
    double updateUs = 0, drawUs = 0;
    constexpr int kParts = 3000;
    for (int i = 0; i < kParts; ++i) {
        const auto start = Clock::now();
        screen.BeginFrame();
        engine::Engine::Tick(bench::kStep);
        const auto updated = Clock::now();
        screen.EndFrame();
        updateUs += std::chrono::duration<double, std::micro>(updated - start).count();
        drawUs += std::chrono::duration<double, std::micro>(Clock::now() - updated).count();
    }
    state.counters["update_us"] = updateUs / kParts;
    state.counters["draw_us"] = drawUs / kParts;
    state.counters["budget_ms"] = 1000.0 / 60.0;
    // The scaled copies on the road to the hub and in it: how often a stretch was drawn from a kept copy,
    // and the most they held.
    const auto& copies = engine::render::ScaledCopies::Totals();
    const double asked = static_cast<double>(copies.hits + copies.made + copies.refused);
    state.counters["scaled_hit_pct"] = asked > 0 ? 100.0 * static_cast<double>(copies.hits) / asked : 0;
    state.counters["scaled_peak_MB"] = static_cast<double>(copies.peakBytes) / (1024.0 * 1024.0);
    state.counters["rss_MB_at_start"] = kRssAtStartMB;
    state.counters["rss_MB_in_hub"] = RssMB();
    state.counters["heap_MB_at_start"] = kHeapAtStartMB;
    state.counters["heap_MB_in_hub"] = HeapMB();
    state.counters["peak_rss_MB"] = PeakRssMB();
}
BENCHMARK(HubIdleFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void EmptySceneFrame(benchmark::State& state) {
    engine::Log::SetConsoleEcho(false);
    engine::Engine::Reset();
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Empty");
    engine::render::Display screen({true, "hub bench", {}, {}});
    for (auto _ : state) DrawnFrame(screen);
    engine::Engine::Reset();
}
BENCHMARK(EmptySceneFrame)->Unit(benchmark::kMicrosecond);

void ReturningPlayerToHub(benchmark::State& state) {
    double frames = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        state.ResumeTiming();
        const auto start = Clock::now();
        const int n = world->ok() ? world->RunToHub() : -1;
        wall += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.PauseTiming();
        if (n < 0) {
            state.SkipWithError("the hub was not reached");
            break;
        }
        frames += n;
        world.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["wall_ms"] = wall / static_cast<double>(state.iterations());
}
BENCHMARK(ReturningPlayerToHub)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The exchanges of a returning player's road to the hub, one after another: version file, login,
// profile, self-selected stocks, phone state, tutorial progress, events and the hub's first notice poll.
void ReturningPlayerRequestsAlone(benchmark::State& state) {
    double frames = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        world->frames = 0;
        state.ResumeTiming();
        const auto start = Clock::now();
        world->Send("/version_file/release/1.0.0/version.xml", "", false);
        const bool in = world->Login();
        world->Post("/profile/getInfo", "{}");
        world->Post("/self_selected/getAll", "{}");
        world->Post("/phone/phoneStatus", "{}");
        world->Post("/tutorial/get", "{}");
        world->Post("/event/getEvent", "{}");
        world->Post("/notify/duraGet", "{}");
        wall += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.PauseTiming();
        if (!in) {
            state.SkipWithError("the login failed");
            break;
        }
        frames += world->frames;
        world.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["wall_ms"] = wall / static_cast<double>(state.iterations());
}
BENCHMARK(ReturningPlayerRequestsAlone)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
