/*
 * Checks the pure arithmetic of prices and charges against tables of worked values, without a
 * server. Prices are written as decimal text and parsed by D, so that values such as 23.45 are
 * compared exactly. The tests go from the tick grid to telling funds from stocks, then to the
 * daily limits, which need both, and last to fees and taxes on whole amounts. A change of rounding
 * direction or of a band's edge shows up as a failed row.
 */
#include <gtest/gtest.h>

#include "server/exchange_rules.h"
#include "server/fees.h"

namespace {

using engine::Decimal;
using server::ExchangeRules;

// Takes only text that parses: the optional is dereferenced unchecked.
Decimal D(const char* text) { return *Decimal::Parse(text); }

TEST(ExchangeRules, TickGridOfEachBand) {
    struct Case {
        bool etf;
        const char* price;
        bool onGrid;
        const char* floor;
        const char* ceil;
    };
    // The rows sit on both sides of the band edges. For stocks the tick is 5 from 1000 up, 1 just
    // below it, 0.5 at 100, 0.1 just below 100, 0.05 from 10 and 0.01 below 10. For funds it is
    // 0.01 below 50 and 0.05 above. Rounding up may enter the next band, as 999.5 does to 1000.
    // Zero and negative prices are off the grid and give the smallest tick, 0.01, both ways.
    const Case cases[] = {
        {false, "1005", true, "1005", "1005"},    {false, "1002", false, "1000", "1005"},
        {false, "999", true, "999", "999"},       {false, "999.5", false, "999", "1000"},
        {false, "100.5", true, "100.5", "100.5"}, {false, "100.2", false, "100", "100.5"},
        {false, "99.9", true, "99.9", "99.9"},    {false, "99.95", false, "99.9", "100"},
        {false, "10.05", true, "10.05", "10.05"}, {false, "10.01", false, "10", "10.05"},
        {false, "9.99", true, "9.99", "9.99"},    {false, "49.97", false, "49.95", "50"},
        {true, "49.99", true, "49.99", "49.99"},  {true, "50.05", true, "50.05", "50.05"},
        {true, "50.01", false, "50", "50.05"},    {false, "-1", false, "0.01", "0.01"},
        {false, "0", false, "0.01", "0.01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExchangeRules::OnGrid(c.etf, D(c.price)), c.onGrid) << c.price;
        EXPECT_EQ(ExchangeRules::FloorToGrid(c.etf, D(c.price)), D(c.floor)) << c.price;
        EXPECT_EQ(ExchangeRules::CeilToGrid(c.etf, D(c.price)), D(c.ceil)) << c.price;
    }
}

TEST(ExchangeRules, FundsByNumber) {
    for (const char* fund : {"0050", "00632R", "006208"}) EXPECT_TRUE(ExchangeRules::IsEtf(fund)) << fund;
    // The prefix "00" is not enough: "00" alone is too short, and the last character counts too,
    // as 00632R is a fund while 00123K is not.
    for (const char* stock : {"00", "2330", "00123K", "00123k", "0012|", "1101"})
        EXPECT_FALSE(ExchangeRules::IsEtf(stock)) << stock;
}

TEST(ExchangeRules, DailyLimitsTenPercentOnTheGrid) {
    ExchangeRules rules;
    struct Case {
        const char* code;
        const char* reference;
        const char* up;
        const char* down;
    };
    // Limits round towards the reference, so they never exceed ten percent, and each uses the tick
    // at its own price: from 960 the upper limit lies on the 5 grid, the lower one, 864, on the 1
    // grid. At 0.05 the raw limits 0.055 and 0.045 both round to 0.05.
    const Case cases[] = {
        {"2330", "100", "110", "90"},
        {"2330", "23.45", "25.75", "21.15"},     // 25.795 down to 25.75; 21.105 up to 21.15
        {"2330", "9.5", "10.45", "8.55"},        // the limit-up lands in the next band
        {"2330", "950", "1045", "855"},          // 1045 is on the 5 grid
        {"2330", "960", "1055", "864"},          // 1056 down to 1055
        {"0050", "150.05", "165.05", "135.05"},  // 165.055 down, 135.045 up on the fund grid
        {"2330", "0.05", "0.05", "0.05"},        // never below one tick
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules.LimitUp(c.code, D(c.reference)), D(c.up)) << c.reference;
        EXPECT_EQ(rules.LimitDown(c.code, D(c.reference)), D(c.down)) << c.reference;
    }
}

TEST(Fees, AsTheGameComputesThem) {
    // The fee rate counts in millionths and the tax rate in thousandths: 100000 gives 142.5 and
    // 300. Each charge is rounded up to a whole unit by itself.
    const server::FeeRates rates{1425, 3};
    EXPECT_EQ(server::Fee(rates, 100000), 143);  // 142.5 up
    EXPECT_EQ(server::Tax(rates, 100000), 300);
    EXPECT_EQ(server::CostWithFee(rates, 100000), 100143);
    EXPECT_EQ(server::Fee(rates, 1), 1);
    EXPECT_EQ(server::Tax(rates, 333), 1);  // 0.999 up
    // The fee, 156.75, goes up to 157 and the tax is 330: 110000 - 157 - 330 = 109513.
    EXPECT_EQ(server::Receivable(rates, 110000), 109513);
    EXPECT_EQ(server::Payable({0, 3}, 100000), 100000);
    EXPECT_EQ(server::TradeValue(D("100.05"), 2000), 200100);
    EXPECT_EQ(server::TradeValue(D("23.45"), 1000), 23450);
    // Amounts beyond 32 bits stay exact.
    EXPECT_EQ(server::Fee(rates, 10'000'000'000LL), 14'250'000);
}

}  // namespace
