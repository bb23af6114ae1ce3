/*
 * Turns the server's holdings and profit rows into display columns, profit figures and running
 * totals. Holdings and unrealised profit are computed directly inside their row callbacks. The two
 * realised sheets first build a row object that does the arithmetic, then share DecodeProfitRows,
 * which takes a callback for the columns that differ. Every constructor of a sheet creates
 * simpleData before calling Setup, because decoding writes through it. Costs and sale values are
 * rounded to whole amounts first, and the fee and tax are then taken from those.
 */
#include "model/account/profit_ui_data.h"

#include "data/text/text_table.h"
#include "engine/text/decimal.h"
#include "model/account/acct_number_format.h"
#include "model/account/acct_row.h"

using acct_detail::AcctRow;
using acct_format::NumberFormat;

namespace {

// The columns that name a realised-profit row: its order, its stock and the order's type.
template <class Row>
void ReadOrderColumns(AcctRow& row, Row& d) {
    // The ids and the name may be absent and then stay empty, while a missing order_type fails the
    // row.
    if (auto v = row.Text("order_id")) d.OrderID = *v;
    if (auto v = row.Text("stock_id")) d.StockID = *v;
    if (auto v = row.Text("stockname")) d.StockName = *v;
    d.OrderType = AcctUIDataBase::GetTypeString(row.Int("order_type"));
}

// A sale worth `value`: its fee, its tax and what it brings in.
template <class Row>
void SetSale(Row& d, int32_t value) {
    // Fee and tax are both taken from the full value, not one after the other: a value of 100000
    // with a fee of 100 and a tax of 300 brings in 99600.
    d.Fee = AcctUIDataBase::GetFeeByValue(value);
    d.Tex = AcctUIDataBase::GetTexByValue(value);
    d.Receiveable = value - d.Fee - d.Tex;
}

}  // namespace

// Row must be constructible from JSON and offer IsValid, FailReason, OrderID and Profit. The
// template body lives in this source file, so a sheet defined in another one could not instantiate
// it from the declaration alone.
template <class Row, class Columns>
bool AcctUIDataBase::DecodeProfitRows(const engine::Json& dataList, std::string_view sheet, std::vector<Row>& kept,
                                      Columns&& columns) {
    const bool ok = acct_detail::DecodeRows(dataList, sheet, [&](const engine::Json& element) {
        Row d(element);
        // Checked before the first append, so a refused row leaves no id, column or profit behind.
        if (!d.IsValid()) return d.FailReason();
        dataIDList.push_back(d.OrderID);
        columns(d);
        simpleData->AddToProfitList(d.Profit);
        // The columns callback and the profit list have read d by now; after the move its strings
        // are gone.
        kept.push_back(std::move(d));
        ++DataCount;
        return std::string();
    });
    // The total is computed once, after the last row, and only if the decoding succeeded.
    if (ok) simpleData->CaculateTotalProfit();
    return ok;
}

// ---- holdings

StorageData::StorageData(const engine::Json& data) {
    // DecodeDataList uses simpleData without a null check, so it has to exist before Setup
    // receives the data.
    simpleData = std::make_unique<AcctSimpleData>();
    Setup(AcctPageType::STORAGE, &data);
}

int64_t StorageData::GetMarketPrice(int64_t count, float price) {
    // The decimal step matters because the fraction is cut, not rounded. The float nearest 23.15
    // lies slightly below it, so 1000 shares would be cut to 23149 from the exact binary value,
    // but give 23150 from the decimal one.
    return (engine::Decimal(count) * engine::Decimal::FromFloat(price)).Truncate().ToInt64();
}

