#pragma once
// The frame loop's pace: frames are due on a fixed grid of 1/fps steps from the first, so a sleep that
// wakes late makes the next wait shorter instead of adding up. A loop that falls more than a frame behind
// starts a new grid from now rather than running frames back to back to catch up.

#include <chrono>
#include <functional>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;

    // The real clock and sleep unless others are given (tests).
    FramePacer();
    FramePacer(Now now, SleepUntil sleepUntil);

    // Waits until the next frame is due at `fps` frames a second (60 when not positive) and returns the
    // seconds since the last frame began (0 for the first).
    float Wait(int fps);

private:
    Now now_;
    SleepUntil sleepUntil_;
    Clock::time_point due_{};
    Clock::time_point last_{};
    bool started_ = false;
};

}  // namespace engine
