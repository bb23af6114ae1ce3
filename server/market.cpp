/*
 * Sets up the market's prices from the static data and a seed, and works out from the time of day
 * whether an order is taken and for which session.
 */
#include "server/market.h"

#include "server/static_data.h"

namespace server {

Market::Market(const StaticData& data, std::uint64_t seed) : host::MarketPrices(data.holidays, data.hours, seed) {}

Market::Window Market::WindowAt(std::int64_t now) const {
    const DayNumber today = MarketCalendar::DayOf(now);
    const int second = MarketCalendar::SecondOfDay(now);
    const SessionHours& h = calendar().hours();
    Window w;
    w.accepted = true;
    if (calendar().IsTradingDay(today)) {
        if (second < h.openSeconds) {
            w.sessionDay = today;
            return w;
        }
        if (second < h.closeSeconds) {
            w.live = true;
            w.sessionDay = today;
            w.step = StepAt(today, now);
            return w;
        }
        // Here sessionDay and step keep their zeros, so callers must test `accepted` before using
        // them.
        if (second < h.bookingStartSeconds) {
            w.accepted = false;
            return w;
        }
    }
    w.sessionDay = calendar().TradingDayAfter(today);
    return w;
}

}  // namespace server
