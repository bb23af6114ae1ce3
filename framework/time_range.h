#pragma once
// Recurring moments from a compact pattern "year:month:date:hour:minute:second:dayOfWeek,offset,period"
// (-1 for any year, month, date; a negative weekday for none; the offset in whole hours; the window
// length in minutes, negative or absent for a window that never closes). From a reference time a range
// computes the latest occurrence at or before it (or the first after it when there is none before) and
// the first occurrence strictly after it, then answers whether a time lies in the window that opens at
// the start. Example: "-1:-1:-1:9:0:0:-1,8,60" is every day at 09:00 at UTC+8 for 60 minutes.
//
// A pattern naming a moment that does not exist (hour -1, day 31 in a 30-day month the computation
// visits, a year, month or date below -1, month 0) is not valid: it has no next start and no time lies
// in it.

#include <optional>
#include <string_view>

#include "engine/text/datetime.h"
#include "framework/timer.h"

namespace Korvane {

class TimeRange {
public:
    // Unreadable fields become -1 (the period 0); fields after the last one given are 0. Without
    // `checkTime` the reference is the timer service's current server time.
    explicit TimeRange(std::string_view timeRangeExpression, std::optional<engine::DateTime> checkTime = std::nullopt);
    TimeRange(int year, int month, int date, int hour, int minute, int second, int dayOfWeek, TimeSpan timeZoneOffset,
              int period, std::optional<engine::DateTime> checkTime = std::nullopt);

    void SetTimeRange(std::optional<engine::DateTime> checkTime, int year, int month, int date, int hour, int minute,
                      int second, int dayOfWeek, TimeSpan offset, int period);
    // Both ends of the window are included.
    bool CheckTimeInTimeRange(const engine::DateTime& dateTime) const;
    bool IsValid() const { return valid_; }

    engine::DateTime startTime;
    std::optional<engine::DateTime> nextStartTime;
    int period = -1;
    int dayOfWeek = -1;

private:
    bool valid_ = false;
};

}  // namespace Korvane
