/*
 * Creates the game's tables and keeps each player's balances, trade settlements and messages in
 * them. A player's funds are two balances, money and cash: Spend takes from both, trades add up
 * per trading day in the dvp table through AddVolume, and PayDueSettlements later moves the net
 * into money and marks those days settled. Until then that net counts, with working buy orders, in
 * the used amount that the profile and UsedDayCount report. New mails and notifications also set a
 * red point flag, which stays until something sets it back.
 */
#include "server/accounts.h"

#include <algorithm>

#include "engine/text/datetime.h"
#include "server/api.h"
#include "server/exchange_rules.h"
#include "server/fees.h"
#include "server/market.h"
#include "server/static_data.h"

namespace server {

using engine::Json;

// Each statement is skipped when its table or index exists, so this can run on a database already
// in use. For the same reason a column added to the text here does not reach an existing table.
void CreateSchema(Database& db) {
    // Amounts of money are whole numbers, while prices are text, so that a Decimal reads back
    // exactly. The index on names leaves out empty ones: many players may be without a name, but
    // no two can share one.
    db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY, name TEXT NOT NULL DEFAULT '', character INTEGER NOT NULL DEFAULT -1,
  exp INTEGER NOT NULL DEFAULT 0, money INTEGER NOT NULL DEFAULT 0, cash INTEGER NOT NULL DEFAULT 0,
  peek INTEGER NOT NULL DEFAULT 0, phone TEXT NOT NULL DEFAULT '', tutorial TEXT NOT NULL DEFAULT '0',
  created_at INTEGER NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS players_name ON players(name) WHERE name <> '';
CREATE TABLE IF NOT EXISTS tokens (
  digest TEXT PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players(id), expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS tokens_player ON tokens(player_id);
CREATE TABLE IF NOT EXISTS self_selected (
  player_id TEXT NOT NULL REFERENCES players(id), group_id INTEGER NOT NULL, position INTEGER NOT NULL,
  code TEXT NOT NULL, PRIMARY KEY (player_id, group_id, position));
CREATE TABLE IF NOT EXISTS holdings (
  player_id TEXT NOT NULL REFERENCES players(id), stock_id TEXT NOT NULL, shares INTEGER NOT NULL,
  cost INTEGER NOT NULL, PRIMARY KEY (player_id, stock_id));
CREATE TABLE IF NOT EXISTS orders (
  id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL REFERENCES players(id),
  stock_id TEXT NOT NULL, bs TEXT NOT NULL, order_type INTEGER NOT NULL, price_type INTEGER NOT NULL,
  price TEXT NOT NULL, is_market INTEGER NOT NULL, orcn TEXT NOT NULL, lots INTEGER NOT NULL,
  working INTEGER NOT NULL, dealt INTEGER NOT NULL DEFAULT 0, cancelled INTEGER NOT NULL DEFAULT 0,
  act INTEGER NOT NULL, wtype INTEGER NOT NULL, atype INTEGER NOT NULL, session_day INTEGER NOT NULL,
  placed_at INTEGER NOT NULL, next_step INTEGER NOT NULL, reserve_price TEXT NOT NULL,
  errmsg TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS orders_player ON orders(player_id, session_day);
CREATE INDEX IF NOT EXISTS orders_working ON orders(player_id) WHERE working > 0;
CREATE TABLE IF NOT EXISTS deals (
  id INTEGER PRIMARY KEY AUTOINCREMENT, order_id INTEGER NOT NULL REFERENCES orders(id),
  player_id TEXT NOT NULL, stock_id TEXT NOT NULL, bs TEXT NOT NULL, price TEXT NOT NULL,
  shares INTEGER NOT NULL, value INTEGER NOT NULL, fee INTEGER NOT NULL, tax INTEGER NOT NULL,
  amount INTEGER NOT NULL, cost INTEGER NOT NULL, profit INTEGER NOT NULL, trade_day INTEGER NOT NULL,
  deal_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS deals_player ON deals(player_id, trade_day);
CREATE INDEX IF NOT EXISTS deals_day ON deals(trade_day);
CREATE TABLE IF NOT EXISTS dvp (
  player_id TEXT NOT NULL REFERENCES players(id), trade_day INTEGER NOT NULL, pay_day INTEGER NOT NULL,
  sell_cash INTEGER NOT NULL DEFAULT 0, buy_cash INTEGER NOT NULL DEFAULT 0,
  sell_dt INTEGER NOT NULL DEFAULT 0, buy_dt INTEGER NOT NULL DEFAULT 0, settled INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (player_id, trade_day));
CREATE TABLE IF NOT EXISTS mails (
  sn INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL REFERENCES players(id), title TEXT NOT NULL,
  reward TEXT NOT NULL, expiration_days INTEGER NOT NULL, modify_time INTEGER NOT NULL,
  claimed INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS notifications (
  sn INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL REFERENCES players(id), type INTEGER NOT NULL,
  title TEXT NOT NULL, is_new INTEGER NOT NULL DEFAULT 1, modify_time INTEGER NOT NULL,
  guide_sn TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS red_points (
  player_id TEXT NOT NULL REFERENCES players(id), flag INTEGER NOT NULL, value INTEGER NOT NULL,
  PRIMARY KEY (player_id, flag));
CREATE TABLE IF NOT EXISTS phone_codes (
  player_id TEXT PRIMARY KEY REFERENCES players(id), phone TEXT NOT NULL, code_digest TEXT NOT NULL,
  expires_at INTEGER NOT NULL, attempts INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS votes (
  player_id TEXT NOT NULL REFERENCES players(id), event_id INTEGER NOT NULL, candidate_group INTEGER NOT NULL,
  PRIMARY KEY (player_id, event_id));
CREATE TABLE IF NOT EXISTS peeks (
  player_id TEXT NOT NULL REFERENCES players(id), event_id INTEGER NOT NULL, target_id INTEGER NOT NULL,
  PRIMARY KEY (player_id, event_id, target_id));
)sql");
    CreateForumSchema(db);
}

std::string MarketTimeText(std::int64_t unixMicros, std::string_view pattern) {
    return engine::DateTime::FromUnixMicros(unixMicros, engine::kMarketOffsetMinutes).Format(pattern);
}

std::string StampText(std::int64_t unixMicros) { return MarketTimeText(unixMicros, "yyyy-MM-dd HH:mm:sszzz"); }

bool PlayerExists(Database& db, std::string_view id) {
    return db.Int("SELECT 1 FROM players WHERE id = ?", id).has_value();
}

void CreatePlayer(Database& db, const StaticData& data, std::string_view id, std::int64_t now) {
    db.Run("INSERT INTO players (id, money, cash, created_at) VALUES (?, ?, ?, ?)", id, data.initMoney, data.initCash,
           now);
    // The flags start at 0 before the mail is added, because AddMail sets flag 1; clearing them
    // afterwards would hide the welcome mail's red point.
    for (int flag = 1; flag <= 4; ++flag) SetRedPoint(db, id, flag, 0);
    AddMail(db, id, "歡迎加入模擬股市！送你偷看點數，試試看偷看大戶的持股吧。", Json{{"peek", data.peekCost}}, 30, now);
}

namespace {

// The money working buy orders hold back, at their reserve prices.
std::int64_t ReservedByBuyOrders(RequestContext& ctx, std::string_view player) {
    // Each order is worked out by itself: its working lots become shares, their value at the
    // reserve price is taken, and Payable applies the fees.
    std::int64_t reserved = 0;
    ctx.db.Each(
        "SELECT reserve_price, working FROM orders WHERE player_id = ? AND working > 0 AND bs = 'B'",
        [&](const Row& r) {
            const auto price = engine::Decimal::Parse(r.Text(0)).value_or(engine::Decimal());
            reserved += Payable(ctx.data.fees, TradeValue(price, r.Int(1) * kSharesPerLot));
        },
        player);
    return reserved;
}

}  // namespace

namespace {

// Filled by one read and used by both writers of the profile. When found is false the other fields
// keep their defaults and the profile is written as an empty object.
struct PlayerInfo {
    bool found = false;
    std::string id, name, phoneVerification;
    std::int32_t character = 0, count = 0;
    std::int64_t cost = 0, exp = 0, money = 0, cash = 0, peek = 0, usedDayCount = 0;
};

PlayerInfo ReadPlayerInfo(RequestContext& ctx) {
    PlayerInfo info;
    // The holdings' count and cost, the unsettled payables and whether any buy order works come with the
    // player's row.
    ctx.db.Each(
        "SELECT id, name, character, exp, money, cash, peek, phone, "
        "(SELECT COUNT(*) FROM holdings WHERE player_id = players.id), "
        "(SELECT COALESCE(SUM(cost), 0) FROM holdings WHERE player_id = players.id), "
        "(SELECT COALESCE(SUM(buy_cash + buy_dt - sell_cash - sell_dt), 0) FROM dvp "
        "WHERE player_id = players.id AND settled = 0), "
        "EXISTS (SELECT 1 FROM orders WHERE player_id = players.id AND working > 0 AND bs = 'B') "
        "FROM players WHERE id = ?",
        [&](const Row& r) {
            // The numbers follow the SELECT: 0 to 7 are the player's own columns, 8 and 9 the
            // holdings, 10 the unsettled net and 11 whether a buy order works. A column put in
            // between shifts those after it.
            const std::string phone = r.Text(7);
            info.found = true;
            info.id = r.Text(0);
            info.name = r.Text(1);
            info.character = static_cast<std::int32_t>(r.Int(2));
            info.count = static_cast<std::int32_t>(r.Int(8));
            info.cost = r.Int(9);
            info.exp = r.Int(3);
            info.money = r.Int(4);
            info.cash = r.Int(5);
            info.peek = r.Int(6);
            const std::int64_t reserved = r.Int(11) != 0 ? ReservedByBuyOrders(ctx, ctx.playerId) : 0;
            // A net owed to the player counts as 0 and does not offset the reservations. With
            // 50000 bought and 80000 sold unsettled the net is -30000; with 20000 reserved the
            // result is 20000, not -10000. UsedDayCount works out the same figure for any player,
            // so the two must change together.
            info.usedDayCount = std::max<std::int64_t>(r.Int(10), 0) + reserved;
            info.phoneVerification = phone.empty() ? std::string("False") : phone;
        },
        ctx.playerId);
    return info;
}

struct DvpDays {
    std::int64_t v[2][4] = {};  // [previous, current trading day][sell_cash, buy_cash, sell_dt, buy_dt]
};

DvpDays ReadDvp(RequestContext& ctx) {
    const MarketCalendar& cal = ctx.market.calendar();
    const DayNumber today = cal.CurrentTradingDay(ctx.now);
    // Starts from the day before and goes back to a trading day: on a Monday that is Sunday, then
    // Friday if the market was open then.
    const DayNumber previous = cal.TradingDayAtOrBefore(today - 1);
    DvpDays out;
    const DayNumber days[2] = {previous, today};
    // One range of the key (an IN list would build a temporary index each time); only trading days have rows.
    ctx.db.Each(
        "SELECT trade_day, sell_cash, buy_cash, sell_dt, buy_dt FROM dvp "
        "WHERE player_id = ? AND trade_day BETWEEN ? AND ?",
        [&](const Row& r) {
            // Rows are matched by day, not by position, so a missing first day cannot shift the
            // second into its place. A day without a row keeps its zeros.
            for (int i = 0; i < 2; ++i)
                if (r.Int(0) == days[i])
                    for (int k = 0; k < 4; ++k) out.v[i][k] = r.Int(k + 1);
        },
        ctx.playerId, days[0], days[1]);
    return out;
}

// The JSON writer's text of a string.
void AppendString(std::string& out, const std::string& text) { out += engine::json::Write(Json(text)); }

// Writes the key as it is, without escaping, so it must be a plain name. Commas are left to the
// caller.
void AppendField(std::string& out, const char* key, std::int64_t value) {
    out += '"';
    out += key;
    out += "\":";
    out += std::to_string(value);
}

}  // namespace

Json PlayerInfoBlock(RequestContext& ctx) {
    const PlayerInfo info = ReadPlayerInfo(ctx);
    Json block = Json::object();
    if (!info.found) return block;
    block["id"] = info.id;
    block["name"] = info.name;
    block["character"] = info.character;
    block["count"] = info.count;
    block["cost"] = info.cost;
    block["exp"] = info.exp;
    block["money"] = info.money;
    block["cash"] = info.cash;
    block["peek"] = info.peek;
    block["used_day_count"] = info.usedDayCount;
    block["phone_verification"] = info.phoneVerification;
    return block;
}

// The ending _1 is the previous trading day and _2 the current one, so sell_dt_2 is v[1][2]. The
// reply's order of fields differs from the order in v.
Json DvpBlock(RequestContext& ctx) {
    const DvpDays d = ReadDvp(ctx);
    Json block = Json::object();
    block["id"] = ctx.playerId;
    block["sell_cash_1"] = d.v[0][0];
    block["sell_cash_2"] = d.v[1][0];
    block["sell_dt_1"] = d.v[0][2];
    block["sell_dt_2"] = d.v[1][2];
    block["buy_cash_1"] = d.v[0][1];
    block["buy_cash_2"] = d.v[1][1];
    block["buy_dt_1"] = d.v[0][3];
    block["buy_dt_2"] = d.v[1][3];
    return block;
}

Json ProfileReply(RequestContext& ctx) {
    Json reply = Json::object();
    reply["profile_data"] = PlayerInfoBlock(ctx);
    reply["dvp_data"] = DvpBlock(ctx);
    return reply;
}

// Writes the fields of ProfileReply straight into a string, without building a Json tree for the
// whole reply. The two are kept in step by hand: a field added to one needs adding to the other.
std::string ProfileReplyText(RequestContext& ctx) {
    const PlayerInfo info = ReadPlayerInfo(ctx);
    const DvpDays d = ReadDvp(ctx);
    std::string out;
    out.reserve(512);
    out += R"({"profile_data":{)";
    if (info.found) {
        out += R"("id":)";
        AppendString(out, info.id);
        out += R"(,"name":)";
        AppendString(out, info.name);
        out += ',';
        AppendField(out, "character", info.character);
        out += ',';
        AppendField(out, "count", info.count);
        out += ',';
        AppendField(out, "cost", info.cost);
        out += ',';
        AppendField(out, "exp", info.exp);
        out += ',';
        AppendField(out, "money", info.money);
        out += ',';
        AppendField(out, "cash", info.cash);
        out += ',';
        AppendField(out, "peek", info.peek);
        out += ',';
        AppendField(out, "used_day_count", info.usedDayCount);
        out += R"(,"phone_verification":)";
        AppendString(out, info.phoneVerification);
    }
    out += R"(},"dvp_data":{"id":)";
    AppendString(out, ctx.playerId);
    const std::pair<const char*, std::int64_t> fields[] = {
        {"sell_cash_1", d.v[0][0]}, {"sell_cash_2", d.v[1][0]}, {"sell_dt_1", d.v[0][2]}, {"sell_dt_2", d.v[1][2]},
        {"buy_cash_1", d.v[0][1]},  {"buy_cash_2", d.v[1][1]},  {"buy_dt_1", d.v[0][3]},  {"buy_dt_2", d.v[1][3]}};
    for (const auto& [key, value] : fields) {
        out += ',';
        AppendField(out, key, value);
    }
    out += "}}";
    return out;
}

// Adds both balances as stored; unsettled trades and reserved orders are not taken off. An unknown
// player has 0.
std::int64_t CashOf(Database& db, std::string_view player) {
    return db.Int("SELECT money + cash FROM players WHERE id = ?", player).value_or(0);
}

std::int64_t UsedDayCount(RequestContext& ctx, std::string_view player) {
    const std::int64_t unsettled = ctx.db
                                       .Int(
                                           "SELECT COALESCE(SUM(buy_cash + buy_dt - sell_cash - sell_dt), 0) FROM dvp "
                                           "WHERE player_id = ? AND settled = 0",
                                           player)
                                       .value_or(0);
    return std::max<std::int64_t>(unsettled, 0) + ReservedByBuyOrders(ctx, player);
}

// Takes the amount from money first and the rest from cash. It does not test whether the funds
// suffice, so the caller must, or cash goes below zero.
void Spend(Database& db, std::string_view player, std::int64_t amount) {
    const std::int64_t money = db.Int("SELECT money FROM players WHERE id = ?", player).value_or(0);
    // With 300 in money and 500 to pay, 300 comes from money and 200 from cash. Money can be
    // negative after a settlement, and then all comes from cash. The amount must not be negative,
    // because std::clamp needs its lower bound not to exceed the upper.
    const std::int64_t fromMoney = std::clamp<std::int64_t>(money, 0, amount);
    db.Run("UPDATE players SET money = money - ?, cash = cash - ? WHERE id = ?", fromMoney, amount - fromMoney, player);
}

void AddVolume(Database& db, const MarketCalendar& calendar, std::string_view player, DayNumber tradeDay,
               std::int64_t sellCash, std::int64_t buyCash) {
    // The first trade of the day makes the row and fixes its pay day; later ones hit the key
    // (player_id, trade_day) and leave it as it is. The row is thus sure to exist for the update,
    // which adds to the totals.
    db.Run("INSERT INTO dvp (player_id, trade_day, pay_day) VALUES (?, ?, ?) ON CONFLICT DO NOTHING", player, tradeDay,
           calendar.PayDayOf(tradeDay));
    db.Run("UPDATE dvp SET sell_cash = sell_cash + ?, buy_cash = buy_cash + ? WHERE player_id = ? AND trade_day = ?",
           sellCash, buyCash, player, tradeDay);
}

// Pays all days whose pay day has come, however long ago, into money as one net sum. A day with
// 50000 sold and 20000 bought and another with 40000 bought give -10000, so money falls by 10000.
// The result tells whether anything was written.
bool PayDueSettlements(RequestContext& ctx, std::string_view player) {
    const DayNumber today = MarketCalendar::DayOf(ctx.now);
    std::int64_t due = 0, net = 0;
    // The count is needed besides the sum, because trades that cancel out give a net of 0 and must
    // still be marked settled.
    ctx.db.Each(
        "SELECT COUNT(*), COALESCE(SUM(sell_cash + sell_dt - buy_cash - buy_dt), 0) FROM dvp "
        "WHERE player_id = ? AND settled = 0 AND pay_day <= ?",
        [&](const Row& r) {
            due = r.Int(0);
            net = r.Int(1);
        },
        player, today);
    // Nothing due is the common case, and then the request stays a read.
    if (due == 0) return false;
    // The condition is the same as in the sum above, so the days added up are the ones marked. The
    // mark keeps a later call from paying them again and takes them out of the used amount.
    ctx.db.Run("UPDATE dvp SET settled = 1 WHERE player_id = ? AND settled = 0 AND pay_day <= ?", player, today);
    ctx.db.Run("UPDATE players SET money = money + ? WHERE id = ?", net, player);
    return true;
}

void AddMail(Database& db, std::string_view player, std::string_view title, const Json& reward, int expirationDays,
             std::int64_t now) {
    db.Run("INSERT INTO mails (player_id, title, reward, expiration_days, modify_time) VALUES (?, ?, ?, ?, ?)", player,
           title, engine::json::Write(reward), expirationDays, now);
    SetRedPoint(db, player, 1, 1);
}

void AddNotification(Database& db, std::string_view player, int type, std::string_view title, std::string_view guideSn,
                     std::int64_t now) {
    db.Run("INSERT INTO notifications (player_id, type, title, modify_time, guide_sn) VALUES (?, ?, ?, ?, ?)", player,
           type, title, now, guideSn);
    // The type doubles as the red point flag, and type 1 would light the same flag as a mail.
    SetRedPoint(db, player, type, 1);
}

// Replaces the value and does not add to it: the key (player_id, flag) allows one row per flag,
// made at the first call.
void SetRedPoint(Database& db, std::string_view player, int flag, int value) {
    db.Run(
        "INSERT INTO red_points (player_id, flag, value) VALUES (?, ?, ?) "
        "ON CONFLICT (player_id, flag) DO UPDATE SET value = excluded.value",
        player, flag, value);
}

}  // namespace server
