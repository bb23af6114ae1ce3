#include "framework/time_range.h"

#include <string>
#include <vector>

#include "engine/text/format.h"

#include "engine/text/number_parse.h"
#include "framework/logger.h"

namespace Korvane {
namespace {

using engine::DateTime;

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

// The moments of one pattern. A moment that does not exist marks the whole computation invalid.
struct Moments {
    int hour, minute, second, offset, weekday;
    bool ok = true;

    DateTime T(int y, int m, int d) {
        auto t = DateTime::FromCivil(y, m, d, hour, minute, second, offset);
        if (!t) {
            ok = false;
            return DateTime::FromCivil(y < 1 ? 1 : (y > 9999 ? 9999 : y), 1, 1, 0, 0, 0, 0).value_or(DateTime());
        }
        return *t;
    }
    DateTime Today(const DateTime& now) { return T(now.year(), now.month(), now.day()); }
    DateTime LastDay(int y, int m) { return T(y, m, DateTime::DaysInMonth(y, m)); }

    DateTime LatestWeekdayAtOrBefore(const DateTime& now) {
        const DateTime t = Today(now);
        const int dow = t.dayOfWeek();
        if (weekday < dow) return t.AddDays(-(dow - weekday));
        if (weekday > dow) return t.AddDays(-(7 + dow - weekday));
        return t > now ? t.AddDays(-7) : t;
    }
    DateTime LastWeekdayOf(int y, int m) {
        const DateTime t = m == 12 ? T(y + 1, 1, 1) : T(y, m + 1, 1);
        const int dow = t.dayOfWeek();
        return t.AddDays(-(weekday < dow ? dow - weekday : 7 + dow - weekday));
    }
    DateTime FirstWeekdayOf(int y, int m) {
        const DateTime t = T(y, m, 1);
        return t.AddDays((weekday - t.dayOfWeek() + 7) % 7);
    }
};

}  // namespace

TimeRange::TimeRange(std::string_view timeRangeExpression, std::optional<DateTime> checkTime) {
    const std::vector<std::string_view> parts = Split(timeRangeExpression, ',');
    const std::vector<std::string_view> fieldTexts = Split(parts[0], ':');
    const bool logging = Logger::IsEnabled() && Logger::CheckEnabled(Logger::LogType::General);
    int fields[7] = {0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < fieldTexts.size() && i < 7; ++i) {
        fields[i] = engine::ParseInt32(fieldTexts[i]).value_or(-1);
        if (logging)
            Logger::Log(Logger::LogType::General, engine::Format("Time String Array [{0}] is {1}", i, fields[i]));
    }
    const int offsetHours = parts.size() > 1 ? engine::ParseInt32(parts[1]).value_or(0) : 0;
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
    nextStartTime.reset();

    Moments m{hour, minute, second, static_cast<int>(offset.count()), weekday};
    // The timer service only when no reference is given: reading it creates the service.
    const DateTime now = (checkTime ? *checkTime : Timer::CurrentServerTimeNow()).ToOffset(m.offset);
    const int ny = now.year(), nm = now.month(), nd = now.day();
    const bool anyYear = year < 0, anyMonth = month < 0, anyDate = date < 0;
    DateTime start;
    std::optional<DateTime> next;

    if (weekday < 0) {
        if (anyYear && anyMonth && anyDate) {
            start = m.Today(now);
            if (start > now) start = start.AddDays(-1);
            next = start.AddDays(1);
        } else if (anyYear && anyMonth) {
            start = m.T(ny, nm, date);
            if (start > now) start = start.AddMonths(-1);
            next = start.AddMonths(1);
        } else if (anyYear && anyDate) {  // every day of one month, each year
            if (nm == month) {
                const DateTime today = m.Today(now);
                if (today > now) {
                    next = today;
                    start = nd == 1 ? m.LastDay(ny - 1, month) : today.AddDays(-1);
                } else {
                    start = today;
                    next = start.AddDays(1);
                    if (next->month() != month) next = m.T(ny + 1, month, 1);
                }
            } else if (month < nm) {
                start = m.LastDay(ny, month);
                next = m.T(ny + 1, month, 1);
            } else {
                start = m.LastDay(ny - 1, month);
                next = m.T(ny, month, 1);
            }
        } else if (anyYear) {
            start = m.T(ny, month, date);
            if (start > now) start = start.AddYears(-1);
            next = start.AddYears(1);
        } else if (anyMonth && anyDate) {  // every day of one year
            if (year == ny) {
                start = m.Today(now);
                if (start > now && !(nm == 1 && nd == 1)) start = start.AddDays(-1);
                next = start > now ? start : start.AddDays(1);
                if (next->year() != year) next.reset();
            } else {
                const DateTime last = m.T(year, 12, 31);
                if (!(last > now)) {
                    start = last;
                } else {
                    start = m.T(year, 1, 1);
                    next = start;
                }
            }
        } else if (anyMonth) {  // one day of every month of one year
            if (year == ny) {
                start = m.T(year, nm, date);
                if (start > now && start.month() != 1) start = start.AddMonths(-1);
                next = start > now ? start : start.AddMonths(1);
                if (next->year() != year) next.reset();
            } else {
                const DateTime last = m.T(year, 12, date);
                if (!(last > now)) {
                    start = last;
                } else {
                    start = m.T(year, 1, date);
                    next = start;
                }
            }
        } else if (anyDate) {  // every day of one month of one year
            if (year == ny && month == nm) {
                start = m.Today(now);
                if (start > now && nd != 1) start = start.AddDays(-1);
                next = start > now ? start : start.AddDays(1);
                if (next->year() != year || next->month() != month) next.reset();
            } else {
                const DateTime last = m.LastDay(year, month);
                if (!(last > now)) {
                    start = last;
                } else {
                    start = m.T(year, month, 1);
                    next = start;
                }
            }
        } else {
            start = m.T(year, month, date);
            if (start > now) next = start;
        }
    } else if (anyYear && anyMonth) {
        start = m.LatestWeekdayAtOrBefore(now);
        next = start.AddDays(7);
    } else if (anyYear) {  // a weekday in one month, each year
        if (nm == month) {
            const DateTime s = m.LatestWeekdayAtOrBefore(now);
            if (s.month() == month) {
                start = s;
                next = s.AddDays(7);
                if (next->month() != month) next = m.FirstWeekdayOf(ny + 1, month);
            } else {
                next = s.AddDays(7);
                start = m.LastWeekdayOf(ny - 1, month);
            }
        } else {
            const DateTime s = m.LastWeekdayOf(ny, month);
            if (s > now) {
                start = m.LastWeekdayOf(ny - 1, month);
                next = m.FirstWeekdayOf(ny, month);
            } else {
                start = s;
                next = m.FirstWeekdayOf(ny + 1, month);
            }
        }
    } else if (anyMonth) {  // a weekday of one year
        if (year == ny) {
            const DateTime s = m.LatestWeekdayAtOrBefore(now);
            next = s.AddDays(7);
            start = s.year() == year - 1 ? *next : s;
            if (next->year() != year) next.reset();
        } else {
            const DateTime s = m.LastWeekdayOf(year, 12);
            if (!(s > now)) {
                start = s;
            } else {
                start = m.FirstWeekdayOf(year, 1);
                next = start;
            }
        }
    } else {  // a weekday of one month of one year
        if (year == ny && month == nm) {
            DateTime s = m.LatestWeekdayAtOrBefore(now);
            if (s.month() != month) s = s.AddDays(7);
            start = s;
            next = s > now ? s : s.AddDays(7);
            if (next->month() != month) next.reset();
        } else {
            const DateTime s = m.LastWeekdayOf(year, month);
            if (!(s > now)) {
                start = s;
            } else {
                start = m.FirstWeekdayOf(year, month);
                next = start;
            }
        }
    }

    // Clock fields have no wildcard: the moment of day must exist, whatever the date rule visited.
    valid_ = m.ok && DateTime::FromCivil(2000, 1, 1, hour, minute, second, m.offset).has_value();
    startTime = start;
    nextStartTime = valid_ ? next : std::nullopt;
}

bool TimeRange::CheckTimeInTimeRange(const DateTime& dateTime) const {
    if (!valid_ || dateTime < startTime) return false;
    if (period < 0) return true;
    return !(dateTime > startTime.AddMinutes(period));
}

}  // namespace Korvane
