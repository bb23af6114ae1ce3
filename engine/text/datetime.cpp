/*
 * Turns instants into wall-clock fields and text, and back. Field getters, Format and the calendar
 * steps shift the instant by its offset and split it with ToCivil; both parsers only collect
 * integers and leave the range checks to FromCivil, which refuses a bad value. Arithmetic instead
 * runs in long double and ends in Clamped, which saturates. The injectable clock and local offset
 * are process-wide state behind one mutex, read by the three "now" functions.
 */
#include "engine/text/datetime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <iterator>
#include <mutex>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/text/culture.h"

namespace engine {
namespace {

using namespace std::chrono;

constexpr int64_t kMicrosPerSecond = 1'000'000;
constexpr int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;
constexpr int kMaxOffsetMinutes = 14 * 60;

// Rounds down where plain division rounds toward zero, which matters before 1970: -1 microsecond
// divided by a day gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) noexcept {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

struct Civil {
    int year, month, day;
    int64_t microsOfDay;
};

// The floored day count keeps microsOfDay within 0 to one day less a microsecond, even for
// negative input: -1 becomes day -1 (1969-12-31) with 86'399'999'999 microseconds.
Civil ToCivil(int64_t localMicros) {
    const int64_t days = FloorDiv(localMicros, kMicrosPerDay);
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), localMicros - days * kMicrosPerDay};
}

// Days since 1970-01-01, negative before it. Expects a real date, so callers check or clamp the
// day first.
int64_t DaysFromCivil(int y, int m, int d) {
    return sys_days{year_month_day{year{y}, month{unsigned(m)}, day{unsigned(d)}}}.time_since_epoch().count();
}

// Guards both clockFn and localOffset. It is not recursive, so no caller may hold it while calling
// another function here that locks it.
std::mutex& clockMutex() {
    static std::mutex m;
    return m;
}
std::function<int64_t()>& clockFn() {
    static std::function<int64_t()> fn;
    return fn;
}
// Empty means that LocalOffsetMinutes asks the C library.
std::optional<int>& localOffset() {
    static std::optional<int> o;
    return o;
}

// Decimal digits of a non-negative value, zero-padded to at least `minDigits`.
void AppendNumber(std::string& out, int value, size_t minDigits) {
    char buf[16];
    int n = 0;
    // Runs at least once, so 0 still yields a digit. Digits are stored lowest first and copied out
    // backwards: 7 with minDigits 2 stores one digit, gets one zero in front and becomes 07.
    do {
        buf[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 15);
    for (size_t k = size_t(n); k < minDigits; ++k) out += '0';
    while (n > 0) out += buf[--n];
}

}  // namespace

DateTime DateTime::MaxValue() { return DateTime(kMaxMicros, 0); }

