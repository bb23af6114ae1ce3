/*
 * Keeps an absolute due time that each later call moves on by one step, sleeping only when the
 * clock has not reached it yet.
 */
#include "engine/core/frame_pacer.h"

#include <thread>
#include <utility>

namespace engine {

FramePacer::FramePacer()
    : FramePacer([] { return Clock::now(); }, [](Clock::time_point t) { std::this_thread::sleep_until(t); }) {}

FramePacer::FramePacer(Now now, SleepUntil sleepUntil) : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {}

float FramePacer::Wait(int fps) {
    const auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60)));
    Clock::time_point now = now_();
    if (!started_) {
        started_ = true;
        due_ = last_ = now;
        return 0;
    }
    due_ += step;
    // At 50 fps a step is 20 ms: 15 ms late returns at once and keeps the grid, 25 ms late resets
    // it.
    if (now > due_ + step) {
        due_ = now;  // too far behind: a new grid from here
    } else if (now < due_) {
        sleepUntil_(due_);
        now = now_();
    }
    const float delta = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return delta;
}

}  // namespace engine