bool StorageData::DecodeDataList(const engine::Json& dataList) {
    return acct_detail::DecodeRows(dataList, "StorageData", [this](const engine::Json& element) {
        AcctRow row(element);
        const int32_t orderType = row.Int("order_type");
        const int32_t count = row.Int("count");
        const float nowPrice = row.Float("nowprice");
        const int32_t buyOrder = row.Int("bvol");
        const int32_t buyDeal = row.Int("dbvol");
        const int32_t saleOrder = row.Int("svol");
        const int32_t saleDeal = row.Int("dsvol");
        // All required keys are read before this test and nothing is stored until it passes, so
        // the four order and deal lists stay as long as the columns.
        if (!row.ok()) return row.failure();
        dataIDList.push_back(row.TextOr("stock_id"));
        simpleData->AddToOrderTypeList(orderType);
        buyOrderList.push_back(NumberFormat(buyOrder));
        buyDealList.push_back(NumberFormat(buyDeal));
        saleOrderList.push_back(NumberFormat(saleOrder));
        saleDealList.push_back(NumberFormat(saleDeal));
        AddDateToDic(0, row.TextOr("stockname"));
        AddDateToDic(1, GetTypeString(orderType));
        AddDateToDic(2, NumberFormat(count));
        AddDateToDic(3, NumberFormat(nowPrice));
        // Held, plus bought today, minus sold today.
        const int64_t shares = int64_t{count} + buyDeal - saleDeal;
        // With 1000 held, 2000 bought and 500 sold, this values 2500 shares, while column 2 still
        // shows 1000. The sum is widened to 64 bits before adding.
        AddDateToDic(4, NumberFormat(GetMarketPrice(shares, nowPrice)));
        ++DataCount;
        return std::string();
    });
}

void StorageData::DropRows() {
    AcctUIDataBase::DropRows();
    buyOrderList.clear();
    buyDealList.clear();
    saleOrderList.clear();
    saleDealList.clear();
}

// ---- unrealised profit

UnrealProfitUIData::UnrealProfitUIData(const engine::Json& data) {
    simpleData = std::make_unique<AcctSimpleData>();
    Setup(AcctPageType::UNREALIZED_PROFITLOST, &data);
}

bool UnrealProfitUIData::DecodeDataList(const engine::Json& dataList) {
    const bool ok = acct_detail::DecodeRows(dataList, "UnrealProfitUIData", [this](const engine::Json& element) {
        AcctRow row(element);
        const int32_t cost = row.RoundedInt("cost");
        // The same key is read twice on purpose of the sums below: the rounded cost feeds the fee,
        // average and profit figures, the truncated one only the fee total.
        const int64_t costWhole = row.TruncatedWhole("cost");
        const int32_t count = row.Int("count");
        const int32_t orderType = row.Int("order_type");
        const float nowPrice = row.Float("nowprice");
        const int32_t marketValue = row.Int("marketvalue");
        if (!row.ok()) return row.failure();

        const int64_t withFee = GetCostWithFee(cost);
        dataIDList.push_back(row.TextOr("stock_id"));
        AddDateToDic(0, row.TextOr("stockname"));
        AddDateToDic(1, GetTypeString(orderType));
        simpleData->AddToOrderTypeList(orderType);
        AddDateToDic(2, NumberFormat(count));
        AddDateToDic(3, NumberFormat(nowPrice));
        AddDateToDic(4, NumberFormat(marketValue));
        totalInfo.MarketPrice += marketValue;
        // Break-even starts from the cost with fee, the average price from the cost without it.
        AddDateToDic(5, NumberFormat(GetBalencePrice(withFee, count)));
        AddDateToDic(6, NumberFormat(GetAveragePrice(cost, count)));
        AddDateToDic(7, NumberFormat(withFee));
        totalInfo.Cost += withFee;
        const int64_t profit = marketValue - withFee;
        totalInfo.Profit += profit;
        simpleData->AddToProfitList(profit);
        AddDateToDic(8, AddColorToStringByPosOrNeg(profit));
        AddDateToDic(9, AddColorToStringByPosOrNeg(GetProfitRatio(withFee, profit), true));
        // For a cost of 1000.6 the rounded cost is 1001; if that came to 1021 with its fee, the
        // total would grow by 1021 - 1000 = 21.
        totalInfo.Fee += withFee - costWhole;
        totalInfo.EstimateFee += GetFeeByValue(marketValue);  // a sale at market value; no tax counted
        ++DataCount;
        return std::string();
    });
    if (ok) simpleData->CaculateTotalProfit();
    return ok;
}

// The totals grow by addition, so rows dropped without this reset would still be counted in them.
void UnrealProfitUIData::DropRows() {
    AcctUIDataBase::DropRows();
    totalInfo = {};
}

// ---- realised profit

RealProfitData::RealProfitData(const engine::Json& data) {
    AcctRow row(data);
    ReadOrderColumns(row, *this);
    Count = row.Int("count");
    Price = row.Float("price");
    CostWithFee = AcctUIDataBase::GetCostWithFee(row.RoundedInt("cost"));
    SetSale(*this, row.RoundedInt("priceqty"));
    // The buying fee is inside CostWithFee and the selling fee and tax are already off
    // Receiveable: 10950 received against a cost of 10020 leaves 930.
    Profit = Receiveable - CostWithFee;
    // The sums above run even when a key failed. The recorded reason makes the row invalid, and
    // DecodeProfitRows then discards it with its figures.
    if (!row.ok()) {
        failReason_ = row.failure();
        return;
    }
    ProfitRatio = AcctUIDataBase::GetProfitRatio(CostWithFee, Profit);
    if (auto v = row.Text("tdate")) TradeDate = acct_detail::SlashDate(*v);
}