bool DateTime::IsLeapYear(int y) noexcept { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int y, int m) noexcept {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Fields are checked before any arithmetic, so DaysFromCivil sees only real dates and the sums
// stay well inside 64 bits.
std::optional<DateTime> DateTime::FromCivil(int y, int mo, int d, int h, int mi, int s, int offsetMinutes, int us) {
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return std::nullopt;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || us < 0 || us > 999'999) return std::nullopt;
    if (offsetMinutes < -kMaxOffsetMinutes || offsetMinutes > kMaxOffsetMinutes) return std::nullopt;
    const int64_t local =
        DaysFromCivil(y, mo, d) * kMicrosPerDay + ((int64_t(h) * 60 + mi) * 60 + s) * kMicrosPerSecond + us;
    const int64_t utc = local - int64_t(offsetMinutes) * 60 * kMicrosPerSecond;
    // Valid fields can still name an instant outside the range: 0001-01-01 00:00 at +08:00 lies
    // eight hours before kMinMicros.
    if (utc < kMinMicros || utc > kMaxMicros) return std::nullopt;
    return DateTime(utc, offsetMinutes);
}

// Takes long double so that callers can form sums beyond the int64_t range and have them saturate
// here instead of overflowing. Only the instant is limited; the offset is kept as given.
DateTime DateTime::Clamped(long double micros, int offset) {
    // NaN compares false with both ends, so it needs its own test before the cast; it ends at the
    // minimum.
    if (std::isnan(micros) || micros < kMinMicros || micros > kMaxMicros) {
        Log::Warning("DateTime: result out of range (years 1 to 9999), clamped");
        if (std::isnan(micros) || micros < kMinMicros) return DateTime(kMinMicros, offset);
        return DateTime(kMaxMicros, offset);
    }
    return DateTime(static_cast<int64_t>(micros), offset);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, int offsetMinutes) {
    // Widened before multiplying, so a huge count of seconds reaches Clamped instead of
    // overflowing.
    return Clamped((long double)seconds * kMicrosPerSecond, offsetMinutes);
}

DateTime DateTime::FromUnixMicros(int64_t micros, int offsetMinutes) { return Clamped(micros, offsetMinutes); }

DateTime DateTime::UtcNow() { return FromUnixMicros(WallClockUnixMicros(), 0); }
DateTime DateTime::Now() { return FromUnixMicros(WallClockUnixMicros(), LocalOffsetMinutes()); }
DateTime DateTime::MarketNow() { return FromUnixMicros(WallClockUnixMicros(), kMarketOffsetMinutes); }

int64_t DateTime::UnixSeconds() const noexcept { return FloorDiv(micros_, kMicrosPerSecond); }

int DateTime::year() const { return ToCivil(LocalMicros()).year; }
int DateTime::month() const { return ToCivil(LocalMicros()).month; }
int DateTime::day() const { return ToCivil(LocalMicros()).day; }
int DateTime::hour() const { return int(ToCivil(LocalMicros()).microsOfDay / (3600 * kMicrosPerSecond)); }
int DateTime::minute() const { return int(ToCivil(LocalMicros()).microsOfDay / (60 * kMicrosPerSecond) % 60); }
int DateTime::second() const { return int(ToCivil(LocalMicros()).microsOfDay / kMicrosPerSecond % 60); }
int DateTime::microsecond() const { return int(ToCivil(LocalMicros()).microsOfDay % kMicrosPerSecond); }

int DateTime::dayOfWeek() const {
    const int64_t days = FloorDiv(LocalMicros(), kMicrosPerDay);
    // The remainder lies in -6 to 6; adding 11 (7 to make it positive, 4 for Thursday) fixes sign
    // and origin at once. Day -1 gives 10 % 7 = 3, a Wednesday.
    return int((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday (4)
}

int DateTime::dayOfYear() const {
    const Civil c = ToCivil(LocalMicros());
    return int(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1)) + 1;
}

DateTime DateTime::Date() const {
    const Civil c = ToCivil(LocalMicros());
    // Taking the time of day off the instant lands on local midnight. With a positive offset that
    // midnight can precede year 1 in UTC, hence the clamp.
    return Clamped((long double)(micros_ - c.microsOfDay), offset_);
}

// The instant is untouched, so the result compares equal to this value.
DateTime DateTime::ToOffset(int offsetMinutes) const { return DateTime(micros_, offsetMinutes); }

DateTime DateTime::WithOffsetKeepingClock(int offsetMinutes) const {
    // Subtracting the new offset from the old wall clock gives the new instant: 12:00 at +00:00
    // moved to +08:00 becomes 04:00 UTC.
    return Clamped((long double)LocalMicros() - (long double)offsetMinutes * 60 * kMicrosPerSecond, offsetMinutes);
}

DateTime DateTime::AddMicros(int64_t micros) const {
    return Clamped((long double)micros_ + (long double)micros, offset_);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Whole microseconds, rounded half away from zero, as a tick-based clock does.
    return Clamped((long double)micros_ + std::round((long double)seconds * kMicrosPerSecond), offset_);
}

DateTime DateTime::AddMonths(int months) const {
    const Civil c = ToCivil(LocalMicros());
    // Months are counted in one line from year 0, so year carries fall out of the division.
    // January 2024 minus one month is 24287, which is year 2023 with remainder 11, December.
    const int64_t index = int64_t(c.year) * 12 + (c.month - 1) + months;
    const int64_t y = FloorDiv(index, 12);
    const int m = int(index - y * 12) + 1;
    // Must come before the date is rebuilt: a large step gives years that a chrono year cannot
    // hold.
    if (y < 1 || y > 9999) {
        Log::Warning("DateTime: result out of range (years 1 to 9999), clamped");
        return DateTime(y < 1 ? kMinMicros : kMaxMicros, offset_);
    }
    // The clamp makes steps irreversible: 31 January plus one month, then minus one, gives the
    // 28th or 29th of January.
    const int d = std::min(c.day, DaysInMonth(int(y), m));
    const int64_t local = DaysFromCivil(int(y), m, d) * kMicrosPerDay + c.microsOfDay;
    return Clamped((long double)local - (long double)offset_ * 60 * kMicrosPerSecond, offset_);
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Subtracted as integers first, so short gaps between distant dates keep their microseconds.
    return double(micros_ - earlier.micros_) / double(kMicrosPerSecond);
}

// Walks the pattern in runs of one repeated character; the character picks the field and the run
// length its width.
std::string DateTime::Format(std::string_view pattern) const {
    const Civil c = ToCivil(LocalMicros());
    const int h = int(c.microsOfDay / (3600 * kMicrosPerSecond));
    const int mi = int(c.microsOfDay / (60 * kMicrosPerSecond) % 60);
    const int s = int(c.microsOfDay / kMicrosPerSecond % 60);
    const int us = int(c.microsOfDay % kMicrosPerSecond);
    std::string out;
    out.reserve(pattern.size() + 8);
    size_t i = 0;
    while (i < pattern.size()) {
        const char ch = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == ch) ++run;
        switch (ch) {
            case 'y':
                // Two letters print the last two digits of the year; any other count prints the
                // whole year padded to that width.
                if (run == 2)
                    AppendNumber(out, c.year % 100, 2);
                else
                    AppendNumber(out, c.year, run);
                break;
            case 'M':
                AppendNumber(out, c.month, run >= 2 ? 2 : 1);
                break;
            case 'd':
                AppendNumber(out, c.day, run >= 2 ? 2 : 1);
                break;
            case 'H':
                AppendNumber(out, h, run >= 2 ? 2 : 1);
                break;
            case 'h': {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                const int h12 = h % 12 == 0 ? 12 : h % 12;
                AppendNumber(out, h12, run >= 2 ? 2 : 1);
                break;
            }
            case 'm':
                AppendNumber(out, mi, run >= 2 ? 2 : 1);
                break;
            case 's':
                AppendNumber(out, s, run >= 2 ? 2 : 1);
                break;
            case 'f': {
                std::string digits;
                // Padding to six digits first keeps leading zeros, and the cut truncates: 7'800
                // microseconds becomes 007800, so fff prints 007.
                AppendNumber(digits, us, 6);
                out += digits.substr(0, std::min<size_t>(run, 6));
                break;
            }
            case 't':
                out += h < 12 ? DateCulture::ZhTW().amDesignator : DateCulture::ZhTW().pmDesignator;
                break;
            case 'z': {
                const int off = offset_;
                const char sign = off < 0 ? '-' : '+';
                // The sign is split off because division and remainder would each carry it; -90
                // prints as -01:30, and -30 keeps its minus as -00:30.
                const int a = off < 0 ? -off : off;
                if (run >= 3)
                    fmt::format_to(std::back_inserter(out), "{}{:02}:{:02}", sign, a / 60, a % 60);
                else if (run == 2)
                    fmt::format_to(std::back_inserter(out), "{}{:02}", sign, a / 60);
                else
                    fmt::format_to(std::back_inserter(out), "{}{}", sign, a / 60);
                break;
            }
            case '\'': {
                const size_t close = pattern.find('\'', i + 1);
                // An unclosed quote takes the rest of the pattern as literal text.
                const size_t endLit = close == std::string_view::npos ? pattern.size() : close;
                out += pattern.substr(i + 1, endLit - i - 1);
                i = close == std::string_view::npos ? pattern.size() : close + 1;
                // i already stands past the closing quote, so the shared advance by run must be
                // skipped.
                continue;
            }
            default:
                out.append(run, ch);
                break;
        }
        i += run;
    }
    return out;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads between minDigits and maxDigits digits.
bool ReadNumber(std::string_view text, size_t& i, size_t minDigits, size_t maxDigits, int& out) {
    size_t n = 0;
    int v = 0;
    while (i + n < text.size() && n < maxDigits && IsDigit(text[i + n])) {
        v = v * 10 + (text[i + n] - '0');
        ++n;
    }
    // On failure neither i nor out has changed, so a caller can try another reading from the same
    // place.
    if (n < minDigits) return false;
    i += n;
    out = v;
    return true;
}

bool ReadFraction(std::string_view text, size_t& i, size_t maxDigits, int& micros) {
    size_t n = 0;
    int v = 0;
    while (i < text.size() && IsDigit(text[i]) && n < maxDigits) {
        // Digits after the sixth are consumed but dropped, and shorter fractions are scaled up
        // below: "5" gives 500'000 and "1234567" gives 123'456.
        if (n < 6) v = v * 10 + (text[i] - '0');
        ++n;
        ++i;
    }
    if (n == 0) return false;
    for (size_t k = n; k < 6; ++k) v *= 10;
    micros = v;
    return true;
}

// "Z", "+hh:mm", "+hhmm", "+hh".
bool ReadOffset(std::string_view text, size_t& i, int& offset) {
    if (i < text.size() && (text[i] == 'Z' || text[i] == 'z')) {
        ++i;
        offset = 0;
        return true;
    }
    // Each failure path leaves i and offset alone, so the caller's default offset survives a text
    // without one.
    if (i >= text.size() || (text[i] != '+' && text[i] != '-')) return false;
    const int sign = text[i] == '-' ? -1 : 1;
    size_t j = i + 1;
    int hh = 0, mm = 0;
    if (!ReadNumber(text, j, 1, 2, hh)) return false;
    if (j < text.size() && text[j] == ':') {
        ++j;
        if (!ReadNumber(text, j, 2, 2, mm)) return false;
    } else if (j + 1 < text.size() && IsDigit(text[j])) {
        // Reached only with two or more characters left. In "+083" the lone 3 stays unread, and
        // Parse then rejects the text as not fully consumed.
        if (!ReadNumber(text, j, 2, 2, mm)) return false;
    }
    // A coarse check: +14:30 passes here and is refused by FromCivil, whose limit is 840 minutes.
    if (hh > 14 || mm > 59) return false;
    offset = sign * (hh * 60 + mm);
    i = j;
    return true;
}

bool SkipBlanks(std::string_view text, size_t& i) {
    const size_t start = i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i > start;
}

}  // namespace

// Pattern and text advance together. A field named twice keeps its last value, and the combination
// is validated only at the end by FromCivil.
std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern, int offsetMinutes) {
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0, us = 0;
    int offset = offsetMinutes;
    size_t i = 0, p = 0;
    while (p < pattern.size()) {
        const char ch = pattern[p];
        size_t run = 1;
        while (p + run < pattern.size() && pattern[p + run] == ch) ++run;
        bool ok = true;
        switch (ch) {
            case 'y':
                // Two letters always mean 20xx, so "99" is 2099. A single y takes one to four
                // digits; longer runs need exactly that many.
                ok = run == 2 ? ReadNumber(text, i, 2, 2, y) : ReadNumber(text, i, run, run == 1 ? 4 : run, y);
                if (ok && run == 2) y += 2000;
                break;
            case 'M':
                // A single letter still takes two digits when it can, so "112" against Md reads
                // month 11, day 2.
                ok = ReadNumber(text, i, run >= 2 ? 2 : 1, 2, mo);
                break;
            case 'd':
                ok = ReadNumber(text, i, run >= 2 ? 2 : 1, 2, d);
                break;
            case 'H':
                ok = ReadNumber(text, i, run >= 2 ? 2 : 1, 2, h);
                break;
            case 'm':
                ok = ReadNumber(text, i, run >= 2 ? 2 : 1, 2, mi);
                break;
            case 's':
                ok = ReadNumber(text, i, run >= 2 ? 2 : 1, 2, s);
                break;
            case 'f': {
                const size_t start = i;
                // ReadFraction accepts fewer digits than asked, so the length comparison is what
                // makes "12" fail against fff.
                ok = ReadFraction(text, i, run, us) && i - start == run;
                break;
            }
            case 'z':
                ok = run >= 3 && ReadOffset(text, i, offset);
                break;
            case '\'': {
                const size_t close = pattern.find('\'', p + 1);
                const size_t endLit = close == std::string_view::npos ? pattern.size() : close;
                const std::string_view lit = pattern.substr(p + 1, endLit - p - 1);
                // The readers never move i past the end, so substr cannot throw; text that is too
                // short simply compares unequal.
                if (text.substr(i, lit.size()) != lit) return std::nullopt;
                i += lit.size();
                p = close == std::string_view::npos ? pattern.size() : close + 1;
                continue;
            }
            default:
                // Letters without a case above, such as h and t, also land here and must appear in
                // the text literally.
                for (size_t k = 0; k < run; ++k) {
                    if (i >= text.size() || text[i] != ch) return std::nullopt;
                    ++i;
                }
                break;
        }
        if (!ok) return std::nullopt;
        p += run;
    }
    if (i != text.size()) return std::nullopt;
    return FromCivil(y, mo, d, h, mi, s, offset, us);
}

