// Orders as the exchange checks and fills them, with the fees, taxes and settlements the game computes.
#include <gtest/gtest.h>

#include <map>

#include "engine/text/datetime.h"
#include "server/exchange_rules.h"
#include "server/fees.h"
#include "server/server_fixture.h"

namespace servertest {
namespace {

using engine::Decimal;
using server::DayNumber;
using server::ExchangeRules;

// The expected fees, taxes and payable amounts below are computed with these rates, so they must
// equal the ones the server uses.
const server::FeeRates kRates{1425, 3};  // the shipped game settings

// Builds the order body with strings for all values, the numbers included, since the server
// rejects other types as malformed. count is in lots of 1000 shares, so "2" asks for 2000, while
// the replies give dvol, wvol and cvol in shares.
Json Order(const std::string& stock, const std::string& bs, const std::string& count, const std::string& priceType,
           const std::string& price, const std::string& orcn = "R", const std::string& market = "1",
           const std::string& type = "1") {
    return Json{{"stock_id", stock},       {"bs", bs},       {"market", market}, {"order_type", type}, {"count", count},
                {"price_type", priceType}, {"price", price}, {"orcn", orcn}};
}

// Fixture with one logged-in player whose token the helpers send. A test that moves the clock by a
// day or more has to log in again and store the new token, because a token ends after a day.
// Today() and Now() read the same clock as the server, so they follow SetTime.
class Trading : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        token = NewPlayer();
    }
    DayNumber Today() { return server::MarketCalendar::DayOf(now_); }
    Decimal Now(const std::string& stock) { return market().LastPrice(stock, now_); }
    Result Place(const Json& order) { return Call("stock/", order, token, "PUT"); }
    // Returned by value: data() refers into the temporary Result, which is gone when the statement
    // ends.
    Json Profile() { return Call("profile/getInfo", Json::object(), token).data(); }
    Json Orders() { return Call("stock/getOrderList", Json::object(), token).data()["detail"]; }
    std::string token;
};

TEST_F(Trading, OrderChecksAtTheLimits) {
    // The limits are inclusive: a buy at either one is accepted, and one tick beyond gets 4004.
    // The tick depends on the price, so the lower one is asked for a price just under the limit,
    // where the next step down lies.
    const Decimal up = market().LimitUp("2330", Today()), down = market().LimitDown("2330", Today());
    const Decimal tickUp = ExchangeRules::Tick(false, up),
                  tickDown = ExchangeRules::Tick(false, down - Decimal::Scaled(1, 2));
    struct Case {
        Json order;
        const char* status;
        int code;
    };
    // A refused row is built to break one rule: 4000 for a value that is malformed, unknown or off
    // the grid, 4004 for a price beyond the limits, 4003 for a sale without shares. The accepted
    // buys stay on this one account and use its quota, so many more of them would run into 4002.
    const Case cases[] = {
        {Order("2330", "B", "1", "0", up.ToString()), "success", 0},
        {Order("2330", "B", "1", "0", (up + tickUp).ToString()), "fail", 4004},
        {Order("2330", "B", "1", "0", down.ToString()), "success", 0},
        {Order("2330", "B", "1", "0", (down - tickDown).ToString()), "fail", 4004},
        {Order("2330", "B", "1", "0", (down + Decimal::Scaled(1, 3)).ToString()), "fail", 4000},  // off the grid
        {Order("2330", "B", "1", "3", "0"), "success", 0},  // the limit-up preset, whatever the price sent
        {Order("2330", "B", "1", "2", "0"), "success", 0},  // the limit-down preset
        {Order("2330", "B", "0", "0", down.ToString()), "fail", 4000},
        {Order("2330", "B", "100000", "0", down.ToString()), "fail", 4000},
        {Order("2330", "B", "1.5", "0", down.ToString()), "fail", 4000},
        {Order("2330", "B", "1", "5", down.ToString()), "fail", 4000},
        {Order("2330", "B", "1", "0", "1e2"), "fail", 4000},
        {Order("2330", "X", "1", "0", down.ToString()), "fail", 4000},
        {Order("2330", "B", "1", "0", down.ToString(), "Z"), "fail", 4000},
        {Order("2330", "B", "1", "0", down.ToString(), "R", "2"), "fail", 4000},       // 2330 is listed, market 1
        {Order("2330", "B", "1", "0", down.ToString(), "R", "1", "9"), "fail", 4000},  // the kind is not open
        {Order("9999", "B", "1", "0", "10"), "fail", 4000},
        {Order("2330", "S", "1", "4", "0"), "fail", 4003},  // nothing held
    };
    for (const Case& c : cases) {
        Result r = Place(c.order);
        EXPECT_EQ(r.status, 200) << c.order.dump();
        EXPECT_EQ(r.status_text(), c.status) << c.order.dump() << " -> " << r.body;
        EXPECT_EQ(r.code(), c.code) << c.order.dump();
        if (std::string(c.status) == "fail") {
            EXPECT_TRUE(r.data().is_string()) << "the refusal's text is in data";
        }
    }
    // A body whose values are not all strings is malformed, not a refusal.
    Json numeric = Order("2330", "B", "1", "0", down.ToString());
    numeric["count"] = 1;
    Result r = Place(numeric);
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.code(), 1004);
}

