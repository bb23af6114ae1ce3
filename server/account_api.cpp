// The account sheets: orders, deals, unrealised and realised profit, holdings. Orders and deals are
// counted in lots; holdings and profits in shares.
#include <charconv>
#include <set>

#include "server/accounts.h"
#include "server/api.h"
#include "server/exchange_rules.h"
#include "server/market.h"
#include "server/static_data.h"
#include "server/trading.h"

namespace server {
namespace {

using engine::Decimal;

std::string NameOf(RequestContext& ctx, const std::string& code) {
    const StockInfo* s = ctx.data.Stock(code);
    return s ? s->name : std::string();
}

DayNumber Today(RequestContext& ctx) { return ctx.market.calendar().CurrentTradingDay(ctx.now); }

Json Detail(Json rows) { return Json{{"detail", std::move(rows)}}; }

// Reads dates such as 20240131 and refuses the request, naming the key, on anything else. Refuse
// must not return, as *day is read straight after it.
DayNumber ReadDate(RequestContext& ctx, const char* key) {
    auto day = MarketCalendar::ParseCompact(ReadString(ctx.body, key));
    if (!day) Refuse(400, codes::kBadRequest, std::string("\"") + key + "\" must be a date yyyyMMdd");
    return *day;
}

Reply OrderList(RequestContext& ctx) {
    std::vector<std::int64_t> ids;
    // An order from an earlier session stays listed while part of it still works, and one entered
    // for a coming session is listed already. This query gathers just the ids; the rows are built
    // once it has ended.
    ctx.db.Each(
        "SELECT id FROM orders WHERE player_id = ? AND (session_day >= ? OR working > 0) ORDER BY id",
        [&](const Row& r) { ids.push_back(r.Int(0)); }, ctx.playerId, Today(ctx));
    Json rows = Json::array();
    for (std::int64_t id : ids) rows.push_back(OrderRow(ctx, id));
    return Success(Detail(std::move(rows)));
}

// The condition is pasted into the SQL, so it must be a fixed text from the code holding exactly
// one placeholder. That placeholder takes key, bound after the player's id, which keeps the result
// to the player's own deals.
Json DealRows(RequestContext& ctx, std::string_view where, std::int64_t key) {
    Json rows = Json::array();
    ctx.db.Each(
        std::string("SELECT order_id, stock_id, bs, price, shares, deal_at FROM deals WHERE player_id = ? AND ") +
            std::string(where) + " ORDER BY id",
        [&](const Row& r) {
            // Deals are stored in shares, so a deal of 3 * kSharesPerLot shares goes out with a
            // count of 3. The whole-number division would drop any odd shares.
            rows.push_back(Json{{"order_id", std::to_string(r.Int(0))},
                                {"stockname", NameOf(ctx, r.Text(1))},
                                {"order_type", 1},
                                {"bs", r.Text(2)},
                                {"price", r.Text(3)},
                                {"count", r.Int(4) / kSharesPerLot},
                                {"dtime", MarketTimeText(r.Int(5), "yyyy-MM-dd HH:mm:ss")}});
        },
        ctx.playerId, key);
    return rows;
}

std::optional<std::int64_t> OrderIdOf(RequestContext& ctx) {
    const std::string text = ReadString(ctx.body, "order_id");
    std::int64_t id = 0;
    // The whole text must be a number: an empty text, "12a", " 12" or a value too large for 64
    // bits gives no id. A minus sign is accepted, so "-1" reads as -1.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return id;
}

Reply OrderDetail(RequestContext& ctx) {
    const auto id = OrderIdOf(ctx);
    // An order of another player is answered exactly like one that does not exist.
    if (!id || !ctx.db.Int("SELECT 1 FROM orders WHERE id = ? AND player_id = ?", *id, ctx.playerId))
        Refuse(400, codes::kOperationFailed, "查無此委託");
    Json row = OrderRow(ctx, *id);
    row["deals"] = DealRows(ctx, "order_id = ?", *id);
    return Success(std::move(row));
}

// Returns the deals of one order, or with the id "-1" all the player's deals of the current
// trading day. An id that cannot be read gives an empty list here, where OrderDetail refuses the
// request.
Reply DealDetail(RequestContext& ctx) {
    const std::string text = ReadString(ctx.body, "order_id");
    if (text == "-1") return Success(Detail(DealRows(ctx, "trade_day = ?", Today(ctx))));
    const auto id = OrderIdOf(ctx);
    return Success(Detail(id ? DealRows(ctx, "order_id = ?", *id) : Json::array()));
}

// The market value drops the fraction: 150 shares at 33.35 make 5002.5, sent as 5002. Cost goes
// out as text, while count and market value are numbers.
Json HoldingRow(RequestContext& ctx, const std::string& stock, std::int64_t shares, std::int64_t cost) {
    const Decimal now = ctx.market.LastPrice(stock, ctx.now);
    return Json{{"stock_id", stock},
                {"stockname", NameOf(ctx, stock)},
                {"cost", std::to_string(cost)},
                {"count", shares},
                {"order_type", 1},
                {"nowprice", now.ToString()},
                {"marketvalue", (now * shares).Truncate().ToInt64()}};
}

// Without a value in only, all holdings are listed; with one, just the holding whose code matches
// exactly, so a stock the player does not hold gives an empty list.
Json HoldingRows(RequestContext& ctx, const std::optional<std::string>& only) {
    Json rows = Json::array();
    ctx.db.Each(
        "SELECT stock_id, shares, cost FROM holdings WHERE player_id = ? ORDER BY stock_id",
        [&](const Row& r) {
            if (!only || *only == r.Text(0)) rows.push_back(HoldingRow(ctx, r.Text(0), r.Int(1), r.Int(2)));
        },
        ctx.playerId);
    return rows;
}

Reply Unrealised(RequestContext& ctx) { return Success(Detail(HoldingRows(ctx, std::nullopt))); }
Reply UnrealisedDetail(RequestContext& ctx) {
    return Success(Detail(HoldingRows(ctx, ReadString(ctx.body, "stock_id"))));
}

Reply Realised(RequestContext& ctx) {
    // Both days are included, so the same date twice asks for one day, and a begin after the end
    // finds nothing.
    const DayNumber begin = ReadDate(ctx, "begin"), end = ReadDate(ctx, "end");
    Json rows = Json::array();
    ctx.db.Each(
        "SELECT order_id, stock_id, shares, price, cost, value, trade_day FROM deals "
        "WHERE player_id = ? AND bs = 'S' AND trade_day BETWEEN ? AND ? ORDER BY id",
        [&](const Row& r) {
            rows.push_back(Json{{"order_id", std::to_string(r.Int(0))},
                                {"stock_id", r.Text(1)},
                                {"stockname", NameOf(ctx, r.Text(1))},
                                {"order_type", 1},
                                {"count", r.Int(2)},
                                {"price", r.Text(3)},
                                {"cost", std::to_string(r.Int(4))},
                                {"priceqty", std::to_string(r.Int(5))},
                                {"tdate", MarketCalendar::Format(static_cast<DayNumber>(r.Int(6)), "yyyy-MM-dd")}});
        },
        ctx.playerId, begin, end);
    return Success(Detail(std::move(rows)));
}

// Each sale with the buying side it closed: the sold shares at their average cost.
Reply RealisedDetail(RequestContext& ctx) {
    const DayNumber day = ReadDate(ctx, "begin");
    const std::string stock = ReadString(ctx.body, "stock_id");
    Json rows = Json::array();
    ctx.db.Each(
        "SELECT order_id, shares, price, cost, value FROM deals "
        "WHERE player_id = ? AND bs = 'S' AND stock_id = ? AND trade_day = ? ORDER BY id",
        [&](const Row& r) {
            const std::string id = std::to_string(r.Int(0)), name = NameOf(ctx, stock);
            const std::string tdate = MarketCalendar::Format(day, "yyyy-MM-dd");
            const std::int64_t shares = r.Int(1), cost = r.Int(3);
            // Rounds the average up to two decimals: a cost of 100001 over 3000 shares is
            // 33.3336..., sent as 33.34. Multiplying back can exceed the cost, so the rows carry
            // the exact cost as well. A sale must have more than zero shares, or this would divide
            // by zero.
            const Decimal costPrice = Decimal(cost).Divide(Decimal(shares), 2, engine::Rounding::Ceiling);
            // Each sale gives two rows with the same order id, told apart by "bs". The buying row
            // has the cost as its "priceqty" and the average as "cprice"; the selling row has the
            // sale's value and "price".
            rows.push_back(Json{{"order_id", id},
                                {"stock_id", stock},
                                {"stockname", name},
                                {"bs", "B"},
                                {"order_type", 1},
                                {"count", shares},
                                {"cost", std::to_string(cost)},
                                {"priceqty", std::to_string(cost)},
                                {"cprice", costPrice.ToString()},
                                {"tdate", tdate}});
            rows.push_back(Json{{"order_id", id},
                                {"stock_id", stock},
                                {"stockname", name},
                                {"bs", "S"},
                                {"order_type", 1},
                                {"count", shares},
                                {"cost", std::to_string(cost)},
                                {"priceqty", std::to_string(r.Int(4))},
                                {"price", r.Text(2)},
                                {"tdate", tdate}});
        },
        ctx.playerId, stock, day);
    return Success(Detail(std::move(rows)));
}

Reply Holdings(RequestContext& ctx) {
    const DayNumber today = Today(ctx);
    // The set merges the two queries without duplicates and in code order. A stock sold out today,
    // or one ordered but not held, is listed through its orders.
    std::set<std::string> stocks;
    ctx.db.Each(
        "SELECT stock_id FROM holdings WHERE player_id = ?", [&](const Row& r) { stocks.insert(r.Text(0)); },
        ctx.playerId);
    ctx.db.Each(
        "SELECT stock_id FROM orders WHERE player_id = ? AND (session_day = ? OR working > 0)",
        [&](const Row& r) { stocks.insert(r.Text(0)); }, ctx.playerId, today);
    Json rows = Json::array();
    for (const std::string& stock : stocks) {
        // Each query passed here must have its placeholders in the order player, stock, day.
        auto sum = [&](const char* sql) { return ctx.db.Int(sql, ctx.playerId, stock, today).value_or(0); };
        // "count" is worked back to the holding before today's deals. Starting with 5000 shares,
        // buying 2000 and selling 3000 leaves 4000 held, and 4000 - 2000 + 3000 is 5000 again.
        // With no sell order working, "dsvol" is 3000, so 2000 may still be sold; the 2000 bought
        // today are not among them.
        const std::int64_t held =
            ctx.db.Int("SELECT shares FROM holdings WHERE player_id = ? AND stock_id = ?", ctx.playerId, stock)
                .value_or(0);
        const std::int64_t boughtToday =
            sum("SELECT COALESCE(SUM(shares), 0) FROM deals WHERE player_id = ? AND stock_id = ? AND bs = 'B' "
                "AND trade_day = ?");
        const std::int64_t soldToday =
            sum("SELECT COALESCE(SUM(shares), 0) FROM deals WHERE player_id = ? AND stock_id = ? AND bs = 'S' "
                "AND trade_day = ?");
        // Sums the lots as ordered for today's session, whether or not they have since been dealt
        // or cancelled.
        const std::int64_t buyOrdered =
            sum("SELECT COALESCE(SUM(lots), 0) FROM orders WHERE player_id = ? AND stock_id = ? AND bs = 'B' "
                "AND session_day = ?");
        const std::int64_t sellOrdered =
            sum("SELECT COALESCE(SUM(lots), 0) FROM orders WHERE player_id = ? AND stock_id = ? AND bs = 'S' "
                "AND session_day = ?");
        // Takes working sell orders of every session, not just today's, so it has its own query
        // instead of using sum.
        const std::int64_t committed =
            ctx.db
                .Int(
                    "SELECT COALESCE(SUM(working), 0) FROM orders WHERE player_id = ? AND stock_id = ? AND bs = 'S' "
                    "AND working > 0",
                    ctx.playerId, stock)
                .value_or(0);
        // "dsvol" holds what is sold today and what working sell orders have committed, so that "count"
        // less "dsvol" is what may still be sold.
        rows.push_back(Json{{"stock_id", stock},
                            {"stockname", NameOf(ctx, stock)},
                            {"order_type", 1},
                            {"count", held - boughtToday + soldToday},
                            {"nowprice", ctx.market.LastPrice(stock, ctx.now).ToString()},
                            {"bvol", buyOrdered * kSharesPerLot},
                            {"dbvol", boughtToday},
                            {"svol", sellOrdered * kSharesPerLot},
                            {"dsvol", soldToday + committed * kSharesPerLot},
                            {"uint", kSharesPerLot}});
    }
    return Success(Detail(std::move(rows)));
}

}  // namespace

// The handlers take the player from ctx.playerId and never from the request body.
void AddAccountRoutes(std::vector<Route>& routes) {
    routes.push_back({"POST", "stock/getOrderList", true, OrderList});
    routes.push_back({"POST", "stock/getOrderDetail", true, OrderDetail});
    routes.push_back({"POST", "stock/getDealDetail", true, DealDetail});
    routes.push_back({"POST", "stock/getUGL", true, Unrealised});
    routes.push_back({"POST", "stock/getUGLDetail", true, UnrealisedDetail});
    routes.push_back({"POST", "stock/getRGL", true, Realised});
    routes.push_back({"POST", "stock/getRGLDetail", true, RealisedDetail});
    routes.push_back({"POST", "stock/getStockList", true, Holdings});
}

}  // namespace server
