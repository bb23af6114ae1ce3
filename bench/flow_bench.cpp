// The game from its entry component to the hub, headless, against the local server (in memory) and the
// simulated platforms, with the runner's stand-in answering a new player's questions:
// - the start-up in frames and wall time at the game's 60 frames a second, beside the same server
//   exchanges made back to back through the engine's HTTP client at the same pace (the network's share);
// - one idle frame in the hub, drawn into memory (an unchanged frame is not drawn again), beside one drawn
//   frame of an engine with an empty scene, against the 16.7 ms of a 60 fps frame;
// - the memory in the hub: the allocator's bytes in use and the process's peak resident size, beside the
//   same figures with the engine, the display, the server and the platforms started but no game;
// - the frame rate the game's loop keeps in the hub, beside a loop that sleeps for the rest of each frame.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/game_scenes.h"
#include "app/runner_log.h"
#include "bench/local_game.h"
#include "engine/core/application.h"
#include "engine/core/frame_pacer.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/io/paths.h"
#include "engine/native/device.h"
#include "engine/net/http_client.h"
#include "engine/render/display.h"
#include "engine/render/render_context.h"
#include "engine/render/ui_renderer.h"
#include "engine/text/json.h"
#include "flow/stage_manager.h"
#include "server/game_server.h"
#include "ui/ui_manager.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::DrawnFrame;
using bench::kStep;
using bench::Pacer;

engine::render::DisplayOptions Headless() { return {true, "flow bench", {}, {}}; }

// A fresh engine over a private data folder, the local server and the two platforms.
class World {
public:
    World()
        : game_("stockgame-flowbench", std::getenv("FLOW_BENCH_LOG") != nullptr,
                [] { engine::Engine::Tick(kStep); }) {
        engine::SceneObject* runner = engine::SceneObject::Create("Runner");
        engine::SceneManager::DontDestroyOnLoad(runner);
        runner->AddComponent<stockgame::RunnerLog>()->answerQuestions = true;
        Korvane::UIManager::AddShowListener(ShowListener());
    }
    ~World() { Korvane::UIManager::RemoveShowListener(ShowListener()); }
    bool ok() const { return game_.ok(); }
    server::GameServer& server() { return game_.server(); }

    // Boots the first scene and runs frames until the hub shows; the frame count, or -1 past the bound.
    int RunToHub() {
        engine::SceneManager::LoadScene(stockgame::kFirstScene);
        Pacer pacer;
        for (int frame = 1; frame <= 3600; ++frame) {
            pacer.Tick();
            if (InHub()) return frame;
        }
        return -1;
    }
    // The hub screen is asked for (it has no template yet, so it never shows).
    bool InHub() const {
        auto* stages = Korvane::StageManager::Instance();
        return stages->CurrentStage() && stages->CurrentStage()->TypeName() == "HubStage" && hubAsked_;
    }

private:
    Korvane::UIManager::ShowListener ShowListener() {
        return Korvane::UIManager::ShowListener::Bind(this, &World::OnShow);
    }
    void OnShow(Korvane::UIType type) { hubAsked_ = hubAsked_ || type == Korvane::UIType::UI_HUB; }

    bench::LocalGame game_;
    bool hubAsked_ = false;
};

