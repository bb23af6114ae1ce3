/*
 * Loads the design tables into one StaticData value and answers lookups on it. Load gives nothing
 * unless all five required tables can be read, while single fields that are missing take a
 * fallback. Stocks are filled before the categories, because a category keeps only codes found
 * among them. The lookups return pointers into the object, so these last only as long as it lives
 * and its containers stay unchanged.
 */
#include "server/static_data.h"

#include "host/static_tables.h"

namespace server {
namespace {

using engine::Json;
using host::ReadStaticTable;
using host::TableRows;
using host::TextOr;
namespace json = engine::json;

// The fallback covers both a missing key and a value that GetLong cannot turn into a number, so
// one bad field does not fail the load.
std::int64_t LongOr(const Json& obj, const char* key, std::int64_t fallback) {
    const Json* v = json::Find(obj, key);
    return v ? json::GetLong(*v).value_or(fallback) : fallback;
}

}  // namespace

std::optional<StaticData> StaticData::Load(const std::filesystem::path& resourcesDir, std::string* error) {
    StaticData data;
    auto stocks = ReadStaticTable(resourcesDir, "StockNameTable", error);
    auto holidays = ReadStaticTable(resourcesDir, "HolidayTable", error);
    auto settings = ReadStaticTable(resourcesDir, "GameSettingTable", error);
    auto avatars = ReadStaticTable(resourcesDir, "AvatarTable", error);
    auto vote = ReadStaticTable(resourcesDir, "VoteEventSettingTable", error);
    if (!stocks || !holidays || !settings || !avatars || !vote) return std::nullopt;

    // A row without a code is skipped, and when a code appears twice the later row wins. A missing
    // market reads as 0, which is neither of the two known markets.
    if (const Json* rows = TableRows(*stocks))
        for (const Json& row : *rows) {
            const std::string code = TextOr(row, "stockID", "");
            if (!code.empty())
                data.stocks[code] = {TextOr(row, "titleID", ""), static_cast<int>(LongOr(row, "market", 0))};
        }
    data.holidays = host::ReadHolidays(*holidays);
    // The categories only name the forum's constituent lists: a missing table leaves them empty.
    std::string ignored;
    // The reason for a failed read goes to `ignored`, so the caller's error text is not set by a
    // load that goes on to succeed.
    if (const auto cats = ReadStaticTable(resourcesDir, "StockCatTable", &ignored))
        if (const Json* rows = TableRows(*cats))
            for (const Json& row : *rows) {
                StockCategory cat{TextOr(row, "stockCatID", ""), TextOr(row, "titleID", ""), {}};
                // Codes the stock table does not list are dropped, so Stock() finds each code kept
                // here. With members A and B and only B listed, the category holds just B.
                if (const Json* ids = json::Find(row, "stockIDs"); ids && ids->is_array())
                    for (const Json& id : *ids)
                        if (const auto code = json::GetString(id); code && data.stocks.count(*code))
                            cat.stocks.push_back(*code);
                // A category left without an id or without stocks is not added, so the forum's
                // lists have at least one entry.
                if (!cat.id.empty() && !cat.stocks.empty()) data.categories.push_back(std::move(cat));
            }
    // A missing cost reads as 0, which ChangeCharacter treats as no charge of that kind.
    if (const Json* rows = TableRows(*avatars))
        for (const Json& row : *rows)
            data.avatars[static_cast<int>(LongOr(row, "avatarID", -1))] = {LongOr(row, "cost_cashMoney", 0),
                                                                           LongOr(row, "cost_peek", 0)};

    // This table and the vote table are read as a single object, not as rows.
    const Json& s = *settings;
    data.fees = {static_cast<int>(LongOr(s, "dealFee", 0)), static_cast<int>(LongOr(s, "tradeTex", 0))};
    data.initCash = LongOr(s, "initCash", 0);
    data.initMoney = LongOr(s, "initMoney", 0);
    data.maxMailAmount = static_cast<int>(LongOr(s, "maxMailAmount", 50));
    data.minNameLimit = static_cast<int>(LongOr(s, "minNameLimit", 1));
    data.maxNameLimit = static_cast<int>(LongOr(s, "maxNameLimit", 12));
    data.selfSelectedGroupAmount = static_cast<int>(LongOr(s, "selfSelectedGroupAmount", 5));
    data.stockAmountInSelfSelectedGroup = static_cast<int>(LongOr(s, "stockAmountInSelfSelectedGroup", 50));
    // An absent or unreadable time gives no value from ParseClock, and the default already in
    // SessionHours stays.
    data.hours.openSeconds = ParseClock(TextOr(s, "marketOpenTime", "")).value_or(data.hours.openSeconds);
    data.hours.closeSeconds = ParseClock(TextOr(s, "marketCloseTime", "")).value_or(data.hours.closeSeconds);
    data.hours.bookingStartSeconds =
        ParseClock(TextOr(s, "bookingStartTime", "")).value_or(data.hours.bookingStartSeconds);

    const Json& v = *vote;
    data.peekCost = LongOr(v, "peekCost", data.peekCost);
    // Hour and minute fall back separately: end_h 14 without end_m gives 14 * 3600 + 30 * 60 =
    // 52200, half past two, not two o'clock.
    data.gameStartSeconds = static_cast<int>(LongOr(v, "start_h", 9) * 3600 + LongOr(v, "start_m", 0) * 60);
    data.gameEndSeconds = static_cast<int>(LongOr(v, "end_h", 13) * 3600 + LongOr(v, "end_m", 30) * 60);
    // A stock table can be read without error and still yield no usable row; this turns that into
    // a failed load.
    if (data.stocks.empty()) {
        if (error) *error = "the stock table lists no stock";
        return std::nullopt;
    }
    return data;
}

// Null for an unknown code, so callers test before use. The map is keyed by std::string with the
// default ordering, hence the copy made for the search.
const StockInfo* StaticData::Stock(std::string_view code) const {
    auto it = stocks.find(std::string(code));
    return it == stocks.end() ? nullptr : &it->second;
}

// Searches in table order, so the first of two categories with the same id is the one found.
const StockCategory* StaticData::Category(std::string_view id) const {
    for (const StockCategory& cat : categories)
        if (cat.id == id) return &cat;
    return nullptr;
}

}  // namespace server
