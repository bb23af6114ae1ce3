#pragma once
// The shipped design tables the quote platform needs, read straight from their JSON files (the host does
// not link the game): the listed stocks of both exchanges, the holiday table and the session hours of
// the game settings.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "host/market_calendar.h"

namespace host {

struct ListedStock {
    std::string code;
    std::string name;
    int market = 0;  // 1 listed (TWSE), 2 over the counter (TPEx)
};

struct MarketTables {
    std::map<std::string, ListedStock, std::less<>> stocks;  // by code
    std::map<std::string, bool> holidays;                    // "yyyyMMdd" -> isNoTrade
    SessionHours hours;

    // Reads "<resources>/ResourcesAB/StaticData/{StockNameTable,HolidayTable,GameSettingTable}.json".
    // Nothing, with the reason, when a table is missing or malformed or no stock of either exchange is
    // listed. Rows of another market, or without a code, are left out.
    static std::optional<MarketTables> Load(const std::filesystem::path& resourcesDir, std::string* error);

    const ListedStock* Stock(std::string_view code) const;
};

}  // namespace host
