/*
 * Splits Unix microseconds into day numbers and seconds at UTC+8 and answers which days trade,
 * which settle and how many trading days lie between dates. DayOf and SecondOfDay take an instant
 * apart, and MicrosAt joins the two parts again. The searches for a day step one day at a time
 * over IsTradingDay or IsPayDay, which read the weekday and the holiday map filled by the
 * constructor. TradingDayIndex keeps its counts in a table that grows on demand under indexMutex_.
 */
#include "host/market_calendar.h"

#include <charconv>

#include "engine/text/datetime.h"

namespace host {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMarketOffsetSeconds = 8 * 3600;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr int kRolloverSeconds = 7 * 3600 + 1800;

// Rounds towards minus infinity where plain division rounds towards zero: FloorDiv(-1, 86400) is 0
// - 1 = -1, so the second before an epoch belongs to the day before it, not to day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

DayNumber IndexEpoch() { return *MarketCalendar::ParseCompact("20240101"); }

}  // namespace

MarketCalendar::MarketCalendar(std::map<std::string, bool> holidays, SessionHours hours) : hours_(hours) {
    // A key that ParseCompact rejects is skipped without notice, and its day then counts as an
    // ordinary one.
    for (const auto& [text, noTrade] : holidays)
        if (auto day = ParseCompact(text)) holidays_[*day] = noTrade;
}

DayNumber MarketCalendar::DayOf(std::int64_t unixMicros) {
    return static_cast<DayNumber>(
        FloorDiv(FloorDiv(unixMicros, kMicrosPerSecond) + kMarketOffsetSeconds, kSecondsPerDay));
}

int MarketCalendar::SecondOfDay(std::int64_t unixMicros) {
    const std::int64_t local = FloorDiv(unixMicros, kMicrosPerSecond) + kMarketOffsetSeconds;
    return static_cast<int>(local - FloorDiv(local, kSecondsPerDay) * kSecondsPerDay);
}

std::int64_t MarketCalendar::MicrosAt(DayNumber day, int secondOfDay) {
    return (static_cast<std::int64_t>(day) * kSecondsPerDay + secondOfDay - kMarketOffsetSeconds) * kMicrosPerSecond;
}

int MarketCalendar::Weekday(DayNumber day) {
    // The inner remainder lies in -6..6, so adding 11 keeps it positive for days before 1970: day
    // 0 gives 11 % 7 = 4, day -1 gives 10 % 7 = 3, a Wednesday.
    return static_cast<int>(((static_cast<std::int64_t>(day) % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

std::string MarketCalendar::Format(DayNumber day, std::string_view pattern) {
    return engine::DateTime::FromUnixSeconds(static_cast<std::int64_t>(day) * kSecondsPerDay, 0).Format(pattern);
}

std::optional<DayNumber> MarketCalendar::ParseCompact(std::string_view text) {
    if (text.size() != 8) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    auto parsed = engine::DateTime::ParseExact(text, "yyyyMMdd", 0);
    if (!parsed) return std::nullopt;
    return static_cast<DayNumber>(FloorDiv(parsed->UnixSeconds(), kSecondsPerDay));
}

bool MarketCalendar::IsTradingDay(DayNumber day) const {
    const int wd = Weekday(day);
    return wd != 0 && wd != 6 && !holidays_.contains(day);
}

bool MarketCalendar::IsPayDay(DayNumber day) const {
    const int wd = Weekday(day);
    if (wd == 0 || wd == 6) return false;
    // A holiday marked true still settles, so it is a pay day without being a trading day; one
    // marked false is neither.
    auto it = holidays_.find(day);
    return it == holidays_.end() || it->second;
}

// The search ends because holidays_ is finite: beyond its entries every Monday to Friday trades.
DayNumber MarketCalendar::TradingDayAtOrBefore(DayNumber day) const {
    while (!IsTradingDay(day)) --day;
    return day;
}

DayNumber MarketCalendar::TradingDayAfter(DayNumber day) const {
    ++day;
    while (!IsTradingDay(day)) ++day;
    return day;
}

DayNumber MarketCalendar::PayDayAtOrAfter(DayNumber day) const {
    while (!IsPayDay(day)) ++day;
    return day;
}

DayNumber MarketCalendar::CurrentTradingDay(std::int64_t unixMicros) const {
    DayNumber start = DayOf(unixMicros);
    // Monday at 07:00 steps back to Sunday and so shows Friday, if that day traded; from 07:30 on
    // it shows Monday.
    if (SecondOfDay(unixMicros) < kRolloverSeconds) --start;
    return TradingDayAtOrBefore(start);
}

// Each + 1 steps past a day already counted: without holidays, a Thursday trade finds Friday first
// and is then paid on Monday.
DayNumber MarketCalendar::PayDayOf(DayNumber day) const { return PayDayAtOrAfter(PayDayAtOrAfter(day + 1) + 1); }

int MarketCalendar::TradingDayIndex(DayNumber day) const {
    const DayNumber epoch = IndexEpoch();
    if (day < epoch) {
        int index = 0;
        // Before the epoch the index is minus the number of trading days from `day` up to, but not
        // including, the epoch.
        for (DayNumber d = day; d < epoch; ++d) index -= IsTradingDay(d);
        return index;
    }
    std::lock_guard lock(indexMutex_);
    if (indexFromEpoch_.empty()) indexFromEpoch_.push_back(0);
    while (static_cast<DayNumber>(indexFromEpoch_.size()) <= day - epoch) {
        // Each new entry adds the day before it, so a day is not counted in its own index. A day
        // without trading therefore has the index of the next trading day.
        const DayNumber last = epoch + static_cast<DayNumber>(indexFromEpoch_.size()) - 1;
        indexFromEpoch_.push_back(indexFromEpoch_.back() + (IsTradingDay(last) ? 1 : 0));
    }
    return indexFromEpoch_[static_cast<size_t>(day - epoch)];
}

std::optional<int> ParseClock(std::string_view text) {
    int parts[3] = {0, 0, 0};
    size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        size_t end = text.find(':', pos);
        if (i < 2 && end == std::string_view::npos) return std::nullopt;
        // The last piece runs to the end of the text, so anything after the seconds fails the
        // length check.
        if (i == 2) end = text.size();
        auto piece = text.substr(pos, end - pos);
        if (piece.size() != 2) return std::nullopt;
        auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), parts[i]);
        if (ec != std::errc() || p != piece.data() + piece.size()) return std::nullopt;
        pos = end + 1;
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

}  // namespace host
