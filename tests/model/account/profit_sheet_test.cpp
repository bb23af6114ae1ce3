/*
 * Follows sample rows through the profit sheets and the holdings sheet, from server JSON to
 * amounts, columns of text and totals. Fee and tax are worked out for a row, here at 0.1425 % and
 * 0.3 %, and the results go both into the columns and into the sums that totalInfo and SimpleData
 * give back. The buying fee raises the cost; the selling fee and tax lower what a realised sale
 * brings in. One row that cannot be decoded fails the whole sheet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/account/account_fixture.h"
#include "model/account/profit_ui_data.h"

namespace {

class ProfitSheetTest : public model_tests::AccountTest {};

TEST_F(ProfitSheetTest, UnrealisedRowWorksOutCostsProfitsAndTotals) {
    auto sheet = BuildAcctSheet<UnrealProfitUIData>(Parse(R"([
        {"stock_id": "2330", "stockname": "台積電", "order_type": 1, "count": 1000, "nowprice": "105",
         "cost": "100000", "marketvalue": 105000}])"));
    ASSERT_TRUE(sheet);
    const auto& cols = sheet->AllDataDic();
    // The row carries no order_id; its stock_id takes that place in the list.
    EXPECT_EQ(sheet->OrderIDList(), (std::vector<std::string>{"2330"}));
    EXPECT_EQ(cols.at(0)[0], "台積電");
    EXPECT_EQ(cols.at(1)[0], "現股交易");
    EXPECT_EQ(cols.at(2)[0], "1,000");
    EXPECT_EQ(cols.at(3)[0], "105.00");
    EXPECT_EQ(cols.at(4)[0], "105,000");
    // The break-even price starts from the cost with fee, 100143 / 995.575 = 100.588..., while the
    // average below uses the bare cost, 100000 / 1000.
    EXPECT_EQ(cols.at(5)[0], "100.59");  // break-even
    EXPECT_EQ(cols.at(6)[0], "100.00");  // average
    EXPECT_EQ(cols.at(7)[0], "100,143");
    EXPECT_EQ(cols.at(8)[0], "<color=#EA2A2A>4,857</color>");
    EXPECT_EQ(cols.at(9)[0], "<color=#EA2A2A>+4.85%</color>");
    const ProfitTotalInfo& t = sheet->totalInfo;
    EXPECT_EQ(t.MarketPrice, 105000);
    EXPECT_EQ(t.Cost, 100143);
    // Profit is 105000 - 100143, with no selling costs taken off; the expected selling fee is kept
    // apart in EstimateFee.
    EXPECT_EQ(t.Profit, 4857);
    EXPECT_EQ(t.Fee, 143);
    EXPECT_EQ(t.EstimateFee, 150);  // 149.625 rounded up
    EXPECT_EQ(sheet->SimpleData()->TotalProfit(), 4857);
    EXPECT_EQ(sheet->SimpleData()->OrderTypeList(), (std::vector<int32_t>{1}));
}

// The cost is first rounded to a whole unit, ties going to the even one, and the fee is added
// after that: 100001.5 becomes 100002, and a fee of 143 makes it 100145. The fee total equals that
// amount less the cost without its fraction, 100145 - 100001 = 144, so it can be one more than the
// fee itself.
TEST_F(ProfitSheetTest, CostsRoundHalvesToEvenAndTheFeeTotalFollows) {
    struct Case {
        const char* cost;
        const char* costWithFee;
        int64_t feeTotal;
    };
    for (const Case& c : std::vector<Case>{{"100000.5", "100,143", 143},
                                           {"100001.5", "100,145", 144},
                                           {"99999.49", "100,142", 143},
                                           {"2.5", "3", 1}}) {
        engine::Json row = Parse(R"({"order_type": 1, "count": 1000, "nowprice": 100, "marketvalue": 0})");
        row["cost"] = c.cost;
        auto sheet = BuildAcctSheet<UnrealProfitUIData>(engine::Json::array({row}));
        ASSERT_TRUE(sheet) << c.cost;
        EXPECT_EQ(sheet->AllDataDic().at(7)[0], c.costWithFee) << c.cost;
        EXPECT_EQ(sheet->totalInfo.Fee, c.feeTotal) << c.cost;
    }
}

// Each cost and market value fits in 32 bits, but the sum of three does not. A cost of 2000000000
// carries a fee of 2850000, so one row adds 2002850000 to the cost and 97150000 to the profit.
TEST_F(ProfitSheetTest, TotalsSumInSixtyFourBits) {
    engine::Json rows = engine::Json::array();
    for (int i = 0; i < 3; ++i)
        rows.push_back(Parse(R"({"order_type": 1, "count": 1000, "nowprice": 100, "cost": "2000000000",
                                 "marketvalue": 2100000000})"));
    auto sheet = BuildAcctSheet<UnrealProfitUIData>(rows);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->totalInfo.MarketPrice, 6300000000);
    EXPECT_EQ(sheet->totalInfo.Cost, 3 * 2002850000LL);
    EXPECT_EQ(sheet->SimpleData()->TotalProfit(), 3 * (2100000000LL - 2002850000LL));

    // A single amount must still fit in 32 bits: a cost of 3000000000 is refused, and so is a
    // market value of 2147483648, one above the largest.
    EXPECT_FALSE(BuildAcctSheet<UnrealProfitUIData>(
        Parse(R"([{"order_type": 1, "count": 1, "nowprice": 1, "cost": "3000000000", "marketvalue": 1}])")));
    EXPECT_FALSE(BuildAcctSheet<UnrealProfitUIData>(
        Parse(R"([{"order_type": 1, "count": 1, "nowprice": 1, "cost": "1", "marketvalue": 2147483648}])")));
}

TEST_F(ProfitSheetTest, RealisedRowsAndTheirTotals) {
    auto sheet = BuildAcctSheet<RealProfitUIData>(Parse(R"([
        {"order_id": "R1", "stock_id": "2330", "stockname": "台積電", "order_type": 1, "count": 1000,
         "price": "110", "cost": "100000", "priceqty": "110000", "tdate": "2024-05-06"},
        {"order_id": "R2", "order_type": 4, "count": 1000, "price": 50, "cost": 50000, "priceqty": 49000}])"));
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->serverDataList.size(), 2u);
    const RealProfitData& r = sheet->serverDataList[0];
    // Selling for 110000 costs a fee of 156.75, rounded up to 157, and 330 of tax, so 109513 is
    // received. Less the 100143 paid, that leaves 9370, which is 9.356... % of the cost with fee.
    EXPECT_EQ(r.CostWithFee, 100143);
    EXPECT_EQ(r.Fee, 157);
    EXPECT_EQ(r.Tex, 330);
    EXPECT_EQ(r.Receiveable, 109513);
    EXPECT_EQ(r.Profit, 9370);
    EXPECT_EQ(r.ProfitRatio, 9.36f);
    EXPECT_EQ(r.TradeDate, "2024/05/06");
    EXPECT_EQ(sheet->serverDataList[1].StockName, "");
    EXPECT_EQ(sheet->serverDataList[1].TradeDate, "");

    // Second row: cost 50072 with fee; 49000 - 70 - 147 = 48783 received; a loss of 1289.
    const auto& cols = sheet->AllDataDic();
    EXPECT_EQ(cols.at(1), (std::vector<std::string>{"現股交易", "現股當沖"}));
    EXPECT_EQ(cols.at(3)[0], "110.00");
    EXPECT_EQ(cols.at(4)[1], "50,072");
    EXPECT_EQ(cols.at(5)[1], "48,783");
    EXPECT_EQ(cols.at(6)[1], "<color=#008709>-1,289</color>");
    EXPECT_EQ(cols.at(7)[1], "<color=#008709>-2.57%</color>");
    EXPECT_EQ(cols.at(8), (std::vector<std::string>{"2024/05/06", ""}));
    EXPECT_EQ(sheet->totalInfo.Cost, 100143 + 50072);
    EXPECT_EQ(sheet->totalInfo.Receiveable, 109513 + 48783);
    EXPECT_EQ(sheet->totalInfo.Profit, 9370 - 1289);
    // Only the selling fees are summed here; a buying fee is already inside the cost, such as the
    // 143 in the first row's 100143.
    EXPECT_EQ(sheet->totalInfo.Fee, 157 + 70);  // taxes go into no total
    EXPECT_EQ(sheet->SimpleData()->TotalProfit(), 9370 - 1289);
}

// Receiveable is signed: the buy leg pays out 100000 + 143, the sell leg brings in 109513, and the
// total is their sum, 9370. That equals the profit of the same trade given as a single realised
// row.
TEST_F(ProfitSheetTest, RealisedLegsNetToTheTradeProfit) {
    Text("UI_SimUI_Buy", "買進");
    Text("UI_SimUI_Sale", "賣出");
    auto sheet = BuildAcctSheet<RealProfitDetailUIData>(Parse(R"([
        {"order_id": "B1", "stock_id": "2330", "stockname": "台積電", "order_type": 1, "bs": "B", "count": 1000,
         "cprice": "100", "cost": "100000", "tdate": "2024-05-02"},
        {"order_id": "S1", "stock_id": "2330", "stockname": "台積電", "order_type": 1, "count": 1000,
         "price": "110", "cost": "100000", "priceqty": "110000", "tdate": "2024-05-06"}])"));
    ASSERT_TRUE(sheet);
    const RealProfitDeailData& buy = sheet->serverDataList[0];
    EXPECT_EQ(buy.Fee, 143);
    EXPECT_EQ(buy.Tex, 0);
    EXPECT_EQ(buy.Receiveable, -100143);
    EXPECT_EQ(buy.Price, 100.0f);
    const RealProfitDeailData& sell = sheet->serverDataList[1];
    EXPECT_EQ(sell.DealType, "");  // no "bs": a sell leg
    EXPECT_EQ(sell.Fee, 157);
    EXPECT_EQ(sell.Tex, 330);
    EXPECT_EQ(sell.Receiveable, 109513);
    EXPECT_EQ(sheet->SimpleData()->TotalProfit(), 9370);
    const auto& cols = sheet->AllDataDic();
    EXPECT_EQ(cols.at(2), (std::vector<std::string>{"買進", "賣出"}));
    EXPECT_EQ(cols.at(5), (std::vector<std::string>{"2024/05/02", "2024/05/06"}));
    EXPECT_EQ(cols.at(6), (std::vector<std::string>{"143", "157"}));
    EXPECT_EQ(cols.at(7), (std::vector<std::string>{"0", "330"}));
    EXPECT_EQ(cols.at(8), (std::vector<std::string>{"-100,143", "109,513"}));

    // A sell leg needs its traded value; a buy leg its buying price.
    EXPECT_FALSE(
        BuildAcctSheet<RealProfitDetailUIData>(Parse(R"([{"order_type": 1, "count": 1, "price": "1", "cost": "1"}])")));
    // This buy leg has a price but no cprice, and the one does not stand in for the other.
    EXPECT_FALSE(BuildAcctSheet<RealProfitDetailUIData>(
        Parse(R"([{"order_type": 1, "bs": "B", "count": 1, "price": "1", "cost": "1"}])")));
}

// The value covers the shares left after today's deals: (2000 + 1000 bought - 500 sold) * 23.45 =
// 58625. The 3000 merely ordered do not count, and the count column keeps the 2000 of the row.
TEST_F(ProfitSheetTest, HoldingsValueHeldPlusBoughtMinusSoldToday) {
    auto sheet = BuildAcctSheet<StorageData>(Parse(R"([
        {"stock_id": "2330", "stockname": "台積電", "order_type": 1, "count": 2000, "nowprice": "23.45",
         "bvol": 3000, "dbvol": 1000, "svol": 500, "dsvol": 500},
        {"order_type": 2, "count": "1000", "nowprice": 10.05, "bvol": 0, "dbvol": 0, "svol": 0, "dsvol": 0}])"));
    ASSERT_TRUE(sheet);
    const auto& cols = sheet->AllDataDic();
    EXPECT_EQ(sheet->OrderIDList(), (std::vector<std::string>{"2330", ""}));
    EXPECT_EQ(cols.at(1), (std::vector<std::string>{"現股交易", "融資"}));
    EXPECT_EQ(cols.at(2)[0], "2,000");
    EXPECT_EQ(cols.at(3)[0], "23.45");
    EXPECT_EQ(cols.at(4), (std::vector<std::string>{"58,625", "10,050"}));
    EXPECT_EQ(sheet->BuyOrderList()[0], "3,000");
    EXPECT_EQ(sheet->BuyDealList()[0], "1,000");
    EXPECT_EQ(sheet->SaleOrderList()[0], "500");
    EXPECT_EQ(sheet->SaleDealList()[0], "500");
    EXPECT_EQ(sheet->SimpleData()->OrderTypeList(), (std::vector<int32_t>{1, 2}));

    EXPECT_EQ(StorageData::GetMarketPrice(3, 0.35f), 1);  // 1.05, fraction dropped
    // The fraction is cut toward zero. 23.45f is slightly above 23.45, so rounding down would give
    // -23451.
    EXPECT_EQ(StorageData::GetMarketPrice(-1000, 23.45f), -23450);
    // A float holds too few digits for this result, so the product has to be formed in a wider
    // type.
    EXPECT_EQ(StorageData::GetMarketPrice(3000000000LL, 999.5f), 2998500000000LL);
}

TEST_F(ProfitSheetTest, FailedDecodesLeaveNoHalfBuiltSheet) {
    engine::CaptureLog cap;
    // The first row is good and the second lacks its cost, so the zero totals and empty lists show
    // that nothing of the first row stays behind either.
    UnrealProfitUIData sheet(Parse(R"([
        {"order_type": 1, "count": 1000, "nowprice": 100, "cost": "100000", "marketvalue": 105000},
        {"order_type": 1, "count": 1000, "nowprice": 100, "marketvalue": 105000}])"));
    EXPECT_FALSE(sheet.IsDecoded());
    EXPECT_EQ(sheet.totalInfo.Cost, 0);
    EXPECT_EQ(sheet.totalInfo.MarketPrice, 0);
    EXPECT_TRUE(sheet.SimpleData()->ProfitList().empty());
    EXPECT_TRUE(sheet.AllDataDic().at(7).empty());
    EXPECT_EQ(cap.Count(engine::LogLevel::Error), 1u);

    RealProfitUIData realised(Parse(R"([{"order_type": 1, "count": 1, "price": 1, "cost": 1, "priceqty": "x"}])"));
    EXPECT_FALSE(realised.IsDecoded());
    EXPECT_TRUE(realised.serverDataList.empty());
    StorageData holdings(Parse(R"([{"order_type": 1, "count": 1, "nowprice": 1}])"));
    EXPECT_FALSE(holdings.IsDecoded());
    EXPECT_TRUE(holdings.BuyOrderList().empty());
}

}  // namespace