// First, so the peak resident size is the hub's own and not that of the start-ups run before it.
void IdleHubFrame(benchmark::State& state) {
    World world;
    engine::render::Display screen(Headless());
    DrawnFrame(screen);  // the frame buffers made
    const double heapBefore = bench::HeapMB();
    const double rssBefore = bench::PeakRssMB();
    if (world.RunToHub() < 0) state.SkipWithError("the hub was not reached");
    // Let the arrival's requests settle.
    for (int i = 0; i < 120; ++i) engine::Engine::Tick(kStep);
    for (auto _ : state) DrawnFrame(screen);
    state.counters["budget_ms"] = 1000.0 / 60.0;
    // A frame's share of that budget in percent (the goal is under 2).
    state.counters["budget_pct"] = benchmark::Counter(static_cast<double>(state.iterations()) / 6000.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["heap_MB_before_boot"] = heapBefore;
    state.counters["heap_MB_in_hub"] = bench::HeapMB();
    state.counters["peak_rss_MB_before_boot"] = rssBefore;
    state.counters["peak_rss_MB_in_hub"] = bench::PeakRssMB();
}
BENCHMARK(IdleHubFrame)->Unit(benchmark::kMicrosecond);

// The baseline is drawn every time: the frame of an empty scene with its one clear of the screen.
void IdleBareFrame(benchmark::State& state) {
    engine::Log::SetConsoleEcho(false);
    engine::Engine::Reset();
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Empty");
    {
        auto context =
            engine::render::RenderContext::CreateHeadless(engine::Device().screenWidth, engine::Device().screenHeight);
        engine::render::UiRenderer renderer(*context);
        for (auto _ : state) {
            engine::Engine::Tick(kStep);
            renderer.DrawFrame();
            context->Present();
        }
    }
    engine::Engine::Reset();
}
BENCHMARK(IdleBareFrame)->Unit(benchmark::kMicrosecond);

// The game's frame loop in the hub for 300 frames at 60 a second (5 s): its pacer beside the loop that
// sleeps for the rest of the budget since the last frame began; the rate kept, against 60.
template <class Wait>
void PacedHub(benchmark::State& state, Wait wait) {
    constexpr int kFrames = 300;
    World world;
    engine::render::Display screen(Headless());
    if (world.RunToHub() < 0) state.SkipWithError("the hub was not reached");
    double fps = 0;
    for (auto _ : state) {
        // From the start of a frame to the start of the 300th after it.
        float delta = wait();
        const auto start = Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            screen.BeginFrame();
            engine::Engine::Tick(delta);
            screen.EndFrame();
            delta = wait();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        fps = kFrames / seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["fps"] = fps;
    state.counters["off_60_pct"] = (fps / 60.0 - 1) * 100;
}

void PacedHubFrames(benchmark::State& state) {
    engine::FramePacer pacer;
    PacedHub(state, [&] { return pacer.Wait(60); });
}
BENCHMARK(PacedHubFrames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void SleepForTheRestFrames(benchmark::State& state) {
    Clock::time_point last = Clock::now();
    PacedHub(state, [&] {
        const auto budget = std::chrono::duration<double>(1.0 / 60);
        auto now = Clock::now();
        if (now - last < budget) std::this_thread::sleep_for(budget - (now - last));
        now = Clock::now();
        const float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        return delta;
    });
}
BENCHMARK(SleepForTheRestFrames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void StartUpToHub(benchmark::State& state) {
    double frames = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        state.ResumeTiming();
        const auto start = Clock::now();
        const int n = world->RunToHub();
        wall += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.PauseTiming();
        if (n < 0 || !world->ok()) {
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
BENCHMARK(StartUpToHub)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The exchanges of a new player's road to the hub, one after another through the engine's client with
// the frame pump running: version file, login, profile, name, role, events.
void StartUpRequestsAlone(benchmark::State& state) {
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        const std::string base = world->server().BaseUrl();
        // The member the server made on its first start.
        std::ifstream in(engine::AppDataDir() / "server" / "config.json");
        const auto config = engine::json::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
        const engine::Json& member = (*config)["members"][0];
        const std::string loginBody = R"({"id": ")" + engine::json::TextForm(member["id"]) + R"(", "yorvex": ")" +
                                      engine::json::TextForm(member["key"]) + R"(", "password": ")" +
                                      world->server().settings().password + R"("})";
        state.ResumeTiming();
        Pacer pacer;
        std::string token;
        auto send = [&](const std::string& path, const std::string& body, bool post) {
            engine::net::HttpRequest request;
            request.url = base + path;
            if (post) {
                request.method = "POST";
                request.body = body;
                request.headers.push_back({"Content-Type", "application/json"});
                if (!token.empty()) request.headers.push_back({"Authorization", "Bearer " + token});
            }
            auto op = engine::net::HttpClient::Shared().Send(std::move(request));
            while (!op->isDone()) {
                pacer.Tick();
                ++frames;
            }
            return op->body();
        };
        send("/version_file/release/1.0.0/version.xml", "", false);
        const auto login = engine::json::Parse(send("/auth/login", loginBody, true));
        token = login ? engine::json::TextForm((*login)["data"]["token"]) : std::string();
        send("/profile/getInfo", "{}", true);
        send("/profile/changeName", R"({"name": "玩家"})", true);
        send("/profile/changeChar", R"({"character": 0})", true);
        send("/event/getEvent", "{}", true);
        state.PauseTiming();
        if (token.empty()) {
            state.SkipWithError("the login failed");
            break;
        }
        world.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(StartUpRequestsAlone)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
