#pragma once
// The hub's small decisions, apart from its controls so they can be checked alone: the experience bar's
// fill and text, which hub description to show, the boss button's state and timer at the edge of the
// event window, and the red points a notification reply lights.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/datetime.h"

namespace Korvane::hub {

struct ExpDisplay {
    float fill = 0;
    std::string text;  // "gained/required", grouped in threes
};
// A required experience below 1 counts as 1.
ExpDisplay MakeExpDisplay(int64_t gained, int64_t required);

// One of the ids, drawn by `pick(count)` (which returns 0..count-1); empty for no ids, with no draw.
std::string PickDescription(const std::vector<std::string>& ids, const std::function<size_t(size_t)>& pick);

struct BossButtonPlan {
    bool shown = false;
    // A timer of this many seconds sets the button to `timerShows` when it fires.
    std::optional<double> timerSeconds;
    bool timerShows = false;
};
// The button's state now and the timer at the window's next edge; no event: hidden, no timer.
BossButtonPlan PlanBossButton(bool hasEvent, const std::optional<engine::DateTime>& start,
                              const std::optional<engine::DateTime>& end, const engine::DateTime& now);

}  // namespace Korvane::hub
