#pragma once
// The account sheets: what the account screens show of the simulated account, one sheet per server
// answer. A sheet is a column store of display texts (one text list per column the page's settings row
// names, one id per row) plus, for some pages, per-row figures and totals.
//
// Sheets are built whole or not at all: a row that lacks a required key, holds a number that does not
// parse or does not fit 32 bits, or is not an object fails the decode, which logs one error and leaves
// the sheet with no rows (BuildAcctSheet then gives nothing). JSON null rows are skipped.
//
// Money is whole currency units. Row values are 32-bit; everything worked out from them (costs with fee,
// receivables, profits) and every total is 64-bit. Fees, taxes, costs, averages, break-even prices and
// rates are exact decimal arithmetic over the prices' 7-significant-digit decimals; a division by zero
// (a count or cost of 0, or fee plus tax of 100 % or more) gives 0 and a log line.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_traits.h"
#include "engine/text/json.h"

// The account pages; each name keys its row of the account-page settings table.
enum class AcctPageType : int32_t {
    ORDER_CHECK = 0,
    DEAL_CHECK = 1,
    UNREALIZED_PROFITLOST = 2,
    UNREALIZED_PROFITLOST_INFO = 3,
    REALIZED_PROFITLOST = 4,
    REALIZED_PROFITLOST_INFO = 5,
    SETTLEMENT = 6,
    STORAGE = 7,
};
ENGINE_ENUM(AcctPageType, "AcctFuncPanel.PageType", ORDER_CHECK, DEAL_CHECK, UNREALIZED_PROFITLOST,
            UNREALIZED_PROFITLOST_INFO, REALIZED_PROFITLOST, REALIZED_PROFITLOST_INFO, SETTLEMENT, STORAGE)

// Per-row figures some sheets keep for their filters and totals.
class AcctSimpleData {
public:
    const std::vector<int32_t>& OrderTypeList() const noexcept { return orderTypeList; }
    void AddToOrderTypeList(int32_t orderType) { orderTypeList.push_back(orderType); }
    const std::vector<int64_t>& ProfitList() const noexcept { return profitList; }
    void AddToProfitList(int64_t profit) { profitList.push_back(profit); }
    int64_t TotalProfit() const noexcept { return totalProfit; }
    // totalProfit = the sum of the profit list.
    void CaculateTotalProfit();

private:
    std::vector<int32_t> orderTypeList;
    std::vector<int64_t> profitList;
    int64_t totalProfit = 0;
};

// Totals of a profit sheet.
struct ProfitTotalInfo {
    int64_t MarketPrice = 0;
    int64_t Receiveable = 0;
    int64_t Cost = 0;
    int64_t Profit = 0;
    int64_t Fee = 0;
    int64_t EstimateFee = 0;
};

class AcctUIDataBase {
public:
    virtual ~AcctUIDataBase() = default;
    AcctUIDataBase(const AcctUIDataBase&) = delete;
    AcctUIDataBase& operator=(const AcctUIDataBase&) = delete;

    const std::vector<std::string>& OrderIDList() const noexcept { return dataIDList; }
    const std::map<int, std::vector<std::string>>& AllDataDic() const noexcept { return allDataDic; }
    // Nothing for the sheets that keep no per-row figures.
    const AcctSimpleData* SimpleData() const noexcept { return simpleData.get(); }
    int32_t DataCount = 0;

    // True when the page has no settings row (no columns, nothing decoded) or the rows decoded.
    bool IsDecoded() const noexcept { return !decodeFailed_; }

    // Appends to column `col` when the page has it; otherwise drops the text.
    void AddDateToDic(int col, const std::string& dataStr);

    // The short kind of an order row: the order type's short text then "C_Buy" / "C_Sale" by "bs";
    // empty for no row or an empty "bs".
    static std::string GetKindString(const engine::Json* row);
    // The full text of an order type code; "C_Stock_Full" for an unknown code.
    static std::string GetTypeString(int32_t type);
    // 0 plain; gains in the gain colour, losses in the loss colour; whole-number format.
    static std::string AddColorToStringByPosOrNeg(int32_t value);
    static std::string AddColorToStringByPosOrNeg(int64_t value);
    // The signed rate format with showPercent, else the price format; coloured by sign.
    static std::string AddColorToStringByPosOrNeg(float value, bool showPercent);

    // The fee and tax rates come from the game-settings table at each call (0 without it).
    static int64_t GetFeeByValue(int64_t value);
    static int64_t GetTexByValue(int64_t value);
    static int64_t GetCostWithFee(int64_t cost);
    // Rounded up to the cent; 0 (logged) for a count of 0.
    static float GetAveragePrice(int64_t cost, int64_t count);
    // The selling price that recovers the cost with fee after the selling fee and tax, rounded up to the
    // cent; 0 (logged) for a count of 0 or fee plus tax of 100 % or more.
    static float GetBalencePrice(int64_t cost, int64_t count);
    // Percent, two decimals, halves away from zero; 0 (logged) for a cost of 0.
    static float GetProfitRatio(int64_t cost, int64_t profit);

protected:
    AcctUIDataBase() = default;

    // Column set-up of the page, then DecodeDataList unless `decodeLater`.
    void Setup(AcctPageType page, const engine::Json* dataList, bool decodeLater = false);
    // One row per element; false on the first row that fails (logged by the builder).
    virtual bool DecodeDataList(const engine::Json& dataList);
    // Empties every row-derived value after a failed decode; builders with more state extend it.
    virtual void DropRows();
    // The realised-profit sheets' rows: each element read as a Row (named by its OrderID), its columns
    // written by `columns`, its profit counted and the row kept; the total profit once all are read.
    template <class Row, class Columns>
    bool DecodeProfitRows(const engine::Json& dataList, std::string_view sheet, std::vector<Row>& kept,
                          Columns&& columns);

    std::vector<std::string> dataIDList;
    std::map<int, std::vector<std::string>> allDataDic;
    std::unique_ptr<AcctSimpleData> simpleData;

private:
    std::vector<std::vector<std::string>*> columns_;  // allDataDic's lists by index
    bool decodeFailed_ = false;
};

// A built sheet, or nothing when its rows did not decode.
template <class Sheet>
std::shared_ptr<Sheet> BuildAcctSheet(const engine::Json& detail) {
    auto sheet = std::make_shared<Sheet>(detail);
    if (!sheet->IsDecoded()) return nullptr;
    return sheet;
}