std::optional<DateTime> DateTime::Parse(std::string_view text, int offsetIfAbsent, bool* statedOffset) {
    // Cleared first, so a text refused before the final FromCivil call reports no offset.
    if (statedOffset) *statedOffset = false;
    size_t i = 0;
    SkipBlanks(text, i);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, us = 0;
    if (!ReadNumber(text, i, 1, 4, y)) return std::nullopt;
    if (i >= text.size() || (text[i] != '-' && text[i] != '/')) return std::nullopt;
    const char sep = text[i++];
    if (!ReadNumber(text, i, 1, 2, mo)) return std::nullopt;
    // The second separator must equal the first: "2024-1/2" is refused.
    if (i >= text.size() || text[i] != sep) return std::nullopt;
    ++i;
    if (!ReadNumber(text, i, 1, 2, d)) return std::nullopt;

    int offset = offsetIfAbsent;
    bool hasOffset = false;
    // Marks the end of the date, to return to when the blanks after it do not lead to a time.
    size_t save = i;
    const bool blank = SkipBlanks(text, i);
    const bool tee = !blank && i < text.size() && text[i] == 'T';
    if (tee) ++i;
    // The offset is also read only in here, so "2024-01-02Z", with neither blank nor T after the
    // date, is refused at the end.
    if (blank || tee) {
        int meridiem = 0;  // 1 = AM, 2 = PM
        auto takeMarker = [&](std::string_view am, std::string_view pm) {
            if (text.substr(i, am.size()) == am) {
                meridiem = 1;
                i += am.size();
                return true;
            }
            if (text.substr(i, pm.size()) == pm) {
                meridiem = 2;
                i += pm.size();
                return true;
            }
            return false;
        };
        if (takeMarker(DateCulture::ZhTW().amDesignator, DateCulture::ZhTW().pmDesignator)) SkipBlanks(text, i);
        if (ReadNumber(text, i, 1, 2, h)) {
            if (i >= text.size() || text[i] != ':') return std::nullopt;
            ++i;
            if (!ReadNumber(text, i, 1, 2, mi)) return std::nullopt;
            if (i < text.size() && text[i] == ':') {
                ++i;
                if (!ReadNumber(text, i, 1, 2, s)) return std::nullopt;
                if (i < text.size() && text[i] == '.') {
                    ++i;
                    // A seventh digit is accepted and dropped; an eighth stays unread and makes
                    // the parse fail.
                    if (!ReadFraction(text, i, 7, us)) return std::nullopt;
                }
            }
            if (meridiem == 0) {
                // Looks ahead with its own index, so i stays put when no marker follows.
                size_t k = i;
                SkipBlanks(text, k);
                if (text.substr(k, 2) == "AM" || text.substr(k, 2) == "am") {
                    meridiem = 1;
                    i = k + 2;
                } else if (text.substr(k, 2) == "PM" || text.substr(k, 2) == "pm") {
                    meridiem = 2;
                    i = k + 2;
                }
            }
            if (meridiem != 0) {
                if (h < 1 || h > 12) return std::nullopt;
                // The remainder turns 12 into 0 before the PM half-day is added: 12 AM is 0, 12 PM
                // is 12 and 3 PM is 15.
                h = h % 12 + (meridiem == 2 ? 12 : 0);
            }
        } else if (tee || meridiem != 0) {
            // After a T or a leading marker the time is mandatory.
            return std::nullopt;
        } else {
            // No time after the blank: go back to the end of the date. An offset may still follow,
            // as in "2024-01-02 +08:00", which means midnight.
            i = save;
        }
        save = i;
        SkipBlanks(text, i);
        if (ReadOffset(text, i, offset))
            hasOffset = true;
        else
            i = save;
    }
    SkipBlanks(text, i);
    if (i != text.size()) return std::nullopt;
    if (statedOffset) *statedOffset = hasOffset;
    return FromCivil(y, mo, d, h, mi, s, offset, us);
}

