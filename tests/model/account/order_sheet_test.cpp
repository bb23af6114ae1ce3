/*
 * Checks how rows of server JSON become the open-order sheet and the deal sheet. A row is decoded
 * into a data object, which for an open order answers whether it can be changed and how its status
 * and price read; BuildAcctSheet lays the rows out in numbered columns, or returns nothing when
 * decoding fails. Whether an order can be changed depends on the fixture's clock and the closing
 * time in the settings, so tests set these before they ask.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/account/account_fixture.h"
#include "model/account/order_check_ui_data.h"

namespace {

class OrderSheetTest : public model_tests::AccountTest {
protected:
    // An open-order row; `extra` members replace or add to the defaults.
    static engine::Json Row(const engine::Json& extra = engine::Json::object()) {
        // Numbers are text here and plain numbers in many of the overrides, since decoding accepts
        // both forms. The defaults describe an order that is still working: wvol is 2000 of a
        // count of 3000.
        engine::Json row = Parse(R"({
            "order_id": "A1", "stock_id": "2330", "stockname": "台積電", "order_type": "1", "bs": "B",
            "orcn": "R", "price_type": "0", "price": "52.3", "count": "3000", "wvol": "2000", "dvol": "1000",
            "cvol": "0", "act": "1", "wtype": "2", "atype": "1", "uint": "1000",
            "odate": "2024-05-06", "otime": "09:15:00", "errmsg": ""})");
        // Assigning by key overwrites a default or adds a member but cannot take a key away, so a
        // test for a missing key has to erase it from the finished row.
        for (auto& [k, v] : extra.items()) row[k] = v;
        return row;
    }
    static OrderCheckData Order(const engine::Json& extra) { return OrderCheckData(Row(extra)); }
};

// An order can change while wvol is above zero and either the clock is before today's close or the
// order was placed at or after that close. At 14:00 an order of 14:05 the same day passes, while
// one of 20:00 the day before is earlier than today's 13:30 and fails.
TEST_F(OrderSheetTest, ModifiableWhileWorkingBeforeTheCloseOrWhenPlacedAfterIt) {
    struct Case {
        int hour, minute;
        const char* extra;
        bool modifiable;
    };
    const std::vector<Case> cases = {
        {10, 0, R"({"wvol": 1000})", true},
        {10, 0, R"({"wvol": 0})", false},
        {10, 0, R"({"wvol": -5})", false},
        {14, 0, R"({"otime": "09:15:00"})", false},  // placed today before the close
        {14, 0, R"({"otime": "14:05:00"})", true},   // placed after it, waiting for the next day
        {14, 0, R"({"otime": "13:30:00"})", true},   // at the close
        {14, 0, R"({"odate": "2024-05-05", "otime": "20:00:00"})", false},
        {13, 30, R"({"otime": "09:00:00"})", false},  // the close itself is no longer before it
        {13, 29, R"({"otime": "09:00:00"})", true},
    };
    for (const Case& c : cases) {
        SetNow(2024, 5, 6, c.hour, c.minute);
        const OrderCheckData order = Order(Parse(c.extra));
        ASSERT_TRUE(order.IsValid()) << order.FailReason();
        EXPECT_EQ(order.IsCanModify(), c.modifiable) << c.hour << ":" << c.minute << " " << c.extra;
    }
}

TEST_F(OrderSheetTest, TheRuleIsJudgedAtMarketTimeWhateverTheDeviceZone) {
    // If the device's date were used, today's close would be that of 5 May, and the 09:15 order of
    // 6 May would count as placed after it.
    engine::SetLocalOffsetMinutes(-7 * 60);
    SetNow(2024, 5, 6, 14, 0);  // 14:00 in Taipei is 5 May 23:00 in UTC-7
    EXPECT_FALSE(Order(Parse(R"({"otime": "09:15:00"})")).IsCanModify());
    EXPECT_TRUE(Order(Parse(R"({"otime": "14:05:00"})")).IsCanModify());
}

// At 10:00 with 1000 still working, a readable close time would let the order change, so the
// refusal comes from the close time alone. It needs hour, minute and second, and one that cannot
// be read blocks changes rather than permitting them.
TEST_F(OrderSheetTest, ACloseTimeWithoutSecondsMakesNoOrderModifiable) {
    SetNow(2024, 5, 6, 10, 0);
    for (const char* close : {"13:30", "", "13:xx:00"}) {
        settings->marketCloseTime = close;
        EXPECT_FALSE(Order(Parse(R"({"wvol": 1000})")).IsCanModify()) << close;
    }
}

TEST_F(OrderSheetTest, StatusAndPriceTexts) {
    for (auto [id, text] : std::vector<std::pair<std::string, std::string>>{{"UI_AcctUI_OrderOK", "委託成功"},
                                                                            {"UI_AcctUI_OrderBooking", "預約"},
                                                                            {"UI_AcctUI_OrderFailed", "失敗"},
                                                                            {"UI_AcctUI_OrderReceived", "已接收"},
                                                                            {"UI_AcctUI_OrderDelOK", "刪單成功"},
                                                                            {"UI_AcctUI_OrderDealAll", "全部成交"},
                                                                            {"UI_AcctUI_OrderDealPart", "部分成交"},
                                                                            {"UI_SimUI_MarketPrice", "市價"},
                                                                            {"UI_SimUI_Unchange", "平盤"},
                                                                            {"UI_SimUI_LimitUp", "漲停"},
                                                                            {"UI_SimUI_LimitDown", "跌停"}})
        Text(id, text);
    // act picks the group of texts and wtype the outcome within it. For act 1 with wtype 1, atype
    // decides between placed and booked. For act 5 wtype is left aside and dvol is set against
    // count: 3000 of 3000 is a full deal, 1000 of 3000 a partial one. An unknown act gives an
    // empty text.
    struct Case {
        const char* extra;
        const char* status;
    };
    for (const Case& c : std::vector<Case>{
             {R"({"act": 1, "wtype": 1, "atype": 1})", "委託成功"},
             {R"({"act": 1, "wtype": 1, "atype": 2})", "預約"},
             {R"({"act": 1, "wtype": 2})", "委託成功"},
             {R"({"act": 1, "wtype": 3})", "失敗"},
             {R"({"act": 2, "wtype": 1})", "已接收"},
             {R"({"act": 2, "wtype": 2})", "刪單成功"},
             {R"({"act": 2, "wtype": 0})", "失敗"},
             {R"({"act": 3, "wtype": 1})", "已接收"},
             {R"({"act": 4, "wtype": 2})", "委託成功"},
             {R"({"act": 4, "wtype": 7})", "失敗"},
             {R"({"act": 5, "count": 3000, "dvol": 3000})", "全部成交"},
             {R"({"act": 5, "count": 3000, "dvol": 1000, "wtype": 9})", "部分成交"},
             {R"({"act": 9})", ""},
         })
        EXPECT_EQ(Order(Parse(c.extra)).GetOrderTypeString(), c.status) << c.extra;

    // Types 1 to 4 replace the price with a word, where 2 is the lower limit and 3 the upper. Type
    // 0 and the unknown 7 show the row's 52.3 with two decimals.
    for (auto [type, text] : std::vector<std::pair<int, std::string>>{
             {0, "52.30"}, {1, "平盤"}, {2, "跌停"}, {3, "漲停"}, {4, "市價"}, {7, "52.30"}})
        EXPECT_EQ(Order(engine::Json{{"price_type", type}}).GetPriceString(), text) << type;
    EXPECT_EQ(Order(engine::Json{{"price", 1234.5}}).GetPriceString(), "1,234.50");
}

TEST_F(OrderSheetTest, TheSheetLaysOutOneRowPerOrder) {
    SetNow(2024, 5, 6, 10, 0);
    engine::Json rows = engine::Json::array();
    rows.push_back(Row());
    rows.push_back(nullptr);  // no row
    rows.push_back(Row(Parse(R"({"order_id": "A2", "orcn": "I", "wvol": "12345", "errmsg": "餘額不足"})")));
    rows.push_back(Row(Parse(R"({"order_id": "A3", "orcn": "F"})")));
    rows.push_back(Row(Parse(R"({"order_id": "A4", "orcn": "X"})")));
    auto sheet = BuildAcctSheet<OrderCheckUIData>(rows);
    ASSERT_TRUE(sheet);
    // The null among the five entries is skipped, not treated as a bad row, and it leaves no gap,
    // so A2 sits at index 1 of the ids and of each column.
    EXPECT_EQ(sheet->DataCount, 4);
    EXPECT_EQ(sheet->OrderIDList(), (std::vector<std::string>{"A1", "A2", "A3", "A4"}));
    EXPECT_EQ(sheet->serverDataList.size(), 4u);
    const auto& cols = sheet->AllDataDic();
    EXPECT_EQ(cols.at(0)[0], "台積電");
    EXPECT_EQ(cols.at(1)[0], "現股買");
    EXPECT_EQ(cols.at(2), (std::vector<std::string>{"ROD", "IOC", "FOK", "X"}));
    EXPECT_EQ(cols.at(3)[0], "52.30");
    EXPECT_EQ(cols.at(4)[1], "12,345");
    EXPECT_EQ(cols.at(5)[0], "1,000");
    EXPECT_EQ(cols.at(6)[0], "0");
    EXPECT_EQ(cols.at(8)[0], "2024/05/06");
    EXPECT_EQ(cols.at(9)[0], "09:15:00");
    EXPECT_EQ(cols.at(10)[1], "餘額不足");
    EXPECT_TRUE(sheet->serverDataList[0].IsCanModify());
    EXPECT_EQ(sheet->serverDataList[0].OrderDTF,
              engine::DateTime::FromCivil(2024, 5, 6, 9, 15, 0, engine::kMarketOffsetMinutes).value());
}

TEST_F(OrderSheetTest, FewerColumnTitlesDropTheLaterColumns) {
    Columns("ORDER_CHECK", 3);
    auto sheet = BuildAcctSheet<OrderCheckUIData>(engine::Json::array({Row()}));
    ASSERT_TRUE(sheet);
    // The number of titles decides how many columns exist; the row still counts even though its
    // later values are not shown.
    EXPECT_EQ(sheet->AllDataDic().size(), 3u);
    EXPECT_EQ(sheet->AllDataDic().at(2)[0], "ROD");
    EXPECT_EQ(sheet->DataCount, 1);

    pages->Clear();  // no settings row: no columns and nothing decoded
    auto bare = BuildAcctSheet<OrderCheckUIData>(engine::Json::array({Row()}));
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->AllDataDic().empty());
    EXPECT_EQ(bare->DataCount, 0);
}

TEST_F(OrderSheetTest, ABadRowFailsTheWholeSheet) {
    struct Case {
        engine::Json badRow;
        const char* why;
    };
    engine::Json noWorking = Row();
    noWorking.erase("wvol");
    const std::vector<Case> cases = {
        {noWorking, "a required key missing"},
        {Row(Parse(R"({"count": "3000000000"})")), "a count beyond 32 bits"},
        {Row(Parse(R"({"price": "abc"})")), "a price that is no number"},
        {Row(Parse(R"({"odate": "someday"})")), "an order date that is no date"},
        {Parse("17"), "a row that is no object"},
    };
    for (const Case& c : cases) {
        engine::CaptureLog cap;
        // The good row comes first, so the empty lists below show that rows decoded before the
        // failure are dropped too. The constructor is called directly because BuildAcctSheet would
        // hand back nothing to inspect.
        OrderCheckUIData sheet(engine::Json::array({Row(), c.badRow}));
        EXPECT_FALSE(sheet.IsDecoded()) << c.why;
        EXPECT_EQ(sheet.DataCount, 0) << c.why;
        EXPECT_TRUE(sheet.OrderIDList().empty()) << c.why;
        EXPECT_TRUE(sheet.serverDataList.empty()) << c.why;
        EXPECT_TRUE(sheet.AllDataDic().at(0).empty()) << c.why;
        EXPECT_EQ(cap.Count(engine::LogLevel::Error), 1u) << c.why;
        // This decodes the bad row once more, so the log lines are counted before it.
        EXPECT_FALSE(BuildAcctSheet<OrderCheckUIData>(engine::Json::array({c.badRow}))) << c.why;
    }
    EXPECT_FALSE(BuildAcctSheet<OrderCheckUIData>(Parse(R"({"detail": []})")));
}

TEST_F(OrderSheetTest, TheDealSheetWritesDatesWithSlashes) {
    auto sheet = BuildAcctSheet<DealDetailData>(Parse(R"([
        {"order_id": "A1", "stockname": "台積電", "order_type": 1, "bs": "S", "price": 590, "count": 2000,
         "dtime": "2024-05-06 09:30:12"},
        null,
        {"order_type": "4", "bs": "B", "price": "10.05", "count": "1000", "dtime": "2024-05-06 10:00:00"}])"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->DataCount, 2);
    EXPECT_EQ(sheet->OrderIDList(), (std::vector<std::string>{"A1", ""}));
    const auto& cols = sheet->AllDataDic();
    EXPECT_EQ(cols.at(0), (std::vector<std::string>{"台積電", ""}));
    EXPECT_EQ(cols.at(1), (std::vector<std::string>{"現股賣", "當沖買"}));
    EXPECT_EQ(cols.at(2), (std::vector<std::string>{"590.00", "10.05"}));
    EXPECT_EQ(cols.at(3), (std::vector<std::string>{"2,000", "1,000"}));
    EXPECT_EQ(cols.at(4)[0], "2024/05/06 09:30:12");

    // order_id and stockname may be missing, as in the last row above, so it is the absent dtime
    // that fails this one.
    EXPECT_FALSE(BuildAcctSheet<DealDetailData>(Parse(R"([{"order_type": 1, "bs": "S", "price": 5, "count": 1}])")));
}

}  // namespace
