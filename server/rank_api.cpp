// Player ranks by realised profit rate over a period and by net assets, and the stock tag rank.
#include <algorithm>
#include <map>

#include "server/accounts.h"
#include "server/api.h"
#include "server/exchange_rules.h"
#include "server/fees.h"
#include "server/market.h"
#include "server/sample_data.h"
#include "server/static_data.h"
#include "server/trading.h"

namespace server {
namespace {

using engine::Decimal;

constexpr int kPageRows = 10;
constexpr int kTagRankRows = 10;

// Sorted by score, then tiebreak, both highest first. ProfitRank puts the profit in tiebreak;
// RichRank leaves it 0, so equal assets fall back to the id.
struct Ranked {
    std::string id, name;
    Decimal score;
    std::int64_t tiebreak = 0;
};

// Every account is brought up to date first, so each player's figures are those of "now".
void SettleEveryone(RequestContext& ctx) {
    // The sample traders are made first so that the query below finds and settles them too.
    EnsureSampleTraders(ctx);
    std::vector<std::string> players;
    // The ids are collected before any account is settled, so SettleAccount does not run inside an
    // open query on players.
    ctx.db.Each("SELECT id FROM players", [&](const Row& r) { players.push_back(r.Text(0)); });
    for (const std::string& p : players) SettleAccount(ctx, p);
}

// Players with a negative character are left out of both ranks. ProfitRank uses the map as a
// filter as well as for names.
std::map<std::string, std::string> RankedPlayers(RequestContext& ctx) {
    std::map<std::string, std::string> out;
    ctx.db.Each("SELECT id, name FROM players WHERE character >= 0", [&](const Row& r) { out[r.Text(0)] = r.Text(1); });
    return out;
}

Reply Page(RequestContext& ctx, std::vector<Ranked> ranked, bool wholeScores) {
    // The offset of the first row, not a page number: 20 returns ranks 21 to 30. An offset past
    // the end gives no rows, but the caller's own rank is still filled in.
    const std::int64_t index = ReadIntText(ctx.body, "index", 0, 1'000'000);
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.score != b.score) return a.score > b.score;
        if (a.tiebreak != b.tiebreak) return a.tiebreak > b.tiebreak;
        // Ids are unique, so the order is total. std::sort is not stable, and without this step
        // tied players could change places between requests and show up on two pages or on none.
        return a.id < b.id;
    });
    auto scoreJson = [&](const Decimal& s) { return wholeScores ? Json(s.ToInt64()) : Json(s.ToDouble()); };
    Json data = Json::object();
    // Stays 0 when the caller is not in the list, for example with no sale in the period. Real
    // ranks start at 1.
    int userRank = 0;
    Decimal userScore;
    for (size_t i = 0; i < ranked.size(); ++i)
        if (ranked[i].id == ctx.playerId) {
            userRank = static_cast<int>(i) + 1;
            userScore = ranked[i].score;
        }
    data["user_rank"] = userRank;
    data["user_score"] = scoreJson(userScore);
    Json rows = Json::array();
    for (size_t i = static_cast<size_t>(index); i < ranked.size() && rows.size() < kPageRows; ++i)
        rows.push_back(Json{{"id", ranked[i].id}, {"name", ranked[i].name}, {"score", scoreJson(ranked[i].score)}});
    data["rank_info"] = std::move(rows);
    return Success(std::move(data));
}

// Type 1 is the day, 2 the week, 3 the month and 4 the season. ProfitRank admits only 1 to 4, so
// the default branch handles 3 and 4.
DayNumber PeriodStart(DayNumber today, int type) {
    switch (type) {
        case 1:
            return today;
        case 2:
            // With Monday as 1, Wednesday gives (3 + 6) % 7 = 2 days back, Monday 0 and Sunday 6.
            return today - (MarketCalendar::Weekday(today) + 6) % 7;  // since Monday
        default: {
            const std::string ym = MarketCalendar::Format(today, "yyyyMM");
            int month = std::stoi(ym.substr(4));
            // Integer division drops the place within the season: August gives (8 - 1) / 3 * 3 + 1
            // = 7, so July.
            if (type == 4) month = (month - 1) / 3 * 3 + 1;  // the season's first month
            const std::string first = ym.substr(0, 4) + (month < 10 ? "0" : "") + std::to_string(month) + "01";
            return MarketCalendar::ParseCompact(first).value_or(today);
        }
    }
}

