/*
 * Keeps the state of the boss event: its voting and game windows, the candidate groups with their
 * votes, and whether the player may pay to see a group's trades. UpdateByServerData refreshes the
 * windows and UpdateVoteInfo rebuilds the candidates, independently of each other.
 * CanPayToCheckTradeDetail combines both with the holiday table, the settings and the player's
 * balance into a single verdict. Days are compared at the market's offset, so a view privilege
 * lapses when the market date changes, without anything clearing it.
 */
#include "model/event/boss_event_runtime_info.h"

#include <fmt/format.h>

#include "data/excel/excel_tables.h"
#include "engine/text/number_parse.h"
#include "flow/user.h"
#include "framework/debug.h"
#include "framework/json_data_extended.h"
#include "model/runtime_data/runtime_data_manager.h"

using Ret = BossEventRuntimeInfo::PayToCheckTradeDetailRet;

namespace {

// An integer or a text holding one; -1 otherwise.
int32_t GroupOf(const engine::Json& voteInfo, std::string_view key) {
    int32_t group = -1;
    if (!Korvane::JsonDataExtended::TryGetInt(&voteInfo, key, group)) return -1;
    return group;
}

// Both moments are moved to UTC+8 before comparing: 15:30 and 16:30 UTC on 5 May are 23:30 on 5
// May and 00:30 on 6 May there, so they count as different days.
bool SameMarketDay(const engine::DateTime& a, const engine::DateTime& b) {
    const engine::DateTime x = a.ToOffset(engine::kMarketOffsetMinutes);
    const engine::DateTime y = b.ToOffset(engine::kMarketOffsetMinutes);
    return x.year() == y.year() && x.month() == y.month() && x.day() == y.day();
}

engine::DateTime TodayAt(int hour, int minute) {
    const engine::DateTime now = EventRuntimeData::GetCurrentTime();
    auto t =
        engine::DateTime::FromCivil(now.year(), now.month(), now.day(), hour, minute, 0, engine::kMarketOffsetMinutes);
    if (!t) {
        Korvane::Debug::LogWarning(fmt::format("[BossEvent] {}:{} is no time of day", hour, minute));
        // An impossible setting such as hour 25 falls back to the start of today, so callers still
        // get a usable date.
        return now.Date();
    }
    return *t;
}

}  // namespace

bool BossEventRuntimeInfo::CandidateData::ViewPrivilege() const {
    // The whole market date, not only its day of the month: a peek bought on 6 May is not still valid on 6 June.
    return viewPrivilege && viewPrivilegeGetTime &&
           SameMarketDay(*viewPrivilegeGetTime, EventRuntimeData::GetCurrentTime());
}

// The stamp is the moment of this call, not a time sent by the server, so a flag received just
// after midnight counts for the new day. It is also set for false, where the flag alone already
// decides.
void BossEventRuntimeInfo::CandidateData::SetViewPrivilege(bool value) {
    viewPrivilege = value;
    viewPrivilegeGetTime = EventRuntimeData::GetCurrentTime();
}

void BossEventRuntimeInfo::UpdateByServerData(const engine::Json& data) {
    EventRuntimeInfo::UpdateByServerData(data);
    // A window that cannot be read from the data leaves the previous one in place.
    if (auto window = WindowOf(data, KEY_VOTE_START_TIME, KEY_VOTE_END_TIME)) VoteTime = *window;
    if (auto window = WindowOf(data, KEY_GAME_START_TIME, KEY_GAME_END_TIME)) GameTime = *window;
}

void BossEventRuntimeInfo::UpdateVoteInfo(const engine::Json& voteInfo) {
    using Korvane::JsonDataExtended::TryGetInt;
    // The list is rebuilt from new objects, so a pointer taken earlier stays alive but no longer
    // receives updates. Without a candidate object the list stays empty and the total becomes 0.
    CandidateList.clear();
    const engine::Json* candidates = engine::json::Find(voteInfo, "candidateList");
    if (candidates && candidates->is_object()) {
        for (const auto& [key, value] : candidates->items()) {
            auto c = std::make_shared<CandidateData>();
            // A key that is not a number becomes group 0. A candidate whose value is not an object
            // is still listed, with its default fields.
            c->GroupID = engine::ParseInt32(key).value_or(0);
            if (!value.is_object()) {
                Korvane::Debug::LogWarning("[BossEvent] candidate " + key + " is not an object");
            } else {
                if (const auto* v = engine::json::Find(value, "pr")) c->PR = engine::json::TextForm(*v);
                if (const auto* v = engine::json::Find(value, "pf")) c->PF = engine::json::TextForm(*v);
                if (const auto* v = engine::json::Find(value, "name")) c->GroupName = engine::json::TextForm(*v);
                int32_t votes = 0;
                int64_t longVotes = 0;
                if (TryGetInt(&value, "vote_count", votes)) {
                    c->VoteCount = votes;
                } else if (Korvane::JsonDataExtended::TryGetLong(&value, "vote_count", longVotes)) {
                    // 4294967301 is 2^32 + 5 and is therefore stored as 5.
                    c->VoteCount = static_cast<int32_t>(longVotes);  // a long is cut to 32 bits
                }
                if (const auto* v = engine::json::Find(value, "view"); v && v->is_boolean())
                    c->SetViewPrivilege(v->get<bool>());
                if (const auto* team = engine::json::Find(value, "team"); team && team->is_array())
                    for (const engine::Json& member : *team) c->MemberList.push_back(engine::json::TextForm(member));
            }
            CandidateList.push_back(std::move(c));
        }
    }
    // Summed from the stored counts, so it matches what the candidates show even where a count was
    // cut.
    TotalVoted = 0;
    for (const auto& c : CandidateList) TotalVoted += c->VoteCount;
    VotedGroupID = GroupOf(voteInfo, "candidate_group");
    WinTeamGroupID = GroupOf(voteInfo, "win_group");
}

