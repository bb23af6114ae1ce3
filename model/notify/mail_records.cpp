/*
 * Turns rows of server JSON into mail and notification records ready for display. Each FromJson
 * starts from a default record and fills in what the row holds, so an absent key leaves a default
 * or an empty text and does not fail the row. A mail's content is not sent as text: it is composed
 * from the reward object through the text table, with each known amount formatted on the way.
 */
#include "model/notify/mail_records.h"

#include "data/text/text_table.h"
#include "engine/text/culture.h"
#include "engine/text/decimal.h"
#include "engine/text/format.h"
#include "engine/text/number_parse.h"
#include "framework/debug.h"

namespace {

std::string TextOf(const engine::Json& row, std::string_view key) {
    const engine::Json* v = engine::json::Find(row, key);
    return v ? engine::json::TextForm(*v) : std::string();
}

// A server time; a text without an offset is read at the device's.
std::optional<engine::DateTime> TimeOf(const engine::Json& row, std::string_view key) {
    const engine::Json* v = engine::json::Find(row, key);
    if (!v) return std::nullopt;
    const std::string text = engine::json::TextForm(*v);
    auto t = engine::DateTime::Parse(text, engine::LocalOffsetMinutes());
    if (!t) Korvane::Debug::LogWarning("[Mail] \"" + std::string(key) + "\" is not a date and time: " + text);
    return t;
}

// An amount as the game shows money: thousands grouped, at most two decimals ("1,000,000", "12.5"). What
// is not a plain number stays as the server sent it.
std::string AmountText(const engine::Json& amount) {
    const std::string text = engine::json::TextForm(amount);
    const std::optional<engine::Decimal> value = engine::Decimal::Parse(text);
    if (!value) return text;
    // The pattern is compiled once and shared, while the culture is fetched on each call.
    static const engine::CompiledFormat format("{0:#,0.##}");
    return format(engine::NumberCulture::Current(), *value);
}

}  // namespace

MailInfoData MailInfoData::FromJson(const engine::Json& row) {
    MailInfoData mail;
    mail.SN = TextOf(row, "sn");
    mail.Title = TextOf(row, "title");
    mail.Content = MaillFunc::GetRewardText(engine::json::Find(row, "reward"));
    // Set before the key is looked up, because the struct's own default is false. A mail whose
    // "expiration_days" is absent or not an integer therefore never expires.
    mail.isForever = true;
    if (const engine::Json* days = engine::json::Find(row, "expiration_days")) {
        const std::string text = engine::json::TextForm(*days);
        if (auto n = engine::ParseInt32(text)) {
            // With -1 the mail is kept forever; with 7 and a modify time of 1 March it expires on
            // 8 March at the same time of day; with 0 it expires at the modify time itself.
            mail.isForever = *n < 0;
            if (!mail.isForever)
                if (auto modified = TimeOf(row, "modify_time")) mail.ExpDay = modified->AddDays(*n);
        } else {
            Korvane::Debug::LogWarning("[Mail] \"expiration_days\" is not an integer: " + text);
        }
    }
    return mail;
}

NotifyInfoData NotifyInfoData::FromJson(const engine::Json& row) {
    NotifyInfoData notice;
    notice.SN = TextOf(row, "sn");
    notice.Content = TextOf(row, "title");
    // IsNew starts as true, so a missing or unreadable flag shows the notice as new.
    if (const engine::Json* isNew = engine::json::Find(row, "new_mail"))
        if (auto b = engine::ParseBool(engine::json::TextForm(*isNew))) notice.IsNew = *b;
    // Changes the offset, not the moment: 00:30 at UTC+0 becomes 08:30 at UTC+8.
    if (auto modified = TimeOf(row, "modify_time"))
        notice.ModifyTime = modified->ToOffset(engine::kMarketOffsetMinutes);
    if (const engine::Json* guide = engine::json::Find(row, "guide_prm"); guide && guide->is_object())
        notice.ForumParam = TextOf(*guide, "sn");
    return notice;
}

std::string MaillFunc::GetRewardText(const engine::Json* rewards) {
    if (!rewards || !rewards->is_object()) return {};
    std::string text;
    bool first = true;
    for (const auto& [key, amount] : rewards->items()) {
        // The break depends on the member's position, not on whether text is empty. If the first
        // member is unknown and "cash" follows, the cash line still lands on the second line.
        if (!first) text += "\n";
        first = false;
        const char* id = key == "cash"    ? "C_Amount_Cash"
                         : key == "money" ? "C_Amount_Money"
                         : key == "peek"  ? "C_Amount_Peek"
                         : key == "exp"   ? "C_Amount_Exp"
                                          : nullptr;
        if (id) text += Korvane::TextTable::GetText(id, {AmountText(amount)});
    }
    return text;
}
