#include "engine/text/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"

namespace {

using engine::Decimal;
using engine::Rounding;

Decimal D(std::string_view text) {
    auto d = Decimal::Parse(text);
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

TEST(Decimal, FromFloatTakesSevenSignificantDigitsHalfAwayFromZero) {
    struct Case {
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {10.05f, "10.05"},  // stored 10.0500001907...
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.005f, "1.005"},  // stored 1.00499999523...
        {2.675f, "2.675"},
        {0.125f, "0.125"},
        {1234567.89f, "1234568"},  // stored 1234567.875
        {1234566.5f, "1234567"},   // an exact tie goes away from zero, not to the even 1234566
        {-1234566.5f, "-1234567"},
        {16777216.0f, "16777220"},
        {10000005.0f, "10000010"},
        {49.97f, "49.97"},
        {999.995f, "999.995"},
        {100.0f, "100"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1e-7f, "0.0000001"},  // too small for the 128-bit path: written out exactly
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decimal::FromFloat(c.value).ToString(), c.expected) << c.value;
        EXPECT_EQ(Decimal::FromFloat(c.value), D(c.expected)) << c.value;
    }
    EXPECT_TRUE(Decimal::FromFloat(1.17549435e-38f).IsZero());  // below the finest scale
}

TEST(Decimal, FromFloatRefusesWhatItCannotHold) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max()}) {
        engine::CaptureLog cap;
        EXPECT_TRUE(Decimal::FromFloat(bad).IsZero()) << bad;
        EXPECT_EQ(cap.Count(engine::LogLevel::Error), 1u) << bad;
    }
}

TEST(Decimal, SignificantDigitsOfDoublesAndTinyValues) {
    struct Case {
        double value;
        int digits;
        std::uint64_t coefficient;
        int exponent;
    };
    const Case cases[] = {
        {0.1, 15, 1, -1},
        {1.0 / 3.0, 15, 333333333333333, -15},
        {2.0 / 3.0, 15, 666666666666667, -15},
        {1e-300, 15, 1, -300},  // exact expansion path
        {1e300, 15, 1, 300},
        {123456789.0, 3, 123, 6},
        {999999.5, 6, 1, 6},  // the carry adds a digit
    };
    for (const Case& c : cases) {
        auto s = engine::ToSignificant(c.value, c.digits);
        EXPECT_EQ(s.coefficient, c.coefficient) << c.value;
        EXPECT_EQ(s.exponent, c.exponent) << c.value;
    }
    EXPECT_TRUE(engine::ToSignificant(-2.5f, 7).negative);
    auto tiny = engine::ToSignificant(std::numeric_limits<float>::denorm_min(), 7);
    EXPECT_EQ(tiny.coefficient, 1401298u);
    EXPECT_EQ(tiny.exponent, -51);
}

TEST(Decimal, ParsesPlainDecimalTextOnly) {
    struct Case {
        const char* text;
        const char* expected;  // nullptr: refused
    };
    const Case cases[] = {
        {"12.50", "12.50"},
        {"-0.05", "-0.05"},
        {"+3", "3"},
        {"007", "7"},
        {"1.", "1"},
        {".5", "0.5"},
        {"-0", "0"},
        {"99999999999999999999999999999999999999", "99999999999999999999999999999999999999"},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
        {"", nullptr},
        {"-", nullptr},
        {".", nullptr},
        {"1.2.3", nullptr},
        {"1e5", nullptr},
        {" 1", nullptr},
        {"1,000", nullptr},
        {"--1", nullptr},
        {"100000000000000000000000000000000000000", nullptr},  // 39 digits
        {"0.00000000000000000000000000001", nullptr},          // 29 decimals
    };
    for (const Case& c : cases) {
        auto d = Decimal::Parse(c.text);
        if (c.expected == nullptr) {
            EXPECT_FALSE(d.has_value()) << c.text;
        } else {
            ASSERT_TRUE(d.has_value()) << c.text;
            EXPECT_EQ(d->ToString(), c.expected) << c.text;
        }
    }
}

