/*
 * Fills the database with made-up traders, sales, posts, votes and mail, taken from fixed tables
 * and from a hash used in place of random numbers, so the same trader and day give the same
 * figures. Each public function does nothing unless the sampleData setting is on. The forum and
 * the votes create the traders first, because their rows carry trader ids. The Ensure functions
 * look for existing rows or ignore conflicts, so they can run on any request. SeedSamplePlayer has
 * no such check and adds its mail and notices at each call.
 */
#include "server/sample_data.h"

#include <array>
#include <cstdint>
#include <string>

#include "server/accounts.h"
#include "server/api.h"
#include "server/market.h"
#include "server/server_settings.h"
#include "server/static_data.h"

namespace server {
namespace {

// A trader's index is its identity: TraderId is built from it and the forum posts name their
// authors by it. Reordering the names would part them from the rows already stored.
constexpr std::array<const char*, 36> kTraders = {
    "股海老船長", "當沖小王子", "存股阿嬤",   "K線獵人",   "波段達人",   "價值投資客", "飆股雷達", "穩穩賺",
    "台積信徒",   "ETF小資族",  "半導體迷",   "航運一哥",  "散戶之光",   "高股息控",   "技術線仙", "籌碼偵探",
    "低買高賣",   "長線王者",   "金融股粉",   "電子新貴",  "逆勢操作",   "紅K戰士",    "綠油油",   "小資存股",
    "盤中快手",   "抄底專家",   "趨勢跟隨者", "基本面派",  "季線守護者", "月線哥",     "漲停板",   "量價大師",
    "財報控",     "隔日沖",     "冷靜投資人", "多頭總司令"};
constexpr std::array<const char*, 6> kCodes = {"2330", "2317", "2454", "2603", "0050", "2412"};
// In microseconds, like ctx.now.
constexpr std::int64_t kMinute = 60LL * 1'000'000;

// One splitmix64 step: neighbouring inputs give unrelated outputs, and the same input always gives
// the same output. The unsigned overflow is intended and wraps.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Two digits, so that ids sort as text in index order: index 8 gives "sample-09" and index 9
// "sample-10".
std::string TraderId(size_t i) { return "sample-" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1); }

}  // namespace

