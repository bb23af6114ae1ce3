#include "server/market.h"

#include "server/static_data.h"

namespace server {

using engine::Decimal;

Market::Market(const StaticData& data, std::uint64_t seed)
    : calendar_(data.holidays, data.hours), walk_(seed, rules_) {}

Market::Window Market::WindowAt(std::int64_t now) const {
    const DayNumber today = MarketCalendar::DayOf(now);
    const int second = MarketCalendar::SecondOfDay(now);
    const SessionHours& h = calendar_.hours();
    Window w;
    w.accepted = true;
    if (calendar_.IsTradingDay(today)) {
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
        if (second < h.bookingStartSeconds) {
            w.accepted = false;
            return w;
        }
    }
    w.sessionDay = calendar_.TradingDayAfter(today);
    return w;
}

int Market::StepAt(DayNumber day, std::int64_t now) const {
    const SessionHours& h = calendar_.hours();
    const std::int64_t open = MarketCalendar::MicrosAt(day, h.openSeconds);
    const std::int64_t close = MarketCalendar::MicrosAt(day, h.closeSeconds);
    if (now < open) return -1;
    if (now >= close) return stepsPerDay();
    return static_cast<int>((now - open) * stepsPerDay() / (close - open));
}

std::int64_t Market::StepTime(DayNumber day, int step) const {
    const SessionHours& h = calendar_.hours();
    const std::int64_t open = MarketCalendar::MicrosAt(day, h.openSeconds);
    const std::int64_t close = MarketCalendar::MicrosAt(day, h.closeSeconds);
    return open + (close - open) * step / stepsPerDay();
}

Decimal Market::Reference(std::string_view code, DayNumber day) const {
    return walk_.Reference(code, calendar_.TradingDayIndex(day));
}

Decimal Market::LimitUp(std::string_view code, DayNumber day) const {
    return rules_.LimitUp(code, Reference(code, day));
}

Decimal Market::LimitDown(std::string_view code, DayNumber day) const {
    return rules_.LimitDown(code, Reference(code, day));
}

Decimal Market::PriceAt(std::string_view code, DayNumber day, int step) const {
    return walk_.PriceAt(code, calendar_.TradingDayIndex(day), step);
}

Decimal Market::LastPrice(std::string_view code, std::int64_t now) const {
    const DayNumber today = MarketCalendar::DayOf(now);
    if (!calendar_.IsTradingDay(today)) {
        const DayNumber last = calendar_.TradingDayAtOrBefore(today);
        return PriceAt(code, last, stepsPerDay());
    }
    return PriceAt(code, today, StepAt(today, now));  // step -1: the reference
}

}  // namespace server
