/*
 * Matches working orders against the simulated price walk and turns them into deals. SettleAccount
 * and MatchOrder load order rows through LoadWorking and hand each to Advance, which tests the
 * steps reached since the last look and then calls Fill, calls Cancel or stores where to resume.
 * An order is open while its `working` lots are above zero; Fill and Cancel both bring them to
 * zero, so a finished order is not loaded again. SellableShares counts the same working lots, so
 * that shares promised to one sell order are not offered to another.
 */
#include "server/trading.h"

#include <algorithm>
#include <vector>

#include "server/accounts.h"
#include "server/api.h"
#include "server/exchange_rules.h"
#include "server/fees.h"
#include "server/market.h"
#include "server/static_data.h"

namespace server {
namespace {

using engine::Decimal;
using engine::Json;

// A copy of an open order's row. `working` is in lots, not shares; `nextStep` is the first price
// step still to be tested; `limit` plays no part when `market` is set.
struct WorkingOrder {
    std::int64_t id = 0;
    std::string player, stock, bs, orcn;
    Decimal limit;
    bool market = false;
    std::int64_t working = 0;
    DayNumber sessionDay = 0;
    std::int64_t placedAt = 0;
    int nextStep = 0;
};

// total * part / whole in whole units. Multiplying first means that only the final result is
// rounded. A `whole` of zero or less gives 0 instead of a division by zero.
std::int64_t RoundedShare(std::int64_t total, std::int64_t part, std::int64_t whole) {
    if (whole <= 0) return 0;
    return (Decimal(total) * part).Divide(Decimal(whole), 0).ToInt64();
}

std::string StockName(RequestContext& ctx, std::string_view code) {
    const StockInfo* s = ctx.data.Stock(code);
    return s ? s->name : std::string();
}

// The right-hand sides of an SQL UPDATE see the row as it was, so `cancelled` gains the old
// `working` although the same statement clears it. Lots already dealt stay as they are.
void Cancel(RequestContext& ctx, std::int64_t id, int act, int wtype, std::string_view why) {
    ctx.db.Run(
        "UPDATE orders SET cancelled = cancelled + working, working = 0, act = ?, wtype = ?, errmsg = ? WHERE id = ?",
        act, wtype, why, id);
}

// Deals the whole working quantity at one price; there are no partial fills. `at` is the moment of
// the matching price step, which can lie well before ctx.now because matching is lazy.
void Fill(RequestContext& ctx, const WorkingOrder& o, const Decimal& price, std::int64_t at) {
    const std::int64_t shares = o.working * kSharesPerLot;
    const std::int64_t value = TradeValue(price, shares);
    const std::int64_t fee = Fee(ctx.data.fees, value);
    std::int64_t tax = 0, amount = 0, cost = value, profit = 0;
    if (o.bs == "B") {
        amount = value + fee;
        // The holding's cost leaves out the buying fee, which the sell branch brings in through
        // CostWithFee. Storing `amount` here would count the fee twice in the profit. A further
        // buy adds to the existing row.
        ctx.db.Run(
            "INSERT INTO holdings (player_id, stock_id, shares, cost) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (player_id, stock_id) DO UPDATE SET shares = shares + excluded.shares, "
            "cost = cost + excluded.cost",
            o.player, o.stock, shares, value);
        AddVolume(ctx.db, ctx.market.calendar(), o.player, o.sessionDay, 0, amount);
    } else {
        const std::int64_t held =
            ctx.db.Int("SELECT shares FROM holdings WHERE player_id = ? AND stock_id = ?", o.player, o.stock)
                .value_or(0);
        const std::int64_t heldCost =
            ctx.db.Int("SELECT cost FROM holdings WHERE player_id = ? AND stock_id = ?", o.player, o.stock).value_or(0);
        if (held < shares) {  // the shares were committed when the order was placed; never sell what is gone
            // Returns before the deal, the day's volume and the notification are written, so a
            // refused sale changes nothing but the order row.
            Cancel(ctx, o.id, 1, 3, "庫存不足，委託已取消");
            return;
        }
        tax = Tax(ctx.data.fees, value);
        amount = value - fee - tax;
        // The sold shares take their proportional part of the cost: selling 1000 of 3000 shares
        // that cost 90000 takes 30000 and leaves 2000 shares at 60000.
        cost = RoundedShare(heldCost, shares, held);
        // Fees of both sides are in the profit: `amount` is already net of the selling fee and
        // tax, and the cost gets its buying fee here.
        profit = amount - CostWithFee(ctx.data.fees, cost);
        // Selling everything removes the row, so no holding of zero shares, or leftover cost,
        // remains.
        if (held == shares) {
            ctx.db.Run("DELETE FROM holdings WHERE player_id = ? AND stock_id = ?", o.player, o.stock);
        } else {
            ctx.db.Run("UPDATE holdings SET shares = shares - ?, cost = cost - ? WHERE player_id = ? AND stock_id = ?",
                       shares, cost, o.player, o.stock);
        }
        AddVolume(ctx.db, ctx.market.calendar(), o.player, o.sessionDay, amount, 0);
    }
    // The deal is booked on the order's session day, not on the day of matching. SellableShares
    // compares this trade_day, so ctx.now's day would hold shares back too long after a late
    // match.
    ctx.db.Run(
        "INSERT INTO deals (order_id, player_id, stock_id, bs, price, shares, value, fee, tax, amount, cost, profit, "
        "trade_day, deal_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        o.id, o.player, o.stock, o.bs, price.ToString(), shares, value, fee, tax, amount, cost, profit, o.sessionDay,
        at);
    ctx.db.Run("UPDATE orders SET dealt = dealt + working, working = 0, act = 5, wtype = 2 WHERE id = ?", o.id);
    const std::string title = StockName(ctx, o.stock) + "(" + o.stock + ") " + (o.bs == "B" ? "買進 " : "賣出 ") +
                              std::to_string(o.working) + " 張，成交價 " + price.ToString();
    AddNotification(ctx.db, o.player, 3, title, "", ctx.now);
}

// A price equal to the limit fills: a buy limited to 50 takes 50 or 49.95 but not 50.05.
bool Marketable(const WorkingOrder& o, const Decimal& price) {
    if (o.market) return true;
    return o.bs == "B" ? price <= o.limit : price >= o.limit;
}

// Moves one order as far as the clock allows. It either ends the order or leaves it open with its
// resume point stored; an order for a later session is left untouched.
void Advance(RequestContext& ctx, const WorkingOrder& o) {
    const Market& m = ctx.market;
    const DayNumber today = MarketCalendar::DayOf(ctx.now);
    if (o.sessionDay > today) return;
    // A past session counts as fully run, so an order left for days is finished in one call.
    const int last = o.sessionDay < today ? m.stepsPerDay() : m.StepAt(o.sessionDay, ctx.now);
    if (last < 0) return;  // the session has not opened yet
    const bool sessionOver = o.sessionDay < today || last >= m.stepsPerDay() ||
                             MarketCalendar::SecondOfDay(ctx.now) >= m.calendar().hours().closeSeconds;
    const bool immediate = o.orcn != "R";
    // An immediate order gets one step only. With nextStep 5 and last 8 it tests step 5, while an
    // "R" order tests 5 to 8. If nextStep is beyond last, the loop does not run.
    const int end = immediate ? std::min(o.nextStep, last) : last;
    for (int step = o.nextStep; step <= end; ++step) {
        const Decimal price = m.PriceAt(o.stock, o.sessionDay, step);
        if (Marketable(o, price)) {
            // A step may have begun before the order was placed; the later of the two times keeps
            // a deal from predating its order.
            Fill(ctx, o, price, std::max(o.placedAt, m.StepTime(o.sessionDay, step)));
            return;
        }
    }
    // Getting here with nextStep reached means that its one step was tested and did not suit. An
    // immediate order whose step is still to come is not cancelled here.
    if (immediate && o.nextStep <= last) {
        Cancel(ctx, o.id, 1, 3, "未能立即成交，委託已取消");
        return;
    }
    if (sessionOver) {
        Cancel(ctx, o.id, 2, 2, "收盤未成交，委託已取消");
        return;
    }
    // Steps up to `last` have been passed, so the next look starts after them: with last 8,
    // next_step becomes 9.
    ctx.db.Run("UPDATE orders SET next_step = ? WHERE id = ?", last + 1, o.id);
}

// `where` equal to "id" selects by `key`; any other value selects by `player`, and the unused
// argument is ignored. The rows are copied out first because Advance updates the same table, which
// should not happen while the query is being read.
std::vector<WorkingOrder> LoadWorking(RequestContext& ctx, std::string_view where, std::int64_t key,
                                      std::string_view player) {
    std::vector<WorkingOrder> out;
    auto read = [&](const Row& r) {
        WorkingOrder o;
        o.id = r.Int(0);
        o.player = r.Text(1);
        o.stock = r.Text(2);
        o.bs = r.Text(3);
        o.limit = Decimal::Parse(r.Text(4)).value_or(Decimal());
        o.market = r.Int(5) != 0;
        o.orcn = r.Text(6);
        o.working = r.Int(7);
        o.sessionDay = static_cast<DayNumber>(r.Int(8));
        o.placedAt = r.Int(9);
        o.nextStep = static_cast<int>(r.Int(10));
        out.push_back(std::move(o));
    };
    if (where == "id")
        ctx.db.Each(
            "SELECT id, player_id, stock_id, bs, price, is_market, orcn, working, session_day, placed_at, next_step "
            "FROM orders WHERE id = ? AND working > 0",
            read, key);
    else
        ctx.db.Each(
            "SELECT id, player_id, stock_id, bs, price, is_market, orcn, working, session_day, placed_at, next_step "
            "FROM orders WHERE player_id = ? AND working > 0 ORDER BY id",
            read, player);
    return out;
}

}  // namespace

bool SettleAccount(RequestContext& ctx, std::string_view player) {
    const std::vector<WorkingOrder> working = LoadWorking(ctx, "player", 0, player);
    for (const WorkingOrder& o : working) Advance(ctx, o);
    // Paid after matching, because a fill above may add to the volume of a day that is already
    // due. The result is true even if no order filled, since `working` was read before they
    // advanced.
    const bool paid = PayDueSettlements(ctx, player);
    return !working.empty() || paid;
}

// An unknown or already finished order loads no row, so the call does nothing.
void MatchOrder(RequestContext& ctx, std::int64_t orderId) {
    for (const WorkingOrder& o : LoadWorking(ctx, "id", orderId, "")) Advance(ctx, o);
}

// For 5000 shares held, 2000 of them bought in this session and 2000 in working sells, 5000 - 2000
// - 2000 leaves 1000. The working sells are stored in lots and converted to shares before the
// subtraction.
std::int64_t SellableShares(RequestContext& ctx, std::string_view player, std::string_view stock,
                            DayNumber sessionDay) {
    const std::int64_t held =
        ctx.db.Int("SELECT shares FROM holdings WHERE player_id = ? AND stock_id = ?", player, stock).value_or(0);
    // SUM over no rows is NULL in SQL; COALESCE makes it 0.
    const std::int64_t boughtSince =
        ctx.db
            .Int(
                "SELECT COALESCE(SUM(shares), 0) FROM deals WHERE player_id = ? AND stock_id = ? AND bs = 'B' "
                "AND trade_day >= ?",
                player, stock, sessionDay)
            .value_or(0);
    const std::int64_t committed =
        ctx.db
            .Int(
                "SELECT COALESCE(SUM(working), 0) FROM orders WHERE player_id = ? AND stock_id = ? AND bs = 'S' "
                "AND working > 0",
                player, stock)
            .value_or(0) *
        kSharesPerLot;
    return std::max<std::int64_t>(held - boughtSince - committed, 0);
}

// An unknown id leaves the object empty, as the callback fills it only when a row is found.
Json OrderRow(RequestContext& ctx, std::int64_t orderId) {
    Json row = Json::object();
    ctx.db.Each(
        "SELECT id, stock_id, order_type, bs, orcn, price_type, price, lots, working, dealt, cancelled, act, wtype, "
        "atype, placed_at, errmsg FROM orders WHERE id = ?",
        [&](const Row& r) {
            const std::string stock = r.Text(1);
            row["order_id"] = std::to_string(r.Int(0));
            row["stock_id"] = stock;
            row["stockname"] = StockName(ctx, stock);
            row["order_type"] = r.Int(2);
            row["bs"] = r.Text(3);
            row["orcn"] = r.Text(4);
            row["price_type"] = r.Int(5);
            row["price"] = r.Text(6);
            // Quantities go out in shares, as "uint" (shares a lot) divides them; the book keeps lots.
            row["count"] = r.Int(7) * kSharesPerLot;
            row["wvol"] = r.Int(8) * kSharesPerLot;
            row["dvol"] = r.Int(9) * kSharesPerLot;
            row["cvol"] = r.Int(10) * kSharesPerLot;
            row["act"] = r.Int(11);
            row["wtype"] = r.Int(12);
            row["atype"] = r.Int(13);
            row["uint"] = kSharesPerLot;
            row["odate"] = MarketTimeText(r.Int(14), "yyyy-MM-dd");
            row["otime"] = MarketTimeText(r.Int(14), "HH:mm:ss");
            row["errmsg"] = r.Text(15);
        },
        orderId);
    return row;
}

// "1" and any code not listed here both give 1.
int OrderTypeRowCode(std::string_view requestCode) {
    if (requestCode == "3") return 2;
    if (requestCode == "4") return 3;
    if (requestCode == "9") return 4;
    return 1;
}

}  // namespace server