TEST_F(Trading, MarketBuyFillsAtTheWalkPriceAndChargesTheFee) {
    const Decimal price = Now("2330");
    Result r = Place(Order("2330", "B", "2", "4", price.ToString()));
    ASSERT_EQ(r.status_text(), "success") << r.body;
    EXPECT_EQ(r.data()["dvol"], 2000);
    EXPECT_EQ(r.data()["wvol"], 0);
    EXPECT_EQ(r.data()["act"], 5);

    // used_day_count and buy_cash_2 include the fee, the holding's cost does not. At a price of
    // 1000 the value would be 2,000,000 and payable that plus the fee.
    const std::int64_t value = server::TradeValue(price, 2000);
    const std::int64_t payable = value + server::Fee(kRates, value);
    Json info = Profile();
    EXPECT_EQ(info["profile_data"]["used_day_count"], payable);
    EXPECT_EQ(info["profile_data"]["money"], 10000000) << "paid on the settlement day, not now";
    EXPECT_EQ(info["profile_data"]["count"], 1);
    EXPECT_EQ(info["profile_data"]["cost"], value);
    EXPECT_EQ(info["dvp_data"]["buy_cash_2"], payable);

    Json deals = Call("stock/getDealDetail", Json{{"order_id", "-1"}}, token).data()["detail"];
    ASSERT_EQ(deals.size(), 1u);
    EXPECT_EQ(deals[0]["price"], price.ToString());
    EXPECT_EQ(deals[0]["count"], 2);
    Json holding = Call("stock/getUGL", Json::object(), token).data()["detail"][0];
    EXPECT_EQ(holding["cost"], std::to_string(value));
    EXPECT_EQ(holding["count"], 2000);

    // Tuesday the trade is the previous day's; Wednesday (the second pay day) it is paid.
    SetTime("2025-01-07 10:00:00");
    token = Login();
    info = Profile();
    EXPECT_EQ(info["dvp_data"]["buy_cash_1"], payable);
    EXPECT_EQ(info["dvp_data"]["buy_cash_2"], 0);
    EXPECT_EQ(info["profile_data"]["money"], 10000000);
    SetTime("2025-01-08 08:00:00");
    token = Login();
    info = Profile();
    // At 08:00, before the open, the debit is already made, and the quota it held is released with
    // it, so the amount does not count twice.
    EXPECT_EQ(info["profile_data"]["money"], 10000000 - payable);
    EXPECT_EQ(info["profile_data"]["used_day_count"], 0);
}

