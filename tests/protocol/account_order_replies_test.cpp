// Decoding of the account query, order and settlement replies.
#include <gtest/gtest.h>

#include "flow/user.h"
#include "model/account/daily_volume_pay_data.h"
#include "model/account/order_check_ui_data.h"
#include "model/account/profit_ui_data.h"
#include "protocol/messages/account_messages.h"
#include "protocol/messages/daily_volume_pay_messages.h"
#include "protocol/messages/order_messages.h"
#include "replies_fixture.h"

using namespace Korvane;
using protocol_tests::Decoded;

namespace {

class AccountReplies : public protocol_tests::RepliesTest {};

// A complete order row with its numbers written as text. It stands in for a row that reads, in
// contrast to the row with only an order_id further down.
const char* kOrderRow = R"({"order_id": "A1", "stock_id": "2330", "stockname": "x", "order_type": "1", "bs": "B",
    "orcn": "R", "price_type": "0", "price": "52.3", "count": "3000", "wvol": "2000", "dvol": "1000", "cvol": "0",
    "act": "1", "wtype": "2", "atype": "1", "uint": "1000", "odate": "2024-05-06", "otime": "09:15:00", "errmsg": ""})";
// Mixes plain numbers with numbers written as text, so the row reader has to accept both kinds.
const char* kUglRow = R"({"stock_id": "2330", "stockname": "x", "order_type": 1, "count": 1000, "nowprice": "105",
    "cost": "100000", "marketvalue": 105000})";