void EnsureSampleTraders(RequestContext& ctx) {
    if (!ctx.settings.sampleData) return;
    const DayNumber today = ctx.market.calendar().CurrentTradingDay(ctx.now);
    for (size_t i = 0; i < kTraders.size(); ++i) {
        const std::string id = TraderId(i);
        if (!PlayerExists(ctx.db, id)) {
            // Drawn from the index alone. Money lands between 300,000 and 4,999,999 and cash
            // between 0 and 199,999. The character, i % 4, is never negative, which RankedPlayers
            // requires.
            const std::uint64_t h = Mix(i + 1);
            ctx.db.Run(
                "INSERT INTO players (id, name, character, money, cash, exp, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                id, kTraders[i], static_cast<std::int64_t>(i % 4), static_cast<std::int64_t>(300'000 + h % 4'700'000),
                static_cast<std::int64_t>(h >> 40) % 200'000, static_cast<std::int64_t>(h % 5000), ctx.now);
            // One filled order that the sample sales hang on.
            ctx.db.Run(
                "INSERT INTO orders (player_id, stock_id, bs, order_type, price_type, price, is_market, orcn, lots, "
                "working, dealt, act, wtype, atype, session_day, placed_at, next_step, reserve_price) "
                "VALUES (?, ?, 'S', 1, 2, '100.00', 0, 'R', 1, 0, 1, 5, 2, 1, ?, ?, 0, '100.00')",
                id, kCodes[i % kCodes.size()], today, ctx.now);
        }
        // One sale per trader and trading day. The test is whether a row exists, so later calls on
        // the same day stop here.
        if (ctx.db.Int("SELECT 1 FROM deals WHERE player_id = ? AND trade_day = ?", id, today)) continue;
        // The lowest id is the order inserted together with the trader, and the sales of later
        // days hang on it as well.
        const auto order = ctx.db.Int("SELECT MIN(id) FROM orders WHERE player_id = ?", id);
        if (!order) continue;
        // A sale of the day: cost 0.4 to 2 million, a return from -8% to +15%.
        const std::uint64_t h = Mix(static_cast<std::uint64_t>(today) * 131 + i);
        const std::int64_t cost = 400'000 + static_cast<std::int64_t>(h % 1'600'000);
        // The remainder runs from 0 to 230, so the result runs from -80 to 150. It is made signed
        // before the subtraction, as an unsigned value would wrap instead of going negative.
        const std::int64_t permille = static_cast<std::int64_t>((h >> 24) % 231) - 80;
        // A cost of 1,000,000 at -80 gives a loss of 80,000, and the sale is booked at 920,000.
        const std::int64_t profit = cost * permille / 1000;
        // With fee and tax at 0, value and amount are both cost plus profit. The day shifts which
        // stock a trader sells, and 36 traders over 6 codes make six sales of each.
        ctx.db.Run(
            "INSERT INTO deals (order_id, player_id, stock_id, bs, price, shares, value, fee, tax, amount, cost, "
            "profit, trade_day, deal_at) VALUES (?, ?, ?, 'S', '100.00', 1000, ?, 0, 0, ?, ?, ?, ?, ?)",
            *order, id, kCodes[(i + static_cast<size_t>(today)) % kCodes.size()], cost + profit, cost + profit, cost,
            profit, today, ctx.now);
    }
}

void EnsureSampleForum(RequestContext& ctx) {
    if (!ctx.settings.sampleData) return;
    EnsureSampleTraders(ctx);
    // A post by trader 0 stands for the whole forum having been made, so that trader must remain
    // among the authors below.
    if (ctx.db.Int("SELECT 1 FROM forum_posts WHERE player_id = ?", TraderId(0))) return;
    struct Post {
        size_t author;
        const char* content;
        // A post with a single tag leaves the second one null, and the insert loop skips it.
        std::array<const char*, 2> tags;
        int minutesAgo;
    };
    // Oldest first, so the newest gets the highest serial.
    const std::array<Post, 6> posts = {{
        {0, "台積電還能追嗎？法說會後量能放大、外資回補，短線先看月線支撐有沒有守住。", {"2330", nullptr}, 300},
        {13, "0050 定期定額第三年，報酬率穩穩的，小資族真的不用天天看盤。", {"0050", nullptr}, 240},
        {4, "航運股怎麼看？長榮回檔到季線附近，我先分批布局，停損設前低。", {"2603", nullptr}, 150},
        {2, "存股就是要有耐心，中華電配息穩定，跌下來反而是加碼的機會。", {"2412", nullptr}, 95},
        {10, "聯發科新晶片拿下大單，法人連三天買超，月線翻揚可以留意。", {"2454", "2330"}, 40},
        {1, "鴻海今天爆量長紅，明天開高不追，等回測五日線再說。", {"2317", nullptr}, 12},
    }};
    const std::array<const char*, 4> comments = {"同意，量價配合續抱！", "請問停損怎麼設？", "感謝分享，筆記起來", "我也有買，一起加油"};
    for (size_t i = 0; i < posts.size(); ++i) {
        const Post& p = posts[i];
        const std::int64_t at = ctx.now - p.minutesAgo * kMinute;
        ctx.db.Run("INSERT INTO forum_posts (player_id, content, created_at) VALUES (?, ?, ?)", TraderId(p.author),
                   std::string(p.content), at);
        // Read at once, since the inserts that follow would change the last id.
        const std::int64_t sn = ctx.db.LastInsertId();
        for (size_t t = 0; t < p.tags.size(); ++t)
            if (p.tags[t])
                ctx.db.Run("INSERT INTO forum_tags (post_sn, position, stock_id) VALUES (?, ?, ?)", sn,
                           static_cast<std::int64_t>(t), std::string(p.tags[t]));
        const std::uint64_t h = Mix(i + 101);
        // Between 2 and 10 likes. They come from the traders right after the author, wrapping
        // around at the end of the table, so none repeats and the author is not among them.
        const size_t likes = 2 + h % 9;
        for (size_t l = 0; l < likes; ++l)
            ctx.db.Run("INSERT OR IGNORE INTO forum_likes (post_sn, player_id) VALUES (?, ?)", sn,
                       TraderId((p.author + 1 + l) % kTraders.size()));
        // Zero to two replies, 3 and 6 minutes after the post. The newest post is 12 minutes old,
        // so no reply lies in the future.
        const size_t replies = (h >> 8) % 3;
        for (size_t c = 0; c < replies; ++c)
            ctx.db.Run("INSERT INTO forum_comments (post_sn, player_id, content, created_at) VALUES (?, ?, ?, ?)", sn,
                       TraderId((p.author + 5 + c) % kTraders.size()), std::string(comments[(i + c) % comments.size()]),
                       at + static_cast<std::int64_t>(c + 1) * 3 * kMinute);
    }
    // Each trader follows a few others.
    for (size_t i = 0; i < 12; ++i)
        for (size_t k = 1; k <= 1 + Mix(i + 7) % 3; ++k)
            ctx.db.Run(
                "INSERT OR IGNORE INTO forum_follows (follower_id, followee_id, created_at) VALUES (?, ?, ?)",
                TraderId(i), TraderId((i + k * 3) % 12), ctx.now - static_cast<std::int64_t>(k) * kMinute);
}

void EnsureSampleVotes(RequestContext& ctx, int eventId, int candidates) {
    // Without candidates there is nothing to vote for, and the remainder below would divide by
    // zero.
    if (!ctx.settings.sampleData || candidates <= 0) return;
    EnsureSampleTraders(ctx);
    // The hash of event and trader picks a group from 1 to candidates. A vote already stored
    // stays, even if the number of candidates changes later.
    for (size_t i = 0; i < kTraders.size(); ++i)
        ctx.db.Run("INSERT INTO votes (player_id, event_id, candidate_group) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
                   TraderId(i), eventId,
                   static_cast<std::int64_t>(Mix(static_cast<std::uint64_t>(eventId) + i) %
                                             static_cast<std::uint64_t>(candidates)) +
                       1);
}

void SeedSamplePlayer(RequestContext& ctx, std::string_view player) {
    if (!ctx.settings.sampleData) return;
    EnsureSampleForum(ctx);  // the forum notices below open its first posts
    struct Mail {
        const char* title;
        Json reward;
        int days;
    };
    const Mail mails[] = {
        {"每日登入獎勵：感謝你今天也來看盤！", Json{{"money", 50000}}, 7},
        {"新手任務完成：第一筆模擬交易", Json{{"cash", 100000}, {"exp", 200}}, 3},
        {"上週收益率排行獎勵", Json{{"peek", 5}}, -1},
        {"系統維護補償", Json{{"money", 20000}, {"peek", 2}}, 1},
    };
    for (const Mail& m : mails) AddMail(ctx.db, player, m.title, m.reward, m.days, ctx.now);
    struct Notice {
        int type;
        const char* title;
        // For the forum notices, the serial of a post as text: "1" and "3" match the first and
        // third posts of EnsureSampleForum, whose titles they quote. Change the two tables
        // together.
        const char* guide;
        std::int64_t minutesAgo;
    };
    const Notice notices[] = {
        {2, "股海老船長 回覆了你的文章「台積電還能追嗎？」", "1", 5},
        {2, "存股阿嬤 說你的文章讚", "2", 180},
        {2, "K線獵人 在「航運股怎麼看」提到了你", "3", 2 * 24 * 60},
        {3, "你委託買進的 2330 台積電 1 張已全部成交。", "", 42},
        {3, "你委託賣出的 2603 長榮 2 張已全部成交。", "", 26 * 60},
        {4, "【公告】本週大戶對決開跑，快來投下你的一票！", "", 90},
        {4, "【公告】週六 02:00 至 04:00 系統維護，期間暫停服務。", "", 3 * 24 * 60},
    };
    for (const Notice& n : notices)
        AddNotification(ctx.db, player, n.type, n.title, n.guide, ctx.now - n.minutesAgo * kMinute);
}

}  // namespace server
