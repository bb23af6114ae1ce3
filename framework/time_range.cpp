/*
 * Works out when a recurring or one-off time pattern last started and when it starts next, then
 * tests moments against the window that opens at that start. Both constructors end in
 * SetTimeRange, which converts the reference time to the pattern's offset, picks one rule of
 * Moments through ByDate or ByWeekday, and stores the result. The rules share one ok flag, cleared
 * by any moment that does not exist. CheckTimeInTimeRange reads only the stored start and period,
 * so moving on to a later occurrence takes another SetTimeRange call.
 */
#include "framework/time_range.h"

#include <string>
#include <vector>

#include "engine/text/format.h"

#include "engine/text/number_parse.h"
#include "framework/logger.h"

namespace Korvane {
namespace {

using engine::DateTime;

// Yields at least one part, even for empty text, which is why the constructor may read parts[0]
// unchecked. The parts are views into the caller's text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// The start and next start one rule gives.
struct Occurrence {
    DateTime start;
    // Empty when the pattern has no later start.
    std::optional<DateTime> next;
};

// The moments of one pattern seen from one reference time, one member per rule. A moment that does not
// exist marks the whole computation invalid.
struct Moments {
    // SetTimeRange fills these members and now by position, so their order matters. The weekday
    // uses the numbering of DateTime::dayOfWeek.
    int hour, minute, second, offset, weekday;
    DateTime now;
    // Taken from now after its conversion to the pattern's offset, so "today" is the local day
    // there; now must stay declared before these.
    int ny = now.year(), nm = now.month(), nd = now.day();
    bool ok = true;

    // A missing moment, such as 30 February, clears ok for good and returns 1 January of the year
    // clamped to 1..9999, so the rules can carry on with their arithmetic without checking each
    // call.
    DateTime T(int y, int m, int d) {
        auto t = DateTime::FromCivil(y, m, d, hour, minute, second, offset);
        if (!t) {
            ok = false;
            return DateTime::FromCivil(y < 1 ? 1 : (y > 9999 ? 9999 : y), 1, 1, 0, 0, 0, 0).value_or(DateTime());
        }
        return *t;
    }
    DateTime Today() { return T(ny, nm, nd); }
    DateTime LastDay(int y, int m) { return T(y, m, DateTime::DaysInMonth(y, m)); }

    // With today as day 3, weekday 1 goes back 2 days and weekday 5 goes back 7 + 3 - 5 = 5. On
    // the weekday itself the clock time decides: if it is still ahead, the result is a week
    // earlier.
    DateTime LatestWeekdayAtOrBefore() {
        const DateTime t = Today();
        const int dow = t.dayOfWeek();
        if (weekday < dow) return t.AddDays(-(dow - weekday));
        if (weekday > dow) return t.AddDays(-(7 + dow - weekday));
        return t > now ? t.AddDays(-7) : t;
    }
    DateTime LastWeekdayOf(int y, int m) {
        const DateTime t = m == 12 ? T(y + 1, 1, 1) : T(y, m + 1, 1);
        const int dow = t.dayOfWeek();
        // Steps back 1 to 7 days from the first of the following month. If that day already is the
        // weekday, the full 7 are needed to land inside month m.
        return t.AddDays(-(weekday < dow ? dow - weekday : 7 + dow - weekday));
    }
    DateTime FirstWeekdayOf(int y, int m) {
        const DateTime t = T(y, m, 1);
        // Adding 7 keeps the remainder from going negative: a month starting on day 5 with weekday
        // 2 gives (2 - 5 + 7) % 7 = 4 days forward.
        return t.AddDays((weekday - t.dayOfWeek() + 7) % 7);
    }
    // The period's last occurrence when it is past, else its first one, twice.
    static Occurrence LastOrFirst(const DateTime& last, const DateTime& first, const DateTime& now) {
        if (!(last > now)) return {last, std::nullopt};
        return {first, first};
    }