TEST(Decimal, ArithmeticIsExact) {
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    EXPECT_EQ((D("10.05") - D("0.05")).ToString(), "10.00");
    EXPECT_EQ((D("1.5") * D("1.5")).ToString(), "2.25");
    EXPECT_EQ((D("-0.5") * 3).ToString(), "-1.5");
    EXPECT_EQ(Decimal(100000) * (Decimal(1425) * Decimal::Scaled(1, 6)), D("142.5"));
    EXPECT_EQ(Decimal(1) - (Decimal(1425) * Decimal::Scaled(1, 6)) - (Decimal(3) * Decimal::Scaled(1, 3)),
              D("0.995575"));
    EXPECT_EQ((-D("2.5")).ToString(), "-2.5");
    // The 64-bit ends are exact.
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(Decimal(kMin).ToString(), "-9223372036854775808");
    EXPECT_EQ((Decimal(kMax) + 1).ToString(), "9223372036854775808");
    EXPECT_EQ(Decimal(kMin).ToInt64(), kMin);
    EXPECT_EQ(Decimal(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
}

TEST(Decimal, ResultsBeyondThirtyEightDigitsRoundOrFail) {
    Decimal big = D("10000000000000000000000000000000000000");  // 10^37
    {
        engine::CaptureLog cap;
        EXPECT_TRUE((big * 10).IsZero());
        EXPECT_TRUE((big * big).IsZero());
        EXPECT_TRUE((big * 9 + big * 2).IsZero());
        EXPECT_EQ(cap.Count(engine::LogLevel::Error), 3u);
    }
    {
        engine::CaptureLog cap;
        // Fractional digits that do not fit are rounded away, not an error.
        EXPECT_EQ((big + D("0.5")).ToString(), "10000000000000000000000000000000000001");
        EXPECT_EQ((D("0.1234567890123456789") * D("0.1234567890123456789")).Scale(), Decimal::kMaxScale);
        // Intermediates past 128 bits are exact; only the result is rounded to 38 digits.
        EXPECT_EQ((D("-0.8720615556704870832462591") + D("1137065168539045142580366")).ToString(),
                  "1137065168539045142580365.1279384443295");
        EXPECT_EQ((D("587426593225863422742.6685937591177916") * D("-0.7247813151208536493726315")).ToString(),
                  "-425755818775204031075.71017838165859980");
        EXPECT_EQ(D("50485001853.2976783").Divide(D("26617100040.2465408"), 24).ToString(),
                  "1.896713082077368979200567");
        EXPECT_EQ((D("-9.678583727253831389008707") % D("60709566208521135252950419051.930866122")).ToString(),
                  "-9.678583727253831389008707");
        EXPECT_EQ(cap.Count(engine::LogLevel::Error), 0u);
    }
    engine::CaptureLog cap;
    EXPECT_EQ(D("100000000000000000000").ToInt64(), 0);  // 10^20
    EXPECT_TRUE(cap.Contains("Decimal overflow in ToInt64"));
}

TEST(Decimal, RoundsToPlacesInEveryMode) {
    struct Case {
        const char* value;
        int decimals;
        Rounding mode;
        const char* expected;
    };
    const Case cases[] = {
        {"142.5", 0, Rounding::Ceiling, "143"},
        {"-142.5", 0, Rounding::Ceiling, "-142"},  // ceiling moves a negative value toward zero
        {"0.999", 0, Rounding::Ceiling, "1"},
        {"100.001", 2, Rounding::Ceiling, "100.01"},
        {"100.000", 2, Rounding::Ceiling, "100.00"},
        {"0.125", 2, Rounding::HalfAwayFromZero, "0.13"},
        {"-0.125", 2, Rounding::HalfAwayFromZero, "-0.13"},
        {"0.124999", 2, Rounding::HalfAwayFromZero, "0.12"},
        {"2.5", 0, Rounding::HalfAwayFromZero, "3"},
        {"2.5", 0, Rounding::TowardZero, "2"},
        {"-2.5", 0, Rounding::TowardZero, "-2"},
        {"-2.5", 0, Rounding::Floor, "-3"},
        {"2.5", 0, Rounding::Floor, "2"},
        {"9.99", 1, Rounding::HalfAwayFromZero, "10.0"},
        {"1.5", 3, Rounding::Ceiling, "1.5"},  // never gains digits
        {"-0.004", 2, Rounding::HalfAwayFromZero, "0.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(D(c.value).Round(c.decimals, c.mode).ToString(), c.expected) << c.value << " " << c.decimals;
    }
    EXPECT_EQ(D("-7.9").Truncate().ToString(), "-7");
    EXPECT_EQ(D("-7.1").Floor().ToString(), "-8");
    EXPECT_EQ(D("7.1").Ceiling().ToString(), "8");
}

TEST(Decimal, DividesExactlyToTheStatedScale) {
    struct Case {
        const char* dividend;
        const char* divisor;
        int scale;
        Rounding mode;
        const char* expected;
    };
    const Case cases[] = {
        {"10014300", "995.575", 0, Rounding::Ceiling, "10059"},  // break-even: 100.588... up to the cent
        {"10000100", "1000", 0, Rounding::Ceiling, "10001"},     // average 100.001 up to the cent
        {"10000000", "1000", 0, Rounding::Ceiling, "10000"},
        {"1", "3", 2, Rounding::HalfAwayFromZero, "0.33"},
        {"2", "3", 2, Rounding::HalfAwayFromZero, "0.67"},
        {"-2", "3", 2, Rounding::HalfAwayFromZero, "-0.67"},
        {"100", "800", 2, Rounding::HalfAwayFromZero, "0.13"},  // 0.125: the half goes away from zero
        {"-100", "800", 2, Rounding::HalfAwayFromZero, "-0.13"},
        {"-1", "3", 0, Rounding::Ceiling, "0"},
        {"-1", "3", 0, Rounding::Floor, "-1"},
        {"1", "-3", 0, Rounding::Floor, "-1"},
        {"7", "0.5", 0, Rounding::TowardZero, "14"},
        {"1", "7", 28, Rounding::TowardZero, "0.1428571428571428571428571428"},
        {"1", "100000000000000000000000000000000000", 2, Rounding::Ceiling, "0.01"},
        {"1", "100000000000000000000000000000000000", 2, Rounding::HalfAwayFromZero, "0.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(D(c.dividend).Divide(D(c.divisor), c.scale, c.mode).ToString(), c.expected)
            << c.dividend << " / " << c.divisor;
    }
    EXPECT_EQ((Decimal(1) / Decimal(3)).ToString(), "0.333333333333333333");
}

TEST(Decimal, DivisionByZeroIsALoggedZero) {
    engine::CaptureLog cap;
    EXPECT_TRUE((Decimal(5) / Decimal(0)).IsZero());
    EXPECT_TRUE((D("5.5") % D("0.00")).IsZero());
    EXPECT_TRUE(Decimal(1).Divide(Decimal(), 2, Rounding::Ceiling).IsZero());
    EXPECT_EQ(cap.Count("Decimal division by zero"), 3u);
}

TEST(Decimal, ModuloTakesTheDividendsSign) {
    struct Case {
        const char* a;
        const char* b;
        const char* expected;
    };
    const Case cases[] = {
        {"10.05", "0.05", "0.00"}, {"10.01", "0.05", "0.01"}, {"1005", "5", "0"},
        {"1002", "5", "2"},        {"100.5", "0.5", "0.0"},   {"100.2", "0.5", "0.2"},
        {"-7", "5", "-2"},         {"7", "-5", "2"},          {"-10.05", "0.05", "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ((D(c.a) % D(c.b)).ToString(), c.expected) << c.a << " % " << c.b;
}

TEST(Decimal, ComparesByValue) {
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_EQ(D("-0.00"), Decimal(0));
    EXPECT_LT(D("-1"), D("0.5"));
    EXPECT_LT(D("-2"), D("-1.5"));
    EXPECT_LT(D("0.05"), D("0.1"));
    EXPECT_GT(D("10"), D("9.99"));
    EXPECT_GE(D("1000"), Decimal(1000));
    // Scaling 10^37 up to 28 decimals leaves 128 bits; the comparison still holds.
    Decimal big = D("10000000000000000000000000000000000000");
    Decimal fine = Decimal::Scaled(1, 28);
    EXPECT_LT(fine, big);
    EXPECT_GT(big, fine);
    EXPECT_LT(-big, -fine);
}

TEST(Decimal, ConvertsBackToTheNearestFloat) {
    for (float f : {10.05f, 49.95f, 100.59f, 0.01f, 1234567.0f, -3.46f, 0.0f}) {
        EXPECT_EQ(Decimal::FromFloat(f).ToFloat(), f) << f;
    }
    EXPECT_EQ(D("100.59").ToFloat(), 100.59f);
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-12.5").ToInt64(), -12);
}

TEST(Decimal, ServesTheTickGridAndFeeArithmetic) {
    // Off the 0.05 grid: snap down, then step up.
    Decimal d = Decimal::FromFloat(49.97f);
    Decimal tick = Decimal::Scaled(5, 2);
    Decimal r = d % tick;
    EXPECT_EQ(r, D("0.02"));
    EXPECT_EQ((d - r + tick).ToFloat(), 50.0f);
    // One-decimal band: truncation of p x 10, over 10.
    Decimal p = Decimal::FromFloat(99.95f);
    EXPECT_NE((p * 10).Truncate() / 10, p);
    EXPECT_EQ((Decimal::FromFloat(99.9f) * 10).Truncate().Divide(10, 1), Decimal::FromFloat(99.9f));
    // Fees and taxes are rounded up to whole units.
    Decimal feeRate = Decimal(1425) * Decimal::Scaled(1, 6);
    Decimal taxRate = Decimal(3) * Decimal::Scaled(1, 3);
    EXPECT_EQ((Decimal(100000) * feeRate).Ceiling().ToInt64(), 143);
    EXPECT_EQ((Decimal(1) * feeRate).Ceiling().ToInt64(), 1);
    EXPECT_EQ((Decimal(333) * taxRate).Ceiling().ToInt64(), 1);
    EXPECT_EQ((Decimal(100000) * taxRate).Ceiling().ToInt64(), 300);
}

}  // namespace
