#include "server/static_data.h"

#include <fstream>
#include <sstream>

#include "engine/text/json.h"

namespace server {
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

std::int64_t LongOr(const Json& obj, const char* key, std::int64_t fallback) {
    const Json* v = json::Find(obj, key);
    return v ? json::GetLong(*v).value_or(fallback) : fallback;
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

std::optional<StaticData> StaticData::Load(const std::filesystem::path& resourcesDir, std::string* error) {
    StaticData data;
    auto stocks = ReadTable(resourcesDir, "StockNameTable", error);
    auto holidays = ReadTable(resourcesDir, "HolidayTable", error);
    auto settings = ReadTable(resourcesDir, "GameSettingTable", error);
    auto avatars = ReadTable(resourcesDir, "AvatarTable", error);
    auto vote = ReadTable(resourcesDir, "VoteEventSettingTable", error);
    if (!stocks || !holidays || !settings || !avatars || !vote) return std::nullopt;

    if (const Json* rows = Rows(*stocks))
        for (const Json& row : *rows) {
            const std::string code = TextOr(row, "stockID", "");
            if (!code.empty())
                data.stocks[code] = {TextOr(row, "titleID", ""), static_cast<int>(LongOr(row, "market", 0))};
        }
    if (const Json* rows = Rows(*holidays))
        for (const Json& row : *rows) {
            const Json* noTrade = json::Find(row, "isNoTrade");
            data.holidays[TextOr(row, "holiday", "")] = noTrade && json::GetBool(*noTrade).value_or(false);
        }
    if (const Json* rows = Rows(*avatars))
        for (const Json& row : *rows)
            data.avatars[static_cast<int>(LongOr(row, "avatarID", -1))] = {LongOr(row, "cost_cashMoney", 0),
                                                                           LongOr(row, "cost_peek", 0)};

    const Json& s = *settings;
    data.fees = {static_cast<int>(LongOr(s, "dealFee", 0)), static_cast<int>(LongOr(s, "tradeTex", 0))};
    data.initCash = LongOr(s, "initCash", 0);
    data.initMoney = LongOr(s, "initMoney", 0);
    data.maxMailAmount = static_cast<int>(LongOr(s, "maxMailAmount", 50));
    data.minNameLimit = static_cast<int>(LongOr(s, "minNameLimit", 1));
    data.maxNameLimit = static_cast<int>(LongOr(s, "maxNameLimit", 12));
    data.selfSelectedGroupAmount = static_cast<int>(LongOr(s, "selfSelectedGroupAmount", 5));
    data.stockAmountInSelfSelectedGroup = static_cast<int>(LongOr(s, "stockAmountInSelfSelectedGroup", 50));
    data.hours.openSeconds = ParseClock(TextOr(s, "marketOpenTime", "")).value_or(data.hours.openSeconds);
    data.hours.closeSeconds = ParseClock(TextOr(s, "marketCloseTime", "")).value_or(data.hours.closeSeconds);
    data.hours.bookingStartSeconds =
        ParseClock(TextOr(s, "bookingStartTime", "")).value_or(data.hours.bookingStartSeconds);

    const Json& v = *vote;
    data.peekCost = LongOr(v, "peekCost", data.peekCost);
    data.gameStartSeconds = static_cast<int>(LongOr(v, "start_h", 9) * 3600 + LongOr(v, "start_m", 0) * 60);
    data.gameEndSeconds = static_cast<int>(LongOr(v, "end_h", 13) * 3600 + LongOr(v, "end_m", 30) * 60);
    if (data.stocks.empty()) {
        if (error) *error = "the stock table lists no stock";
        return std::nullopt;
    }
    return data;
}

const StockInfo* StaticData::Stock(std::string_view code) const {
    auto it = stocks.find(std::string(code));
    return it == stocks.end() ? nullptr : &it->second;
}

}  // namespace server