    // ---- Without a weekday ----
    Occurrence EveryDay() {
        DateTime start = Today();
        // For a rule at 08:00 seen at 07:00, the start is yesterday's 08:00 and the next is
        // today's.
        if (start > now) start = start.AddDays(-1);
        return {start, start.AddDays(1)};
    }
    Occurrence DayOfEveryMonth(int date) {
        DateTime start = T(ny, nm, date);
        if (start > now) start = start.AddMonths(-1);
        return {start, start.AddMonths(1)};
    }
    Occurrence EveryDayOfMonthEachYear(int month) {
        if (nm == month) {
            const DateTime today = Today();
            // Before today's moment the latest occurrence is yesterday's, but on the 1st that day
            // lies outside the month, so last year's final day of the month is used.
            if (today > now) return {nd == 1 ? LastDay(ny - 1, month) : today.AddDays(-1), today};
            DateTime next = today.AddDays(1);
            // After the moment on 30 April, the next day would be 1 May, so the next start becomes
            // 1 April of the following year.
            if (next.month() != month) next = T(ny + 1, month, 1);
            return {today, next};
        }
        if (month < nm) return {LastDay(ny, month), T(ny + 1, month, 1)};
        return {LastDay(ny - 1, month), T(ny, month, 1)};
    }
    Occurrence DayOfEveryYear(int month, int date) {
        DateTime start = T(ny, month, date);
        if (start > now) start = start.AddYears(-1);
        return {start, start.AddYears(1)};
    }
    Occurrence EveryDayOfYear(int year) {
        if (year != ny) return LastOrFirst(T(year, 12, 31), T(year, 1, 1), now);
        DateTime start = Today();
        // On 1 January before the clock time, the year has no earlier occurrence, so start stays
        // ahead of now and the next line reuses it as the next start.
        if (start > now && !(nm == 1 && nd == 1)) start = start.AddDays(-1);
        std::optional<DateTime> next = start > now ? start : start.AddDays(1);
        if (next->year() != year) next.reset();
        return {start, next};
    }
    Occurrence DayOfEveryMonthOfYear(int year, int date) {
        if (year != ny) return LastOrFirst(T(year, 12, date), T(year, 1, date), now);
        DateTime start = T(year, nm, date);
        if (start > now && start.month() != 1) start = start.AddMonths(-1);
        std::optional<DateTime> next = start > now ? start : start.AddMonths(1);
        if (next->year() != year) next.reset();
        return {start, next};
    }
    Occurrence EveryDayOfMonthOfYear(int year, int month) {
        // Also covers another month of the same year: an April rule seen in June gives 30 April
        // and no next, and seen in March gives 1 April for both.
        if (year != ny || month != nm) return LastOrFirst(LastDay(year, month), T(year, month, 1), now);
        DateTime start = Today();
        if (start > now && nd != 1) start = start.AddDays(-1);
        std::optional<DateTime> next = start > now ? start : start.AddDays(1);
        if (next->year() != year || next->month() != month) next.reset();
        return {start, next};
    }
    Occurrence OneMoment(int year, int month, int date) {
        const DateTime start = T(year, month, date);
        return {start, start > now ? std::optional<DateTime>(start) : std::nullopt};
    }

