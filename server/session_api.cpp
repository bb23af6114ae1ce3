// Login, registration and the player's profile.
#include <cstdint>

#include "server/accounts.h"
#include "server/api.h"
#include "server/sample_data.h"
#include "server/secrets.h"
#include "server/server_settings.h"
#include "server/static_data.h"

namespace server {
namespace {

namespace json = engine::json;

// 24 hours in microseconds, 86,400,000,000, which does not fit in 32 bits: the LL makes the whole
// product 64-bit. It is added to ctx.now, so both must stay in microseconds.
constexpr std::int64_t kTokenLifeMicros = 24LL * 3600 * 1'000'000;

// The token itself goes only to the caller; the table keeps its digest, so a token cannot be read
// back from the database. The DELETE comes first and does two jobs: it ends the player's earlier
// session, leaving one token a player, and it clears the expired tokens of everybody else.
std::string IssueToken(RequestContext& ctx, const std::string& player) {
    const std::string token = RandomHex(32);
    ctx.db.Run("DELETE FROM tokens WHERE player_id = ? OR expires_at <= ?", player, ctx.now);
    ctx.db.Run("INSERT INTO tokens (digest, player_id, expires_at) VALUES (?, ?, ?)", Sha256Hex(token), player,
               ctx.now + kTokenLifeMicros);
    return token;
}

// One answer for each kind of mismatch, so that the reply does not tell which part was wrong. It
// must not return: Login uses `member` without another null test after calling it.
[[noreturn]] void LoginRefused() { Refuse(401, codes::kLoginFailed, "帳號驗證失敗"); }

Reply Login(RequestContext& ctx) {
    // A missing id leaves `member` null and a missing key leaves `keyText` empty; both end in the
    // same refusal as a wrong value.
    const Json* id = json::Find(ctx.body, "id");
    const Json* key = json::Find(ctx.body, "yorvex");
    const std::string password = ReadString(ctx.body, "password");
    auto idText = id ? json::GetString(*id) : std::nullopt;
    auto keyText = key ? json::GetString(*key) : std::nullopt;
    const Member* member = idText ? ctx.settings.FindMember(*idText) : nullptr;
    // The member key proves who the player is; the shared password alone proves nothing.
    if (!member || !keyText || !SecretsEqual(*keyText, member->key) || !SecretsEqual(password, ctx.settings.password))
        LoginRefused();
    // The account is made on the first accepted login. Seeding stays inside this branch, so a
    // returning player does not get the samples again.
    if (!PlayerExists(ctx.db, member->id)) {
        CreatePlayer(ctx.db, ctx.data, member->id, ctx.now);
        SeedSamplePlayer(ctx, member->id);
    }
    return Success(Json{{"token", IssueToken(ctx, member->id)}});
}

Reply Register(RequestContext& ctx) {
    const std::string id = ReadString(ctx.body, "id");
    const std::string password = ReadString(ctx.body, "password");
    // Tested before the member lookup, so while registration is closed a listed id and an unlisted
    // one get the same 403.
    if (!ctx.settings.allowRegister) Refuse(403, codes::kLoginFailed, "註冊未開放");
    if (!ctx.settings.FindMember(id) || !SecretsEqual(password, ctx.settings.password)) LoginRefused();
    if (!PlayerExists(ctx.db, id)) {
        CreatePlayer(ctx.db, ctx.data, id, ctx.now);
        SeedSamplePlayer(ctx, id);
    }
    return Success(Json{{"token", IssueToken(ctx, id)}});
}

Reply GetInfo(RequestContext& ctx) {
    Reply reply = Success(Json());
    // The profile comes as finished text here, unlike the Json that the two change handlers pass
    // to Success, so it travels in dataText.
    reply.dataText = ProfileReplyText(ctx);
    return reply;
}

// The number of code points of valid UTF-8 without control characters; -1 otherwise.
int NameLength(const std::string& name) {
    int count = 0;
    for (size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        // The lead byte's high bits give the sequence length: 0xE5 >> 4 is 14, so three bytes. A
        // stray continuation byte such as 0x80 matches no pattern and gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Must come before the loop below, which would otherwise read past the end of a name cut
        // off in mid-character.
        if (len == 0 || i + static_cast<size_t>(len) > name.size()) return -1;
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(name[i + static_cast<size_t>(k)]) >> 6) != 2) return -1;
        if (len == 1 && (c < 0x20 || c == 0x7F)) return -1;
        i += static_cast<size_t>(len);
        ++count;
    }
    return count;
}

Reply ChangeName(RequestContext& ctx) {
    const std::string name = ReadString(ctx.body, "name");
    const int length = NameLength(name);
    // The limits count code points, so a three-byte Chinese character counts as one. Malformed
    // text gives -1, which falls below any limit of zero or more. A name of spaces alone has a
    // valid length and needs its own test.
    if (length < ctx.data.minNameLimit || length > ctx.data.maxNameLimit ||
        name.find_first_not_of(' ') == std::string::npos)
        Refuse(400, codes::kNameRefused, "名稱不符合規定");
    // Leaving out the player's own row lets them send their present name again without being told
    // it is taken.
    if (ctx.db.Int("SELECT 1 FROM players WHERE name = ? AND id <> ?", name, ctx.playerId))
        Refuse(400, codes::kNameTaken, "此名稱已有人使用");
    ctx.db.Run("UPDATE players SET name = ? WHERE id = ?", name, ctx.playerId);
    return Success(ProfileReply(ctx));
}

Reply ChangeCharacter(RequestContext& ctx) {
    const int character = ReadInt(ctx.body, "character");
    auto avatar = ctx.data.avatars.find(character);
    if (avatar == ctx.data.avatars.end()) Refuse(400, codes::kBadRequest, "沒有這個角色");
    // A negative value, or no row, stands for "no role yet". Choosing the role already held is
    // free too, as the test below needs a different one.
    const std::int64_t current = ctx.db.Int("SELECT character FROM players WHERE id = ?", ctx.playerId).value_or(-1);
    // The first role is free; a change costs the role's price.
    if (current >= 0 && current != character) {
        const AvatarCost& cost = avatar->second;
        // Both prices are checked before either is taken. With a role at 500 cash and 3 points, a
        // player holding 500 cash and 2 points is refused before Spend runs and keeps the cash.
        if (cost.cash > 0 && CashOf(ctx.db, ctx.playerId) < cost.cash) Refuse(400, codes::kNotEnoughCash, "現金不足");
        const std::int64_t peek = ctx.db.Int("SELECT peek FROM players WHERE id = ?", ctx.playerId).value_or(0);
        if (cost.peek > 0 && peek < cost.peek) Refuse(400, codes::kNotEnoughPeek, "偷看點數不足");
        if (cost.cash > 0) Spend(ctx.db, ctx.playerId, cost.cash);
        ctx.db.Run("UPDATE players SET peek = peek - ? WHERE id = ?", cost.peek, ctx.playerId);
    }
    ctx.db.Run("UPDATE players SET character = ? WHERE id = ?", character, ctx.playerId);
    return Success(ProfileReply(ctx));
}

}  // namespace

// The flag is false for the two routes that hand out a token, whose caller has none yet, and true
// for the profile routes, which act on a known player.
void AddSessionRoutes(std::vector<Route>& routes) {
    routes.push_back({"POST", "auth/login", false, Login});
    routes.push_back({"POST", "auth/register", false, Register});
    routes.push_back({"POST", "profile/getInfo", true, GetInfo});
    routes.push_back({"POST", "profile/changeName", true, ChangeName});
    routes.push_back({"POST", "profile/changeChar", true, ChangeCharacter});
}

}  // namespace server
