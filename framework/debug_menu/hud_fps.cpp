#include "framework/debug_menu/hud_fps.h"

#include "engine/core/reset_registry.h"
#include "engine/core/time.h"
#include "engine/text/culture.h"
#include "engine/text/format.h"

namespace Korvane {
namespace {

float& currTime() {
    static float t = 0;
    static const bool registered = engine::RegisterReset([] { t = 0; });
    (void)registered;
    return t;
}

}  // namespace

void HUDFPS::Update() {
    const float now = engine::Time::realtimeSinceStartup();
    if (!isInited) {
        isInited = true;
        timeleft = updateInterval;
        currTime() = now;
    }
    const float dt = now - currTime();
    currTime() = now;
    if (!(dt > 0)) return;
    timeleft -= dt;
    accum += 1.0f / dt;
    ++frames;
    if (timeleft <= 0) {
        format = engine::Format(engine::NumberCulture::Invariant(), "{0:0.00}", accum / static_cast<float>(frames));
        accum = 0;
        frames = 0;
        timeleft = updateInterval;
    }
}

}  // namespace Korvane