    // ---- With a weekday ----
    Occurrence EveryWeek() {
        const DateTime start = LatestWeekdayAtOrBefore();
        return {start, start.AddDays(7)};
    }
    Occurrence WeekdayOfMonthEachYear(int month) {
        if (nm == month) {
            const DateTime s = LatestWeekdayAtOrBefore();
            // Early in the month the latest weekday may fall in the previous month. With 28 March
            // found on 2 April, the start is last year's final one in April and the next is 4
            // April.
            if (s.month() != month) return {LastWeekdayOf(ny - 1, month), s.AddDays(7)};
            DateTime next = s.AddDays(7);
            if (next.month() != month) next = FirstWeekdayOf(ny + 1, month);
            return {s, next};
        }
        const DateTime s = LastWeekdayOf(ny, month);
        // The month differs from the current one here, so a last weekday after now means the whole
        // month is still to come this year.
        if (s > now) return {LastWeekdayOf(ny - 1, month), FirstWeekdayOf(ny, month)};
        return {s, FirstWeekdayOf(ny + 1, month)};
    }
    Occurrence WeekdayOfYear(int year) {
        if (year != ny) return LastOrFirst(LastWeekdayOf(year, 12), FirstWeekdayOf(year, 1), now);
        const DateTime s = LatestWeekdayAtOrBefore();
        std::optional<DateTime> next = s.AddDays(7);
        // In the first days of January the latest weekday belongs to the previous year, so the
        // year's first one becomes both start and next. This must read next before the line below
        // can clear it.
        const DateTime start = s.year() == year - 1 ? *next : s;
        if (next->year() != year) next.reset();
        return {start, next};
    }
    Occurrence WeekdayOfMonthOfYear(int year, int month) {
        if (year != ny || month != nm) return LastOrFirst(LastWeekdayOf(year, month), FirstWeekdayOf(year, month), now);
        DateTime s = LatestWeekdayAtOrBefore();
        // A week after a date in the previous month is the first such weekday of this month, still
        // ahead of now, so it also becomes next.
        if (s.month() != month) s = s.AddDays(7);
        std::optional<DateTime> next = s > now ? s : s.AddDays(7);
        if (next->month() != month) next.reset();
        return {s, next};
    }
};

constexpr int kAny = -1;

// Only -1 stands for any year, month or date; a lower value and month 0 name nothing.
bool DateFieldsNameMoments(int year, int month, int date) {
    return year >= kAny && month >= kAny && date >= kAny && month != 0;
}

Occurrence ByDate(Moments& m, int year, int month, int date) {
    // The tests below run from most wildcards to fewest, and each relies on the earlier ones
    // having returned: a lone anyYear test means month and date are both fixed.
    const bool anyYear = year == kAny, anyMonth = month == kAny, anyDate = date == kAny;
    if (anyYear && anyMonth && anyDate) return m.EveryDay();
    if (anyYear && anyMonth) return m.DayOfEveryMonth(date);
    if (anyYear && anyDate) return m.EveryDayOfMonthEachYear(month);
    if (anyYear) return m.DayOfEveryYear(month, date);
    if (anyMonth && anyDate) return m.EveryDayOfYear(year);
    if (anyMonth) return m.DayOfEveryMonthOfYear(year, date);
    if (anyDate) return m.EveryDayOfMonthOfYear(year, month);
    return m.OneMoment(year, month, date);
}

// The date field is ignored when a weekday is given.
Occurrence ByWeekday(Moments& m, int year, int month) {
    const bool anyYear = year == kAny, anyMonth = month == kAny;
    if (anyYear && anyMonth) return m.EveryWeek();
    if (anyYear) return m.WeekdayOfMonthEachYear(month);
    if (anyMonth) return m.WeekdayOfYear(year);
    return m.WeekdayOfMonthOfYear(year, month);
}

}  // namespace

// The text "-1:-1:-1:8:0:0:-1,9,120" means every day at 08:00 in UTC+9, open for 120 minutes.
TimeRange::TimeRange(std::string_view timeRangeExpression, std::optional<DateTime> checkTime) {
    const std::vector<std::string_view> parts = Split(timeRangeExpression, ',');
    const std::vector<std::string_view> fieldTexts = Split(parts[0], ':');
    const bool logging = Logger::IsEnabled() && Logger::CheckEnabled(Logger::LogType::General);
    // A field left out stays 0, while one that does not parse becomes -1. Leaving out the weekday
    // therefore selects weekday 0, not a date rule.
    int fields[7] = {0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < fieldTexts.size() && i < 7; ++i) {
        fields[i] = engine::ParseInt32(fieldTexts[i]).value_or(-1);
        if (logging)
            Logger::Log(Logger::LogType::General, engine::Format("Time String Array [{0}] is {1}", i, fields[i]));
    }
    const int offsetHours = parts.size() > 1 ? engine::ParseInt32(parts[1]).value_or(0) : 0;
    // A missing window stays -1, which never closes; one that does not parse becomes 0 and matches
    // only the start instant.
    int windowMinutes = -1;
    if (parts.size() > 2) {
        windowMinutes = engine::ParseInt32(parts[2]).value_or(0);
        if (logging) Logger::Log(Logger::LogType::General, engine::Format("TimeRange's Period: {0}", windowMinutes));
    }
    SetTimeRange(checkTime, fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6],
                 TimeSpan{static_cast<int64_t>(offsetHours) * 60}, windowMinutes);
}

TimeRange::TimeRange(int year, int month, int date, int hour, int minute, int second, int weekday,
                     TimeSpan timeZoneOffset, int windowMinutes, std::optional<DateTime> checkTime) {
    SetTimeRange(checkTime, year, month, date, hour, minute, second, weekday, timeZoneOffset, windowMinutes);
}

void TimeRange::SetTimeRange(std::optional<DateTime> checkTime, int year, int month, int date, int hour, int minute,
                             int second, int weekday, TimeSpan offset, int windowMinutes) {
    period = windowMinutes;
    dayOfWeek = weekday;
    // Cleared first so that the early return below cannot leave a next start from a previous call.
    nextStartTime.reset();

    const int offsetMinutes = static_cast<int>(offset.count());
    // The timer service only when no reference is given: reading it creates the service.
    const DateTime now = (checkTime ? *checkTime : Timer::CurrentServerTimeNow()).ToOffset(offsetMinutes);
    if (!DateFieldsNameMoments(year, month, date)) {
        valid_ = false;
        startTime = DateTime();
        return;
    }

    Moments m{hour, minute, second, offsetMinutes, weekday, now};
    const Occurrence o = weekday < 0 ? ByDate(m, year, month, date) : ByWeekday(m, year, month);

    // Clock fields have no wildcard: the moment of day must exist, whatever the date rule visited.
    valid_ = m.ok && DateTime::FromCivil(2000, 1, 1, hour, minute, second, offsetMinutes).has_value();
    // When valid_ is false this may hold the fallback date from T, so check valid_ before using
    // it.
    startTime = o.start;
    nextStartTime = valid_ ? o.next : std::nullopt;
}

bool TimeRange::CheckTimeInTimeRange(const DateTime& dateTime) const {
    if (!valid_ || dateTime < startTime) return false;
    if (period < 0) return true;
    // Both ends are inclusive: a start at 08:00 with period 120 still accepts 10:00:00.
    return !(dateTime > startTime.AddMinutes(period));
}

}  // namespace Korvane