// Wraps data in an envelope with a fixed code and message. The status is quoted here but data is
// inserted as it is, so it must be JSON text already: a string needs its own quotes, as in "none"
// below.
std::string Reply(const char* status, const std::string& data) {
    return std::string(R"({"status": ")") + status + R"(", "code": 0, "message": "m", "data": )" + data + "}";
}

TEST_F(AccountReplies, ListRepliesKeepDataAndBuildTheirSheetOnlyOnSuccess) {
    // An empty list on success still gives a sheet, one with no rows, which differs from the null
    // sheet of a failed reply. Data holds the whole object around "detail", not the list.
    auto empty = Decoded<AcctOrderCheckResponse>(Reply("success", R"({"detail": []})"));
    ASSERT_TRUE(empty->AcctAllData());
    EXPECT_EQ(empty->AcctAllData()->DataCount, 0);
    ASSERT_NE(empty->Data(), nullptr);
    EXPECT_TRUE(empty->Data()->is_object());

    auto one = Decoded<AcctOrderCheckResponse>(Reply("success", std::string(R"({"detail": [)") + kOrderRow + "]}"));
    ASSERT_TRUE(one->AcctAllData());
    // The sheet is handed out through a base pointer, so the cast checks which concrete type the
    // reply built.
    EXPECT_NE(dynamic_cast<OrderCheckUIData*>(one->AcctAllData().get()), nullptr);
    EXPECT_EQ(one->AcctAllData()->OrderIDList().size(), 1u);

    struct Case {
        std::string body;
        // Whether Data is kept although no sheet is built. It is kept for any "data" value in
        // these cases, whatever its shape, and is null when "data" is missing or the body is not
        // JSON.
        bool data;
    };
    const Case noSheet[] = {
        {Reply("error", R"({"detail": []})"), true},  // not a success
        {Reply("success", R"({"detail": {}})"), true},
        {Reply("success", R"({"rows": []})"), true},
        {Reply("success", R"([{"detail": []}])"), true},
        {Reply("success", R"({"detail": [{"order_id": "A1"}]})"), true},  // a row that does not read
        {R"({"status": "success"})", false},
        {"not json", false},
    };
    for (const Case& c : noSheet) {
        engine::CaptureLog quiet;
        auto r = Decoded<AcctDealDetailResponse>(c.body);
        EXPECT_FALSE(r->AcctAllData()) << c.body;
        EXPECT_EQ(r->Data() != nullptr, c.data) << c.body;
    }
}

TEST_F(AccountReplies, ProfitRepliesKeepTheRowsAfterASuccessfulDecode) {
    // Unlike the order query above, a successful profit reply replaces Data with the content of
    // "detail", so it is an array here.
    auto ugl = Decoded<AcctUnrealProfitResponse>(Reply("success", std::string(R"({"detail": [)") + kUglRow + "]}"));
    ASSERT_NE(ugl->Data(), nullptr);
    EXPECT_TRUE(ugl->Data()->is_array());
    ASSERT_TRUE(ugl->AcctAllData());
    EXPECT_NE(dynamic_cast<UnrealProfitUIData*>(ugl->AcctAllData().get()), nullptr);

    // On an error the replacement does not happen and Data stays the whole object. Code that reads
    // Data as rows must therefore check its kind or the status first.
    auto failed = Decoded<AcctRealProfitResponse>(Reply("error", R"({"detail": []})"));
    EXPECT_FALSE(failed->AcctAllData());
    ASSERT_NE(failed->Data(), nullptr);
    EXPECT_TRUE(failed->Data()->is_object());

    auto notRows = Decoded<AcctRealProfitDetailResponse>(Reply("success", R"({"detail": "none"})"));
    EXPECT_FALSE(notRows->AcctAllData());
    ASSERT_NE(notRows->Data(), nullptr);
    EXPECT_TRUE(notRows->Data()->is_string());  // "detail" whatever its kind

    // An empty list is enough to see which sheet each reply builds. The unrealised detail shares
    // its sheet type with the unrealised list, while the two realised replies have one each.
    auto detail = Decoded<AcctRealProfitDetailResponse>(Reply("success", R"({"detail": []})"));
    EXPECT_NE(dynamic_cast<RealProfitDetailUIData*>(detail->AcctAllData().get()), nullptr);
    auto realised = Decoded<AcctRealProfitResponse>(Reply("success", R"({"detail": []})"));
    EXPECT_NE(dynamic_cast<RealProfitUIData*>(realised->AcctAllData().get()), nullptr);
    auto uglDetail = Decoded<AcctUnrealProfitDetailResponse>(Reply("success", R"({"detail": []})"));
    EXPECT_NE(dynamic_cast<UnrealProfitUIData*>(uglDetail->AcctAllData().get()), nullptr);
    auto holdings = Decoded<AcctStorageCheckResponse>(Reply("success", R"({"detail": []})"));
    EXPECT_NE(dynamic_cast<StorageData*>(holdings->AcctAllData().get()), nullptr);

    // The order detail has no sheet even on success, and unlike the list replies it drops Data on
    // an error.
    auto orderDetail = Decoded<AcctOrderCheckDetailResponse>(Reply("success", R"({"order_id": "A1"})"));
    ASSERT_NE(orderDetail->Data(), nullptr);
    EXPECT_FALSE(orderDetail->AcctAllData());
    EXPECT_EQ(Decoded<AcctOrderCheckDetailResponse>(Reply("error", "{}"))->Data(), nullptr);
}

TEST_F(AccountReplies, SellCheckAgainstTheHoldings) {
    struct Case {
        const char* rows;
        const char* stock;
        // Counted in lots; the check multiplies it by the row's "uint" before comparing. Zero lots
        // can never be sold.
        int32_t lots;
        bool canSell;
    };
    // The sale is allowed when lots * uint <= count - dsvol. In the first row 2 * 1000 fits into
    // 3000 - 1000; with a dsvol of 1500 only 1500 are left and the same sale is refused. Numbers
    // may come as text, and a numeric stock_id matches the text "2330". In the case with three
    // rows the first lacks fields and is skipped, the second has only 1000 for the 2000 wanted,
    // and the 9000 of the third are not looked at.
    const Case cases[] = {
        {R"([{"stock_id": "2330", "count": 3000, "dsvol": 1000, "uint": 1000}])", "2330", 2, true},
        {R"([{"stock_id": "2330", "count": 3000, "dsvol": 1500, "uint": 1000}])", "2330", 2, false},
        {R"([{"stock_id": "2330", "count": "3000", "dsvol": "1000", "uint": "1000"}])", "2330", 2, true},
        {R"([{"stock_id": 2330, "count": 3000, "dsvol": 0, "uint": 1000}])", "2330", 3, true},
        {R"([{"stock_id": "2330", "count": 3000, "dsvol": 1000, "uint": 1000}])", "2317", 1, false},
        {R"([{"stock_id": "2330", "count": 3000, "dsvol": 1000, "uint": 1000}])", "", 1, false},
        {R"([{"stock_id": "2330", "count": 3000, "dsvol": 1000, "uint": 1000}])", "2330", 0, false},
        {R"([{"stock_id": "2330", "count": 3000, "uint": 1000}])", "2330", 1, false},  // no "dsvol"
        // The first complete row of the stock decides.
        {R"([{"stock_id": "2330", "count": 9000}, {"stock_id": "2330", "count": 1000, "dsvol": 0, "uint": 1000},
             {"stock_id": "2330", "count": 9000, "dsvol": 0, "uint": 1000}])",
         "2330", 2, false},
        // Lots times the unit beyond 32 bits.
        {R"([{"stock_id": "2330", "count": 2147483647, "dsvol": 0, "uint": 1000}])", "2330", 2147483, true},
        {R"([{"stock_id": "2330", "count": 2147483647, "dsvol": 0, "uint": 1000}])", "2330", 2147484, false},
        {"[]", "2330", 1, false},
    };
    engine::CaptureLog quiet;
    for (const Case& c : cases) {
        auto r = Decoded<AcctStorageCheckResponse>(Reply("success", std::string(R"({"detail": )") + c.rows + "}"));
        // The product must be formed in more than 32 bits: 2147484 * 1000 is 2147484000, just
        // above the count of 2147483647. Wrapped to 32 bits it would be negative and the sale
        // would pass.
        EXPECT_EQ(r->CheckStockCanSaleByStorageCount(c.stock, c.lots), c.canSell) << c.rows << " " << c.lots;
    }
    auto failed = Decoded<AcctStorageCheckResponse>(
        Reply("error", R"({"detail": [{"stock_id": "2330", "count": 3000, "dsvol": 0, "uint": 1000}]})"));
    EXPECT_TRUE(failed->CheckStockCanSaleByStorageCount("2330", 1));  // the check reads Data, kept on failure
    // A bare array is no envelope, so there are no holdings to read, and the check answers false.
    auto none = Decoded<AcctStorageCheckResponse>("[]");
    EXPECT_FALSE(none->CheckStockCanSaleByStorageCount("2330", 1));
}