TEST_F(Trading, SaleNextDayRealisesTheProfitTheGameComputes) {
    ASSERT_EQ(Place(Order("2330", "B", "3", "4", "0")).status_text(), "success");
    EXPECT_EQ(Place(Order("2330", "S", "1", "4", "0")).code(), 4003) << "shares bought today are not sellable today";
    Json storage = Call("stock/getStockList", Json::object(), token).data()["detail"][0];
    EXPECT_EQ(storage["count"].get<int>() - storage["dsvol"].get<int>(), 0) << "the game's sell check agrees";
    EXPECT_EQ(storage["dbvol"], 3000);

    SetTime("2025-01-07 10:00:00");
    token = Login();
    const std::int64_t cost =
        std::stoll(Call("stock/getUGL", Json::object(), token).data()["detail"][0]["cost"].get<std::string>());
    // A sell limit at the day's lowest price accepts whatever price the market has, so it fills at
    // once. The fill price is not assumed: it is read from the sale's record and the value is
    // checked against it.
    ASSERT_EQ(Place(Order("2330", "S", "2", "0", market().LimitDown("2330", Today()).ToString(), "R")).status_text(),
              "success");
    EXPECT_EQ(Place(Order("2330", "S", "2", "4", "0")).code(), 4003) << "one lot left";
    Json sale = Call("stock/getRGL", Json{{"begin", "20250107"}, {"end", "20250107"}}, token).data()["detail"];
    ASSERT_EQ(sale.size(), 1u);
    const std::int64_t value = std::stoll(sale[0]["priceqty"].get<std::string>());
    const std::int64_t soldCost = std::stoll(sale[0]["cost"].get<std::string>());
    // The cost is shared out by quantity, in whole units: with a cost of 3,150,000 for three lots,
    // selling two takes 2,100,000. The remaining lot keeps cost minus soldCost, here 1,050,000, so
    // rounding loses nothing.
    EXPECT_EQ(soldCost, (Decimal(cost) * 2).Divide(3, 0).ToInt64()) << "two thirds of the cost";
    EXPECT_EQ(value, server::TradeValue(*Decimal::Parse(sale[0]["price"].get<std::string>()), 2000));
    Json info = Profile();
    EXPECT_EQ(info["dvp_data"]["sell_cash_2"], value - server::Fee(kRates, value) - server::Tax(kRates, value));
    Json left = Call("stock/getUGL", Json::object(), token).data()["detail"][0];
    EXPECT_EQ(left["count"], 1000);
    EXPECT_EQ(left["cost"], std::to_string(cost - soldCost));
}

TEST_F(Trading, TheQuotaHoldsReservedAndUnsettledBuys) {
    const Decimal up = market().LimitUp("2330", Today());
    const std::int64_t perLot = server::Payable(kRates, server::TradeValue(up, 1000));
    // Integer division gives the lots that fit in the starting 10,000,000, so one more must be
    // refused with 4002. If a lot cost 1,100,000, nine would fit and ten would need 11,000,000.
    const std::int64_t lots = 10000000 / perLot;
    ASSERT_GT(lots, 1);
    EXPECT_EQ(Place(Order("2330", "B", std::to_string(lots + 1), "3", "0")).code(), 4002);
    // A limit-down buy reserves its value until it fills or goes.
    const Decimal down = market().LimitDown("2330", Today());
    // Fills the quota with an order that rests: what remains is less than one lot, so a further
    // single lot is refused. At 900,000 a lot, 11 lots hold 9,900,000 and leave 100,000. Deleting
    // the order must give the reservation back, or the last buy would fail too.
    const std::int64_t downLots = 10000000 / server::Payable(kRates, server::TradeValue(down, 1000));
    Result resting = Place(Order("2330", "B", std::to_string(downLots), "2", "0"));
    ASSERT_EQ(resting.status_text(), "success") << resting.body;
    EXPECT_EQ(Place(Order("2330", "B", "1", "2", "0")).code(), 4002);
    EXPECT_EQ(Call("stock/delOrder", Json{{"order_id", resting.data()["order_id"]}}, token).status, 200);
    EXPECT_EQ(Place(Order("2330", "B", "1", "2", "0")).status_text(), "success");
}

