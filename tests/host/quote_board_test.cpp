#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/io/paths.h"
#include "engine/text/decimal.h"
#include "host/exchange_rules.h"
#include "host/host_test_support.h"
#include "host/market_prices.h"
#include "host/market_tables.h"
#include "host/quote_board.h"

namespace {

using engine::Decimal;
using engine::Json;
using hosttest::MarketMicros;
namespace json = engine::json;

Decimal D(const Json& text) { return *Decimal::Parse(text.get<std::string>()); }

// price_count -> (price, count)
std::pair<Decimal, int> Level(const Json& entry) {
    const std::string s = entry.get<std::string>();
    const size_t bar = s.find('_');
    EXPECT_NE(bar, std::string::npos) << s;
    return {*Decimal::Parse(s.substr(0, bar)), std::stoi(s.substr(bar + 1))};
}

class QuoteBoardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        tables = host::MarketTables::Load(engine::ResourcesDir(), &error);
        ASSERT_TRUE(tables) << error;
    }
    static inline std::optional<host::MarketTables> tables;
    host::MarketPrices prices{tables->holidays, tables->hours};
    host::QuoteBoard board{*tables, prices};
};

TEST_F(QuoteBoardTest, TablesListBothExchangesAndTheSessionHours) {
    const host::ListedStock* tsmc = tables->Stock("2330");
    ASSERT_NE(tsmc, nullptr);
    EXPECT_EQ(tsmc->name, "台積電");
    EXPECT_EQ(tsmc->market, 1);
    ASSERT_NE(tables->Stock("6488"), nullptr);
    EXPECT_EQ(tables->Stock("6488")->market, 2);
    EXPECT_EQ(tables->hours.openSeconds, 9 * 3600);
    EXPECT_EQ(tables->hours.closeSeconds, 13 * 3600 + 1800);
    EXPECT_TRUE(tables->holidays.contains("20250123"));

    std::string error;
    EXPECT_FALSE(host::MarketTables::Load("/nonexistent", &error));
    EXPECT_NE(error.find("StockNameTable"), std::string::npos) << error;
}

TEST_F(QuoteBoardTest, QuoteKeysTypesAndPricesAgreeWithTheMarket) {
    const Json shape = {{"code", "string"},
                        {"name", "string"},
                        {"lastPrice", "string"},
                        {"preClosePrice", "string"},
                        {"limitRisePrice", "string"},
                        {"limitFallPrice", "string"},
                        {"changeRange", "string"},
                        {"change", "string"},
                        {"highPrice", "string"},
                        {"lowPrice", "string"},
                        {"market", "int"},
                        {"bestBuyInfo", "array"},
                        {"bestSellInfo", "array"}};
    for (const char* code : {"2330", "0050", "6488", "00632R"})
        for (const char* when : {"2025-01-06 09:00:00", "2025-01-06 11:17:45", "2025-01-06 13:29:59"}) {
            SCOPED_TRACE(std::string(code) + " at " + when);
            const std::int64_t now = MarketMicros(when);
            auto quote = board.Quote(code, now);
            ASSERT_TRUE(quote);
            hosttest::ExpectShape(*quote, shape);
            EXPECT_EQ((*quote)["code"], code);
            EXPECT_EQ((*quote)["market"], tables->Stock(code)->market);

            const auto day = host::MarketCalendar::DayOf(now);
            const Decimal last = D((*quote)["lastPrice"]), ref = D((*quote)["preClosePrice"]);
            const Decimal up = D((*quote)["limitRisePrice"]), down = D((*quote)["limitFallPrice"]);
            EXPECT_EQ(last, prices.LastPrice(code, now));
            EXPECT_EQ(ref, prices.Reference(code, day));
            EXPECT_EQ(up, prices.LimitUp(code, day));
            EXPECT_EQ(down, prices.LimitDown(code, day));
            EXPECT_EQ(D((*quote)["change"]), last - ref);
            EXPECT_EQ(D((*quote)["changeRange"]), ((last - ref) * 100).Divide(ref, 2));
            const Decimal high = D((*quote)["highPrice"]), low = D((*quote)["lowPrice"]);
            EXPECT_LE(low, last);
            EXPECT_GE(high, last);
            EXPECT_LE(high, up);
            EXPECT_GE(low, down);

            // Five levels each side at most, on the grid, inside the limits, moving away from the last price.
            const bool etf = host::ExchangeRules::IsEtf(code);
            const Json& bids = (*quote)["bestBuyInfo"];
            const Json& asks = (*quote)["bestSellInfo"];
            EXPECT_LE(bids.size(), 5u);
            EXPECT_LE(asks.size(), 5u);
            ASSERT_FALSE(bids.empty());
            EXPECT_EQ(Level(bids[0]).first, last);
            std::optional<Decimal> previous;
            for (const Json& b : bids) {
                auto [p, n] = Level(b);
                EXPECT_TRUE(host::ExchangeRules::OnGrid(etf, p)) << p.ToString();
                EXPECT_GE(p, down);
                EXPECT_GT(n, 0);
                if (previous) {
                    EXPECT_LT(p, *previous);
                }
                previous = p;
            }
            previous = last;
            for (const Json& a : asks) {
                auto [p, n] = Level(a);
                EXPECT_TRUE(host::ExchangeRules::OnGrid(etf, p)) << p.ToString();
                EXPECT_LE(p, up);
                EXPECT_GT(n, 0);
                EXPECT_GT(p, *previous);
                previous = p;
            }
        }
}

