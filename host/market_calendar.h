#pragma once
// The market's calendar at UTC+8: trading days and pay days from the exchange's holiday table, the
// session hours, and the trading-day and settlement-day rules the game's account sheets use (the
// trading day rolls over at 07:30; a trade is paid on the second pay day after its trading day). The
// quote platform and the local server share it, so both count the same trading days.
//
// Dates are day numbers (days since 1970-01-01 at UTC+8) and instants are Unix microseconds.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

using DayNumber = int;

struct SessionHours {
    int openSeconds = 9 * 3600;  // seconds after midnight
    int closeSeconds = 13 * 3600 + 1800;
    int bookingStartSeconds = 14 * 3600 + 1800;
};

class MarketCalendar {
public:
    // `holidays`: "yyyyMMdd" -> isNoTrade (a settlement-only day, never a trading day).
    MarketCalendar(std::map<std::string, bool> holidays, SessionHours hours);

    static DayNumber DayOf(std::int64_t unixMicros);
    // Seconds since midnight at UTC+8.
    static int SecondOfDay(std::int64_t unixMicros);
    static std::int64_t MicrosAt(DayNumber day, int secondOfDay);
    static int Weekday(DayNumber day);                                   // 0 = Sunday
    static std::string Format(DayNumber day, std::string_view pattern);  // "yyyyMMdd", "yyyy-MM-dd" ...
    static std::optional<DayNumber> ParseCompact(std::string_view yyyymmdd);

    const SessionHours& hours() const noexcept { return hours_; }
    bool IsTradingDay(DayNumber day) const;
    bool IsPayDay(DayNumber day) const;
    DayNumber TradingDayAtOrBefore(DayNumber day) const;
    DayNumber TradingDayAfter(DayNumber day) const;
    DayNumber PayDayAtOrAfter(DayNumber day) const;

    // The trading day the account sheets show as "today": the previous calendar day before 07:30,
    // then the nearest trading day at or before that.
    DayNumber CurrentTradingDay(std::int64_t unixMicros) const;
    // The day the trades of trading day `day` are paid on: the second pay day after it.
    DayNumber PayDayOf(DayNumber day) const;
    // The count of trading days from 2024-01-01 up to `day` (the price walk's day index).
    int TradingDayIndex(DayNumber day) const;

private:
    std::map<DayNumber, bool> holidays_;
    SessionHours hours_;
    mutable std::mutex indexMutex_;
    mutable std::vector<int> indexFromEpoch_;  // [i] = index of epoch + i
};

// "HH:mm:ss" as seconds after midnight; nothing for another form.
std::optional<int> ParseClock(std::string_view text);

}  // namespace host
