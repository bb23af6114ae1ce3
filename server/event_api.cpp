// The weekly boss-vote event: players vote for one of three candidate teams from Monday to Tuesday,
// the teams trade their portfolios from Wednesday's open to Friday's close, and the team with the best
// return wins. Peeking at a team's holdings costs peek points once per event and team.
#include <algorithm>
#include <array>

#include "server/accounts.h"
#include "server/api.h"
#include "server/market.h"
#include "server/sample_data.h"
#include "server/static_data.h"

namespace server {
namespace {

using engine::Decimal;

struct Candidate {
    const char* name;
    std::array<const char*, 3> team;
};
// A team's public group number is its index here plus one, and that number is stored in `votes`
// and `peeks`. Reordering the entries would hand existing votes and peeks to another team.
constexpr std::array<Candidate, 3> kCandidates = {{
    {"價值投資派", {"老謝", "阿芳", "小林"}},
    {"技術分析派", {"K線王", "均線姊", "量能哥"}},
    {"存股達人派", {"存股爺爺", "高股息妹", "ETF阿伯"}},
}};
constexpr int kPortfolioStocks = 3;

// Scrambles 64 bits deterministically. Unsigned overflow wraps, so the same input gives the same
// output on every platform, which `Portfolio` relies on.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Nothing here is stored: the whole event is derived again from its Monday on each request. Times
// are Unix microseconds, and the end times still belong to their windows.
struct Event {
    int id = 0;  // the Monday as yyyyMMdd
    DayNumber monday = 0;
    std::int64_t start = 0, end = 0, voteStart = 0, voteEnd = 0, gameStart = 0, gameEnd = 0;
    DayNumber gameDay = 0;  // the first trading day of the game window (0: none that week)
};

// Second 86399 is 23:59:59, so voting ends with Tuesday's last second and the event with Sunday's.
Event EventOf(RequestContext& ctx, DayNumber monday) {
    Event e;
    e.monday = monday;
    e.id = std::stoi(MarketCalendar::Format(monday, "yyyyMMdd"));
    e.start = MarketCalendar::MicrosAt(monday, 0);
    e.end = MarketCalendar::MicrosAt(monday + 6, 86399);
    e.voteStart = e.start;
    e.voteEnd = MarketCalendar::MicrosAt(monday + 1, 86399);
    e.gameStart = MarketCalendar::MicrosAt(monday + 2, ctx.data.gameStartSeconds);
    e.gameEnd = MarketCalendar::MicrosAt(monday + 4, ctx.data.gameEndSeconds);
    // Stops at the first trading day from Wednesday to Friday. If Wednesday is a holiday and
    // Thursday is not, `gameDay` is Thursday; if all three are closed it stays 0.
    for (DayNumber d = monday + 2; d <= monday + 4 && !e.gameDay; ++d)
        if (ctx.market.calendar().IsTradingDay(d)) e.gameDay = d;
    return e;
}

// Counts the days back to Monday: for Wednesday, weekday 3, (3 + 6) % 7 = 2. Sunday gives 6,
// whether it is numbered 0 or 7.
DayNumber MondayOf(DayNumber day) { return day - (MarketCalendar::Weekday(day) + 6) % 7; }

Event CurrentEvent(RequestContext& ctx) { return EventOf(ctx, MondayOf(MarketCalendar::DayOf(ctx.now))); }

// This week's event or an earlier one.
Event RequestedEvent(RequestContext& ctx) {
    const int id = ReadInt(ctx.body, "event_id");
    const auto day = MarketCalendar::ParseCompact(std::to_string(id));
    // The id must be a real date, a Monday, and no later than this week's. Past weeks pass, so
    // handlers that depend on a time window must check it themselves, as `Vote` does.
    if (!day || MarketCalendar::Weekday(*day) != 1 || *day > MondayOf(MarketCalendar::DayOf(ctx.now)))
        Refuse(400, codes::kEventClosed, "活動尚未開始或已經結束");
    return EventOf(ctx, *day);
}

int ReadGroup(RequestContext& ctx, const char* key) {
    const int group = ReadInt(ctx.body, key);
    if (group < 1 || group > static_cast<int>(kCandidates.size())) Refuse(400, codes::kBadRequest, "沒有這個隊伍");
    return group;
}

struct Holding {
    std::string code;
    std::int64_t shares = 0;
    Decimal average;
};

// Holdings are drawn afresh on each call, seeded by the event id and group, so that valuation and
// peeking see the same portfolio. This holds only while the stock table keeps its contents and
// iteration order; changing either changes the portfolios of past events too.
std::vector<Holding> Portfolio(RequestContext& ctx, const Event& e, int group) {
    std::vector<Holding> out;
    if (!e.gameDay) return out;
    std::vector<const std::string*> codes;
    for (const auto& [code, info] : ctx.data.stocks) codes.push_back(&code);
    std::uint64_t h = Mix(static_cast<std::uint64_t>(e.id) * 31 + static_cast<std::uint64_t>(group));
    // The second condition ends the loop when there are fewer stocks than `kPortfolioStocks`;
    // without it the search for another distinct code would never finish.
    while (static_cast<int>(out.size()) < kPortfolioStocks && out.size() < codes.size()) {
        h = Mix(h);
        const std::string& code = *codes[h % codes.size()];
        // A repeated code is drawn again, with `h` mixed anew at the top of the loop.
        if (std::any_of(out.begin(), out.end(), [&](const Holding& x) { return x.code == code; })) continue;
        // The size comes from the upper 32 bits, as 1 to 20 lots of 1000 shares. An upper half of
        // 45 gives 1 + 45 % 20 = 6 lots, or 6000 shares.
        out.push_back(
            {code, static_cast<std::int64_t>(1 + (h >> 32) % 20) * 1000, ctx.market.PriceAt(code, e.gameDay, 0)});
    }
    return out;
}

struct Result {
    Decimal rate;
    std::int64_t profit = 0;
};

// The team's return at the moment of valuation (the game window's end at the latest).
Result Valuation(RequestContext& ctx, const Event& e, int group) {
    Result r;
    // Before the game window opens every team stands at zero profit and zero rate.
    if (ctx.now < e.gameStart) return r;
    const std::int64_t at = std::min(ctx.now, e.gameEnd);
    std::int64_t cost = 0, value = 0;
    for (const Holding& h : Portfolio(ctx, e, group)) {
        // Each holding is cut to a whole amount on both sides before summing, so the profit is an
        // exact integer.
        cost += (h.average * h.shares).Truncate().ToInt64();
        value += (ctx.market.LastPrice(h.code, at) * h.shares).Truncate().ToInt64();
    }
    r.profit = value - cost;
    // The rate is a percentage of cost: a cost of 200000 and a value of 205000 give 5000 * 100 /
    // 200000 = 2.5. An empty portfolio has cost 0 and keeps rate 0, avoiding a division by zero.
    if (cost > 0) r.rate = (Decimal(r.profit) * 100).Divide(Decimal(cost), 2);
    return r;
}

Json VoteInfo(RequestContext& ctx, const Event& e) {
    EnsureSampleVotes(ctx, e.id, static_cast<int>(kCandidates.size()));
    Json list = Json::object();
    int best = 0;
    Decimal bestRate;
    for (int g = 1; g <= static_cast<int>(kCandidates.size()); ++g) {
        const Candidate& c = kCandidates[static_cast<size_t>(g - 1)];
        const Result r = Valuation(ctx, e, g);
        // The first team always takes the lead, even with a negative rate. After that only a
        // strictly higher rate replaces it, so a tie goes to the lowest group number: rates 1.2,
        // 1.2 and -0.5 leave group 1 ahead.
        if (best == 0 || r.rate > bestRate) best = g, bestRate = r.rate;
        Json team = Json::array();
        for (const char* member : c.team) team.push_back(member);
        list[std::to_string(g)] = Json{
            {"pr", r.rate.Round(2).ToString()},
            {"pf", std::to_string(r.profit)},
            {"vote_count",
             ctx.db.Int("SELECT COUNT(*) FROM votes WHERE event_id = ? AND candidate_group = ?", e.id, g).value_or(0)},
            {"name", c.name},
            {"view", ctx.db
                         .Int("SELECT 1 FROM peeks WHERE player_id = ? AND event_id = ? AND target_id = ?",
                              ctx.playerId, e.id, g)
                         .has_value()},
            {"team", std::move(team)}};
    }
    Json info = Json{{"candidateList", std::move(list)}};
    // The key is left out entirely when the player has not voted in this event.
    if (auto voted =
            ctx.db.Int("SELECT candidate_group FROM votes WHERE player_id = ? AND event_id = ?", ctx.playerId, e.id))
        info["candidate_group"] = *voted;
    // Until the window closes `best` is only the current leader. In a week without a trading day
    // all rates are 0 and the tie rule would name group 1, so no winner is sent.
    if (ctx.now >= e.gameEnd && e.gameDay) info["win_group"] = best;
    return Json{{"voteInfo", std::move(info)}};
}

Reply GetEvent(RequestContext& ctx) {
    const Event e = CurrentEvent(ctx);
    auto text = [](std::int64_t t) { return MarketTimeText(t, "yyyy-MM-dd HH:mm:ss"); };
    return Success(Json{{"vote", Json{{"event_id", e.id},
                                      {"start_date", text(e.start)},
                                      {"end_date", text(e.end)},
                                      {"start_VoteDate", text(e.voteStart)},
                                      {"end_VoteDate", text(e.voteEnd)},
                                      {"start_GameDate", text(e.gameStart)},
                                      {"end_GameDate", text(e.gameEnd)}}}});
}

Reply GetVoteInfo(RequestContext& ctx) { return Success(VoteInfo(ctx, RequestedEvent(ctx))); }

Reply Vote(RequestContext& ctx) {
    const int group = ReadGroup(ctx, "candidate_group");
    const Event e = RequestedEvent(ctx);
    if (ctx.now < e.voteStart || ctx.now > e.voteEnd) Refuse(400, codes::kEventClosed, "不在投票期間");
    // One vote per player and event; a second one is refused, not changed.
    if (ctx.db.Int("SELECT 1 FROM votes WHERE player_id = ? AND event_id = ?", ctx.playerId, e.id))
        Refuse(400, codes::kAlreadyVoted, "已經投過票了");
    ctx.db.Run("INSERT INTO votes (player_id, event_id, candidate_group) VALUES (?, ?, ?)", ctx.playerId, e.id, group);
    // Built after the insert, so the reply already counts this vote.
    return Success(VoteInfo(ctx, e));
}

// Safe to repeat: a peek that is already paid for skips the charge and returns the current player
// block.
Reply PayPeek(RequestContext& ctx) {
    const int target = ReadGroup(ctx, "target_id");
    const Event e = RequestedEvent(ctx);
    if (!ctx.db.Int("SELECT 1 FROM peeks WHERE player_id = ? AND event_id = ? AND target_id = ?", ctx.playerId, e.id,
                    target)) {
        const std::int64_t peek = ctx.db.Int("SELECT peek FROM players WHERE id = ?", ctx.playerId).value_or(0);
        // Refuses before anything is written. A balance equal to the cost is enough and leaves 0.
        if (peek < ctx.data.peekCost) Refuse(400, codes::kNotEnoughPeek, "偷看點數不足");
        ctx.db.Run("UPDATE players SET peek = peek - ? WHERE id = ?", ctx.data.peekCost, ctx.playerId);
        // The charge and this row belong together in the request's transaction, since the row is
        // what later grants access in `GetPeek`.
        ctx.db.Run("INSERT INTO peeks (player_id, event_id, target_id) VALUES (?, ?, ?)", ctx.playerId, e.id, target);
    }
    return Success(PlayerInfoBlock(ctx));
}

// Charges nothing itself and only checks for the row written by `PayPeek`. The prices shown are
// the purchase averages, not current ones.
Reply GetPeek(RequestContext& ctx) {
    const int target = ReadGroup(ctx, "target_id");
    const Event e = RequestedEvent(ctx);
    if (!ctx.db.Int("SELECT 1 FROM peeks WHERE player_id = ? AND event_id = ? AND target_id = ?", ctx.playerId, e.id,
                    target))
        Refuse(400, codes::kOperationFailed, "尚未購買偷看");
    Json stocks = Json::object();
    int k = 0;
    for (const Holding& h : Portfolio(ctx, e, target)) {
        const StockInfo* info = ctx.data.Stock(h.code);
        // Stocks are keyed "0", "1", "2" in draw order. A code with no static entry gets an empty
        // name, and a week without a trading day gives an empty object.
        stocks[std::to_string(k++)] = Json::array({h.code, info ? info->name : "", h.shares, h.average.ToString()});
    }
    // The time stops at the end of the game window, the same cap that `Valuation` uses.
    return Success(Json{{"dt", StampText(std::min(ctx.now, e.gameEnd))}, {"stock", std::move(stocks)}});
}

}  // namespace

// All five routes require authentication, because the handlers key votes and peeks by `playerId`,
// which is empty on unauthorised APIs.
void AddEventRoutes(std::vector<Route>& routes) {
    routes.push_back({"POST", "event/getEvent", true, GetEvent});
    routes.push_back({"POST", "event/voteInfo", true, GetVoteInfo});
    routes.push_back({"POST", "event/vote", true, Vote});
    routes.push_back({"POST", "event/getVotePeek", true, GetPeek});
    routes.push_back({"POST", "event/payVotePeek", true, PayPeek});
}

}  // namespace server
