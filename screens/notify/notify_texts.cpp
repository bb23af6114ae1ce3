/*
 * Turns the age of a notice into a text id and one number, using the largest unit that fits and
 * dropping the remainder.
 */
#include "screens/notify/notify_texts.h"

#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "ui/common_func_format.h"

namespace Korvane::NotifyTexts {
namespace {

// 100-nanosecond steps since 0001-01-01, as the log line has always written them.
int64_t Ticks(const engine::DateTime& t) {
    // Seconds from 0001-01-01 to the Unix epoch. One second after the epoch thus gives
    // 621355968010000000 ticks.
    constexpr int64_t kEpochSeconds = 62135596800LL;
    return (t.UnixMicros() + kEpochSeconds * 1'000'000) * 10;
}

}  // namespace

TextRef ElapsedText(const engine::DateTime& time, const engine::DateTime& now) {
    const double span = now.SecondsSince(time);
    if (time == engine::DateTime::MinValue() || span < 0) {
        engine::Log::Error("<color=red>[Time Error]</color> tick: " + std::to_string(Ticks(time)) +
                           " / t.Sec: " + std::to_string(static_cast<int64_t>(span)));
        return {};
    }
    const auto seconds = static_cast<int64_t>(span);
    const int64_t days = seconds / 86400;
    // Whole days decide first: 45 days give 1 month, and 29 days 23 hours still give 29 days.
    if (days >= 30) return {FMT_TIME_MONTH, {CommonFunc::NumberFormat(static_cast<std::int64_t>(days / 30))}};
    if (days >= 1) return {FMT_TIME_DAY, {std::to_string(days)}};
    if (seconds >= 3600) return {FMT_TIME_HOUR, {std::to_string(seconds / 3600)}};
    if (seconds >= 60) return {FMT_TIME_MINUTE, {std::to_string(seconds / 60)}};
    // Under a minute still reads as 1, so a fresh notice never shows 0.
    return {FMT_TIME_MINUTE, {"1"}};
}

}  // namespace Korvane::NotifyTexts
