#pragma once
// The simulated market's prices at any moment: the calendar, the exchange's price rules and the seeded
// walk put together. The quote platform quotes these prices and the local server fills orders at them;
// both read them through this class, so the same seed and tables give the same price of a code at a
// moment on both sides.
//
// A moment belongs to a trading day and a step of its session: during the session, the walk's step of
// that moment; before the open, step -1 (the day's reference, the previous close); at and after the
// close, the last step (the close). A day without trading shows the close of the trading day before it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/decimal.h"
#include "host/exchange_rules.h"
#include "host/market_calendar.h"
#include "host/price_walk.h"

namespace host {

inline constexpr std::uint64_t kDefaultPriceSeed = 20240101;

class MarketPrices {
public:
    // `holidays`: "yyyyMMdd" -> isNoTrade, as the holiday table lists them.
    MarketPrices(std::map<std::string, bool> holidays, SessionHours hours, std::uint64_t seed = kDefaultPriceSeed);
    MarketPrices(const MarketPrices&) = delete;
    MarketPrices& operator=(const MarketPrices&) = delete;

    const MarketCalendar& calendar() const noexcept { return calendar_; }
    const ExchangeRules& rules() const noexcept { return rules_; }
    const PriceWalk& walk() const noexcept { return walk_; }
    int stepsPerDay() const noexcept { return walk_.stepsPerDay(); }

    // The session step of `now` on trading day `day`: -1 before the open, stepsPerDay at and after the close.
    int StepAt(DayNumber day, std::int64_t now) const;
    std::int64_t StepTime(DayNumber day, int step) const;

    struct Moment {
        DayNumber day = 0;  // the trading day whose prices stand at the moment
        int step = 0;       // -1 .. stepsPerDay
    };
    Moment MomentAt(std::int64_t now) const;

    engine::Decimal Reference(std::string_view code, DayNumber day) const;
    engine::Decimal LimitUp(std::string_view code, DayNumber day) const;
    engine::Decimal LimitDown(std::string_view code, DayNumber day) const;
    engine::Decimal PriceAt(std::string_view code, DayNumber day, int step) const;
    // Every price of the session of trading day `day`, steps 0..stepsPerDay.
    std::shared_ptr<const std::vector<engine::Decimal>> Session(std::string_view code, DayNumber day) const;
    // The price of `code` at `now` (Unix microseconds).
    engine::Decimal LastPrice(std::string_view code, std::int64_t now) const;

private:
    MarketCalendar calendar_;
    ExchangeRules rules_;
    PriceWalk walk_;  // prices on rules_, so declared after it
};

}  // namespace host
