#pragma once
// The simulated market as the server sees it: the prices of the quote platform (calendar, exchange
// rules and price walk, shared with it) and when orders may be placed and which session an order
// belongs to.

#include <cstdint>

#include "host/market_prices.h"
#include "server/exchange_rules.h"
#include "server/market_calendar.h"

namespace server {

struct StaticData;

class Market : public host::MarketPrices {
public:
    Market(const StaticData& data, std::uint64_t seed);

    // Where an order placed at `now` goes.
    struct Window {
        bool accepted = false;  // false between the close and the start of booking on a trading day
        bool live = false;      // in the session: matched at once
        DayNumber sessionDay = 0;
        int step = 0;  // the session step of `now` (0 for a booked order)
    };
    Window WindowAt(std::int64_t now) const;
};

}  // namespace server
