/*
 * Holds the application flags and drives each frame in a fixed order: starts, updates, late
 * updates, GUI, then destroys and scene loads. The loops over components go by index with the
 * count taken beforehand, since hooks may add components or clear slots while they run. Quit and
 * Reset both empty the world and the scheduler, but only Reset goes on to a fresh state through
 * Init.
 */
#include "engine/core/application.h"

#include <cmath>
#include <cstdint>

#include "engine/core/frame_pump.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/send_message.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/native/native_bridge.h"
#include "engine/routine/scheduler.h"
#include "engine/ui/gui/gui_pass.h"

namespace engine {
namespace {
struct AppState {
    bool playing = false;
#ifdef NDEBUG
    bool development = false;
#else
    bool development = true;
#endif
    int targetFrameRate = -1;
    int sleepTimeout = -2;
    bool quitRequested = false;
};
AppState app;
// Kept outside AppState, so the assignment in Reset leaves the installed passes in place.
void (*inputPass)() = nullptr;
void (*updatePass)() = nullptr;

template <class F>
void ForEachAwakeComponent(F&& f, bool activeOnly) {
    World& w = World::Get();
    const size_t n = w.components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = w.components[i];
        if (!c || !c->isAwake()) continue;
        if (activeOnly && !c->gameObject()->activeInHierarchy()) continue;
        SafeHook(c, [&] { f(c); });
    }
}
}  // namespace

bool Application::isPlaying() noexcept { return app.playing; }
void Application::set_isPlaying(bool playing) noexcept { app.playing = playing; }
bool Application::isDevelopmentBuild() noexcept { return app.development; }
void Application::set_isDevelopmentBuild(bool dev) noexcept { app.development = dev; }
int Application::targetFrameRate() noexcept { return app.targetFrameRate; }
void Application::set_targetFrameRate(int fps) noexcept { app.targetFrameRate = fps; }
int Application::sleepTimeout() noexcept { return app.sleepTimeout; }
void Application::set_sleepTimeout(int timeout) noexcept { app.sleepTimeout = timeout; }
void Application::Quit() noexcept { app.quitRequested = true; }
bool Application::isQuitRequested() noexcept { return app.quitRequested; }

void Engine::Init() {
    SetMainThreadToCurrent();
    app.playing = true;
    app.quitRequested = false;
    // Native hosts answer by object and method name.
    native::SetMessageSender([](std::string_view object, std::string_view method, std::string_view text) {
        SendMessage(object, method, text);
    });
    World::Get().EnsureActiveScene();
}

void Engine::Tick(float realStep) {
    World& w = World::Get();
    Time::BeginFrame(realStep);
    if (inputPass) SafeHook(nullptr, inputPass);
    Log::FlushPending();
    w.RunStarts();

    // Components added during a pass wait for the next frame.
    if (w.updatingUnsorted) w.OrderUpdating();
    const size_t n = w.updating.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = w.updating[i];
        // updates_ drops to false when the base Update runs, so a component without its own costs
        // one call.
        if (c && c->updates_ && c->isActiveAndEnabled() && c->isStarted()) SafeHook(c, [c] { c->Update(); });
    }
    Scheduler::Global().RunPhase(RoutinePhase::Update);
    if (updatePass) SafeHook(nullptr, updatePass);

    // The size is read again because Update may have added components; those haven't started yet,
    // so no LateUpdate reaches them this frame.
    const size_t m = w.updating.size();
    for (size_t i = 0; i < m; ++i) {
        Component* c = w.updating[i];
        if (!c) continue;
        if (c->lateUpdates_) {
            if (c->isActiveAndEnabled() && c->isStarted()) SafeHook(c, [c] { c->LateUpdate(); });
        } else if (!c->updates_) {
            // With neither hook overridden, the base calls of the first started frame clear both
            // flags, and the next frame's late pass lands here. The slot is nulled, not erased, so
            // the positions of the other components stay right.
            w.updating[i] = nullptr;  // neither hook of its own: out of both passes for good
            c->updatingIndex_ = SIZE_MAX;
            ++w.droppedUpdating;
        }
    }
    Scheduler::Global().RunPhase(RoutinePhase::LateUpdate);
    // The immediate-mode GUI draws after the frame's updates, and end-of-frame routines see what it did.
    gui::RunGuiPass();
    Scheduler::Global().RunPhase(RoutinePhase::EndOfFrame);

    // Objects destroyed during the frame go before the pumps run; the second flush takes those
    // destroyed by pumps or scene loads.
    w.FlushDestroys();
    RunFramePumps();
    w.ProcessSceneLoads();
    w.FlushDestroys();
    w.CompactComponents();
}

void Engine::SetInputPass(void (*pass)()) noexcept { inputPass = pass; }
void Engine::SetUpdatePass(void (*pass)()) noexcept { updatePass = pass; }

void Engine::RunFrames(int frames, float step) {
    for (int i = 0; i < frames; ++i) Tick(step);
}

void Engine::RunFor(float seconds, float step) {
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (!(step > 0)) return;
    // Rounds up to whole frames: 0.1 s at 0.04 s is 2.5, so 3 run. The small subtraction stops
    // float error from adding a frame, as when 60.00001 would become 61.
    const int frames = static_cast<int>(std::ceil(seconds / step - 1e-4f));
    RunFrames(frames, step);
}

bool Engine::RunUntil(const std::function<bool()>& pred, int maxFrames, float step) {
    // pred is tested before each tick and once more on return: with maxFrames 3 and no success it
    // is called four times.
    for (int i = 0; i < maxFrames && !pred(); ++i) Tick(step);
    return pred();
}

void Engine::Quit() {
    // Awake components on inactive objects are told too, while the world is still whole.
    ForEachAwakeComponent([](Component* c) { c->OnApplicationQuit(); }, false);
    World::Get().DestroyEverything();
    Scheduler::Global().Clear();
    app.playing = false;
}

void Engine::Reset() {
    World::Get().DestroyEverything();
    World::Get().sceneLoaded.clear();
    Scheduler::Global().Clear();
    Time::Reset();
    RunResets();
    app = AppState{};
    Init();
}

void Engine::NotifyPause(bool paused) {
    ForEachAwakeComponent([paused](Component* c) { c->OnApplicationPause(paused); }, true);
}

void Engine::NotifyFocus(bool focused) {
    ForEachAwakeComponent([focused](Component* c) { c->OnApplicationFocus(focused); }, true);
}

void Engine::EnterBackground() {
    NotifyFocus(false);
    NotifyPause(true);
}

void Engine::EnterForeground() {
    NotifyPause(false);
    NotifyFocus(true);
}

}  // namespace engine
