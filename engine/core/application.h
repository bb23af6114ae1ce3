#pragma once
// Process-wide application state and the frame loop.

#include <functional>
#include <string>

namespace engine {

class Application {
public:
    static bool isPlaying() noexcept;
    static void set_isPlaying(bool playing) noexcept;
    static bool isDevelopmentBuild() noexcept;
    static void set_isDevelopmentBuild(bool dev) noexcept;
    static int targetFrameRate() noexcept;
    static void set_targetFrameRate(int fps) noexcept;
    static constexpr int NeverSleep = -1;
    static int sleepTimeout() noexcept;
    static void set_sleepTimeout(int timeout) noexcept;

    // Asks the frame loop to quit after the current frame.
    static void Quit() noexcept;
    static bool isQuitRequested() noexcept;
};

// The frame loop. One Tick is one frame:
//   clocks; input and UI events; main-thread log delivery; pending Starts; Update; update-phase routines and
//   tweens; LateUpdate; late-phase routines; the GUI passes (engine/ui/gui/gui_pass.h); end-of-frame
//   routines; deferred destroys; frame pumps (HTTP, background loads) and async operations (scene loads).
class Engine {
public:
    // Prepares a fresh engine: main thread, playing flag, an empty active scene.
    static void Init();
    static void Tick(float realStep);
    static void RunFrames(int frames, float step = 1.0f / 60.0f);
    static void RunFor(float seconds, float step = 1.0f / 60.0f);
    // Runs frames until pred() is true or maxFrames have run; returns pred().
    static bool RunUntil(const std::function<bool()>& pred, int maxFrames, float step = 1.0f / 60.0f);

    // The input and UI event pass, run each frame right after the clocks; the UI layer installs it when
    // first used. Kept across Reset.
    static void SetInputPass(void (*pass)()) noexcept;
    // The tween pass, run each frame after the update-phase routines (installed by the UI layer).
    static void SetUpdatePass(void (*pass)()) noexcept;

    // The quit sequence: every live component gets OnApplicationQuit first, then everything is destroyed.
    static void Quit();
    // Destroys every object and scene without quit notifications, and resets clocks, routines and the
    // scene registry's loaded state, and runs every registered reset (reset_registry.h) (tests). The build
    // list is kept.
    static void Reset();

    // Device notifications, delivered to every live component in creation order.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    // The device's order: going to the background is focus(false) then pause(true); coming back is
    // pause(false) then focus(true).
    static void EnterBackground();
    static void EnterForeground();
};

}  // namespace engine
