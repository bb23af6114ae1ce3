/*
 * Prepares the column lists of an account sheet, drives their decoding and does the money
 * arithmetic behind the figures. Setup makes one list per title in the page's settings row, then
 * calls the virtual DecodeDataList, whose overrides can fill the lists through AddDateToDic; a
 * failure leads to DropRows and a flag that IsDecoded reports. The static helpers need no sheet:
 * they turn codes and signed values into display text and work out fees, taxes, prices and rates
 * in Decimal, with a float made at the last step.
 */
#include "model/account/acct_ui_data_base.h"

#include <fmt/format.h>

#include "data/excel/excel_tables.h"
#include "data/text/text_table.h"
#include "engine/text/decimal.h"
#include "engine/text/number_parse.h"
#include "framework/debug.h"
#include "model/account/acct_number_format.h"

using engine::Decimal;
using engine::Rounding;

namespace {

constexpr std::string_view kGainColor = "<color=#EA2A2A>{0}</color>";
constexpr std::string_view kLossColor = "<color=#008709>{0}</color>";

std::string Colored(std::string_view pattern, const std::string& text) {
    std::string out(pattern);
    // The pattern must contain "{0}", three characters long; without it find gives npos and
    // replace throws.
    out.replace(out.find("{0}"), 3, text);
    return out;
}

const char* ShortKindId(int32_t type) {
    switch (type) {
        case 1:
            return "C_Stock";
        case 2:
            return "C_LoanStock";
        case 3:
            return "C_StockLoan";
        case 4:
            return "C_DayTrading";
        default:
            return nullptr;
    }
}

// Millionths and thousandths of the traded value; a rate below 1 counts as none.
Decimal FeeRate() {
    const auto* settings = Korvane::Excel::GameSettingTable::instance();
    const int32_t fee = settings ? settings->dealFee : 0;
    // A setting of 1425 becomes 0.001425; a missing table leaves the rate at 0.
    return fee >= 1 ? Decimal::Scaled(fee, 6) : Decimal(0);
}
Decimal TaxRate() {
    const auto* settings = Korvane::Excel::GameSettingTable::instance();
    const int32_t tax = settings ? settings->tradeTex : 0;
    // A setting of 3 becomes 0.003.
    return tax >= 1 ? Decimal::Scaled(tax, 3) : Decimal(0);
}

// The nearest float of a decimal: a coefficient below 2^24 and a power of ten up to 10^10 are exact
// floats and one IEEE division rounds their quotient correctly; other values go through the text form.
float ToFloat(const Decimal& d) {
    constexpr float kPow10f[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    const Decimal::Int128 c = d.Coefficient();
    const Decimal::Int128 magnitude = c < 0 ? -c : c;
    // 12.35 has coefficient 1235 and scale 2, so it is worked out below as 1235 / 100; the scale
    // limit also keeps the index inside the table.
    if (magnitude >= (Decimal::Int128{1} << 24) || d.Scale() > 10) return d.ToFloat();
    const float f = static_cast<float>(static_cast<int32_t>(magnitude)) / kPow10f[d.Scale()];
    return c < 0 ? -f : f;
}

}  // namespace

void AcctSimpleData::CaculateTotalProfit() {
    totalProfit = 0;
    for (int64_t p : profitList) totalProfit += p;
}

void AcctUIDataBase::AddDateToDic(int col, const std::string& dataStr) {
    if (col >= 0 && static_cast<size_t>(col) < columns_.size()) columns_[static_cast<size_t>(col)]->push_back(dataStr);
}

void AcctUIDataBase::Setup(AcctPageType page, const engine::Json* dataList, bool decodeLater) {
    dataIDList.clear();
    allDataDic.clear();
    columns_.clear();
    const auto* table = Korvane::Excel::AcctUISettingTable::instance();
    Korvane::Excel::AcctUISettingDef row;
    if (!table || !table->TryGetValue(std::string(engine::EnumName(page)), row)) return;
    // `columns_` points at the map's own lists. Map nodes do not move when others are inserted, so
    // the pointers hold until allDataDic is cleared, which is why both are cleared together above.
    for (int i = 0; i < static_cast<int>(row.colTitleID.size()); ++i) columns_.push_back(&allDataDic[i]);
    if (decodeLater || !dataList) return;
    if (dataList->is_array()) {
        dataIDList.reserve(dataList->size());
        for (auto* column : columns_) column->reserve(dataList->size());
    }
    // When a constructor calls Setup, this reaches the override of the class then under
    // construction, not that of a class derived from it.
    if (!DecodeDataList(*dataList)) {
        DropRows();
        decodeFailed_ = true;
    }
}

bool AcctUIDataBase::DecodeDataList(const engine::Json&) { return true; }

void AcctUIDataBase::DropRows() {
    dataIDList.clear();
    // The texts go but the lists stay, as `columns_` still points at them.
    for (auto& [col, texts] : allDataDic) texts.clear();
    if (simpleData) simpleData = std::make_unique<AcctSimpleData>();
    DataCount = 0;
}

std::string AcctUIDataBase::GetKindString(const engine::Json* row) {
    if (!row) return {};
    const engine::Json* bs = engine::json::Find(*row, "bs");
    const std::string bsText = bs ? engine::json::TextForm(*bs) : std::string();
    if (bsText.empty()) return {};
    std::string text;
    if (const engine::Json* type = engine::json::Find(*row, "order_type")) {
        // A type that does not parse or has no text id just loses its prefix; the buy or sell word
        // remains.
        if (auto code = engine::ParseInt32(engine::json::TextForm(*type)))
            if (const char* id = ShortKindId(*code)) text = Korvane::TextTable::GetText(id);
    }
    // Text other than "B" counts as a sale.
    return text + Korvane::TextTable::GetText(bsText == "B" ? "C_Buy" : "C_Sale");
}

std::string AcctUIDataBase::GetTypeString(int32_t type) {
    const char* id = ShortKindId(type);
    return Korvane::TextTable::GetText(std::string(id ? id : "C_Stock") + "_Full");
}

std::string AcctUIDataBase::AddColorToStringByPosOrNeg(int32_t value) {
    return AddColorToStringByPosOrNeg(static_cast<int64_t>(value));
}

std::string AcctUIDataBase::AddColorToStringByPosOrNeg(int64_t value) {
    const std::string text = acct_format::NumberFormat(value);
    if (value == 0) return text;
    return Colored(value > 0 ? kGainColor : kLossColor, text);
}

std::string AcctUIDataBase::AddColorToStringByPosOrNeg(float value, bool showPercent) {
    const std::string text = showPercent ? acct_format::NumberRateFormat(value) : acct_format::NumberFormat(value);
    // The colour follows the value before formatting, so a price of 0.001 shows as zero in the
    // gain colour.
    if (value > 0) return Colored(kGainColor, text);
    if (value < 0) return Colored(kLossColor, text);
    return text;
}

// At a rate of 0.001425 a value of 10000 gives 14.25, charged as 15.
int64_t AcctUIDataBase::GetFeeByValue(int64_t value) { return (Decimal(value) * FeeRate()).Ceiling().ToInt64(); }

int64_t AcctUIDataBase::GetTexByValue(int64_t value) { return (Decimal(value) * TaxRate()).Ceiling().ToInt64(); }

int64_t AcctUIDataBase::GetCostWithFee(int64_t cost) { return cost + GetFeeByValue(cost); }

// For a cost of 1000 over 3, 100000 / 3 rounds up to 33334, and dividing by 100 gives 333.34.
float AcctUIDataBase::GetAveragePrice(int64_t cost, int64_t count) {
    if (count == 0) {
        Korvane::Debug::LogWarning(fmt::format("[AcctUIData] no average price of cost {} over a count of 0", cost));
        return 0;
    }
    // ceiling(cost / count x 100) / 100, from the exact quotient.
    return ToFloat((Decimal(cost) * 100).Divide(count, 0, Rounding::Ceiling).Divide(100, 2));
}

float AcctUIDataBase::GetBalencePrice(int64_t cost, int64_t count) {
    const Decimal keep = Decimal(1) - FeeRate() - TaxRate();
    if (count == 0 || keep.Sign() <= 0) {
        Korvane::Debug::LogWarning(
            fmt::format("[AcctUIData] no break-even price of cost {} over a count of {} keeping {} of the value", cost,
                        count, keep.ToString()));
        return 0;
    }
    // With fee 0.001425 and tax 0.003, `keep` is 0.995575; a cost of 10015 over 100 gives 1001500
    // / 99.5575, rounded up to 10060, so 100.60.
    return ToFloat((Decimal(cost) * 100).Divide(Decimal(count) * keep, 0, Rounding::Ceiling).Divide(100, 2));
}

float AcctUIDataBase::GetProfitRatio(int64_t cost, int64_t profit) {
    if (cost == 0) {
        Korvane::Debug::LogWarning(fmt::format("[AcctUIData] no profit rate of profit {} over a cost of 0", profit));
        return 0;
    }
    // A profit of -1 on a cost of 800 is -100 / 800 = -0.125, which rounds to -0.13.
    return ToFloat((Decimal(profit) * 100).Divide(cost, 2, Rounding::HalfAwayFromZero));
}