RealProfitUIData::RealProfitUIData(const engine::Json& data) {
    simpleData = std::make_unique<AcctSimpleData>();
    Setup(AcctPageType::REALIZED_PROFITLOST, &data);
}

bool RealProfitUIData::DecodeDataList(const engine::Json& dataList) {
    return DecodeProfitRows(dataList, "RealProfitUIData", serverDataList, [this](const RealProfitData& d) {
        AddDateToDic(0, d.StockName);
        AddDateToDic(1, d.OrderType);
        AddDateToDic(2, NumberFormat(d.Count));
        AddDateToDic(3, NumberFormat(d.Price));
        AddDateToDic(4, NumberFormat(d.CostWithFee));
        AddDateToDic(5, NumberFormat(d.Receiveable));
        AddDateToDic(6, AddColorToStringByPosOrNeg(d.Profit));
        AddDateToDic(7, AddColorToStringByPosOrNeg(d.ProfitRatio, true));
        AddDateToDic(8, d.TradeDate);
        totalInfo.Cost += d.CostWithFee;
        // This amount is already net of fee and tax, so the Fee total is information and must not
        // be subtracted again.
        totalInfo.Receiveable += d.Receiveable;
        totalInfo.Profit += d.Profit;
        totalInfo.Fee += d.Fee;  // the tax goes into no total
    });
}

void RealProfitUIData::DropRows() {
    AcctUIDataBase::DropRows();
    serverDataList.clear();
    totalInfo = {};
}

// ---- realised profit by leg

RealProfitDeailData::RealProfitDeailData(const engine::Json& data) {
    AcctRow row(data);
    ReadOrderColumns(row, *this);
    if (auto v = row.Text("bs")) DealType = *v;
    Count = row.Int("count");
    // Read for both kinds of leg, so a sale without a cost fails too, although its profit does not
    // use the cost.
    const int32_t cost = row.RoundedInt("cost");
    CostWithFee = AcctUIDataBase::GetCostWithFee(cost);
    // Only "B" is a buy; a missing or different value takes the sale branch, and the sheet labels
    // it as a sale. Each branch requires its own price key.
    if (DealType == "B") {
        Price = row.Float("cprice");
        Fee = AcctUIDataBase::GetFeeByValue(cost);
        Tex = 0;
        // A buy leg counts as money spent and a sale leg as money received, without its cost. Legs
        // of -10020 and 10950 therefore add up to the 930 that a single realised row would show.
        Receiveable = Profit = -CostWithFee;
    } else {
        Price = row.Float("price");
        SetSale(*this, row.RoundedInt("priceqty"));
        Profit = Receiveable;
    }
    if (!row.ok()) {
        failReason_ = row.failure();
        return;
    }
    if (auto v = row.Text("tdate")) TradeDate = acct_detail::SlashDate(*v);
}

RealProfitDetailUIData::RealProfitDetailUIData(const engine::Json& data) {
    simpleData = std::make_unique<AcctSimpleData>();
    Setup(AcctPageType::REALIZED_PROFITLOST_INFO, &data);
}

bool RealProfitDetailUIData::DecodeDataList(const engine::Json& dataList) {
    return DecodeProfitRows(dataList, "RealProfitDetailUIData", serverDataList, [this](const RealProfitDeailData& d) {
        AddDateToDic(0, d.StockName);
        AddDateToDic(1, d.OrderType);
        AddDateToDic(2, Korvane::TextTable::GetText(std::string(d.DealType == "B" ? DEAL_BUY : DEAL_SALE)));
        AddDateToDic(3, NumberFormat(d.Count));
        AddDateToDic(4, NumberFormat(d.Price));
        AddDateToDic(5, d.TradeDate);
        AddDateToDic(6, NumberFormat(d.Fee));
        AddDateToDic(7, NumberFormat(d.Tex));
        AddDateToDic(8, NumberFormat(d.Receiveable));
    });
}

void RealProfitDetailUIData::DropRows() {
    AcctUIDataBase::DropRows();
    serverDataList.clear();
}
