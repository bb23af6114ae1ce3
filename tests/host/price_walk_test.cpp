/*
 * Walks five codes over forty days and checks the prices against each day's limits and the price
 * grid, then compares walks with equal and different seeds. A day's reference sets its limits, and
 * its last price becomes the next day's reference.
 */
#include <gtest/gtest.h>

#include "host/exchange_rules.h"
#include "host/price_walk.h"

namespace {

using engine::Decimal;

TEST(PriceWalk, EveryPriceWithinTheDaysLimitsOnTheGrid) {
    host::ExchangeRules rules;
    host::PriceWalk walk(7, rules, 240);
    for (const char* code : {"2330", "1101", "0050", "6488", "2603"}) {
        const bool etf = host::ExchangeRules::IsEtf(code);
        for (int day = 0; day < 40; ++day) {
            const Decimal ref = walk.Reference(code, day);
            const Decimal up = rules.LimitUp(code, ref), down = rules.LimitDown(code, ref);
            auto prices = walk.Day(code, day);
            // One price more than the 240 passed in, so that both ends of the day are included.
            ASSERT_EQ(prices->size(), 241u);
            for (const Decimal& p : *prices) {
                EXPECT_TRUE(host::ExchangeRules::OnGrid(etf, p)) << code << " day " << day << " " << p.ToString();
                EXPECT_LE(p, up) << code << " day " << day;
                EXPECT_GE(p, down) << code << " day " << day;
            }
            EXPECT_EQ(prices->back(), walk.Reference(code, day + 1)) << "the close is the next reference";
        }
    }
}

TEST(PriceWalk, ReplayableAndSeeded) {
    host::ExchangeRules rules;
    host::PriceWalk a(7, rules), b(7, rules), other(8, rules);
    // Asking in another order gives the same prices.
    const Decimal late = b.PriceAt("2330", 300, 800);
    EXPECT_EQ(a.PriceAt("2330", 300, 800), late);
    EXPECT_EQ(a.PriceAt("2330", 5, 0), b.PriceAt("2330", 5, 0));
    bool differs = false;
    // Prices lie on a grid, so two seeds may meet on some day; one difference within nine days is
    // enough.
    for (int day = 1; day < 10 && !differs; ++day)
        differs = a.PriceAt("2330", day, 100) != other.PriceAt("2330", day, 100);
    EXPECT_TRUE(differs) << "another seed walks otherwise";
    // The base price comes from the code alone; before day 0 the price stays there.
    EXPECT_EQ(a.BasePrice("2330"), other.BasePrice("2330"));
    EXPECT_EQ(a.PriceAt("2330", -3, 500), a.BasePrice("2330"));
    // A time outside the day is clamped: before the start it gives the reference, past the end the
    // close.
    EXPECT_EQ(a.PriceAt("2330", 4, -1), a.Reference("2330", 4));
    EXPECT_EQ(a.PriceAt("2330", 4, 99999), a.Close("2330", 4));
    const Decimal base = a.BasePrice("9999");
    EXPECT_GE(base, 10);
    EXPECT_LE(base, 1200);
}

}  // namespace
