// Settlement figures, self-selected stock groups, phone binding, tutorial progress and the file message.
#include <map>
#include <regex>

#include "server/accounts.h"
#include "server/api.h"
#include "server/secrets.h"
#include "server/static_data.h"

namespace server {
namespace {

namespace json = engine::json;

// Ten minutes in microseconds, the unit of ctx.now. The notification text in PhoneVerify names the
// ten minutes too, so the two must change together.
constexpr std::int64_t kCodeLifeMicros = 10LL * 60 * 1'000'000;
// After this many wrong entries even the right code is refused, until PhoneVerify issues a new one
// and sets the counter back to 0.
constexpr int kMaxCodeAttempts = 5;
constexpr size_t kMaxTutorialDigits = 64;

Reply DailyVolumePay(RequestContext& ctx) { return Success(DvpBlock(ctx)); }

// Keys are counted afresh from 0 in the order of "position", so the reply has no gaps whatever
// positions are stored. An empty group gives {}. GroupSet accepts the same shape.
Json GroupJson(RequestContext& ctx, int group) {
    Json codes = Json::object();
    int position = 0;
    ctx.db.Each(
        "SELECT code FROM self_selected WHERE player_id = ? AND group_id = ? ORDER BY position",
        [&](const Row& r) { codes[std::to_string(position++)] = r.Text(0); }, ctx.playerId, group);
    return codes;
}

// Group numbers start at 1 and run up to and including the configured amount.
int ReadGroup(RequestContext& ctx) {
    const int group = ReadInt(ctx.body, "group_id");
    if (group < 1 || group > ctx.data.selfSelectedGroupAmount) Refuse(400, codes::kBadRequest, "沒有這個自選群組");
    return group;
}

// Each configured group appears in the reply, an empty one as {}.
Reply GroupsAll(RequestContext& ctx) {
    Json groups = Json::object();
    for (int g = 1; g <= ctx.data.selfSelectedGroupAmount; ++g) groups[std::to_string(g)] = GroupJson(ctx, g);
    return Success(Json{{"self_selected", std::move(groups)}});
}

Reply GroupGet(RequestContext& ctx) {
    const int group = ReadGroup(ctx);
    return Success(Json{{"self_selected", Json{{std::to_string(group), GroupJson(ctx, group)}}}});
}

// "selected_data" is the group's list as JSON text: {"0": code, "1": code, ...}.
Reply GroupSet(RequestContext& ctx) {
    const int group = ReadGroup(ctx);
    // The text inside the body is JSON of its own and needs a second parse. The loop below
    // dereferences the result, so it depends on Refuse not returning.
    const auto list = json::Parse(ReadString(ctx.body, "selected_data"));
    if (!list || !list->is_object()) Refuse(400, codes::kBadRequest, "\"selected_data\" must hold a JSON object");
    std::vector<std::string> codes;
    // Looks the keys up by number instead of iterating, which keeps the player's order ("10" would
    // sort before "2" as text) and demands keys 0 to n-1 without gaps: {"0": a, "2": b} has size 2
    // and fails at the missing "1".
    for (size_t i = 0; i < list->size(); ++i) {
        const Json* code = json::Find(*list, std::to_string(i));
        auto text = code ? json::GetString(*code) : std::nullopt;
        if (!text || text->empty() || text->size() > 16) Refuse(400, codes::kBadRequest, "自選股代號錯誤");
        codes.push_back(*text);
    }
    if (static_cast<int>(codes.size()) > ctx.data.stockAmountInSelfSelectedGroup)
        Refuse(400, codes::kOperationFailed, "自選股已達上限");
    // The new list replaces the old one whole, so a shorter list leaves no old rows behind and {}
    // empties the group. The checks all come before this delete, so a refused list changes
    // nothing.
    ctx.db.Run("DELETE FROM self_selected WHERE player_id = ? AND group_id = ?", ctx.playerId, group);
    for (size_t i = 0; i < codes.size(); ++i)
        ctx.db.Run("INSERT INTO self_selected (player_id, group_id, position, code) VALUES (?, ?, ?, ?)", ctx.playerId,
                   group, static_cast<std::int64_t>(i), codes[i]);
    return Success(Json{{"self_selected", Json{{std::to_string(group), GroupJson(ctx, group)}}}});
}

Reply PhoneStatus(RequestContext& ctx) { return Success(Json{{"playerInfo", PlayerInfoBlock(ctx)}}); }

// The simulated text message arrives as an official notification.
Reply PhoneVerify(RequestContext& ctx) {
    const std::string phone = ReadString(ctx.body, "phoneNumber");
    // Ten digits in all, such as 0912345678, with no spaces or country code. Being static, the
    // pattern is compiled once and not per request.
    static const std::regex kMobile("^09[0-9]{8}$");
    if (!std::regex_match(phone, kMobile)) Refuse(400, codes::kPhoneFormat, "手機號碼格式錯誤");
    const std::string code = RandomDigits(6);
    // One row per player: asking again overwrites the number, digest and expiry and zeroes the
    // attempts, so an earlier code stops working. The row holds the code's digest, which PhoneCode
    // compares with the digest of what the player typed.
    ctx.db.Run(
        "INSERT INTO phone_codes (player_id, phone, code_digest, expires_at, attempts) VALUES (?, ?, ?, ?, 0) "
        "ON CONFLICT (player_id) DO UPDATE SET phone = excluded.phone, code_digest = excluded.code_digest, "
        "expires_at = excluded.expires_at, attempts = 0",
        ctx.playerId, phone, Sha256Hex(code), ctx.now + kCodeLifeMicros);
    AddNotification(ctx.db, ctx.playerId, 4, "您的手機驗證碼是 " + code + "，10 分鐘內有效。", "", ctx.now);
    return Success(Json());
}

Reply PhoneCode(RequestContext& ctx) {
    const std::string code = ReadString(ctx.body, "code");
    // These stay empty when the player has no pending code, and the empty phone then leads to the
    // same refusal as an expired code.
    std::string phone, digest;
    std::int64_t expires = 0, attempts = 0;
    ctx.db.Each(
        "SELECT phone, code_digest, expires_at, attempts FROM phone_codes WHERE player_id = ?",
        [&](const Row& r) {
            phone = r.Text(0);
            digest = r.Text(1);
            expires = r.Int(2);
            attempts = r.Int(3);
        },
        ctx.playerId);
    // Tested before the code is compared, so a correct code no longer helps once the time or the
    // attempts have run out. At the exact moment of expiry it already counts as expired.
    if (phone.empty() || expires <= ctx.now || attempts >= kMaxCodeAttempts)
        Refuse(400, codes::kCodeExpired, "驗證碼已過期，請重新取得");
    if (!SecretsEqual(Sha256Hex(code), digest)) {
        ctx.db.Run("UPDATE phone_codes SET attempts = attempts + 1 WHERE player_id = ?", ctx.playerId);
        throw ApiError(400, codes::kWrongCode, "驗證碼錯誤，請重新輸入", true);  // the failed attempt counts
    }
    // The number comes from the stored row and not from this request, so the one bound is the one
    // the code was issued for. Deleting the row makes the code usable once.
    ctx.db.Run("UPDATE players SET phone = ? WHERE id = ?", phone, ctx.playerId);
    ctx.db.Run("DELETE FROM phone_codes WHERE player_id = ?", ctx.playerId);
    return Success(Json{{"playerInfo", PlayerInfoBlock(ctx)}});
}

Reply TutorialGet(RequestContext& ctx) {
    return Success(
        Json{{"bits", ctx.db.Text("SELECT tutorial FROM players WHERE id = ?", ctx.playerId).value_or("0")}});
}

Reply TutorialSet(RequestContext& ctx) {
    const std::string bits = ReadString(ctx.body, "bits");
    // The digits are kept as text, since 64 of them stand for 256 bits, more than an integer
    // column holds. Case and leading zeros are stored as sent.
    if (bits.empty() || bits.size() > kMaxTutorialDigits ||
        bits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        Refuse(400, codes::kBadRequest, "\"bits\" must be hexadecimal digits");
    ctx.db.Run("UPDATE players SET tutorial = ? WHERE id = ?", bits, ctx.playerId);
    return Success(Json());
}

// The game only logs this reply; the server names the file back.
Reply File(RequestContext& ctx) {
    // A missing key is refused, but an explicit null is accepted and sent back as null.
    const Json* name = json::Find(ctx.body, "filename");
    if (!name || !(name->is_null() || name->is_string()))
        Refuse(400, codes::kBadRequest, "\"filename\" must be a string");
    return Success(Json{{"filename", *name}});
}

}  // namespace

void AddPlayerDataRoutes(std::vector<Route>& routes) {
    routes.push_back({"POST", "dvp/getInfo", true, DailyVolumePay});
    routes.push_back({"POST", "self_selected/getAll", true, GroupsAll});
    routes.push_back({"POST", "self_selected/get", true, GroupGet});
    routes.push_back({"POST", "self_selected/set", true, GroupSet});
    routes.push_back({"POST", "phone/phoneStatus", true, PhoneStatus});
    // This path issues the code and the next one checks the code typed in, the reverse of what
    // their names suggest.
    routes.push_back({"POST", "phone/phoneVerify", true, PhoneVerify});
    routes.push_back({"POST", "phone/sendVerificationCode", true, PhoneCode});
    routes.push_back({"POST", "tutorial/get", true, TutorialGet});
    routes.push_back({"POST", "tutorial/set", true, TutorialSet});
    routes.push_back({"POST", "file", true, File});
}

}  // namespace server
