// One frame's cost per updated component, beside a bare loop of virtual calls over the same objects, and
// per resumed routine, beside a bare loop resuming as many plain coroutines with the same body. And an
// unchanged frame of a screen of 5,000 images drawn into memory, beside the same frame of an empty
// screen: with nothing changed neither walks its draw list, so both cost the same.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <exception>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/render_context.h"
#include "engine/render/ui_renderer.h"
#include "engine/routine/scheduler.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/image.h"

namespace {

constexpr int kCount = 10000;

struct Counter : engine::Component {
    void Update() override { ++ticks; }
    long ticks = 0;
};

std::vector<Counter*> MakeComponents() {
    engine::Log::SetConsoleEcho(false);
    engine::Engine::Reset();
    std::vector<Counter*> out;
    out.reserve(kCount);
    for (int i = 0; i < kCount; ++i) out.push_back(engine::SceneObject::Create("C")->AddComponent<Counter>());
    engine::Engine::Tick(0.016f);  // Starts
    return out;
}

void BM_BareVirtualLoop(benchmark::State& state) {
    auto comps = MakeComponents();
    std::vector<engine::Component*> base(comps.begin(), comps.end());
    for (auto _ : state) {
        for (engine::Component* c : base) c->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BareVirtualLoop);

void BM_FrameWithComponents(benchmark::State& state) {
    auto comps = MakeComponents();
    for (auto _ : state) engine::Engine::Tick(0.016f);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameWithComponents);

engine::Routine Forever(long* ticks) {
    for (;;) {
        ++*ticks;
        co_yield engine::WaitOneFrame;
    }
}

// The least a coroutine costs: a handle resumed in a loop, no scheduler.
struct BareRoutine {
    struct promise_type {
        BareRoutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(int) noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

BareRoutine BareForever(long* ticks) {
    for (;;) {
        ++*ticks;
        co_yield 0;
    }
}

void BM_BareCoroutineLoop(benchmark::State& state) {
    std::vector<long> ticks(kCount);
    std::vector<std::coroutine_handle<>> handles;
    for (int i = 0; i < kCount; ++i) handles.push_back(BareForever(&ticks[static_cast<size_t>(i)]).handle);
    for (auto _ : state) {
        for (std::coroutine_handle<> h : handles) h.resume();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    for (std::coroutine_handle<> h : handles) h.destroy();
}
BENCHMARK(BM_BareCoroutineLoop);

void BM_FrameWithRoutines(benchmark::State& state) {
    engine::Log::SetConsoleEcho(false);
    engine::Engine::Reset();
    std::vector<long> ticks(kCount);
    for (int i = 0; i < kCount; ++i) (void)engine::Scheduler::Global().Start(Forever(&ticks[static_cast<size_t>(i)]));
    for (auto _ : state) engine::Engine::Tick(0.016f);
    state.SetItemsProcessed(state.iterations() * kCount);
    engine::Scheduler::Global().KillAll();
}
BENCHMARK(BM_FrameWithRoutines);

// `images` small images on a canvas, drawn once; then frames with nothing changed.
void UnchangedUiFrame(benchmark::State& state, int images) {
    engine::Log::SetConsoleEcho(false);
    engine::Engine::Reset();
    auto* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    for (int i = 0; i < images; ++i) {
        auto* go = engine::SceneObject::Create("Image", canvas);
        auto* r = engine::ui::RectTransform::Ensure(go);
        r->set_anchoredPosition({static_cast<float>(i % 100 * 4 - 200), static_cast<float>(i / 100 * 4 - 100)});
        r->set_sizeDelta({3, 3});
        go->AddComponent<engine::ui::Image>();
    }
    auto context = engine::render::RenderContext::CreateHeadless(400, 300);
    if (!context) {
        state.SkipWithError("no drawing device");
        return;
    }
    engine::render::UiRenderer renderer(*context);
    engine::Engine::Tick(0.016f);
    renderer.DrawFrameIfChanged();
    for (auto _ : state) benchmark::DoNotOptimize(renderer.DrawFrameIfChanged());
    engine::Engine::Reset();
}

void BM_UnchangedUiFrame5000Images(benchmark::State& state) { UnchangedUiFrame(state, 5000); }
BENCHMARK(BM_UnchangedUiFrame5000Images);

void BM_UnchangedUiFrameEmpty(benchmark::State& state) { UnchangedUiFrame(state, 0); }
BENCHMARK(BM_UnchangedUiFrameEmpty);

}  // namespace