TEST_F(Trading, OrderHoursAndBooking) {
    // 13:45 lies in the gap after the session in which the order is refused with 4001; at 14:30
    // sharp booking is open.
    SetTime("2025-01-06 13:45:00");
    token = Login();
    Result closed = Place(Order("2330", "B", "1", "4", "0"));
    EXPECT_EQ(closed.status_text(), "fail");
    EXPECT_EQ(closed.code(), 4001);

    // After 14:30 an order is booked for the next trading day and fills at its open.
    SetTime("2025-01-06 14:30:00");
    token = Login();
    Result booked = Place(Order("2330", "B", "1", "4", "0"));
    ASSERT_EQ(booked.status_text(), "success") << booked.body;
    EXPECT_EQ(booked.data()["atype"], 2);
    EXPECT_EQ(booked.data()["wvol"], 1000);
    SetTime("2025-01-07 08:59:00");
    // The read a minute before the open must leave the order waiting. The next one comes half an
    // hour after the open, yet the deal has the price of step 0 and the time 09:00:00, so a fill
    // depends on the market clock and not on when somebody asks.
    EXPECT_EQ(Orders()[0]["wvol"], 1000) << "not before the open";
    SetTime("2025-01-07 09:30:00");
    Json filled = Orders()[0];
    EXPECT_EQ(filled["dvol"], 1000);
    Json deal = Call("stock/getDealDetail", Json{{"order_id", filled["order_id"]}}, token).data()["detail"][0];
    EXPECT_EQ(deal["price"], market().PriceAt("2330", Today(), 0).ToString());
    EXPECT_EQ(deal["dtime"], "2025-01-07 09:00:00");
}

// Finds a stock whose price later today falls below the current one, and one that never reaches its
// limit-down price.
TEST_F(Trading, RestingOrdersFillWhenThePriceComesAndExpireAtTheClose) {
    const DayNumber day = Today();
    const int nowStep = market().StepAt(day, now_);
    std::string stock;
    int fillStep = -1;
    Decimal limit;
    for (const char* code : {"2330", "1101", "2317", "2603", "1216"}) {
        const Decimal current = market().PriceAt(code, day, nowStep);
        // Takes the first later step below the current price and uses its price as the limit. The
        // steps between are at or above the current price, so the order cannot fill sooner: with
        // 100 now, then 100.5 and 99.5, the limit is 99.5 and the fill belongs to the third price.
        // The search ends with the first stock that falls.
        for (int s = nowStep + 1; s <= market().stepsPerDay() && fillStep < 0; ++s)
            if (market().PriceAt(code, day, s) < current)
                stock = code, fillStep = s, limit = market().PriceAt(code, day, s);
        if (fillStep >= 0) break;
    }
    ASSERT_GE(fillStep, 0);
    Result r = Place(Order(stock, "B", "1", "0", limit.ToString()));
    ASSERT_EQ(r.status_text(), "success") << r.body;
    EXPECT_EQ(r.data()["wvol"], 1000) << "not marketable yet";
    const std::string id = r.data()["order_id"];

    // A limit-down buy that the day's walk never reaches.
    std::string other;
    for (const auto& [code, info] : std::map<std::string, int>{{"1101", 0}, {"1102", 0}, {"2330", 0}, {"2317", 0}}) {
        bool touches = false;
        // Looks over the whole day from step 0 and uses <=, because a price equal to the limit
        // would already fill the buy. The first stock that stays above its limit-down price will
        // do.
        for (int s = 0; s <= market().stepsPerDay(); ++s)
            touches = touches || market().PriceAt(code, day, s) <= market().LimitDown(code, day);
        if (!touches) {
            other = code;
            break;
        }
    }
    ASSERT_FALSE(other.empty());
    Result never = Place(Order(other, "B", "1", "2", "0"));
    ASSERT_EQ(never.status_text(), "success");

    SetTime("2025-01-06 14:00:00");
    // The clock jumped past both the fill and the close with no request in between, so this read
    // has to bring out the fill, dated at its own step and not at 14:00, and the next one the
    // expiry of the other order.
    Json detail = Call("stock/getOrderDetail", Json{{"order_id", id}}, token).data();
    EXPECT_EQ(detail["dvol"], 1000);
    ASSERT_EQ(detail["deals"].size(), 1u);
    EXPECT_EQ(detail["deals"][0]["price"], limit.ToString());
    EXPECT_EQ(detail["deals"][0]["dtime"],
              server::MarketCalendar::Format(day, "yyyy-MM-dd") + " " +
                  engine::DateTime::FromUnixMicros(market().StepTime(day, fillStep), 480).Format("HH:mm:ss"));
    Json expired = Call("stock/getOrderDetail", Json{{"order_id", never.data()["order_id"]}}, token).data();
    EXPECT_EQ(expired["wvol"], 0);
    EXPECT_EQ(expired["cvol"], 1000);
    EXPECT_EQ(expired["act"], 2);
    EXPECT_EQ(Profile()["profile_data"]["used_day_count"], server::Payable(kRates, server::TradeValue(limit, 1000)))
        << "the expired order no longer holds quota";
}

