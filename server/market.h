#pragma once
// The simulated market as the server sees it: the calendar, the exchange rules and the price walk put
// together. It answers when orders may be placed, which session an order belongs to, and the price of a
// stock at any moment (the walk's step of that moment; the previous close before the open; the close
// after it and on days without trading).

#include <cstdint>
#include <string_view>

#include "engine/text/decimal.h"
#include "host/price_walk.h"
#include "server/exchange_rules.h"
#include "server/market_calendar.h"

namespace server {

struct StaticData;

class Market {
public:
    Market(const StaticData& data, std::uint64_t seed);

    const MarketCalendar& calendar() const noexcept { return calendar_; }
    const ExchangeRules& rules() const noexcept { return rules_; }
    const host::PriceWalk& walk() const noexcept { return walk_; }

    // Where an order placed at `now` goes.
    struct Window {
        bool accepted = false;  // false between the close and the start of booking on a trading day
        bool live = false;      // in the session: matched at once
        DayNumber sessionDay = 0;
        int step = 0;  // the session step of `now` (0 for a booked order)
    };
    Window WindowAt(std::int64_t now) const;

    // The session step of `now` on trading day `day`: -1 before the open, stepsPerDay at and after the close.
    int StepAt(DayNumber day, std::int64_t now) const;
    std::int64_t StepTime(DayNumber day, int step) const;
    int stepsPerDay() const noexcept { return walk_.stepsPerDay(); }

    engine::Decimal Reference(std::string_view code, DayNumber day) const;
    engine::Decimal LimitUp(std::string_view code, DayNumber day) const;
    engine::Decimal LimitDown(std::string_view code, DayNumber day) const;
    engine::Decimal PriceAt(std::string_view code, DayNumber day, int step) const;
    engine::Decimal LastPrice(std::string_view code, std::int64_t now) const;

private:
    MarketCalendar calendar_;
    ExchangeRules rules_;
    host::PriceWalk walk_;
};

}  // namespace server
