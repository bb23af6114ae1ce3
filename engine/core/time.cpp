#include "engine/core/time.h"

#include <algorithm>

namespace engine {

void Time::set_timeScale(float scale) noexcept { clocks_.scale = scale > 0 ? scale : 0.0f; }

void Time::BeginFrame(float realStep) noexcept {
    if (!(realStep >= 0)) realStep = 0;  // also rejects NaN
    clocks_.real += realStep;
    clocks_.unscaledDelta = realStep;
    clocks_.delta = std::min(realStep, maximumDeltaTime) * clocks_.scale;
    clocks_.scaled += clocks_.delta;
    // Frame numbers count up in unsigned arithmetic so a very long run wraps instead of overflowing.
    clocks_.frame = static_cast<int>(static_cast<unsigned>(clocks_.frame) + 1u);
}

void Time::Reset() noexcept { clocks_ = Clocks{}; }

}  // namespace engine
