/*
 * Maps an instant to a trading day and session step, then a day to its trading-day index, under
 * which the walk keeps its prices. LastPrice runs the whole path: MomentAt, PriceAt, then the
 * walk. The daily limits come from rules_, applied to the day's reference.
 */
#include "host/market_prices.h"

#include <utility>

namespace host {

using engine::Decimal;

MarketPrices::MarketPrices(std::map<std::string, bool> holidays, SessionHours hours, std::uint64_t seed)
    : calendar_(std::move(holidays), hours), walk_(seed, rules_) {}

int MarketPrices::StepAt(DayNumber day, std::int64_t now) const {
    const SessionHours& h = calendar_.hours();
    const std::int64_t open = MarketCalendar::MicrosAt(day, h.openSeconds);
    const std::int64_t close = MarketCalendar::MicrosAt(day, h.closeSeconds);
    // These two returns also keep the division below from a zero or negative session length. With
    // hours of 09:00 to 13:30, 11:15 gives half of stepsPerDay, rounded down.
    if (now < open) return -1;
    if (now >= close) return stepsPerDay();
    return static_cast<int>((now - open) * stepsPerDay() / (close - open));
}

std::int64_t MarketPrices::StepTime(DayNumber day, int step) const {
    const SessionHours& h = calendar_.hours();
    const std::int64_t open = MarketCalendar::MicrosAt(day, h.openSeconds);
    const std::int64_t close = MarketCalendar::MicrosAt(day, h.closeSeconds);
    // Multiplying before dividing keeps the ends exact: step 0 is the open and stepsPerDay the
    // close.
    return open + (close - open) * step / stepsPerDay();
}

MarketPrices::Moment MarketPrices::MomentAt(std::int64_t now) const {
    const DayNumber today = MarketCalendar::DayOf(now);
    if (!calendar_.IsTradingDay(today)) return {calendar_.TradingDayAtOrBefore(today), stepsPerDay()};
    return {today, StepAt(today, now)};
}

Decimal MarketPrices::Reference(std::string_view code, DayNumber day) const {
    // Consecutive trading days have consecutive indexes, whatever weekends or holidays lie
    // between, so Monday's reference is Friday's close.
    return walk_.Reference(code, calendar_.TradingDayIndex(day));
}

Decimal MarketPrices::LimitUp(std::string_view code, DayNumber day) const {
    return rules_.LimitUp(code, Reference(code, day));
}

Decimal MarketPrices::LimitDown(std::string_view code, DayNumber day) const {
    return rules_.LimitDown(code, Reference(code, day));
}

Decimal MarketPrices::PriceAt(std::string_view code, DayNumber day, int step) const {
    return walk_.PriceAt(code, calendar_.TradingDayIndex(day), step);
}

std::shared_ptr<const std::vector<Decimal>> MarketPrices::Session(std::string_view code, DayNumber day) const {
    return walk_.Day(code, calendar_.TradingDayIndex(day));
}

Decimal MarketPrices::LastPrice(std::string_view code, std::int64_t now) const {
    const Moment m = MomentAt(now);
    return PriceAt(code, m.day, m.step);  // step -1: the reference
}

}  // namespace host
