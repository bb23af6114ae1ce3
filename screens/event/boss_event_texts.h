#pragma once
// The boss-event screen's texts and decisions: a card's members, the refusal shown for a peek, the
// seconds until the vote window ends, and the countdown of the event's windows.

#include <optional>
#include <string>
#include <vector>

#include "engine/text/datetime.h"
#include "model/event/boss_event_runtime_info.h"
#include "screens/social/screen_text.h"

namespace Korvane::BossEventTexts {

inline constexpr const char* TXT_ID_NOT_IN_TIME = "ActivityPK_TimeOut";
inline constexpr const char* TXT_ID_NO_TRADE = "ActivityPK_NoTrade";
inline constexpr const char* TXT_ID_NOT_ENOUGH_RESOURCE = "PeekNotEnough";
inline constexpr const char* TXT_ID_COUNTDOWN_VOTE_START = "ActivityPK_CountdownVoteStart";
inline constexpr const char* TXT_ID_COUNTDOWN_VOTE_END = "ActivityPK_CountdownVoteEnd";
inline constexpr const char* TXT_ID_COUNTDOWN_GAME_START = "ActivityPK_CountdownGameStart";
inline constexpr const char* TXT_ID_COUNTDOWN_GAME_END = "ActivityPK_CountdownGameEnd";
inline constexpr const char* TXT_ID_COUNTDOWN_OVER = "ActivityPK_CountdownOver";

// The member names joined with "," (no spaces).
std::string MemberText(const std::vector<std::string>& members);
// A team's profit as the server sent it, shown as money: a plain number with grouped thousands
// ("-52,600"), anything else unchanged.
std::string ProfitText(const std::string& figure);
// The text id of a refused peek; empty for OK and ALREADY_BOUGHT.
std::string RefusalTextId(BossEventRuntimeInfo::PayToCheckTradeDetailRet ret);
// Seconds from `now` to the vote window's end while the window is open; nothing otherwise.
std::optional<double> SecondsToVoteEnd(const BossEventRuntimeInfo& info, const engine::DateTime& now);
// "3天 04:05:06", or "04:05:06" under a day; negative spans count as 0.
std::string RemainingText(double seconds);
// What the countdown shows: the time to the next edge of the vote and game windows, or that the event
// is over. Windows without an end count as over.
TextRef CountdownText(const BossEventRuntimeInfo& info, const engine::DateTime& now);

}  // namespace Korvane::BossEventTexts
