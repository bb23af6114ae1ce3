/*
 * Turns the two recorded build numbers into a readable date and time by way of Unix seconds.
 */
#include "framework/debug_menu/debug_menu_build_time.h"

#include <cstdint>

#include <fmt/format.h>

#include "debug_menu_build_stamp.h"
#include "engine/text/datetime.h"

namespace Korvane {

std::string DebugMenuBuildTime::GetScriptBuildDateTime() {
    return FormatBuildTime(build_stamp::kDaysSince2000, build_stamp::kTwoSecondSteps);
}

std::string DebugMenuBuildTime::FormatBuildTime(int days, int twoSecondSteps) {
    constexpr int64_t k2000 = 946684800;  // 2000-01-01 00:00:00 in Unix seconds
    // Widening before multiplying matters: 24856 days of 86400 seconds already exceed 32 bits. One
    // day and 1830 steps (3660 seconds) give "2000-01-02 01:01".
    const engine::DateTime t = engine::DateTime::FromUnixSeconds(k2000 + static_cast<int64_t>(days) * 86400 +
                                                                 static_cast<int64_t>(twoSecondSteps) * 2);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", t.year(), t.month(), t.day(), t.hour(), t.minute());
}

}  // namespace Korvane
