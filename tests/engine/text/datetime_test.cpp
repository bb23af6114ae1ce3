#include <gtest/gtest.h>

#include "engine/text/datetime.h"

namespace {

using engine::DateTime;
using engine::kMarketOffsetMinutes;

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int off = kMarketOffsetMinutes) {
    auto v = DateTime::FromCivil(y, mo, d, h, mi, s, off);
    EXPECT_TRUE(v) << y << "-" << mo << "-" << d;
    return v.value_or(DateTime());
}

TEST(DateTime, CalendarStepsClampTheDayToTheMonthEnd) {
    struct Case {
        DateTime from;
        int months;
        const char* expected;
    };
    const Case cases[] = {
        {At(2024, 1, 31), 1, "2024/02/29"},  // leap year
        {At(2023, 1, 31), 1, "2023/02/28"},  {At(2024, 3, 31), -1, "2024/02/29"},
        {At(2024, 2, 29), 12, "2025/02/28"},  // a year on from a leap day
        {At(2024, 2, 29), 48, "2028/02/29"}, {At(2024, 12, 15), 1, "2025/01/15"},
        {At(2025, 1, 15), -1, "2024/12/15"}, {At(2024, 5, 31), -15, "2023/02/28"},
        {At(1900, 1, 31), 1, "1900/02/28"},  // not a leap year
        {At(2000, 1, 31), 1, "2000/02/29"},  // a leap year
    };
    for (const Case& c : cases) EXPECT_EQ(c.from.AddMonths(c.months).Format("yyyy/MM/dd"), c.expected) << c.months;
    EXPECT_EQ(At(2024, 2, 29, 10, 30).AddYears(1).Format("yyyy/MM/dd HH:mm"), "2025/02/28 10:30");
}

TEST(DateTime, AddingDaysCrossesMonthAndYearEnds) {
    EXPECT_EQ(At(2024, 2, 28).AddDays(1).Format("yyyyMMdd"), "20240229");
    EXPECT_EQ(At(2023, 2, 28).AddDays(1).Format("yyyyMMdd"), "20230301");
    EXPECT_EQ(At(2024, 12, 31, 23, 59, 59).AddSeconds(1).Format("yyyy/MM/dd HH:mm:ss"), "2025/01/01 00:00:00");
    EXPECT_EQ(At(2024, 3, 1).AddDays(-1).Format("yyyyMMdd"), "20240229");
}

TEST(DateTime, WeekdayAndOffsetsShowOneInstant) {
    const DateTime market = At(2024, 5, 6, 7, 30);  // a Monday, 07:30 in Taipei
    EXPECT_EQ(market.dayOfWeek(), 1);
    const DateTime utc = market.ToOffset(0);
    EXPECT_EQ(utc, market);  // same instant
    EXPECT_EQ(utc.Format("yyyy/MM/dd HH:mm zzz"), "2024/05/05 23:30 +00:00");
    EXPECT_EQ(utc.dayOfWeek(), 0);  // still Sunday in UTC
    EXPECT_EQ(market.Format("zzz"), "+08:00");
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Format("yyyy/MM/dd HH:mm:ss"), "1970/01/01 00:00:00");
    EXPECT_EQ(DateTime::FromUnixSeconds(0).dayOfWeek(), 4);
    EXPECT_EQ(market.UnixSeconds(), 1714951800);
    EXPECT_EQ(DateTime::FromUnixSeconds(1714951800, kMarketOffsetMinutes).Format("HH:mm"), "07:30");
    EXPECT_EQ(market.Date().Format("yyyy/MM/dd HH:mm:ss"), "2024/05/06 00:00:00");
    EXPECT_EQ(market.WithOffsetKeepingClock(0).Format("HH:mm zzz"), "07:30 +00:00");
    EXPECT_DOUBLE_EQ(market.AddMinutes(10).SecondsSince(market), 600.0);
}

TEST(DateTime, RangeEndsSaturate) {
    const DateTime min = DateTime::MinValue();
    EXPECT_EQ(min.Format("yyyy/MM/dd HH:mm:ss zzz"), "0001/01/01 00:00:00 +00:00");
    EXPECT_EQ(min.AddSeconds(-1), min);
    EXPECT_EQ(min.AddSeconds(90.5).Format("HH:mm:ss.fff"), "00:01:30.500");
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(At(9999, 12, 1).AddMonths(1), DateTime::MaxValue());
    EXPECT_FALSE(DateTime::FromCivil(2023, 2, 29));
    EXPECT_FALSE(DateTime::FromCivil(2024, 13, 1));
    EXPECT_FALSE(DateTime::FromCivil(2024, 1, 1, 24));
    EXPECT_FALSE(DateTime::FromCivil(10000, 1, 1));
}

