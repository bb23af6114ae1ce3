/*
 * Turns the server's order rows and deal rows into display columns. An order row is first parsed
 * whole into an OrderCheckData, which keeps a failure reason when a required key or the order's
 * time cannot be read; only a valid order reaches the columns. Whether it may be modified is
 * settled once, during construction, against the clock of that moment, so IsCanModify does not
 * change when the market closes later. Deal rows need no object of their own and go straight from
 * the JSON into the columns.
 */
#include "model/account/order_check_ui_data.h"

#include <vector>

#include "data/excel/excel_tables.h"
#include "data/text/text_table.h"
#include "engine/text/number_parse.h"
#include "framework/debug.h"
#include "model/account/acct_number_format.h"
#include "model/account/acct_row.h"

using acct_detail::AcctRow;

namespace {

// A letter outside these three is shown as it came.
std::string ConditionName(const std::string& letter) {
    if (letter == "R") return "ROD";
    if (letter == "I") return "IOC";
    if (letter == "F") return "FOK";
    return letter;
}

std::string Text(std::string_view id) { return Korvane::TextTable::GetText(std::string(id)); }

}  // namespace

OrderCheckData::OrderCheckData(const engine::Json& data) {
    AcctRow row(data);
    if (auto v = row.Text("order_id")) OrderID = *v;
    if (auto v = row.Text("stock_id")) StockID = *v;
    if (auto v = row.Text("stockname")) StockName = *v;

    // The kind needs both keys; GetKindString itself reads whatever is there.
    row.Int("order_type");
    row.RequiredText("bs");
    DealKindType = AcctUIDataBase::GetKindString(&data);
    ORCN = ConditionName(row.RequiredText("orcn"));
    PriceType = row.Int("price_type");
    Price = row.Float("price");
    OriginalCount = row.Int("count");
    WorthCount = row.Int("wvol");
    DealCount = row.Int("dvol");
    CancelCount = row.Int("cvol");
    LastAction = row.Int("act");
    OrderState = row.Int("wtype");
    ActionType = row.Int("atype");
    TradeUint = row.Int("uint");
    OrderDate = row.RequiredText("odate");
    OrderTime = row.RequiredText("otime");

    // The time is parsed only after the required keys were read, so a missing "odate" is reported
    // as a key failure and not as a bad date.
    if (row.ok()) {
        bool statedOffset = false;
        const std::string moment = OrderDate + " " + OrderTime;
        if (auto t = engine::DateTime::Parse(moment, engine::kMarketOffsetMinutes, &statedOffset)) {
            // An offset stated in the text is overruled and the clock reading kept: 10:00 marked
            // +09:00 becomes 10:00 at UTC+8, not 09:00.
            OrderDTF = statedOffset ? t->WithOffsetKeepingClock(engine::kMarketOffsetMinutes) : *t;
        } else {
            failReason_ = "\"odate\" and \"otime\" are not a date and time: " + moment;
        }
    }
    if (!row.ok()) failReason_ = row.failure();

    ErrorMessage = row.TextOr("errmsg");
    // This has to follow the parsing above, because the check reads WorthCount and OrderDTF.
    // IsValid is tested first, since a failed row has no parsed OrderDTF to compare.
    isCanModify = IsValid() && ChecIsCanModify();
}

