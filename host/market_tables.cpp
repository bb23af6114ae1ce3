/*
 * Builds the market's stocks, holidays and hours from three static tables, stopping at the first
 * that cannot be read. Bad rows and clock texts are tolerated, but an empty stock list fails the
 * load.
 */
#include "host/market_tables.h"

#include "host/static_tables.h"

namespace host {
using engine::Json;
namespace json = engine::json;

std::optional<MarketTables> MarketTables::Load(const std::filesystem::path& resourcesDir, std::string* error) {
    auto stocks = ReadStaticTable(resourcesDir, "StockNameTable", error);
    if (!stocks) return std::nullopt;
    auto holidays = ReadStaticTable(resourcesDir, "HolidayTable", error);
    if (!holidays) return std::nullopt;
    auto settings = ReadStaticTable(resourcesDir, "GameSettingTable", error);
    if (!settings) return std::nullopt;

    MarketTables t;
    if (const Json* rows = TableRows(*stocks))
        for (const Json& row : *rows) {
            ListedStock s{TextOr(row, "stockID", ""), TextOr(row, "titleID", ""), 0};
            const Json* market = json::Find(row, "market");
            s.market = market ? json::GetInt(*market).value_or(0) : 0;
            // A missing or non-integer market became 0 above and is dropped here. emplace keeps
            // the first row when a code appears twice.
            if (!s.code.empty() && (s.market == 1 || s.market == 2)) t.stocks.emplace(s.code, s);
        }
    t.holidays = ReadHolidays(*holidays);
    const Json& s = *settings;
    // A clock text that ParseClock rejects leaves the SessionHours default, so the open stays at
    // 32400 seconds (09:00).
    t.hours.openSeconds = ParseClock(TextOr(s, "marketOpenTime", "")).value_or(t.hours.openSeconds);
    t.hours.closeSeconds = ParseClock(TextOr(s, "marketCloseTime", "")).value_or(t.hours.closeSeconds);
    t.hours.bookingStartSeconds = ParseClock(TextOr(s, "bookingStartTime", "")).value_or(t.hours.bookingStartSeconds);
    if (t.stocks.empty()) {
        if (error) *error = "the stock table lists no stock of either exchange";
        return std::nullopt;
    }
    return t;
}

const ListedStock* MarketTables::Stock(std::string_view code) const {
    // The map's std::less<> allows a lookup by string_view without building a string. The result
    // points into `stocks`, so it must not outlive this object.
    auto it = stocks.find(code);
    return it == stocks.end() ? nullptr : &it->second;
}

}  // namespace host