TEST(DateTime, FormatsAndExactParses) {
    const DateTime t = At(2024, 5, 6, 14, 5, 9);
    EXPECT_EQ(t.Format("yyyy/MM/dd"), "2024/05/06");
    EXPECT_EQ(t.Format("HH:mm:ss"), "14:05:09");
    EXPECT_EQ(t.Format("yyyyMMdd"), "20240506");
    EXPECT_EQ(t.Format("yyyy/M/d tt hh:mm"), "2024/5/6 下午 02:05");
    EXPECT_EQ(t.Format("'at' H"), "at 14");

    struct Case {
        const char* text;
        const char* pattern;
        const char* shown;  // nullptr: refused
    };
    const Case cases[] = {
        {"2024/05/06", "yyyy/MM/dd", "2024/05/06 00:00:00"},
        {"20240506", "yyyyMMdd", "2024/05/06 00:00:00"},
        {"14:05:09", "HH:mm:ss", "0001/01/01 14:05:09"},
        {"2024/5/6", "yyyy/MM/dd", nullptr},
        {"20240230", "yyyyMMdd", nullptr},
        {"2024/05/06x", "yyyy/MM/dd", nullptr},
        {"25:00:00", "HH:mm:ss", nullptr},
        {"2024-05-06 01:02:03 +09:00", "yyyy-MM-dd HH:mm:ss zzz", "2024/05/06 01:02:03"},
    };
    for (const Case& c : cases) {
        auto v = DateTime::ParseExact(c.text, c.pattern, kMarketOffsetMinutes);
        if (!c.shown) {
            EXPECT_FALSE(v) << c.text;
            continue;
        }
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->Format("yyyy/MM/dd HH:mm:ss"), c.shown) << c.text;
    }
    EXPECT_EQ(DateTime::ParseExact("2024-05-06 01:02:03 +09:00", "yyyy-MM-dd HH:mm:ss zzz")->offsetMinutes(), 540);
}

TEST(DateTime, LenientParseOfServerForms) {
    struct Case {
        const char* text;
        const char* utc;  // nullptr: refused
        bool offsetStated;
    };
    const Case cases[] = {
        {"2024-05-06 14:05:00", "2024/05/06 06:05:00", false},  // no offset: +08:00 assumed here
        {"2024/5/6 9:05", "2024/05/06 01:05:00", false},
        {"2024/05/06", "2024/05/05 16:00:00", false},
        {"2024-05-06T01:00:00Z", "2024/05/06 01:00:00", true},
        {"2024-05-06T01:00:00.123+09:00", "2024/05/05 16:00:00", true},
        {"2024/05/06 01:00:00 +00:00", "2024/05/06 01:00:00", true},
        {"2024/05/06 01:00:00 -0130", "2024/05/06 02:30:00", true},
        {"2024/05/06 下午 02:05:00", "2024/05/06 06:05:00", false},
        {"2024/05/06 02:05:00 PM", "2024/05/06 06:05:00", false},
        {"2024/05/06 12:05:00 AM", "2024/05/05 16:05:00", false},
        {"2024/05/06T", nullptr, false},
        {"2024/02/30", nullptr, false},
        {"2024-05/06", nullptr, false},
        {"2024/05/06 24:00", nullptr, false},
        {"2024/05/06 10", nullptr, false},
        {"2024/05/06 10:00 +15:00", nullptr, false},
        {"yesterday", nullptr, false},
        {"", nullptr, false},
    };
    for (const Case& c : cases) {
        bool stated = false;
        auto v = DateTime::Parse(c.text, kMarketOffsetMinutes, &stated);
        if (!c.utc) {
            EXPECT_FALSE(v) << c.text;
            continue;
        }
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->ToOffset(0).Format("yyyy/MM/dd HH:mm:ss"), c.utc) << c.text;
        EXPECT_EQ(stated, c.offsetStated) << c.text;
    }
}

TEST(DateTime, InjectedClockAndLocalOffset) {
    engine::SetWallClock([] { return int64_t(1714951800) * 1'000'000; });
    engine::SetLocalOffsetMinutes(-300);
    EXPECT_EQ(DateTime::UtcNow().Format("yyyy/MM/dd HH:mm"), "2024/05/05 23:30");
    EXPECT_EQ(DateTime::MarketNow().Format("yyyy/MM/dd HH:mm"), "2024/05/06 07:30");
    EXPECT_EQ(DateTime::Now().Format("HH:mm zzz"), "18:30 -05:00");
    EXPECT_EQ(engine::LocalOffsetMinutes(), -300);
    engine::ResetWallClock();
    engine::SetLocalOffsetMinutes(std::nullopt);
    EXPECT_GT(DateTime::UtcNow().year(), 2020);
}

}  // namespace