// Yields null if the manager, the event data or the boss event is absent, so callers have to test
// the result.
std::shared_ptr<BossEventRuntimeInfo> BossEventRuntimeInfo::Get() {
    auto* manager = RuntimeDataSystem::RuntimeDataManager::Instance();
    auto events = manager ? manager->Get<EventRuntimeData>() : nullptr;
    return events ? events->Get<BossEventRuntimeInfo>(std::string(EventRuntimeData::EVENT_TYPE_BOSS)) : nullptr;
}

std::shared_ptr<BossEventRuntimeInfo::CandidateData> BossEventRuntimeInfo::FindGroup(int32_t groupID) const {
    // If two candidates share an id, as two unreadable keys do with 0, the first in the list wins.
    for (const auto& c : CandidateList)
        if (c->GroupID == groupID) return c;
    return nullptr;
}

std::shared_ptr<BossEventRuntimeInfo::CandidateData> BossEventRuntimeInfo::GetVoteTeam() const {
    // A negative id means no vote was read, so no search is made.
    return VotedGroupID < 0 ? nullptr : FindGroup(VotedGroupID);
}

std::shared_ptr<BossEventRuntimeInfo::CandidateData> BossEventRuntimeInfo::GetWinTeam() const {
    return FindGroup(WinTeamGroupID);
}

Ret BossEventRuntimeInfo::CanPayToCheckTradeDetail(const CandidateData* candidate) const {
    auto* user = Korvane::User::Instance();
    // Without a user the balance is 0, which still passes when the cost is 0.
    return CanPayToCheckTradeDetail(candidate, user ? user->UserData().Peek() : 0);
}

// The order of the tests decides which reason the player gets when several apply: a group already
// bought today reports ALREADY_BOUGHT on a weekend too, and a holiday is reported before a closed
// game window.
Ret BossEventRuntimeInfo::CanPayToCheckTradeDetail(const CandidateData* candidate, int64_t peek) const {
    if (!candidate) return Ret::NOT_IN_TIME;
    if (VoteTime.IsOpen()) return Ret::NOT_IN_TIME;
    if (candidate->ViewPrivilege()) return Ret::ALREADY_BOUGHT;
    const int weekday = EventRuntimeData::GetCurrentTime().dayOfWeek();
    if (weekday == 0 || weekday == 6 || CheckHoliday()) return Ret::NO_TRADE_TODAY;
    if (!GameTime.IsOpen()) return Ret::NOT_IN_TIME;
    const auto* settings = Korvane::Excel::VoteEventSettingTable::instance();
    // Having exactly the cost is enough: with a cost of 3, a balance of 3 passes and 2 does not.
    // Without the settings table the cost is 0.
    if (peek < (settings ? settings->peekCost : 0)) return Ret::NOT_ENOUGH_RESOURCE;
    return Ret::OK;
}

// Any row for today counts, whatever its isNoTrade flag says; without the table no day is a
// holiday.
bool BossEventRuntimeInfo::CheckHoliday() {
    const auto* table = Korvane::Excel::HolidayTable::instance();
    return table && table->ContainsKey(EventRuntimeData::GetCurrentTime().Format("yyyyMMdd"));
}

// Without settings both the start and the end fall on 00:00 today. The payment check does not use
// them; it relies on GameTime.
engine::DateTime BossEventRuntimeInfo::GetCheckTradeStartTime() {
    const auto* s = Korvane::Excel::VoteEventSettingTable::instance();
    return TodayAt(s ? s->start_h : 0, s ? s->start_m : 0);
}

engine::DateTime BossEventRuntimeInfo::GetCheckTradeEndTime() {
    const auto* s = Korvane::Excel::VoteEventSettingTable::instance();
    return TodayAt(s ? s->end_h : 0, s ? s->end_m : 0);
}
