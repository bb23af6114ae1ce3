#pragma once
// The accounts kept in SQLite: the schema, players with their balances and player-info block, the
// daily-volume-pay (settlement) rows, mail, notifications and red points. Every function runs inside the
// calling request's transaction.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/json.h"
#include "server/database.h"
#include "server/market_calendar.h"

namespace server {

struct RequestContext;
struct StaticData;
class Market;

void CreateSchema(Database& db);
// The forum's tables; part of CreateSchema.
void CreateForumSchema(Database& db);

// Market-time text of an instant: "yyyy-MM-dd HH:mm:ss" and the like, at UTC+8.
std::string MarketTimeText(std::int64_t unixMicros, std::string_view pattern);
// "yyyy-MM-dd HH:mm:ss+08:00": a time the game reads with its offset.
std::string StampText(std::int64_t unixMicros);

bool PlayerExists(Database& db, std::string_view id);
// A new player: no name, no role (-1), the starting money and cash of the game settings, a welcome mail.
void CreatePlayer(Database& db, const StaticData& data, std::string_view id, std::int64_t now);

// The player-info block, keys in the game's order: id, name, character, count, cost, exp, money, cash,
// peek, used_day_count, phone_verification.
engine::Json PlayerInfoBlock(RequestContext& ctx);
// The daily-volume-pay block of the previous and the current trading day.
engine::Json DvpBlock(RequestContext& ctx);
// {"profile_data": ..., "dvp_data": ...}
engine::Json ProfileReply(RequestContext& ctx);
// The same as the JSON writer's text, written directly (the profile is the most asked reply).
std::string ProfileReplyText(RequestContext& ctx);

// Cash as the game counts it: money + cash.
std::int64_t CashOf(Database& db, std::string_view player);
// What the trading quota already holds: the unsettled net payables and the money reserved by working
// buy orders.
std::int64_t UsedDayCount(RequestContext& ctx, std::string_view player);
// Takes `amount` from money first, then from cash.
void Spend(Database& db, std::string_view player, std::int64_t amount);

// The settlement row of a trading day gains these amounts.
void AddVolume(Database& db, const MarketCalendar& calendar, std::string_view player, DayNumber tradeDay,
               std::int64_t sellCash, std::int64_t buyCash);
// Pays the rows whose pay day has come into the player's money; false when none was due.
bool PayDueSettlements(RequestContext& ctx, std::string_view player);

void AddMail(Database& db, std::string_view player, std::string_view title, const engine::Json& reward,
             int expirationDays, std::int64_t now);
// type 2 forum, 3 deal, 4 official.
void AddNotification(Database& db, std::string_view player, int type, std::string_view title, std::string_view guideSn,
                     std::int64_t now);
void SetRedPoint(Database& db, std::string_view player, int flag, int value);

}  // namespace server
