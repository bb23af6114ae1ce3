#include <gtest/gtest.h>

#include "engine/io/paths.h"
#include "server/market.h"
#include "server/market_calendar.h"
#include "server/server_fixture.h"
#include "server/static_data.h"

namespace {

using server::DayNumber;
using server::MarketCalendar;
using servertest::MarketMicros;

DayNumber Day(const char* compact) { return *MarketCalendar::ParseCompact(compact); }
std::string Text(DayNumber d) { return MarketCalendar::Format(d, "yyyyMMdd"); }

MarketCalendar Calendar() {
    // 2025-01-14 (a Tuesday) closed; 2025-01-21 (a Tuesday) closed to trading but paid.
    return MarketCalendar({{"20250114", false}, {"20250121", true}}, {});
}

TEST(MarketCalendar, TradingAndSettlementDays) {
    struct Case {
        const char* now;
        const char *today, *previous, *pay1, *pay2;
    };
    // The sheet's "today" rolls over at 07:30; the previous day's trades are paid on the first pay day
    // after today, today's on the second.
    const Case cases[] = {
        {"2025-01-06 07:00:00", "20250103", "20250102", "20250106", "20250107"},  // Monday before 07:30
        {"2025-01-06 08:00:00", "20250106", "20250103", "20250107", "20250108"},
        {"2025-01-10 10:00:00", "20250110", "20250109", "20250113", "20250115"},  // Friday; the 14th is closed
        {"2025-01-20 10:00:00", "20250120", "20250117", "20250121", "20250122"},  // the 21st is paid
        {"2025-01-21 10:00:00", "20250120", "20250117", "20250121", "20250122"},  // no trading on the 21st
    };
    const MarketCalendar cal = Calendar();
    for (const Case& c : cases) {
        const DayNumber today = cal.CurrentTradingDay(MarketMicros(c.now));
        const DayNumber previous = cal.TradingDayAtOrBefore(today - 1);
        const DayNumber pay1 = cal.PayDayAtOrAfter(today + 1);
        EXPECT_EQ(Text(today), c.today) << c.now;
        EXPECT_EQ(Text(previous), c.previous) << c.now;
        EXPECT_EQ(Text(pay1), c.pay1) << c.now;
        EXPECT_EQ(Text(cal.PayDayAtOrAfter(pay1 + 1)), c.pay2) << c.now;
        EXPECT_EQ(cal.PayDayOf(today), cal.PayDayAtOrAfter(pay1 + 1)) << c.now;
    }
    EXPECT_FALSE(cal.IsTradingDay(Day("20250114")));
    EXPECT_FALSE(cal.IsPayDay(Day("20250114")));
    EXPECT_FALSE(cal.IsTradingDay(Day("20250121")));
    EXPECT_TRUE(cal.IsPayDay(Day("20250121")));
    EXPECT_FALSE(cal.IsTradingDay(Day("20250111")));  // Saturday
    EXPECT_EQ(MarketCalendar::Weekday(Day("20250106")), 1);
    EXPECT_EQ(cal.TradingDayIndex(Day("20240101")), 0);
    EXPECT_EQ(cal.TradingDayIndex(Day("20240108")), 5);
    EXPECT_EQ(cal.TradingDayIndex(Day("20231229")), -1);
}

TEST(MarketCalendar, OrderWindows) {
    auto data = server::StaticData::Load(engine::ResourcesDir(), nullptr);
    ASSERT_TRUE(data);
    server::Market market(*data, 1);
    struct Case {
        const char* now;
        bool accepted, live;
        const char* session;
    };
    const Case cases[] = {
        {"2025-01-06 08:59:59", true, false, "20250106"},  // booked for today's open
        {"2025-01-06 09:00:00", true, true, "20250106"},
        {"2025-01-06 13:29:59", true, true, "20250106"},
        {"2025-01-06 13:30:00", false, false, ""},  // between the close and booking
        {"2025-01-06 14:29:59", false, false, ""},
        {"2025-01-06 14:30:00", true, false, "20250107"},  // booked for the next trading day
        {"2025-01-04 10:00:00", true, false, "20250106"},  // Saturday
        {"2025-01-27 10:00:00", true, false, "20250203"},  // the Lunar New Year closure in the shipped table
    };
    for (const Case& c : cases) {
        const auto w = market.WindowAt(MarketMicros(c.now));
        EXPECT_EQ(w.accepted, c.accepted) << c.now;
        EXPECT_EQ(w.live, c.live) << c.now;
        if (c.accepted) {
            EXPECT_EQ(Text(w.sessionDay), c.session) << c.now;
        }
    }
    EXPECT_EQ(server::ParseClock("13:30:00"), 13 * 3600 + 1800);
    EXPECT_FALSE(server::ParseClock("13:30"));
    EXPECT_FALSE(server::ParseClock("24:00:00"));
}

}  // namespace
