#pragma once
// Frame clocks. The frame loop advances them from the real step it is given, so tests drive time with a
// virtual clock. Scaled time follows timeScale; real time does not. A frame's scaled step is clamped to
// maximumDeltaTime so that a long stall does not leap game time.

namespace engine {

class Time {
public:
    // Inline: routines and components read them on every step.
    static float realtimeSinceStartup() noexcept { return static_cast<float>(clocks_.real); }  // unscaled s
    static double realtimeSinceStartupAsDouble() noexcept { return clocks_.real; }
    static float time() noexcept { return static_cast<float>(clocks_.scaled); }  // scaled seconds since start
    static float unscaledTime() noexcept { return static_cast<float>(clocks_.real); }
    static float deltaTime() noexcept { return clocks_.delta; }                  // this frame's scaled step
    static float unscaledDeltaTime() noexcept { return clocks_.unscaledDelta; }  // this frame's real step
    static float timeScale() noexcept { return clocks_.scale; }
    static void set_timeScale(float scale) noexcept;  // negative values are taken as 0
    static int frameCount() noexcept { return clocks_.frame; }
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;
    static constexpr float fixedDeltaTime = 0.02f;

    // For the frame loop.
    static void BeginFrame(float realStep) noexcept;
    static void Reset() noexcept;

private:
    struct Clocks {
        double real = 0;
        double scaled = 0;
        float delta = 0;
        float unscaledDelta = 0;
        float scale = 1;
        int frame = 0;
    };
    static Clocks clocks_;
};

inline Time::Clocks Time::clocks_;

}  // namespace engine
