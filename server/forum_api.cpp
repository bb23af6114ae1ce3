// The forum behind the forum pages: posts tagged with stocks, comments, likes and favourites, a
// player's own page, who follows whom, the stocks of a stock's categories and search. The pages call these with the session token the game hands them.
// Texts are stored as given and escaped by the pages when shown.
#include <algorithm>
#include <cmath>

#include "server/accounts.h"
#include "server/api.h"
#include "server/market.h"
#include "server/sample_data.h"
#include "server/static_data.h"

namespace server {
namespace {

namespace json = engine::json;

// Both text limits count bytes, as std::string::size does. A Chinese character takes three bytes
// in UTF-8, so 2000 bytes hold about 666 of them.
constexpr size_t kMaxPostBytes = 2000;
constexpr size_t kMaxCommentBytes = 500;
constexpr size_t kMaxTags = 5;
// The listings take no offset, so a page shows just the newest posts up to this number.
constexpr int kPageRows = 30;
constexpr int kPeopleRows = 100;

// Strips spaces, tabs and line ends from both ends; " ab\n" becomes "ab", and a text of blanks
// becomes empty, which the callers test for. A full-width space is not stripped.
std::string Trimmed(std::string text) {
    const auto notSpace = [](unsigned char c) { return c != ' ' && c != '\n' && c != '\r' && c != '\t'; };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() of the reverse iterator points one past the last kept character, so the erase starts
    // right behind it. On an already empty text the range is empty.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// Empty when no player has this id, so a reply still gets a name field.
std::string PlayerName(RequestContext& ctx, const std::string& id) {
    return ctx.db.Text("SELECT name FROM players WHERE id = ?", id).value_or("");
}

// Called from inside the row callback of an outer query, so Database::Each has to bear being
// nested. PlayerName is used the same way.
Json Tags(RequestContext& ctx, std::int64_t sn) {
    Json tags = Json::array();
    ctx.db.Each(
        "SELECT stock_id FROM forum_tags WHERE post_sn = ? ORDER BY position",
        [&](const Row& r) {
            const std::string code = r.Text(0);
            // A code that the static data doesn't list still shows, with the code itself as its
            // name.
            const StockInfo* stock = ctx.data.Stock(code);
            tags.push_back(Json{{"tag", code}, {"tagName", stock ? stock->name : code}});
        },
        sn);
    return tags;
}

// One post as the pages show it, with the asking player's like and favourite.
Json PostRow(RequestContext& ctx, const Row& r) {
    // The indexes 0 to 6 follow the column order of kPostColumns; change the two together.
    const std::int64_t sn = r.Int(0);
    const std::string author = r.Text(1);
    return Json{{"sn", std::to_string(sn)},
                {"user", author},
                {"name", PlayerName(ctx, author)},
                {"content", r.Text(2)},
                {"time", StampText(r.Int(3))},
                {"like_num", r.Int(4)},
                {"comment_num", r.Int(5)},
                {"fav_num", r.Int(6)},
                {"like_type", ctx.db.Int("SELECT 1 FROM forum_likes WHERE post_sn = ? AND player_id = ?", sn,
                                         ctx.playerId).has_value() ? 1 : 0},
                {"fav_type", ctx.db.Int("SELECT 1 FROM forum_favs WHERE post_sn = ? AND player_id = ?", sn,
                                        ctx.playerId).has_value() ? 1 : 0},
                {"tags", Tags(ctx, sn)}};
}

// The counts are subqueries rather than joins, because joined tables would multiply each other: 3
// likes and 2 comments on a post would give 6 rows. The text ends in a space so that a WHERE
// clause can follow directly.
constexpr const char* kPostColumns =
    "SELECT p.sn, p.player_id, p.content, p.created_at, "
    "(SELECT COUNT(*) FROM forum_likes l WHERE l.post_sn = p.sn), "
    "(SELECT COUNT(*) FROM forum_comments c WHERE c.post_sn = p.sn), "
    "(SELECT COUNT(*) FROM forum_favs f WHERE f.post_sn = p.sn) FROM forum_posts p ";

// Here the player is the follower; FanCount reads the same table from the other side.
std::int64_t FollowingCount(RequestContext& ctx, const std::string& id) {
    return ctx.db.Int("SELECT COUNT(*) FROM forum_follows WHERE follower_id = ?", id).value_or(0);
}

std::int64_t FanCount(RequestContext& ctx, const std::string& id) {
    return ctx.db.Int("SELECT COUNT(*) FROM forum_follows WHERE followee_id = ?", id).value_or(0);
}

bool Follows(RequestContext& ctx, const std::string& follower, const std::string& followee) {
    return ctx.db.Int("SELECT 1 FROM forum_follows WHERE follower_id = ? AND followee_id = ?", follower, followee)
        .has_value();
}

// Reads the post number and checks that the post exists, so handlers may insert rows that refer to
// it. Like the other handlers, it counts on Refuse not returning.
std::int64_t ReadSn(RequestContext& ctx) {
    const std::int64_t sn = ReadIntText(ctx.body, "sn", 1, 1'000'000'000'000LL);
    if (!ctx.db.Int("SELECT 1 FROM forum_posts WHERE sn = ?", sn)) Refuse(400, codes::kOperationFailed, "找不到這篇文章");
    return sn;
}

// {"mode": "latest" | "tag" | "user" | "fav" | "search", "value": text}
Reply List(RequestContext& ctx) {
    EnsureSampleForum(ctx);
    const std::string mode = ReadString(ctx.body, "mode");
    // These two modes need no value, so a request may leave the field out. An unknown mode still
    // has it read and is refused at the end of the chain below.
    const std::string value = mode == "latest" || mode == "fav" ? "" : ReadString(ctx.body, "value");
    Json rows = Json::array();
    auto add = [&](const Row& r) { rows.push_back(PostRow(ctx, r)); };
    // sn grows with each insert, so descending sn is newest first. The LIMIT parameter comes last
    // in the SQL, which is why each call passes kPageRows last.
    const std::string order = " ORDER BY p.sn DESC LIMIT ?";
    if (mode == "latest") {
        ctx.db.Each(std::string(kPostColumns) + order, add, kPageRows);
    } else if (mode == "tag") {
        // IN keeps one row per post. A join could repeat a post, since the key of forum_tags is
        // the position and not the stock.
        ctx.db.Each(std::string(kPostColumns) + "WHERE p.sn IN (SELECT post_sn FROM forum_tags WHERE stock_id = ?)" +
                        order,
                    add, value, kPageRows);
    } else if (mode == "user") {
        ctx.db.Each(std::string(kPostColumns) + "WHERE p.player_id = ?" + order, add, value, kPageRows);
    } else if (mode == "fav") {
        ctx.db.Each(std::string(kPostColumns) + "WHERE p.sn IN (SELECT post_sn FROM forum_favs WHERE player_id = ?)" +
                        order,
                    add, ctx.playerId, kPageRows);
    } else if (mode == "search") {
        const std::string needle = Trimmed(value);
        // instr finds an empty text at position 1 of any content, so a blank search would match
        // all posts; it answers with none instead.
        if (needle.empty()) return Success(Json{{"posts", rows}});
        // instr, not LIKE: the player's text is matched as it is, with no wildcards of its own.
        ctx.db.Each(std::string(kPostColumns) + "WHERE instr(p.content, ?) > 0" + order, add, needle, kPageRows);
    } else {
        Refuse(400, codes::kBadRequest, "\"mode\" must be latest, tag, user, fav or search");
    }
    Json data{{"posts", rows}};
    // These totals cover all of the player's posts, not just the page above. like_num is the likes
    // those posts received, and follow_type tells whether the asking player follows this one. An
    // unknown id gives an empty name and zeros.
    if (mode == "user") {
        data["name"] = PlayerName(ctx, value);
        data["post_num"] = ctx.db.Int("SELECT COUNT(*) FROM forum_posts WHERE player_id = ?", value).value_or(0);
        data["like_num"] =
            ctx.db.Int("SELECT COUNT(*) FROM forum_likes l JOIN forum_posts p ON p.sn = l.post_sn WHERE p.player_id = ?",
                       value).value_or(0);
        data["follow_num"] = FollowingCount(ctx, value);
        data["fan_num"] = FanCount(ctx, value);
        data["follow_type"] = Follows(ctx, ctx.playerId, value) ? 1 : 0;
    }
    if (mode == "tag") {
        const StockInfo* stock = ctx.data.Stock(value);
        data["tagName"] = stock ? stock->name : value;
    }
    return Success(std::move(data));
}

// {"sn"}: the post and its comments, oldest first.
Reply Get(RequestContext& ctx) {
    const std::int64_t sn = ReadSn(ctx);
    Json post;
    // ReadSn has found the post and sn is the primary key, so the callback runs once and fills
    // post.
    ctx.db.Each(std::string(kPostColumns) + "WHERE p.sn = ?", [&](const Row& r) { post = PostRow(ctx, r); }, sn);
    Json comments = Json::array();
    ctx.db.Each(
        "SELECT sn, player_id, content, created_at FROM forum_comments WHERE post_sn = ? ORDER BY sn",
        [&](const Row& r) {
            comments.push_back(Json{{"sn", std::to_string(r.Int(0))},
                                    {"user", r.Text(1)},
                                    {"name", PlayerName(ctx, r.Text(1))},
                                    {"content", r.Text(2)},
                                    {"time", StampText(r.Int(3))}});
        },
        sn);
    return Success(Json{{"post", post}, {"comments", comments}});
}

// {"content", "tags": [stock codes]}
Reply Publish(RequestContext& ctx) {
    // The text is trimmed before it is measured, so blanks at its ends don't count. The checks all
    // come before the first insert, so a refused post leaves no rows behind.
    const std::string content = Trimmed(ReadString(ctx.body, "content"));
    if (content.empty()) return Refusal(codes::kOperationFailed, "請輸入文章內容");
    if (content.size() > kMaxPostBytes) return Refusal(codes::kOperationFailed, "文章太長了");
    std::vector<std::string> tags;
    for (const Json& t : ReadArray(ctx.body, "tags")) {
        const auto code = json::GetString(t);
        if (!code || !ctx.data.Stock(*code)) Refuse(400, codes::kBadRequest, "\"tags\" must hold listed stock codes");
        // A repeated code is dropped and the first place kept, so A, B, A becomes A, B. The limit
        // below therefore counts different stocks.
        if (std::find(tags.begin(), tags.end(), *code) == tags.end()) tags.push_back(*code);
    }
    if (tags.size() > kMaxTags) return Refusal(codes::kOperationFailed, "標籤最多五個");
    ctx.db.Run("INSERT INTO forum_posts (player_id, content, created_at) VALUES (?, ?, ?)", ctx.playerId, content,
               ctx.now);
    // Must be read before the tags go in, because their inserts set a new last id.
    const std::int64_t sn = ctx.db.LastInsertId();
    // The position keeps the order the player chose: Tags sorts by it, and it is half of the
    // table's key.
    for (size_t i = 0; i < tags.size(); ++i)
        ctx.db.Run("INSERT INTO forum_tags (post_sn, position, stock_id) VALUES (?, ?, ?)", sn,
                   static_cast<std::int64_t>(i), tags[i]);
    return Success(Json{{"sn", std::to_string(sn)}});
}

// {"sn", "content"}; the author hears of it in the forum notifications.
Reply Comment(RequestContext& ctx) {
    const std::int64_t sn = ReadSn(ctx);
    const std::string content = Trimmed(ReadString(ctx.body, "content"));
    if (content.empty()) return Refusal(codes::kOperationFailed, "請輸入留言內容");
    if (content.size() > kMaxCommentBytes) return Refusal(codes::kOperationFailed, "留言太長了");
    ctx.db.Run("INSERT INTO forum_comments (post_sn, player_id, content, created_at) VALUES (?, ?, ?, ?)", sn,
               ctx.playerId, content, ctx.now);
    const std::string author = ctx.db.Text("SELECT player_id FROM forum_posts WHERE sn = ?", sn).value_or("");
    // Players get no notice of comments on their own posts.
    if (!author.empty() && author != ctx.playerId) {
        // A commenter without a name appears in the notice under a fixed phrase instead of an
        // empty one. The post number goes along as text.
        const std::string name = PlayerName(ctx, ctx.playerId);
        AddNotification(ctx.db, author, 2, (name.empty() ? std::string("有玩家") : name) + " 回覆了你的文章",
                        std::to_string(sn), ctx.now);
        SetRedPoint(ctx.db, author, 2, 1);
    }
    // Counted after the insert, so the new comment is included.
    return Success(Json{{"comment_num", ctx.db.Int("SELECT COUNT(*) FROM forum_comments WHERE post_sn = ?", sn)
                                            .value_or(0)}});
}

// {"sn", "on": bool} for a like or a favourite; answers the new count and state.
Reply Toggle(RequestContext& ctx, const char* table) {
    // Sets the state that "on" names instead of flipping the stored one, so a request sent twice
    // leaves the same result as one sent once.
    const std::int64_t sn = ReadSn(ctx);
    const Json* on = json::Find(ctx.body, "on");
    if (!on || !on->is_boolean()) Refuse(400, codes::kBadRequest, "\"on\" must be true or false");
    // A table name can't be bound as a parameter, so it is joined into the SQL. It must stay a
    // literal from Like or Favourite and not come from the request.
    const std::string t(table);
    // The key (post_sn, player_id) makes a second insert a conflict, which OR IGNORE skips, so a
    // player counts once. Deleting a missing row changes nothing.
    if (on->get<bool>())
        ctx.db.Run("INSERT OR IGNORE INTO " + t + " (post_sn, player_id) VALUES (?, ?)", sn, ctx.playerId);
    else
        ctx.db.Run("DELETE FROM " + t + " WHERE post_sn = ? AND player_id = ?", sn, ctx.playerId);
    return Success(Json{{"num", ctx.db.Int("SELECT COUNT(*) FROM " + t + " WHERE post_sn = ?", sn).value_or(0)},
                        {"type", on->get<bool>() ? 1 : 0}});
}

Reply Like(RequestContext& ctx) { return Toggle(ctx, "forum_likes"); }
Reply Favourite(RequestContext& ctx) { return Toggle(ctx, "forum_favs"); }

// {"q"}: listed stocks whose code starts with, or whose name holds, the text (for tagging a post).
Reply Stocks(RequestContext& ctx) {
    // An empty query matches every stock, so the reply is then the first 50 in the container's
    // order.
    const std::string q = Trimmed(ReadString(ctx.body, "q"));
    Json rows = Json::array();
    for (const auto& [code, info] : ctx.data.stocks) {
        if (rows.size() >= 50) break;
        // rfind with position 0 can match only at the start: "23" finds code 2330 but not 1234.
        // The name may hold the text at any place.
        if (q.empty() || code.rfind(q, 0) == 0 || info.name.find(q) != std::string::npos)
            rows.push_back(Json{{"tag", code}, {"tagName", info.name}});
    }
    return Success(Json{{"stocks", rows}});
}

// {"user", "on": bool}: the asking player follows that player, or stops; answers the state and the
// player's fan count.
Reply Follow(RequestContext& ctx) {
    const std::string user = ReadString(ctx.body, "user");
    const Json* on = json::Find(ctx.body, "on");
    if (!on || !on->is_boolean()) Refuse(400, codes::kBadRequest, "\"on\" must be true or false");
    if (!ctx.db.Int("SELECT 1 FROM players WHERE id = ?", user)) Refuse(400, codes::kOperationFailed, "找不到這位玩家");
    // Refused before the insert, so follow_type on a player's own page stays 0.
    if (user == ctx.playerId) return Refusal(codes::kOperationFailed, "不能追蹤自己");
    // OR IGNORE keeps the first created_at, so following someone again doesn't move them to the
    // top of the People list.
    if (on->get<bool>())
        ctx.db.Run("INSERT OR IGNORE INTO forum_follows (follower_id, followee_id, created_at) VALUES (?, ?, ?)",
                   ctx.playerId, user, ctx.now);
    else
        ctx.db.Run("DELETE FROM forum_follows WHERE follower_id = ? AND followee_id = ?", ctx.playerId, user);
    return Success(Json{{"type", Follows(ctx, ctx.playerId, user) ? 1 : 0}, {"fan_num", FanCount(ctx, user)}});
}

// {"mode": "following" | "fans", "user"}: whom the player follows, or who follows them, the latest first,
// each with whether the asking player follows them.
Reply People(RequestContext& ctx) {
    const std::string mode = ReadString(ctx.body, "mode");
    const std::string user = ReadString(ctx.body, "user");
    // Stays null only for an unknown mode, which is refused before the query runs. In both
    // statements rowid settles the order of follows made at the same created_at.
    const char* sql = nullptr;
    if (mode == "following")
        sql = "SELECT followee_id FROM forum_follows WHERE follower_id = ? ORDER BY created_at DESC, rowid DESC LIMIT ?";
    else if (mode == "fans")
        sql = "SELECT follower_id FROM forum_follows WHERE followee_id = ? ORDER BY created_at DESC, rowid DESC LIMIT ?";
    else
        Refuse(400, codes::kBadRequest, "\"mode\" must be following or fans");
    Json rows = Json::array();
    ctx.db.Each(
        sql,
        [&](const Row& r) {
            const std::string id = r.Text(0);
            // Each row takes four more queries, for name, posts, fans and follow state, so
            // kPeopleRows also bounds the work of one request.
            rows.push_back(Json{{"user", id},
                                {"name", PlayerName(ctx, id)},
                                {"post_num", ctx.db.Int("SELECT COUNT(*) FROM forum_posts WHERE player_id = ?", id)
                                                 .value_or(0)},
                                {"fan_num", FanCount(ctx, id)},
                                {"follow_type", Follows(ctx, ctx.playerId, id) ? 1 : 0}});
        },
        user, kPeopleRows);
    return Success(Json{{"name", PlayerName(ctx, user)}, {"players", rows}});
}

Json ConstituentRows(RequestContext& ctx, const StockCategory& cat) {
    // Price and reference are both taken for ctx.now, so the change compares figures of the same
    // trading moment.
    const auto day = ctx.market.MomentAt(ctx.now).day;
    Json stocks = Json::array();
    for (const std::string& code : cat.stocks) {
        const engine::Decimal price = ctx.market.LastPrice(code, ctx.now);
        const engine::Decimal reference = ctx.market.Reference(code, day);
        const double ref = reference.ToDouble();
        // Change in percent against the reference: price 31.7 and reference 30 give 5.666..., sent
        // as 5.67 after the rounding below. A reference of 0 gives 0 instead of a division by
        // zero.
        const double rate = ref > 0 ? (price.ToDouble() - ref) / ref * 100 : 0;
        const StockInfo* info = ctx.data.Stock(code);
        // The posts are counted with DISTINCT because the key of forum_tags would let one post
        // carry a stock twice.
        stocks.push_back(Json{{"tag", code},
                              {"tagName", info ? info->name : code},
                              {"price", price.ToDouble()},
                              {"rate", std::round(rate * 100) / 100},
                              {"post_num", ctx.db.Int("SELECT COUNT(DISTINCT post_sn) FROM forum_tags WHERE stock_id = ?",
                                                      code).value_or(0)}});
    }
    return Json{{"cat", cat.id}, {"name", cat.name}, {"stocks", stocks}};
}

// {"tag": stock code}: every category the stock belongs to, or {"cat": category id}: that one, each with
// its constituent stocks, their last price, change and how many posts are tagged with them.
Reply Constituents(RequestContext& ctx) {
    Json cats = Json::array();
    // When the body has both fields, "cat" wins and "tag" is not read.
    if (json::Find(ctx.body, "cat")) {
        const StockCategory* cat = ctx.data.Category(ReadString(ctx.body, "cat"));
        // The next line dereferences cat, so Refuse has to leave the handler here.
        if (!cat) Refuse(400, codes::kBadRequest, "\"cat\" must name a stock category");
        cats.push_back(ConstituentRows(ctx, *cat));
        return Success(Json{{"categories", cats}});
    }
    const std::string tag = ReadString(ctx.body, "tag");
    const StockInfo* stock = ctx.data.Stock(tag);
    if (!stock) Refuse(400, codes::kBadRequest, "\"tag\" must be a listed stock code");
    // A stock in no category gives an empty list, not an error.
    for (const StockCategory& cat : ctx.data.categories)
        if (std::find(cat.stocks.begin(), cat.stocks.end(), tag) != cat.stocks.end())
            cats.push_back(ConstituentRows(ctx, cat));
    return Success(Json{{"tag", tag}, {"tagName", stock->name}, {"categories", cats}});
}

}  // namespace

// IF NOT EXISTS makes this repeatable on a filled database, but a column changed here won't reach
// a table that already exists. The handlers lean on the keys: INSERT OR IGNORE needs the pairs in
// likes, favs and follows, and newest first needs the growing sn of forum_posts.
void CreateForumSchema(Database& db) {
    db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS forum_posts (
  sn INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL REFERENCES players(id), content TEXT NOT NULL,
  created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS forum_posts_player ON forum_posts(player_id);
CREATE TABLE IF NOT EXISTS forum_tags (
  post_sn INTEGER NOT NULL REFERENCES forum_posts(sn), position INTEGER NOT NULL, stock_id TEXT NOT NULL,
  PRIMARY KEY (post_sn, position));
CREATE INDEX IF NOT EXISTS forum_tags_stock ON forum_tags(stock_id);
CREATE TABLE IF NOT EXISTS forum_comments (
  sn INTEGER PRIMARY KEY AUTOINCREMENT, post_sn INTEGER NOT NULL REFERENCES forum_posts(sn),
  player_id TEXT NOT NULL REFERENCES players(id), content TEXT NOT NULL, created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS forum_comments_post ON forum_comments(post_sn);
CREATE TABLE IF NOT EXISTS forum_likes (
  post_sn INTEGER NOT NULL REFERENCES forum_posts(sn), player_id TEXT NOT NULL, PRIMARY KEY (post_sn, player_id));
CREATE TABLE IF NOT EXISTS forum_favs (
  post_sn INTEGER NOT NULL REFERENCES forum_posts(sn), player_id TEXT NOT NULL, PRIMARY KEY (post_sn, player_id));
CREATE TABLE IF NOT EXISTS forum_follows (
  follower_id TEXT NOT NULL REFERENCES players(id), followee_id TEXT NOT NULL REFERENCES players(id),
  created_at INTEGER NOT NULL, PRIMARY KEY (follower_id, followee_id));
CREATE INDEX IF NOT EXISTS forum_follows_followee ON forum_follows(followee_id);
)sql");
}

// The flag asks for authentication. These handlers use ctx.playerId, which stays empty on a route
// without it.
void AddForumRoutes(std::vector<Route>& routes) {
    routes.push_back({"POST", "forum/list", true, List});
    routes.push_back({"POST", "forum/get", true, Get});
    routes.push_back({"POST", "forum/post", true, Publish});
    routes.push_back({"POST", "forum/comment", true, Comment});
    routes.push_back({"POST", "forum/like", true, Like});
    routes.push_back({"POST", "forum/fav", true, Favourite});
    routes.push_back({"POST", "forum/stocks", true, Stocks});
    routes.push_back({"POST", "forum/follow", true, Follow});
    routes.push_back({"POST", "forum/people", true, People});
    routes.push_back({"POST", "forum/constitute", true, Constituents});
}

}  // namespace server
