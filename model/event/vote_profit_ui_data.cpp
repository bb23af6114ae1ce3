/*
 * Builds one holding row from a JSON array and keeps the row even when a number in it cannot be
 * read.
 */
#include "model/event/vote_profit_ui_data.h"

#include "engine/text/decimal.h"
#include "engine/text/number_parse.h"
#include "framework/debug.h"

std::optional<VoteProfitUIData> VoteProfitUIData::FromJson(const engine::Json& value) {
    if (!value.is_array()) return std::nullopt;
    VoteProfitUIData row;
    if (value.size() != 4) return row;
    row.stockID = engine::json::TextForm(value[0]);
    row.stockName = engine::json::TextForm(value[1]);
    const std::string amount = engine::json::TextForm(value[2]);
    const std::string price = engine::json::TextForm(value[3]);
    // A failed parse leaves the amount at 0, and the row still goes on to its price.
    if (auto n = engine::ParseInt32(amount)) {
        row.amount = *n;
    } else {
        Korvane::Debug::LogWarning("[VoteProfit] the amount of " + row.stockID + " is not an integer: " + amount);
    }
    // The double parser only sees texts the decimal parser refuses; if both fail, the price stays
    // 0.
    if (auto d = engine::Decimal::Parse(price)) {
        row.avgPrice = d->ToFloat();
    } else if (auto v = engine::ParseDouble(price)) {
        row.avgPrice = static_cast<float>(*v);
    } else {
        Korvane::Debug::LogWarning("[VoteProfit] the average price of " + row.stockID + " is not a number: " + price);
    }
    return row;
}