// On disk the reads run beside the writer, and what the server keeps of them between requests (the
// token's player, an account found with nothing to settle) must follow every change.
class TradingOnDisk : public Trading {
protected:
    void SetUp() override {
        // Set before the base SetUp, which starts the server and picks the kind of database from
        // it.
        persistent = true;
        Trading::SetUp();
    }
};

TEST_F(TradingOnDisk, RepeatedProfilesFollowOrdersClosesAndPayDays) {
    const DayNumber day = Today();
    EXPECT_EQ(Profile()["profile_data"]["used_day_count"], 0);
    // The second read comes when the server has already found the account with nothing to settle;
    // the order placed next must still show in the answer after it.
    EXPECT_EQ(Profile()["profile_data"]["used_day_count"], 0) << "asked again, nothing to settle";
    // A limit-down buy the day's walk never reaches holds quota until the close cancels it.
    std::string stock;
    for (const char* code : {"1101", "1102", "2330", "2317"}) {
        bool touches = false;
        for (int s = 0; s <= market().stepsPerDay(); ++s)
            touches = touches || market().PriceAt(code, day, s) <= market().LimitDown(code, day);
        if (!touches) {
            stock = code;
            break;
        }
    }
    ASSERT_FALSE(stock.empty());
    ASSERT_EQ(Place(Order(stock, "B", "1", "2", "0")).status_text(), "success");
    const std::int64_t reserved = server::Payable(kRates, server::TradeValue(market().LimitDown(stock, day), 1000));
    EXPECT_EQ(Profile()["profile_data"]["used_day_count"], reserved);
    SetTime("2025-01-06 14:00:00");
    // No order is placed or changed between the close and this read, so the read itself must
    // notice that the order has ended.
    EXPECT_EQ(Profile()["profile_data"]["used_day_count"], 0) << "cancelled at the close";

    // A market buy on Tuesday is paid on Thursday, once.
    SetTime("2025-01-07 10:00:00");
    token = Login();
    const Decimal price = Now("2330");
    ASSERT_EQ(Place(Order("2330", "B", "1", "4", price.ToString())).status_text(), "success");
    const std::int64_t value = server::TradeValue(price, 1000);
    const std::int64_t payable = value + server::Fee(kRates, value);
    EXPECT_EQ(Profile()["dvp_data"]["buy_cash_2"], payable);
    EXPECT_EQ(Profile()["profile_data"]["money"], 10000000);
    SetTime("2025-01-09 08:00:00");
    const std::string old = token;
    token = Login();
    EXPECT_EQ(Call("profile/getInfo", Json::object(), old).code(), 600) << "the replaced session";
    // Repeated reads on the pay day must not take the money again.
    for (int i = 0; i < 3; ++i) {
        Json info = Profile();
        EXPECT_EQ(info["profile_data"]["money"], 10000000 - payable) << i;
        EXPECT_EQ(info["profile_data"]["used_day_count"], 0) << i;
    }
    // The last login was at 08:00 on this clock, so 24 hours later its token has run out.
    Advance(24 * 3600);
    EXPECT_EQ(Call("profile/getInfo", Json::object(), token).code(), 600) << "expired a day later";
}

