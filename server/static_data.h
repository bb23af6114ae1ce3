#pragma once
// The design tables the server shares with the game, read straight from the shipped JSON files (the
// server does not link the game): listed stocks, the holiday table, the game settings that fix money,
// fees, taxes, session hours and limits, the avatar costs and the boss-vote event's settings.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/fees.h"
#include "server/market_calendar.h"

namespace server {

struct StockInfo {
    std::string name;
    int market = 0;  // 1 listed, 2 over the counter
};

// An industry or fund category and the stocks that make it up, in table order.
struct StockCategory {
    std::string id;
    std::string name;
    std::vector<std::string> stocks;
};

struct AvatarCost {
    std::int64_t cash = 0;
    std::int64_t peek = 0;
};

struct StaticData {
    std::map<std::string, StockInfo> stocks;  // by code, in code order
    std::map<std::string, bool> holidays;     // "yyyyMMdd" -> isNoTrade
    std::map<int, AvatarCost> avatars;        // by avatar id
    std::vector<StockCategory> categories;    // listed codes only; empty without the category table
    FeeRates fees;
    SessionHours hours;
    std::int64_t initCash = 0;
    std::int64_t initMoney = 0;
    int maxMailAmount = 50;
    int minNameLimit = 1;
    int maxNameLimit = 12;
    int selfSelectedGroupAmount = 5;
    int stockAmountInSelfSelectedGroup = 50;
    std::int64_t peekCost = 10;
    int gameStartSeconds = 9 * 3600;  // the boss event's daily game hours
    int gameEndSeconds = 13 * 3600 + 1800;

    // Reads "<resources>/ResourcesAB/StaticData/*.json". Nothing, with the reason, when a table is
    // missing or malformed.
    static std::optional<StaticData> Load(const std::filesystem::path& resourcesDir, std::string* error);

    const StockInfo* Stock(std::string_view code) const;
    const StockCategory* Category(std::string_view id) const;
};

}  // namespace server
