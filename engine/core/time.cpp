#include "engine/core/time.h"

#include <algorithm>

namespace engine {
namespace {
struct Clocks {
    double real = 0;
    double scaled = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    int frame = 0;
};
Clocks clocks;
}  // namespace

float Time::realtimeSinceStartup() noexcept { return static_cast<float>(clocks.real); }
double Time::realtimeSinceStartupAsDouble() noexcept { return clocks.real; }
float Time::time() noexcept { return static_cast<float>(clocks.scaled); }
float Time::unscaledTime() noexcept { return static_cast<float>(clocks.real); }
float Time::deltaTime() noexcept { return clocks.delta; }
float Time::unscaledDeltaTime() noexcept { return clocks.unscaledDelta; }
float Time::timeScale() noexcept { return clocks.scale; }
void Time::set_timeScale(float scale) noexcept { clocks.scale = scale > 0 ? scale : 0.0f; }
int Time::frameCount() noexcept { return clocks.frame; }

void Time::BeginFrame(float realStep) noexcept {
    if (!(realStep >= 0)) realStep = 0;  // also rejects NaN
    clocks.real += realStep;
    clocks.unscaledDelta = realStep;
    clocks.delta = std::min(realStep, maximumDeltaTime) * clocks.scale;
    clocks.scaled += clocks.delta;
    // Frame numbers count up in unsigned arithmetic so a very long run wraps instead of overflowing.
    clocks.frame = static_cast<int>(static_cast<unsigned>(clocks.frame) + 1u);
}

void Time::Reset() noexcept { clocks = Clocks{}; }

}  // namespace engine
