#pragma once
// Date-time with a fixed UTC offset. Market time is UTC+8 all year (no daylight saving), so fixed
// offsets are all the game needs; there is no time-zone database. The value is an instant (microseconds
// since 1970-01-01 00:00:00 UTC) plus the offset its wall clock is shown at. Range: year 1 to 9999;
// arithmetic that would leave it saturates at the ends and logs a warning.
//
// "Now" comes from an injectable wall clock, and the device's local offset is injectable too, so tests
// can pin both.

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kMarketOffsetMinutes = 8 * 60;

class DateTime {
public:
    // 0001-01-01 00:00:00 at +00:00.
    DateTime() = default;

    static DateTime MinValue() { return {}; }
    static DateTime MaxValue();  // 9999-12-31 23:59:59.999999 at +00:00

    // Nothing when a field is out of range (month 13, 30 February, hour 24, offset beyond +-14:00).
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             int offsetMinutes = 0, int microsecond = 0);
    static DateTime FromUnixSeconds(int64_t seconds, int offsetMinutes = 0);
    static DateTime FromUnixMicros(int64_t micros, int offsetMinutes = 0);

    // The wall clock's instant shown at UTC, at the device's local offset, and at market time.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime MarketNow();

    int64_t UnixSeconds() const noexcept;  // rounded toward negative infinity
    int64_t UnixMicros() const noexcept { return micros_; }
    int offsetMinutes() const noexcept { return offset_; }

    // Wall-clock fields at this value's offset.
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int microsecond() const;
    int dayOfWeek() const;  // 0 = Sunday
    int dayOfYear() const;  // 1..366

    // Midnight of the wall-clock date, same offset.
    DateTime Date() const;
    // The same instant at another offset.
    DateTime ToOffset(int offsetMinutes) const;
    // The same wall clock at another offset (another instant).
    DateTime WithOffsetKeepingClock(int offsetMinutes) const;

    DateTime AddMicros(int64_t micros) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    // Calendar steps on the wall clock; the day is clamped to the end of the target month
    // (31 January + 1 month = 28 or 29 February).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    // Seconds from `earlier` to this (negative when this comes first).
    double SecondsSince(const DateTime& earlier) const;

    // Compared by instant, whatever the offsets.
    friend bool operator==(const DateTime& a, const DateTime& b) noexcept { return a.micros_ == b.micros_; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) noexcept {
        return a.micros_ <=> b.micros_;
    }

    // Custom patterns: yyyy yy MM M dd d HH H hh h mm m ss s fff ff f tt zzz zz, '...' literals, and
    // any other character as it stands. "tt" is the zh-TW AM/PM designator (上午 / 下午).
    std::string Format(std::string_view pattern) const;

    // Exact parse of a custom pattern: yyyy yy MM M dd d HH H mm m ss s f.. zzz and literals (no tt, hh).
    // Missing date fields default to 0001-01-01, missing time fields to 0; the wall clock is taken at
    // `offsetMinutes` unless the pattern reads an offset.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern, int offsetMinutes = 0);

    // Lenient parse of the server's forms: a date "y-M-d" or "y/M/d" (one- or two-digit month and
    // day), optionally followed by ' ' or 'T' and a time "H:m[:s[.fraction]]" (optionally after
    // 上午/下午 or followed by AM/PM), optionally followed by 'Z' or "+hh:mm" / "-hh:mm" / "+hhmm",
    // blanks allowed before the offset. Without an offset the wall clock is taken at
    // `offsetIfAbsent`. `statedOffset`, when given, receives whether the text named one.
    static std::optional<DateTime> Parse(std::string_view text, int offsetIfAbsent, bool* statedOffset = nullptr);

    static bool IsLeapYear(int year) noexcept;
    static int DaysInMonth(int year, int month) noexcept;

private:
    DateTime(int64_t micros, int offset) : micros_(micros), offset_(offset) {}
    static DateTime Clamped(long double micros, int offset);
    int64_t LocalMicros() const noexcept { return micros_ + int64_t(offset_) * 60'000'000; }

    int64_t micros_ = kMinMicros;
    int offset_ = 0;

public:
    static constexpr int64_t kMinMicros = -62135596800LL * 1'000'000;            // 0001-01-01
    static constexpr int64_t kMaxMicros = 253402300799LL * 1'000'000 + 999'999;  // 9999-12-31 23:59:59.999999
};

// The wall clock: microseconds since the Unix epoch, UTC. Defaults to the system clock.
void SetWallClock(std::function<int64_t()> nowUnixMicros);
void ResetWallClock();
int64_t WallClockUnixMicros();

// The device's current UTC offset in minutes (from the C library), unless one is injected.
void SetLocalOffsetMinutes(std::optional<int> offsetMinutes);
int LocalOffsetMinutes();

}  // namespace engine
