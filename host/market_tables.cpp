#include "host/market_tables.h"

#include <fstream>
#include <sstream>

#include "engine/text/json.h"

namespace host {
namespace {

using engine::Json;
namespace json = engine::json;

std::optional<Json> ReadTable(const std::filesystem::path& dir, const char* name, std::string* error) {
    const auto path = dir / "ResourcesAB" / "StaticData" / (std::string(name) + ".json");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = in ? json::Parse(text.str()) : std::nullopt;
    if (!parsed || !parsed->is_object()) {
        if (error) *error = "cannot read the table " + path.string();
        return std::nullopt;
    }
    return parsed;
}

std::string TextOr(const Json& obj, const char* key, std::string fallback) {
    const Json* v = json::Find(obj, key);
    return v ? json::GetString(*v).value_or(fallback) : fallback;
}

const Json* Rows(const Json& table) {
    const Json* rows = json::Find(table, "rows");
    return rows && rows->is_array() ? rows : nullptr;
}

}  // namespace

std::optional<MarketTables> MarketTables::Load(const std::filesystem::path& resourcesDir, std::string* error) {
    auto stocks = ReadTable(resourcesDir, "StockNameTable", error);
    if (!stocks) return std::nullopt;
    auto holidays = ReadTable(resourcesDir, "HolidayTable", error);
    if (!holidays) return std::nullopt;
    auto settings = ReadTable(resourcesDir, "GameSettingTable", error);
    if (!settings) return std::nullopt;

    MarketTables t;
    if (const Json* rows = Rows(*stocks))
        for (const Json& row : *rows) {
            ListedStock s{TextOr(row, "stockID", ""), TextOr(row, "titleID", ""), 0};
            const Json* market = json::Find(row, "market");
            s.market = market ? json::GetInt(*market).value_or(0) : 0;
            if (!s.code.empty() && (s.market == 1 || s.market == 2)) t.stocks.emplace(s.code, s);
        }
    if (const Json* rows = Rows(*holidays))
        for (const Json& row : *rows) {
            const Json* noTrade = json::Find(row, "isNoTrade");
            t.holidays[TextOr(row, "holiday", "")] = noTrade && json::GetBool(*noTrade).value_or(false);
        }
    const Json& s = *settings;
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
    auto it = stocks.find(code);
    return it == stocks.end() ? nullptr : &it->second;
}

}  // namespace host
