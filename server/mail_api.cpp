// The system mailbox with its rewards, the forum, deal and official notification lists, and the four
// red-point flags.
#include <array>

#include "server/accounts.h"
#include "server/api.h"
#include "server/static_data.h"

namespace server {
namespace {

namespace json = engine::json;

constexpr std::int64_t kMicrosPerDay = 86400LL * 1'000'000;
// The order matters: `total` and `given` in Claim are indexed by it, and the UPDATE on players
// binds the totals by position. The names are also the keys read from a reward and sent back in
// "modifyRes".
constexpr std::array<const char*, 4> kRewardKinds = {"cash", "money", "peek", "exp"};
constexpr int kMaxNotifications = 50;

// A negative day count means the mail does not expire. The comparison is strict: with 7 days, a
// mail modified at T can still be claimed at exactly T + 604,800,000,000 microseconds and has
// expired one microsecond later.
bool Expired(std::int64_t modified, std::int64_t days, std::int64_t now) {
    return days >= 0 && modified + days * kMicrosPerDay < now;
}

Json MailList(RequestContext& ctx) {
    Json rows = Json::array();
    ctx.db.Each(
        "SELECT sn, title, reward, expiration_days, modify_time FROM mails WHERE player_id = ? AND claimed = 0 "
        "ORDER BY sn DESC",
        [&](const Row& r) {
            // The limit is applied here rather than in the SQL so that expired mails take up no
            // place in it: with a limit of 2 and the newest mail expired, the next two are still
            // listed. The return skips only this row.
            if (Expired(r.Int(4), r.Int(3), ctx.now) || static_cast<int>(rows.size()) >= ctx.data.maxMailAmount) return;
            // The serial goes out as text, the form in which the claim requests bring it back. A
            // reward that does not parse is sent as an empty object, so the mail itself stays
            // visible.
            rows.push_back(Json{{"sn", std::to_string(r.Int(0))},
                                {"title", r.Text(1)},
                                {"reward", json::Parse(r.Text(2)).value_or(Json::object())},
                                {"expiration_days", r.Int(3)},
                                {"modify_time", StampText(r.Int(4))}});
        },
        ctx.playerId);
    return rows;
}

Json NotificationList(RequestContext& ctx, int type) {
    Json rows = Json::array();
    ctx.db.Each(
        "SELECT sn, title, is_new, modify_time, guide_sn FROM notifications WHERE player_id = ? AND type = ? "
        "ORDER BY sn DESC LIMIT ?",
        [&](const Row& r) {
            rows.push_back(Json{{"sn", std::to_string(r.Int(0))},
                                {"title", r.Text(1)},
                                {"new_mail", r.Int(2) != 0},
                                {"modify_time", StampText(r.Int(3))},
                                {"guide_prm", Json{{"sn", r.Text(4)}}}});
        },
        ctx.playerId, type, kMaxNotifications);
    // Runs after the rows are collected, so this reply still marks them as new and the next one
    // does not. It clears the whole type, including notifications beyond the kMaxNotifications
    // listed.
    ctx.db.Run("UPDATE notifications SET is_new = 0 WHERE player_id = ? AND type = ?", ctx.playerId, type);
    return rows;
}

Reply ReceiveMails(RequestContext& ctx) {
    const std::string type = ReadString(ctx.body, "type");
    if (type == "1") return Success(Json{{"NOTIFY_MAIL", MailList(ctx)}});
    if (type == "2") return Success(Json{{"NOTIFY_FORUM", NotificationList(ctx, 2)}});
    if (type == "3") return Success(Json{{"NOTIFY_DEAL", NotificationList(ctx, 3)}});
    if (type == "4") return Success(Json{{"NOTIFY_OFFICIAL", NotificationList(ctx, 4)}});
    // Refuse does not come back to its caller, which is why no return follows it.
    Refuse(400, codes::kBadRequest, "\"type\" must be 1 to 4");
}

// Claims the mails that can still be claimed; the rewards of all of them, summed by kind.
Reply Claim(RequestContext& ctx, const std::vector<std::string>& serials) {
    std::array<std::int64_t, 4> total{};
    // Kept apart from `total` so that a kind whose rewards add up to 0 is still reported, while a
    // kind no reward named is left out.
    std::array<bool, 4> given{};
    Json claimed = Json::array();
    for (const std::string& sn : serials) {
        // Stays false when the query finds no row, so an unknown serial, another player's mail and
        // one already claimed are passed over just like an expired one.
        bool ok = false;
        Json reward;
        ctx.db.Each(
            "SELECT reward, expiration_days, modify_time FROM mails WHERE sn = ? AND player_id = ? AND claimed = 0",
            [&](const Row& r) {
                ok = !Expired(r.Int(2), r.Int(1), ctx.now);
                reward = json::Parse(r.Text(0)).value_or(Json::object());
            },
            sn, ctx.playerId);
        if (!ok) continue;
        // Marked inside the loop, before the next serial is looked up: a serial sent twice finds
        // no unclaimed row the second time and is paid once.
        ctx.db.Run("UPDATE mails SET claimed = 1 WHERE sn = ?", sn);
        for (size_t k = 0; k < kRewardKinds.size(); ++k)
            if (const Json* v = json::Find(reward, kRewardKinds[k]); v && json::GetLong(*v)) {
                total[k] += *json::GetLong(*v);
                given[k] = true;
            }
        claimed.push_back(sn);
    }
    // An empty list of serials ends here too, before the player's row is touched.
    if (claimed.empty()) Refuse(400, codes::kOperationFailed, "郵件已領取或已過期");
    ctx.db.Run("UPDATE players SET cash = cash + ?, money = money + ?, peek = peek + ?, exp = exp + ? WHERE id = ?",
               total[0], total[1], total[2], total[3], ctx.playerId);
    // The mailbox flag is lowered only when no unclaimed row is left, so claiming one of two mails
    // does not touch it.
    if (!ctx.db.Int("SELECT 1 FROM mails WHERE player_id = ? AND claimed = 0", ctx.playerId))
        SetRedPoint(ctx.db, ctx.playerId, 1, 0);
    // Two mails giving cash 100 and cash 50 with exp 0 yield {"cash": 150, "exp": 0}.
    Json modify = Json::object();
    for (size_t k = 0; k < kRewardKinds.size(); ++k)
        if (given[k]) modify[kRewardKinds[k]] = total[k];
    return Success(Json{
        {"playerInfo", PlayerInfoBlock(ctx)}, {"modifyRes", std::move(modify)}, {"NOTIFY_MAIL", std::move(claimed)}});
}

// As a list of one, a mail that cannot be claimed refuses the request, whereas in a batch it is
// skipped as long as another one succeeds.
Reply ReadMail(RequestContext& ctx) { return Claim(ctx, {ReadString(ctx.body, "sn")}); }

Reply ReadMails(RequestContext& ctx) {
    std::vector<std::string> serials;
    // The whole array is checked before Claim starts, so a wrong entry is refused before anything
    // is written.
    for (const Json& sn : ReadArray(ctx.body, "snArray")) {
        auto text = json::GetString(sn);
        if (!text) Refuse(400, codes::kBadRequest, "\"snArray\" must hold strings");
        serials.push_back(*text);
    }
    return Claim(ctx, serials);
}

// The reply holds the keys "1" to "4" whether or not rows exist; a flag without a row reads as 0.
Json Flags(RequestContext& ctx) {
    Json flags = Json::object();
    for (int f = 1; f <= 4; ++f)
        flags[std::to_string(f)] =
            ctx.db.Int("SELECT value FROM red_points WHERE player_id = ? AND flag = ?", ctx.playerId, f).value_or(0);
    return flags;
}

int ReadFlag(const Json& value) {
    auto text = json::GetString(value);
    // The length is tested before the character, so "", "01" and "12" are refused and "3" becomes
    // 3 by subtracting '0'.
    if (!text || text->size() != 1 || (*text)[0] < '1' || (*text)[0] > '4')
        Refuse(400, codes::kBadRequest, "a notification id is \"1\" to \"4\"");
    return (*text)[0] - '0';
}

int ReadFlagValue(RequestContext& ctx) {
    const std::string value = ReadString(ctx.body, "notify_value");
    if (value != "0" && value != "1") Refuse(400, codes::kBadRequest, "\"notify_value\" must be \"0\" or \"1\"");
    return value == "1";
}

Reply FlagsGet(RequestContext& ctx) { return Success(Flags(ctx)); }

Reply FlagSet(RequestContext& ctx) {
    // A missing "notify_id" is passed on as a null value, which ReadFlag refuses like any other
    // bad id.
    const int flag = ReadFlag(json::Find(ctx.body, "notify_id") ? *json::Find(ctx.body, "notify_id") : Json());
    SetRedPoint(ctx.db, ctx.playerId, flag, ReadFlagValue(ctx));
    return Success(Flags(ctx));
}

Reply FlagsSet(RequestContext& ctx) {
    std::vector<int> flags;
    // Every id and the value are read before the first write, so one bad id refuses the request
    // with no flag changed.
    for (const Json& id : ReadArray(ctx.body, "notify_ids")) flags.push_back(ReadFlag(id));
    const int value = ReadFlagValue(ctx);
    for (int f : flags) SetRedPoint(ctx.db, ctx.playerId, f, value);
    return Success(Flags(ctx));
}

}  // namespace

void AddMailRoutes(std::vector<Route>& routes) {
    routes.push_back({"POST", "sysmail/receiveMails", true, ReceiveMails});
    routes.push_back({"POST", "sysmail/readMail", true, ReadMail});
    routes.push_back({"POST", "sysmail/batchReadMail", true, ReadMails});
    routes.push_back({"POST", "notify/duraGet", true, FlagsGet});
    routes.push_back({"POST", "notify/duraSet", true, FlagSet});
    routes.push_back({"POST", "notify/duraMSet", true, FlagsSet});
    // The forum's own routes come with the notifications it sends.
    AddForumRoutes(routes);
}

}  // namespace server
