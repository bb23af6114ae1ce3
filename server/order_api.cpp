// The simulated order and the changes to a working order: checked as the exchange checks them.
#include <charconv>

#include "server/accounts.h"
#include "server/api.h"
#include "server/exchange_rules.h"
#include "server/fees.h"
#include "server/market.h"
#include "server/static_data.h"
#include "server/trading.h"

namespace server {
namespace {

using engine::Decimal;

// The two prices differ only for market orders, where the price finally paid is not known when the
// quota is checked.
struct Limit {
    Decimal price;    // the order's limit (the price sent, for a market order)
    Decimal reserve;  // what a buy is valued at for the quota
    bool market = false;
};

// The limit of price type `type` in the session of `day`, or a refusal.
std::optional<Reply> ResolveLimit(RequestContext& ctx, const std::string& stock, DayNumber day, int type,
                                  const std::optional<Decimal>& sent, Limit& out) {
    const Market& m = ctx.market;
    const Decimal up = m.LimitUp(stock, day), down = m.LimitDown(stock, day);
    switch (type) {
        case 0:
            // `sent` is empty when the text was no decimal. Only a limit order needs it, so the
            // other price types do not refuse for a missing price.
            if (!sent || !ExchangeRules::OnGrid(ExchangeRules::IsEtf(stock), *sent))
                return Refusal(codes::kOrderRefused, "委託價格不符合升降單位");
            // Both bounds are allowed: with limits of 90 and 110, an order at 110 passes and the
            // next grid step above it is refused.
            if (*sent > up || *sent < down) return Refusal(codes::kOutsideLimits, "委託價格超出漲跌停範圍");
            out.price = out.reserve = *sent;
            break;
        case 1:
            out.price = out.reserve = m.Reference(stock, day);
            break;
        case 2:
            out.price = out.reserve = down;
            break;
        case 3:
            out.price = out.reserve = up;
            break;
        default:  // a market buy is valued at the limit-up price, as a broker would
            out.market = true;
            out.price = sent.value_or(m.Reference(stock, day));
            // If a market buy sends 100 and the limit-up price is 110, `price` is 100 but the
            // quota check counts 110, so a fill at the top of the range is still covered.
            out.reserve = up;
            break;
    }
    return std::nullopt;
}

// Takes lots and converts them to shares, so callers must not multiply first. The result includes
// what Payable makes of the fee table and can be compared directly with AvailableQuota.
std::int64_t Reservation(RequestContext& ctx, const Decimal& price, std::int64_t lots) {
    return Payable(ctx.data.fees, TradeValue(price, lots * kSharesPerLot));
}

std::int64_t AvailableQuota(RequestContext& ctx) {
    return CashOf(ctx.db, ctx.playerId) - UsedDayCount(ctx, ctx.playerId);
}

// The whole text must be one number: "", "12x", " 12", "+12" and values beyond 64 bits give
// nothing. "-5" does parse, so callers have to check the range themselves.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::int64_t InsertOrder(RequestContext& ctx, const std::string& stock, const std::string& bs, int priceType,
                         const Limit& limit, const std::string& orcn, std::int64_t lots, const Market::Window& w) {
    // `lots` is bound twice, as the amount ordered and as the amount still working. The column
    // atype becomes 1 for an order placed during the session and 2 for a booked one, which also
    // starts at step 0.
    ctx.db.Run(
        "INSERT INTO orders (player_id, stock_id, bs, order_type, price_type, price, is_market, orcn, lots, working, "
        "act, wtype, atype, session_day, placed_at, next_step, reserve_price) "
        "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, 1, 1, ?, ?, ?, ?, ?)",
        ctx.playerId, stock, bs, priceType, limit.price.ToString(), limit.market ? 1 : 0, orcn, lots, lots,
        w.live ? 1 : 2, w.sessionDay, ctx.now, w.live ? w.step : 0, limit.reserve.ToString());
    // Read straight after the insert, because a later insert on the same connection would replace
    // the value.
    const std::int64_t id = ctx.db.LastInsertId();
    // A booked order is only stored here; its session has not begun, so there is no step to match
    // it against.
    if (w.live) MatchOrder(ctx, id);
    return id;
}

Reply PlaceOrder(RequestContext& ctx) {
    const std::string stock = ReadString(ctx.body, "stock_id");
    const std::string bs = ReadString(ctx.body, "bs");
    const std::string market = ReadString(ctx.body, "market");
    const std::string orderType = ReadString(ctx.body, "order_type");
    const std::string countText = ReadString(ctx.body, "count");
    const std::string priceTypeText = ReadString(ctx.body, "price_type");
    const std::string priceText = ReadString(ctx.body, "price");
    const std::string orcn = ReadString(ctx.body, "orcn");

    const StockInfo* info = ctx.data.Stock(stock);
    if (!info) return Refusal(codes::kOrderRefused, "查無此股票");
    if (market != std::to_string(info->market)) return Refusal(codes::kOrderRefused, "市場別不符");
    if (bs != "B" && bs != "S") return Refusal(codes::kOrderRefused, "買賣別錯誤");
    if (orderType == "3" || orderType == "4" || orderType == "9")
        return Refusal(codes::kOrderRefused, "此交易類別尚未開放");
    if (orderType != "1") return Refusal(codes::kOrderRefused, "交易類別錯誤");
    const auto lots = WholeNumber(countText);
    // The upper bound also keeps the later products of lots and kSharesPerLot within a known size.
    if (!lots || *lots < 1 || *lots > kMaxLotsPerOrder) return Refusal(codes::kOrderRefused, "委託數量錯誤");
    const auto priceType = WholeNumber(priceTypeText);
    // Checked before the narrowing to int, and it means that only type 4 reaches the default case
    // of ResolveLimit from here.
    if (!priceType || *priceType < 0 || *priceType > 4) return Refusal(codes::kOrderRefused, "價格類別錯誤");
    if (orcn != "R" && orcn != "I" && orcn != "F") return Refusal(codes::kOrderRefused, "委託條件錯誤");

    // Taken once and used for the limits, the sellable shares and the stored order, so all three
    // concern the same session. An order booked after today's close is checked against the next
    // trading day's limits.
    const Market::Window w = ctx.market.WindowAt(ctx.now);
    if (!w.accepted) return Refusal(codes::kNotInOrderTime, "目前非交易時段，無法委託");
    Limit limit;
    if (auto refused =
            ResolveLimit(ctx, stock, w.sessionDay, static_cast<int>(*priceType), Decimal::Parse(priceText), limit))
        return *refused;
    // A sale is checked in shares and a purchase in money; in both, needing exactly what is
    // available passes.
    if (bs == "S") {
        if (SellableShares(ctx, ctx.playerId, stock, w.sessionDay) < *lots * kSharesPerLot)
            return Refusal(codes::kHoldingShort, "庫存不足，無法委託");
    } else if (Reservation(ctx, limit.reserve, *lots) > AvailableQuota(ctx)) {
        return Refusal(codes::kQuotaShort, "可用額度不足，無法委託");
    }
    const std::int64_t id = InsertOrder(ctx, stock, bs, static_cast<int>(*priceType), limit, orcn, *lots, w);
    return Success(OrderRow(ctx, id));
}

struct OpenOrder {
    std::int64_t id = 0;
    std::string stock, bs;
    std::int64_t working = 0;
    DayNumber sessionDay = 0;
    Decimal reserve;
    int atype = 1;
};

// Finds the order named by "order_id" for the handlers that change one. A malformed id, another
// player's order and one with nothing left working all leave `id` at 0 and get the same refusal,
// so callers can rely on `working` being above 0.
OpenOrder WorkingOrderOf(RequestContext& ctx) {
    const auto id = WholeNumber(ReadString(ctx.body, "order_id"));
    OpenOrder o;
    if (id)
        ctx.db.Each(
            "SELECT id, stock_id, bs, working, session_day, reserve_price, atype FROM orders "
            "WHERE id = ? AND player_id = ? AND working > 0",
            [&](const Row& r) {
                o.id = r.Int(0);
                o.stock = r.Text(1);
                o.bs = r.Text(2);
                o.working = r.Int(3);
                o.sessionDay = static_cast<DayNumber>(r.Int(4));
                o.reserve = Decimal::Parse(r.Text(5)).value_or(Decimal());
                o.atype = static_cast<int>(r.Int(6));
            },
            *id, ctx.playerId);
    if (o.id == 0) Refuse(400, codes::kOrderClosed, "此筆委託已成交或已刪除，無法修改");
    return o;
}

Reply DeleteOrder(RequestContext& ctx) {
    const OpenOrder o = WorkingOrderOf(ctx);
    // SQL evaluates the right-hand sides on the old row, so the working lots reach `cancelled`
    // before they are zeroed: cancelled 1 and working 4 become 5 and 0.
    ctx.db.Run("UPDATE orders SET cancelled = cancelled + working, working = 0, act = 2, wtype = 2 WHERE id = ?", o.id);
    return Success(OrderRow(ctx, o.id));
}

Reply ReduceOrder(RequestContext& ctx) {
    const OpenOrder o = WorkingOrderOf(ctx);
    const auto by = WholeNumber(ReadString(ctx.body, "count"));
    // "count" is the number of lots to take off, not the number to keep: 2 on an order with 5
    // working leaves 3. Taking off all of them is allowed and leaves an order that WorkingOrderOf
    // no longer finds.
    if (!by || *by < 1 || *by > o.working) Refuse(400, codes::kOrderRefused, "減量數量錯誤");
    ctx.db.Run("UPDATE orders SET working = working - ?, cancelled = cancelled + ?, act = 3, wtype = 2 WHERE id = ?",
               *by, *by, o.id);
    return Success(OrderRow(ctx, o.id));
}

Reply ChangePrice(RequestContext& ctx) {
    const OpenOrder o = WorkingOrderOf(ctx);
    const auto price = Decimal::Parse(ReadString(ctx.body, "price"));
    if (ReadString(ctx.body, "price_type") != "0") Refuse(400, codes::kOrderRefused, "改價只接受限價");
    Limit limit;
    // The limits are those of the order's own session day, which for a booked order is later than
    // today. Type 0 makes a missing or malformed price a refusal.
    if (auto refused = ResolveLimit(ctx, o.stock, o.sessionDay, 0, price, limit))
        Refuse(400, refused->code, refused->message);
    // The order's present reservation is added back, so only the increase has to fit. With 5,000
    // available and 100,000 reserved at the old price, a new reservation of up to 105,000 passes.
    if (o.bs == "B" &&
        Reservation(ctx, limit.reserve, o.working) > AvailableQuota(ctx) + Reservation(ctx, o.reserve, o.working))
        Refuse(400, codes::kQuotaShort, "可用額度不足，無法改價");
    // The order is looked at again from the current step (or its session's open) with its new price.
    const int step = std::max(0, ctx.market.StepAt(o.sessionDay, ctx.now));
    // MIN can only move the order back: a next step of 56 becomes 55 when the current step is 55,
    // while one still at 0 stays there. A market order turns into a limit order here.
    ctx.db.Run(
        "UPDATE orders SET price = ?, reserve_price = ?, price_type = 0, is_market = 0, act = 4, wtype = 2, "
        "next_step = MIN(next_step, ?) WHERE id = ?",
        limit.price.ToString(), limit.reserve.ToString(), step, o.id);
    MatchOrder(ctx, o.id);
    return Success(OrderRow(ctx, o.id));
}

Reply SellAll(RequestContext& ctx) {
    const Market::Window w = ctx.market.WindowAt(ctx.now);
    if (!w.accepted) return Refusal(codes::kNotInOrderTime, "目前非交易時段，無法委託");
    std::vector<std::string> stocks;
    // The stocks are collected first so that the inserts and matching below do not run while this
    // query is still being read.
    ctx.db.Each(
        "SELECT stock_id FROM holdings WHERE player_id = ? ORDER BY stock_id",
        [&](const Row& r) { stocks.push_back(r.Text(0)); }, ctx.playerId);
    Json rows = Json::array();
    for (const std::string& stock : stocks) {
        // The division drops any odd lot: if a lot is 1,000 shares, 2,500 sellable shares give 2
        // lots and 500 shares remain.
        const std::int64_t lots = SellableShares(ctx, ctx.playerId, stock, w.sessionDay) / kSharesPerLot;
        if (lots <= 0) continue;
        Limit limit;
        limit.market = true;
        // Filled in directly instead of through ResolveLimit, so the recorded price is the latest
        // one and not the day's reference. The reserve is stored with every order, though a sale
        // is not checked against the quota.
        limit.price = ctx.market.LastPrice(stock, ctx.now);
        limit.reserve = ctx.market.LimitUp(stock, w.sessionDay);
        rows.push_back(OrderRow(ctx, InsertOrder(ctx, stock, "S", 4, limit, "R", lots, w)));
    }
    // A player with nothing to sell gets a success with an empty array.
    return Success(std::move(rows));
}

}  // namespace

void AddOrderRoutes(std::vector<Route>& routes) {
    routes.push_back({"PUT", "stock/", true, PlaceOrder});
    routes.push_back({"POST", "stock/delOrder", true, DeleteOrder});
    routes.push_back({"POST", "stock/subOrderCount", true, ReduceOrder});
    routes.push_back({"POST", "stock/changeOrderPrice", true, ChangePrice});
    routes.push_back({"POST", "stock/sellAllStock", true, SellAll});
}

}  // namespace server