TEST_F(QuoteBoardTest, HighAndLowAreTheSessionSoFar) {
    const std::int64_t now = MarketMicros("2025-01-06 10:30:00");
    const auto day = host::MarketCalendar::DayOf(now);
    const int step = prices.StepAt(day, now);
    Decimal high = prices.PriceAt("2330", day, 0), low = high;
    for (int s = 0; s <= step; ++s) {
        high = std::max(high, prices.PriceAt("2330", day, s));
        low = std::min(low, prices.PriceAt("2330", day, s));
    }
    auto quote = board.Quote("2330", now);
    EXPECT_EQ(D((*quote)["highPrice"]), high);
    EXPECT_EQ(D((*quote)["lowPrice"]), low);
}

TEST_F(QuoteBoardTest, OutsideTheSession) {
    struct Case {
        const char* when;
        const char* tradingDay;  // whose prices stand
        bool closed;             // its close, or else its reference before the open
    };
    const Case cases[] = {
        {"2025-01-06 08:30:00", "2025-01-06", false},  // before the open: untraded, at the previous close
        {"2025-01-06 14:00:00", "2025-01-06", true},
        {"2025-01-11 10:00:00", "2025-01-10", true},  // a Saturday
        {"2025-01-23 10:00:00", "2025-01-22", true},  // a holiday of the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        auto quote = board.Quote("2330", MarketMicros(c.when));
        const auto day = host::MarketCalendar::DayOf(MarketMicros(std::string(c.tradingDay) + " 12:00:00"));
        const Decimal expected =
            c.closed ? prices.PriceAt("2330", day, prices.stepsPerDay()) : prices.Reference("2330", day);
        EXPECT_EQ(D((*quote)["lastPrice"]), expected);
        EXPECT_EQ(D((*quote)["preClosePrice"]), prices.Reference("2330", day));
        if (!c.closed) {
            EXPECT_EQ(D((*quote)["highPrice"]), expected);
            EXPECT_EQ(D((*quote)["change"]), Decimal());
        }
    }
}

TEST_F(QuoteBoardTest, DealsAreTheLatestStepsNewestFirst) {
    const std::int64_t now = MarketMicros("2025-01-06 10:00:05");
    const auto day = host::MarketCalendar::DayOf(now);
    const int step = prices.StepAt(day, now);
    auto deals = board.Deals("6488", now);
    ASSERT_TRUE(deals);
    ASSERT_EQ(deals->size(), static_cast<size_t>(host::QuoteBoard::kDealCount));
    for (size_t i = 0; i < deals->size(); ++i) {
        const Json& d = (*deals)[i];
        hosttest::ExpectShape(d, {{"datetime", "string"}, {"tradePrice", "string"}, {"tradeAmount", "string"}});
        EXPECT_EQ(D(d["tradePrice"]), prices.PriceAt("6488", day, step - static_cast<int>(i)));
        EXPECT_GT(std::stoi(d["tradeAmount"].get<std::string>()), 0);
    }
    EXPECT_EQ((*deals)[0]["datetime"], "2025-01-06 10:00:00");  // steps are ten seconds apart
    EXPECT_EQ((*deals)[1]["datetime"], "2025-01-06 09:59:50");

    // Just after the open only the deals so far; before it, the previous trading day's last ones.
    EXPECT_EQ(board.Deals("6488", MarketMicros("2025-01-06 09:00:15"))->size(), 2u);
    auto early = board.Deals("6488", MarketMicros("2025-01-06 08:00:00"));
    EXPECT_EQ((*early)[0]["datetime"], "2025-01-03 13:30:00");
    EXPECT_EQ(D((*early)[0]["tradePrice"]), prices.Reference("6488", day));
}

TEST_F(QuoteBoardTest, UnlistedCodesHaveNoQuote) {
    for (const char* code : {"9999", "", "2330 ", "../2330"}) {
        EXPECT_FALSE(board.Quote(code, MarketMicros("2025-01-06 10:00:00"))) << code;
        EXPECT_FALSE(board.Deals(code, MarketMicros("2025-01-06 10:00:00"))) << code;
    }
}

TEST_F(QuoteBoardTest, ASeedReplaysEveryQuoteAndAnotherSeedWalksOtherwise) {
    host::MarketPrices same(tables->holidays, tables->hours), other(tables->holidays, tables->hours, 7);
    host::QuoteBoard replay(*tables, same), elsewhere(*tables, other);
    bool differs = false;
    // Asked in another order, the same seed gives the same texts.
    for (const char* when : {"2025-03-05 13:00:00", "2025-01-06 09:30:00", "2025-02-10 11:11:11"})
        for (const char* code : {"6488", "2330"}) {
            const std::int64_t now = MarketMicros(when);
            EXPECT_EQ(json::Write(*board.Quote(code, now)), json::Write(*replay.Quote(code, now)));
            EXPECT_EQ(json::Write(*board.Deals(code, now)), json::Write(*replay.Deals(code, now)));
            differs |= json::Write(*board.Quote(code, now)) != json::Write(*elsewhere.Quote(code, now));
        }
    EXPECT_TRUE(differs);
}

}  // namespace
