// Costs paid on hot paths of the framework: a global message sent to a handful of listeners, a callback
// delivered through the gate, and the read of a service's Instance once it exists.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/delegate_extended.h"
#include "framework/messenger.h"
#include "framework/singleton.h"

namespace {

// Times message and callback delivery and the read of a singleton. Each benchmark resets the
// engine, makes what it needs outside the timed loop, and resets again at the end. The two that
// deliver bind OnCash of this component, whose running total goes to DoNotOptimize so that the
// calls have a visible result.
struct Sink : engine::Component {
    void OnCash(int64_t v) { total += v; }
    int64_t total = 0;
};

struct Service : Korvane::Singleton<Service> {
    static constexpr std::string_view kFullTypeName = "BenchService";
};

void BM_SendGlobalMsg(benchmark::State& state) {
    engine::Log::SetConsoleEcho(false);
    engine::Engine::Reset();
    std::vector<Sink*> sinks;
    for (int64_t i = 0; i < state.range(0); ++i) {
        sinks.push_back(engine::SceneObject::Create("sink")->AddComponent<Sink>());
        Korvane::Messenger::AddGlobalListener(Korvane::MessageNameEnum::PLAYER_CASH_CHANGED,
                                              Korvane::Callback<int64_t>::Bind(sinks.back(), &Sink::OnCash));
    }
    for (auto _ : state) Korvane::Messenger::SendGlobalMsg<int64_t>(Korvane::MessageNameEnum::PLAYER_CASH_CHANGED, 1);
    // front() needs at least one sink, so an Arg of 0 must not be added.
    benchmark::DoNotOptimize(sinks.front()->total);
    // Counts deliveries, not sends: with eight sinks, 1,000 iterations report 8,000 items, so the
    // two Args compare as cost per listener.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Engine::Reset();
}
BENCHMARK(BM_SendGlobalMsg)->Arg(1)->Arg(8);

void BM_SmartInvokeOneEntry(benchmark::State& state) {
    engine::Log::SetConsoleEcho(false);
    engine::Engine::Reset();
    auto* sink = engine::SceneObject::Create("sink")->AddComponent<Sink>();
    // Bound once, before the loop, so only SmartInvoke and the call it leads to are timed.
    const auto cb = Korvane::Callback<int64_t>::Bind(sink, &Sink::OnCash);
    for (auto _ : state) Korvane::DelegateExtended::SmartInvoke(cb, 1);
    benchmark::DoNotOptimize(sink->total);
    engine::Engine::Reset();
}
BENCHMARK(BM_SmartInvokeOneEntry);

void BM_SingletonInstance(benchmark::State& state) {
    engine::Log::SetConsoleEcho(false);
    engine::Engine::Reset();
    (void)Service::Instance();
    // The untimed call above has already paid for the first access, so the loop times later reads
    // only.
    for (auto _ : state) benchmark::DoNotOptimize(Service::Instance());
    engine::Engine::Reset();
}
BENCHMARK(BM_SingletonInstance);

}  // namespace
