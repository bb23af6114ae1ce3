// The frame loop's pace on a virtual clock whose sleeps wake late, as a loaded machine's do.
#include "engine/core/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::FramePacer;
using namespace std::chrono_literals;

struct VirtualClock {
    FramePacer::Clock::time_point now{};
    FramePacer::Clock::duration oversleep = 400us;
    FramePacer Pacer() {
        return FramePacer([this] { return now; }, [this](FramePacer::Clock::time_point t) { now = t + oversleep; });
    }
};

TEST(FramePacerTest, LateWakeUpsDoNotAddUpAndAFallBehindStartsANewGrid) {
    // 600 frames of 5 ms work at 60 fps take 10 s, however late each sleep wakes.
    for (auto late : {0us, 400us, 3000us}) {
        VirtualClock clock;
        clock.oversleep = late;
        FramePacer pacer = clock.Pacer();
        const auto start = clock.now;
        float total = 0;
        for (int frame = 0; frame <= 600; ++frame) {
            total += pacer.Wait(60);
            clock.now += 5ms;
        }
        const double seconds = std::chrono::duration<double>(clock.now - start).count() - 0.005;
        EXPECT_NEAR(seconds, 10.0, 0.004) << late.count() << " us late";
        EXPECT_NEAR(total, seconds, 1e-3) << "the deltas add up to the time that passed";
    }
    // A 100 ms frame: the next one starts at once, then the pace is 1/60 s again with no burst.
    VirtualClock clock;
    FramePacer pacer = clock.Pacer();
    pacer.Wait(60);
    clock.now += 100ms;
    EXPECT_NEAR(pacer.Wait(60), 0.1f, 1e-4f);
    std::vector<float> deltas;
    for (int i = 0; i < 5; ++i) {
        clock.now += 1ms;
        deltas.push_back(pacer.Wait(60));
    }
    for (float d : deltas) EXPECT_NEAR(d, 1.0f / 60, 5e-4f);
    // The rate read each frame; none set means 60.
    EXPECT_NEAR(pacer.Wait(30), 1.0f / 30, 5e-4f);
    EXPECT_NEAR(pacer.Wait(0), 1.0f / 60, 5e-4f);
}

}  // namespace