TEST_F(AccountReplies, OrderReply) {
    // With the status "fail" a text in "data" is the reason for the refusal. It comes out through
    // FailMessage, and Data stays null.
    auto failed = Decoded<SimulateOrderResponse>(R"({"status": "fail", "code": 0, "data": "price out of range"})");
    EXPECT_EQ(failed->FailMessage().value_or(""), "price out of range");
    EXPECT_EQ(failed->Data(), nullptr);
    EXPECT_FALSE(failed->IsSuccess());

    auto placed = Decoded<SimulateOrderResponse>(R"({"status": "success", "data": {"order_id": "A1"}})");
    EXPECT_FALSE(placed->FailMessage().has_value());
    ASSERT_NE(placed->Data(), nullptr);
    EXPECT_EQ(placed->Data()->at("order_id"), "A1");

    // Both conditions are needed: an object under "fail" gives no message, and neither does a text
    // under "error".
    EXPECT_FALSE(Decoded<SimulateOrderResponse>(R"({"status": "fail", "data": {"x": 1}})")->FailMessage());
    EXPECT_FALSE(Decoded<SimulateOrderResponse>(R"({"status": "error", "data": "no"})")->FailMessage());
}

template <class R>
void CheckOrderChangeReply() {
    // On an error a text in "data" takes the place of the envelope's message, and Data stays null.
    auto refused = protocol_tests::Decoded<R>(
        R"({"status": "error", "code": 0, "message": "envelope", "data": "order already dealt"})");
    EXPECT_EQ(refused->Message().value_or(""), "order already dealt");
    EXPECT_EQ(refused->Data(), nullptr);
    EXPECT_EQ(refused->Code(), 0);
    EXPECT_TRUE(refused->Status().has_value());

    // On success the same kind of text is ordinary data, and the envelope's message stands.
    auto done = protocol_tests::Decoded<R>(R"({"status": "success", "message": "envelope", "data": "text"})");
    EXPECT_EQ(done->Message().value_or(""), "envelope");
    ASSERT_NE(done->Data(), nullptr);

    // Only a text replaces the message. A number, or no "data" at all, leaves the envelope's
    // message as it is.
    auto notText = protocol_tests::Decoded<R>(R"({"status": "error", "message": "envelope", "data": 5})");
    EXPECT_EQ(notText->Message().value_or(""), "envelope");
    auto noData = protocol_tests::Decoded<R>(R"({"status": "error", "code": 4003, "message": "m"})");
    EXPECT_EQ(noData->Code(), 4003);
    EXPECT_EQ(noData->Message().value_or(""), "m");
}

TEST_F(AccountReplies, TheThreeOrderChangesDecodeAlike) {
    CheckOrderChangeReply<AcctOrderDeleteResponse>();
    CheckOrderChangeReply<AcctOrderFixAmountResponse>();
    CheckOrderChangeReply<AcctOrderFixPriceResponse>();
}

TEST_F(AccountReplies, SellAllAndSettlement) {
    auto sold = Decoded<SellAllStockResponse>(R"({"status": "error", "data": [1]})");
    ASSERT_NE(sold->Data(), nullptr);  // whatever the status

    // The settlement sheet is built from a single object instead of a "detail" list, and its list
    // of order ids is empty.
    auto settlement = Decoded<DailyVolumePayResponse>(R"({"status": "success", "data": {"sell_cash_1": 5}})");
    ASSERT_TRUE(settlement->AcctAllData());
    EXPECT_NE(dynamic_cast<DailyVolumePayData*>(settlement->AcctAllData().get()), nullptr);
    EXPECT_TRUE(settlement->AcctAllData()->OrderIDList().empty());

    // The text becomes the message as with the order changes, but here Data keeps it too.
    auto refused = Decoded<DailyVolumePayResponse>(R"({"status": "error", "message": "m", "data": "closed"})");
    EXPECT_FALSE(refused->AcctAllData());
    EXPECT_EQ(refused->Message().value_or(""), "closed");
    ASSERT_NE(refused->Data(), nullptr);
    EXPECT_EQ(*refused->Data(), "closed");
    EXPECT_FALSE(Decoded<DailyVolumePayResponse>(R"({"status": "success"})")->AcctAllData());
}

}  // namespace
