#pragma once
// The boss-vote event: candidate teams trade over a game window, players vote for one during a vote
// window, and in the game window a player may pay peek points to see one team's holdings for the rest of
// the (market) day.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/datetime.h"
#include "engine/text/json.h"
#include "model/event/event_runtime_data.h"

class BossEventRuntimeInfo
    : public RuntimeDataSystem::RuntimeInfo<BossEventRuntimeInfo, EventRuntimeData::EventRuntimeInfo> {
public:
    static constexpr std::string_view KEY_VOTE_START_TIME = "start_VoteDate";
    static constexpr std::string_view KEY_VOTE_END_TIME = "end_VoteDate";
    static constexpr std::string_view KEY_GAME_START_TIME = "start_GameDate";
    static constexpr std::string_view KEY_GAME_END_TIME = "end_GameDate";

    enum class PayToCheckTradeDetailRet : int32_t {
        OK = 0,
        NOT_IN_TIME = 1,
        NO_TRADE_TODAY = 2,
        NOT_ENOUGH_RESOURCE = 3,
        ALREADY_BOUGHT = 4,
    };

    class CandidateData {
    public:
        int32_t GroupID = 0;
        std::string GroupName;
        int32_t VoteCount = 0;
        std::string PR;  // return figure as the server formats it
        std::string PF;  // profit figure as the server formats it
        std::vector<std::string> MemberList;

        // Setting stamps the moment; the flag holds only on the market day of its stamp.
        bool ViewPrivilege() const;
        void SetViewPrivilege(bool value);

    private:
        bool viewPrivilege = false;
        std::optional<engine::DateTime> viewPrivilegeGetTime;
    };

    using RuntimeInfo::RuntimeInfo;

    TimeDurationInfo VoteTime;
    TimeDurationInfo GameTime;
    std::vector<std::shared_ptr<CandidateData>> CandidateList;
    int32_t VotedGroupID = -1;
    int32_t WinTeamGroupID = -1;
    int64_t TotalVoted = 0;

    // The event window and id, then the vote and game windows (each when both its keys are present).
    void UpdateByServerData(const engine::Json& data) override;
    // Rebuilds the candidates, the vote total and the voted and winning groups (-1 when not given).
    void UpdateVoteInfo(const engine::Json& voteInfo);

    // The item under "vote" of the registered event container; nothing without one.
    static std::shared_ptr<BossEventRuntimeInfo> Get();

    bool HasVoted() const { return VotedGroupID >= 0; }
    bool CanVote() const { return VoteTime.IsOpen() && VotedGroupID < 0; }
    std::shared_ptr<CandidateData> GetVoteTeam() const;
    std::shared_ptr<CandidateData> GetWinTeam() const;

    // Whether the player may pay to peek at the candidate now, with the player's peek points (or `peek`).
    PayToCheckTradeDetailRet CanPayToCheckTradeDetail(const CandidateData* candidate) const;
    PayToCheckTradeDetailRet CanPayToCheckTradeDetail(const CandidateData* candidate, int64_t peek) const;

    // Today (market time) is in the holiday table.
    static bool CheckHoliday();
    // Today at the vote-event settings' daily start / end, at UTC+8.
    static engine::DateTime GetCheckTradeStartTime();
    static engine::DateTime GetCheckTradeEndTime();

private:
    std::shared_ptr<CandidateData> FindGroup(int32_t groupID) const;
};