Reply ProfitRank(RequestContext& ctx) {
    const std::int64_t type = ReadIntText(ctx.body, "reset_type", 1, 4);
    SettleEveryone(ctx);
    const DayNumber today = ctx.market.calendar().CurrentTradingDay(ctx.now);
    const auto players = RankedPlayers(ctx);
    struct Sum {
        std::int64_t profit = 0, cost = 0;
    };
    // Only players with a sale in the period get an entry, so the rank has no rows for those who
    // sold nothing. Both ends of the period are included.
    std::map<std::string, Sum> sums;
    ctx.db.Each(
        "SELECT player_id, profit, cost FROM deals WHERE bs = 'S' AND trade_day BETWEEN ? AND ?",
        [&](const Row& r) {
            Sum& s = sums[r.Text(0)];
            s.profit += r.Int(1);
            s.cost += CostWithFee(ctx.data.fees, r.Int(2));
        },
        PeriodStart(today, static_cast<int>(type)), today);
    std::vector<Ranked> ranked;
    for (const auto& [id, s] : sums) {
        auto p = players.find(id);
        // The cost is the divisor below, so a total of zero must not get through.
        if (p == players.end() || s.cost <= 0) continue;
        // The rate is in percent with two decimals: a profit of 5,000 on a cost of 200,000 gives
        // 2.5. At equal rates the larger profit ranks higher.
        ranked.push_back({id, p->second, (Decimal(s.profit) * 100).Divide(Decimal(s.cost), 2), s.profit});
    }
    return Page(ctx, std::move(ranked), false);
}

Reply RichRank(RequestContext& ctx) {
    SettleEveryone(ctx);
    std::vector<Ranked> ranked;
    for (const auto& [id, name] : RankedPlayers(ctx)) {
        // Net assets are the cash, the holdings at their last price and the settlements still
        // open.
        std::int64_t assets = CashOf(ctx.db, id);
        ctx.db.Each(
            "SELECT stock_id, shares FROM holdings WHERE player_id = ?",
            [&](const Row& r) { assets += (ctx.market.LastPrice(r.Text(0), ctx.now) * r.Int(1)).Truncate().ToInt64(); },
            id);
        // Open sales add what they will bring in and open buys take off what they will cost. SUM
        // over no rows is NULL, which COALESCE turns into 0.
        assets += ctx.db
                      .Int(
                          "SELECT COALESCE(SUM(sell_cash + sell_dt - buy_cash - buy_dt), 0) FROM dvp "
                          "WHERE player_id = ? AND settled = 0",
                          id)
                      .value_or(0);
        ranked.push_back({id, name, Decimal(assets), 0});
    }
    return Page(ctx, std::move(ranked), true);
}

// Counts deals, not shares, so one large deal weighs as much as a small one. Ties go by stock_id,
// which keeps the places repeatable for the comparison in TagRank.
std::vector<std::string> MostTraded(RequestContext& ctx, DayNumber day) {
    std::vector<std::string> out;
    ctx.db.Each(
        "SELECT stock_id FROM deals WHERE trade_day = ? GROUP BY stock_id ORDER BY COUNT(*) DESC, stock_id LIMIT ?",
        [&](const Row& r) { out.push_back(r.Text(0)); }, day, kTagRankRows);
    return out;
}

// The stocks the players trade most today, with how many places each rose since the previous trading day.
Reply TagRank(RequestContext& ctx) {
    EnsureSampleTraders(ctx);
    const MarketCalendar& cal = ctx.market.calendar();
    const DayNumber today = cal.CurrentTradingDay(ctx.now);
    const auto now = MostTraded(ctx, today);
    // Starting from yesterday and going back to a trading day steps over weekends and holidays.
    const auto before = MostTraded(ctx, cal.TradingDayAtOrBefore(today - 1));
    Json rows = Json::array();
    for (size_t i = 0; i < now.size(); ++i) {
        auto it = std::find(before.begin(), before.end(), now[i]);
        // Positive means the stock rose: from index 4 to index 1 gives 3. The casts to a signed
        // type let a fall come out negative. A stock missing from the earlier list gets 0, the
        // same as one that kept its place.
        const long change = it == before.end() ? 0 : static_cast<long>(it - before.begin()) - static_cast<long>(i);
        rows.push_back(Json{{"0", now[i]}, {"1", std::to_string(change)}});
    }
    return Success(std::move(rows));
}

}  // namespace

void AddRankRoutes(std::vector<Route>& routes) {
    routes.push_back({"POST", "rank/getProfitRank", true, ProfitRank});
    routes.push_back({"POST", "rank/getRichRank", true, RichRank});
    routes.push_back({"POST", "forum/tagrank", true, TagRank});
}

}  // namespace server
