/*
 * Computes display values for the hub from its arguments alone, with the clock and the random draw
 * passed in by the caller.
 */
#include "screens/hub/hub_info.h"

#include "ui/common_func_format.h"

namespace Korvane::hub {

ExpDisplay MakeExpDisplay(int64_t gained, int64_t required) {
    // Keeps the division below from meeting zero: 250 of 1000 fills 0.25, while 0 of 0 becomes
    // "0/1" and fills 0.
    if (required < 1) required = 1;
    ExpDisplay d;
    d.fill = static_cast<float>(static_cast<double>(gained) / static_cast<double>(required));
    d.text = CommonFunc::NumberFormat(gained) + "/" + CommonFunc::NumberFormat(required);
    return d;
}

std::string PickDescription(const std::vector<std::string>& ids, const std::function<size_t(size_t)>& pick) {
    if (ids.empty() || !pick) return {};
    const size_t index = pick(ids.size());
    // A pick beyond the end falls back to the first id.
    return index < ids.size() ? ids[index] : ids.front();
}

BossButtonPlan PlanBossButton(bool hasEvent, const std::optional<engine::DateTime>& start,
                              const std::optional<engine::DateTime>& end, const engine::DateTime& now) {
    BossButtonPlan plan;
    if (!hasEvent || !end) return plan;
    // The window includes its start and excludes its end.
    const bool open = start && !(now < *start) && now < *end;
    if (open) {
        const double span = end->SecondsSince(now);
        // Under a second left counts as closed, so callers get no timer shorter than one second.
        if (span < 1) return plan;
        plan.shown = true;
        plan.timerSeconds = span;
        plan.timerShows = false;
        return plan;
    }
    if (!start || !(now < *start)) return plan;
    const double span = start->SecondsSince(now);
    if (span < 1) {
        plan.shown = true;
        return plan;
    }
    plan.timerSeconds = span;
    plan.timerShows = true;
    return plan;
}

}  // namespace Korvane::hub
