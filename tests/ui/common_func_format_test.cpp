/*
 * Pins down how CommonFunc formats numbers and rates, turns a value into a factor, converts Unix
 * times and compares calendar days. Most tests run a table of cases through one loop, with inputs
 * picked at the edges: rounding ties, signs that vanish, times before 1970. The time test replaces
 * the engine's wall clock and must put it back, since that clock is shared.
 */
#include "ui/common_func_format.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/text/datetime.h"

namespace {

using namespace std::chrono;

// Swaps the two separators, so a result that ignores the culture passed in cannot match.
engine::NumberCulture German() { return {.name = "de-DE", .groupSeparator = ".", .decimalSeparator = ","}; }

TEST(CommonFunc, NumberFormatOfWholeNumbersAndPrices) {
    const engine::NumberCulture de = German();
    EXPECT_EQ(CommonFunc::NumberFormat(0), "0");
    EXPECT_EQ(CommonFunc::NumberFormat(-1234567), "-1,234,567");
    EXPECT_EQ(CommonFunc::NumberFormat(-1234567, de), "-1.234.567");
    // The lowest value has no positive counterpart in 64 bits, so simply negating it to get the
    // digits would overflow.
    EXPECT_EQ(CommonFunc::NumberFormat(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
    EXPECT_EQ(CommonFunc::NumberFormat(std::int64_t{123456789012}), "123,456,789,012");

    // zh is the text expected when no culture is passed.
    struct Case {
        float value;
        const char* zh;
        const char* de;
    };
    // The texts fit rounding to seven significant digits first, then to two decimals. 1.005f is
    // really 1.00499999..., yet gives 1.01, and 1234567.89f is stored as 1234567.875 and gives
    // 1,234,568.00. A value that rounds to zero loses its minus.
    const Case prices[] = {
        {0.005f, "0.01", "0,01"},
        {12.5f, "12.50", "12,50"},
        {1.005f, "1.01", "1,01"},
        {1234567.89f, "1,234,568.00", "1.234.568,00"},
        {-0.004f, "0.00", "0,00"},
        {100.59f, "100.59", "100,59"},
        {-1234.5f, "-1,234.50", "-1.234,50"},
    };
    for (const Case& c : prices) {
        EXPECT_EQ(CommonFunc::NumberFormat(c.value), c.zh) << c.value;
        EXPECT_EQ(CommonFunc::NumberFormat(c.value, de), c.de) << c.value;
    }
}

TEST(CommonFunc, NumberRateFormatSignsFromZeroUp) {
    struct Case {
        float value;
        const char* expected;
    };
    // 0.125 is exact in binary, so it is a true tie: it goes away from zero on both sides.
    const Case cases[] = {
        {0.0f, "+0.00%"},        {-0.0f, "+0.00%"},  // negative zero is not below zero
        {5.5f, "+5.50%"},        {-3.456f, "-3.46%"},
        {1234.5f, "+1,234.50%"}, {-0.004f, "0.00%"},  // below zero, but rounds to zero: no sign either way
        {0.125f, "+0.13%"},      {-0.125f, "-0.13%"},
    };
    for (const Case& c : cases) {
        // The flag must make no difference for these values.
        EXPECT_EQ(CommonFunc::NumberRateFormat(c.value, true), c.expected) << c.value;
        EXPECT_EQ(CommonFunc::NumberRateFormat(c.value, false), c.expected) << c.value;
    }
    EXPECT_EQ(CommonFunc::NumberRateFormat(1234.5f, true, German()), "+1.234,50%");
}

// The factor is 1 + value / 10000, so 500 gives 1.05 and -10000 gives 0.
TEST(CommonFunc, ExtremelyToAddPercentMakesAFactor) {
    EXPECT_FLOAT_EQ(CommonFunc::ExtremelyToAddPercent(500.0f), 1.05f);
    EXPECT_FLOAT_EQ(CommonFunc::ExtremelyToAddPercent(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(CommonFunc::ExtremelyToAddPercent(-10000.0f), 0.0f);
}

TEST(CommonFunc, UnixTimeConversions) {
    using CommonFunc::UtcTime;
    EXPECT_EQ(CommonFunc::ConvertUnixTime(0), UtcTime{});
    // 1767225600 is 20454 whole days of 86400 seconds.
    EXPECT_EQ(CommonFunc::ConvertUnixTime(1767225600), UtcTime(sys_days(2026y / January / 1)));
    EXPECT_EQ(CommonFunc::ConvertUnixTime(-1), UtcTime(sys_days(1969y / December / 31) + 86399s));
    EXPECT_EQ(CommonFunc::TimeStampToDateTime(1.25), UtcTime(1250ms));
    EXPECT_EQ(CommonFunc::TimeStampToDateTime(0.0625), UtcTime(63ms));    // 62.5 ms: the half goes up
    EXPECT_EQ(CommonFunc::TimeStampToDateTime(-0.0625), UtcTime(-63ms));  // and away from zero below
    // None of these fits an integer time, so the epoch comes back and an error is logged. The
    // capture is made anew for each value, so an earlier error cannot count for a later one.
    for (double bad : {std::nan(""), 1e300, -std::numeric_limits<double>::infinity()}) {
        engine::CaptureLog cap;
        EXPECT_EQ(CommonFunc::TimeStampToDateTime(bad), UtcTime{});
        EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, "TimeStampToDateTime")) << bad;
    }
    // The current time comes from the engine's wall clock, which tests can set.
    engine::SetWallClock([] { return int64_t{1767225600} * 1000000 + 250000; });  // 2026-01-01 00:00:00.25 UTC
    // The clock counts microseconds and the result is in seconds: the extra 250000 becomes .25,
    // which a double holds exactly here.
    EXPECT_DOUBLE_EQ(CommonFunc::GetCurrentUnixTime(), 1767225600.25);
    engine::ResetWallClock();
    double clock = duration<double>(system_clock::now().time_since_epoch()).count();
    // The real clock moves on between the two readings, hence the wide tolerance.
    EXPECT_NEAR(CommonFunc::GetCurrentUnixTime(), clock, 5.0);
}

TEST(CommonFunc, CompareDayLooksAtTheCalendarDateOnly) {
    using CommonFunc::UtcTime;
    const UtcTime day = UtcTime(sys_days(2026y / March / 1));
    struct Case {
        UtcTime a;
        UtcTime b;
        int expected;
    };
    // Elapsed time must not decide: 23:59:59.999 apart can be the same day, and 1 ms apart can be
    // two. For -1 ms the day must be rounded down; cutting towards zero would put it on the
    // epoch's day and give 0.
    const Case cases[] = {
        {day, day + 23h + 59min + 59s + 999ms, 0},
        {day - 1ms, day, -1},  // the last millisecond of February
        {day, day - 1ms, 1},
        {day + 12h, day - 12h, 1},
        {UtcTime(sys_days(2024y / February / 29)), UtcTime(sys_days(2024y / March / 1)), -1},
        {UtcTime(-1ms), UtcTime{}, -1},  // before the epoch
    };
    for (const Case& c : cases) EXPECT_EQ(CommonFunc::CompareDay(c.a, c.b), c.expected);
}

}  // namespace