TEST_F(Trading, ImmediateOrdersThatCannotFillAreCancelled) {
    for (const char* orcn : {"I", "F"}) {
        Result r = Place(Order("2330", "B", "1", "2", "0", orcn));
        ASSERT_EQ(r.status_text(), "success");
        EXPECT_EQ(r.data()["wvol"], 0) << orcn;
        EXPECT_EQ(r.data()["cvol"], 1000) << orcn;
        EXPECT_EQ(r.data()["wtype"], 3) << orcn;
    }
}

TEST_F(Trading, ChangingAWorkingOrder) {
    const Decimal down = market().LimitDown("2330", Today());
    Result r = Place(Order("2330", "B", "5", "0", down.ToString()));
    ASSERT_EQ(r.status_text(), "success");
    const std::string id = r.data()["order_id"];
    // count is the number of lots to take off, not the new size: 5 minus 2 leaves 3000 shares
    // working and 2000 cancelled. Taking 4 from the remaining 3 is then refused.
    Result reduced = Call("stock/subOrderCount", Json{{"order_id", id}, {"count", "2"}}, token);
    EXPECT_EQ(reduced.data()["wvol"], 3000);
    EXPECT_EQ(reduced.data()["cvol"], 2000);
    EXPECT_EQ(reduced.data()["act"], 3);
    EXPECT_EQ(Call("stock/subOrderCount", Json{{"order_id", id}, {"count", "4"}}, token).code(), 4000);
    // Off the grid, beyond the limits, then a price that fills at once.
    EXPECT_EQ(
        Call("stock/changeOrderPrice",
             Json{{"order_id", id}, {"price", (down + Decimal::Scaled(1, 3)).ToString()}, {"price_type", "0"}}, token)
            .code(),
        4000);
    EXPECT_EQ(Call("stock/changeOrderPrice",
                   Json{{"order_id", id},
                        {"price", (down - ExchangeRules::Tick(false, down - Decimal::Scaled(1, 2))).ToString()},
                        {"price_type", "0"}},
                   token)
                  .code(),
              4004);
    const Decimal up = market().LimitUp("2330", Today());
    // A buy limit raised to the limit-up price is at or above the market, so the change fills the
    // order at once, with the 3 lots left and not the 5 first ordered.
    Result changed =
        Call("stock/changeOrderPrice", Json{{"order_id", id}, {"price", up.ToString()}, {"price_type", "0"}}, token);
    ASSERT_EQ(changed.status, 200) << changed.body;
    EXPECT_EQ(changed.data()["dvol"], 3000) << "marketable at its new price";
    // The order is now complete. One body carries the fields of all three calls, and each must
    // answer HTTP 400 with 4005, unlike a refused new order, which comes with status 200.
    for (const char* api : {"stock/delOrder", "stock/subOrderCount", "stock/changeOrderPrice"}) {
        Result late =
            Call(api, Json{{"order_id", id}, {"count", "1"}, {"price", up.ToString()}, {"price_type", "0"}}, token);
        EXPECT_EQ(late.status, 400) << api;
        EXPECT_EQ(late.code(), 4005) << api;
        EXPECT_TRUE(late.data().is_string()) << "the delete reply's text, for the panel";
    }
    // An unknown id gets the same code as a finished order.
    EXPECT_EQ(Call("stock/delOrder", Json{{"order_id", "no-such"}}, token).code(), 4005);
}

}  // namespace
}  // namespace servertest