bool OrderCheckData::ChecIsCanModify() const {
    if (WorthCount <= 0) return false;
    const auto* settings = Korvane::Excel::GameSettingTable::instance();
    const std::string closeText = settings ? settings->marketCloseTime : std::string();
    std::vector<int32_t> parts;
    size_t start = 0;
    // Splits at the colons: "13:30:00" gives 13, 30 and 0. The last piece has no colon after it,
    // so the length passed to substr is far too large and is cut to what remains. A piece that is
    // not a number ends the loop, which leaves too few parts if it is among the first three.
    while (true) {
        const size_t colon = closeText.find(':', start);
        auto n = engine::ParseInt32(std::string_view(closeText).substr(start, colon - start));
        if (!n) break;
        parts.push_back(*n);
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    // Without a usable close time the order counts as locked. Parts beyond the third are ignored.
    if (parts.size() < 3) {
        Korvane::Debug::LogWarning("[OrderCheckData] the market close time is not HH:mm:ss: " + closeText);
        return false;
    }
    const engine::DateTime now = engine::DateTime::MarketNow();
    const auto close = engine::DateTime::FromCivil(now.year(), now.month(), now.day(), parts[0], parts[1], parts[2],
                                                   engine::kMarketOffsetMinutes);
    if (!close) {
        Korvane::Debug::LogWarning("[OrderCheckData] the market close time is out of range: " + closeText);
        return false;
    }
    if (now < *close) return true;
    // With a 13:30 close, at 15:00 an order placed today at 14:00 can still be changed, but one
    // placed yesterday at 14:00 cannot, because it is compared with today's close.
    return OrderDTF >= *close;
}

// For actions 1 to 4, OrderState picks the text, and a state other than 1 or 2 reads as failed.
// Action 5 ignores the state and compares quantities: 5 ordered and 3 dealt gives the partial-deal
// text.
std::string OrderCheckData::GetOrderTypeString() const {
    std::string_view id;
    switch (LastAction) {
        case 1:
            id = OrderState == 1 ? (ActionType == 1 ? KEY_ORDER_OK : KEY_BOOKING)
                                 : (OrderState == 2 ? KEY_ORDER_OK : KEY_ORDER_FAILED);
            break;
        case 2:
            id = OrderState == 1 ? KEY_RECEIVED : (OrderState == 2 ? KEY_ORDER_DELETE_OK : KEY_ORDER_FAILED);
            break;
        case 3:
        case 4:
            id = OrderState == 1 ? KEY_RECEIVED : (OrderState == 2 ? KEY_ORDER_OK : KEY_ORDER_FAILED);
            break;
        case 5:
            id = OriginalCount == DealCount ? KEY_DEAL_ALL : KEY_DEAL_PART;
            break;
        default:
            id = "";
            break;
    }
    return Text(id);
}

// Types 1 to 4 show a text in place of a number, and Price is not looked at for them.
std::string OrderCheckData::GetPriceString() const {
    switch (PriceType) {
        case 1:
            return Text(KEY_UNCHANGE);
        case 2:
            return Text(KEY_LIMIT_DOWN);
        case 3:
            return Text(KEY_LIMIT_UP);
        case 4:
            return Text(KEY_MARKET);
        default:
            return acct_format::NumberFormat(Price);
    }
}

bool OrderCheckUIData::DecodeDataList(const engine::Json& dataList) {
    const bool ok = acct_detail::DecodeRows(dataList, "OrderCheckUIData", [this](const engine::Json& element) {
        OrderCheckData order(element);
        // An empty string accepts the row, other text refuses it. A refused row leaves before
        // anything is appended, which keeps the ids, the columns, serverDataList and DataCount in
        // step.
        if (!order.IsValid()) return order.FailReason();
        dataIDList.push_back(order.OrderID);
        AddDateToDic(0, order.StockName);
        AddDateToDic(1, order.DealKindType);
        AddDateToDic(2, order.ORCN);
        AddDateToDic(3, order.GetPriceString());
        AddDateToDic(4, acct_format::NumberFormat(order.WorthCount));
        AddDateToDic(5, acct_format::NumberFormat(order.DealCount));
        AddDateToDic(6, acct_format::NumberFormat(order.CancelCount));
        AddDateToDic(7, order.GetOrderTypeString());
        AddDateToDic(8, acct_detail::SlashDate(order.OrderDate));
        AddDateToDic(9, order.OrderTime);
        AddDateToDic(10, order.ErrorMessage);
        // The move comes after the columns have read the order, as it empties the strings they
        // use.
        serverDataList.push_back(std::move(order));
        ++DataCount;
        return std::string();
    });
    return ok;
}

// serverDataList belongs to this class, so it must be cleared here as well or its entries would no
// longer line up with the rows.
void OrderCheckUIData::DropRows() {
    AcctUIDataBase::DropRows();
    serverDataList.clear();
}

bool DealDetailData::DecodeDataList(const engine::Json& dataList) {
    return acct_detail::DecodeRows(dataList, "DealDetailData", [this](const engine::Json& element) {
        AcctRow row(element);
        // These two values are dropped; reading them makes a missing key fail the row before
        // GetKindString uses the element.
        row.Int("order_type");
        row.RequiredText("bs");
        const float price = row.Float("price");
        const int32_t count = row.Int("count");
        const std::string dealTime = row.RequiredText("dtime");
        if (!row.ok()) return row.failure();
        dataIDList.push_back(row.TextOr("order_id"));
        AddDateToDic(0, row.TextOr("stockname"));
        AddDateToDic(1, GetKindString(&element));
        AddDateToDic(2, acct_format::NumberFormat(price));
        AddDateToDic(3, acct_format::NumberFormat(count));
        AddDateToDic(4, acct_detail::SlashDate(dealTime));
        ++DataCount;
        return std::string();
    });
}
