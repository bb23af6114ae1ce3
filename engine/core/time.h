#pragma once
// Frame clocks. The frame loop advances them from the real step it is given, so tests drive time with a
// virtual clock. Scaled time follows timeScale; real time does not. A frame's scaled step is clamped to
// maximumDeltaTime so that a long stall does not leap game time.

namespace engine {

class Time {
public:
    static float realtimeSinceStartup() noexcept;  // unscaled seconds since start
    static double realtimeSinceStartupAsDouble() noexcept;
    static float time() noexcept;  // scaled seconds since start
    static float unscaledTime() noexcept;
    static float deltaTime() noexcept;          // this frame's scaled step
    static float unscaledDeltaTime() noexcept;  // this frame's real step
    static float timeScale() noexcept;
    static void set_timeScale(float scale) noexcept;  // negative values are taken as 0
    static int frameCount() noexcept;
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;
    static constexpr float fixedDeltaTime = 0.02f;

    // For the frame loop.
    static void BeginFrame(float realStep) noexcept;
    static void Reset() noexcept;
};

}  // namespace engine