void SetWallClock(std::function<int64_t()> nowUnixMicros) {
    std::lock_guard lock(clockMutex());
    // An empty function restores the system clock.
    clockFn() = std::move(nowUnixMicros);
}

void ResetWallClock() { SetWallClock(nullptr); }

int64_t WallClockUnixMicros() {
    std::function<int64_t()> fn;
    {
        std::lock_guard lock(clockMutex());
        // Copied under the lock and called outside it, so an injected clock may itself use these
        // functions without deadlock, and replacing it does not disturb a call in progress.
        fn = clockFn();
    }
    if (fn) return fn();
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void SetLocalOffsetMinutes(std::optional<int> offsetMinutes) {
    std::lock_guard lock(clockMutex());
    localOffset() = offsetMinutes;
}

int LocalOffsetMinutes() {
    {
        std::lock_guard lock(clockMutex());
        // An injected offset wins. The lock must end with this block, because WallClockUnixMicros
        // below takes the same mutex.
        if (localOffset()) return *localOffset();
    }
    // Uses the wall clock, injected or not, so the offset is the one in force at that instant,
    // daylight saving included.
    const std::time_t now = std::time_t(FloorDiv(WallClockUnixMicros(), kMicrosPerSecond));
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    // tm_gmtoff is in seconds east of UTC: 28'800 gives 480.
    return int(local.tm_gmtoff / 60);
}

}  // namespace engine
