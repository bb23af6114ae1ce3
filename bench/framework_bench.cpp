// The framework's per-frame and per-message costs: a timer tick over a screenful of events, and the
// logger's gate that every log call site tests (off, as in ordinary use).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/temp_folder.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "framework/logger.h"
#include "framework/timer.h"

namespace {

void BM_TimerTick(benchmark::State& state) {
    engine::Log::SetConsoleEcho(false);
    engine::Engine::Reset();
    auto* timer = engine::SceneObject::Create("Timer")->AddComponent<Korvane::Timer>();
    long fired = 0;
    const auto cb = Korvane::TimerEventDelegete::Make(
        nullptr, [&fired](const std::any&) { ++fired; }, 1);
    for (int64_t i = 0; i < state.range(0); ++i) timer->AddIgnoreTimeScaleEvent(0.5f, cb, 0);
    for (auto _ : state) {
        timer->OnUpdate(1.0f / 60.0f);
        benchmark::DoNotOptimize(fired);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Engine::Reset();
}
BENCHMARK(BM_TimerTick)->Arg(8)->Arg(64);

void BM_LoggerGateOff(benchmark::State& state) {
    const bench::TempFolder dir("framework-bench-prefs");
    engine::Engine::Reset();
    engine::SetAppDataDir(dir.path());
    engine::Application::set_isDevelopmentBuild(true);
    for (auto _ : state) benchmark::DoNotOptimize(Korvane::Logger::IsEnabled());
    engine::Engine::Reset();
    engine::SetAppDataDir(std::nullopt);
}
BENCHMARK(BM_LoggerGateOff);

}  // namespace
