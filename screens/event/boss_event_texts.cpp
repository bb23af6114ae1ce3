/*
 * Turns event data into the strings and text ids the screen shows, without touching any widget.
 * The current time is passed in by the caller, so the window decisions depend only on the
 * arguments.
 */
#include "screens/event/boss_event_texts.h"

#include <cmath>
#include <cstdint>

#include "engine/text/culture.h"
#include "engine/text/decimal.h"
#include "engine/text/format.h"
#include "fmt/format.h"

namespace Korvane::BossEventTexts {

using Ret = BossEventRuntimeInfo::PayToCheckTradeDetailRet;

std::string MemberText(const std::vector<std::string>& members) {
    std::string text;
    for (size_t i = 0; i < members.size(); ++i) text += (i ? "," : "") + members[i];
    return text;
}

// The pattern groups thousands and keeps at most two decimals: 1234.5 becomes 1,234.5 where the
// culture groups with commas.
std::string ProfitText(const std::string& figure) {
    const std::optional<engine::Decimal> value = engine::Decimal::Parse(figure);
    if (!value) return figure;
    static const engine::CompiledFormat format("{0:#,0.##}");
    return format(engine::NumberCulture::Current(), *value);
}

std::string RefusalTextId(Ret ret) {
    switch (ret) {
        case Ret::NOT_IN_TIME:
            return TXT_ID_NOT_IN_TIME;
        case Ret::NO_TRADE_TODAY:
            return TXT_ID_NO_TRADE;
        case Ret::NOT_ENOUGH_RESOURCE:
            return TXT_ID_NOT_ENOUGH_RESOURCE;
        default:
            return {};
    }
}

std::optional<double> SecondsToVoteEnd(const BossEventRuntimeInfo& info, const engine::DateTime& now) {
    const auto& vote = info.VoteTime;
    // The window is half open: at EndTime itself it has ended, so a returned value is above zero.
    if (!vote.StartTime || !vote.EndTime || now < *vote.StartTime || now >= *vote.EndTime) return std::nullopt;
    return vote.EndTime->SecondsSince(now);
}

std::string RemainingText(double seconds) {
    const auto total = static_cast<int64_t>(std::max(0.0, std::floor(seconds)));
    // 273906 seconds give 3 days, and the remainder of 14706 gives 04:05:06.
    const int64_t days = total / 86400;
    const std::string clock = fmt::format("{:02}:{:02}:{:02}", total % 86400 / 3600, total % 3600 / 60, total % 60);
    return days > 0 ? fmt::format("{}天 {}", days, clock) : clock;
}

TextRef CountdownText(const BossEventRuntimeInfo& info, const engine::DateTime& now) {
    struct Edge {
        const std::optional<engine::DateTime>& at;
        const char* id;
    };
    // Searched in this order, and the first edge still ahead wins; an unset edge is skipped. While
    // the vote is under way its start has passed, so the vote end is shown.
    const Edge edges[] = {{info.VoteTime.StartTime, TXT_ID_COUNTDOWN_VOTE_START},
                          {info.VoteTime.EndTime, TXT_ID_COUNTDOWN_VOTE_END},
                          {info.GameTime.StartTime, TXT_ID_COUNTDOWN_GAME_START},
                          {info.GameTime.EndTime, TXT_ID_COUNTDOWN_GAME_END}};
    for (const Edge& e : edges)
        if (e.at && now < *e.at) return {e.id, {RemainingText(e.at->SecondsSince(now))}};
    return {TXT_ID_COUNTDOWN_OVER, {}};
}

}  // namespace Korvane::BossEventTexts
