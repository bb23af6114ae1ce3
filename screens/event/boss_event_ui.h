#pragma once
// The boss-vote event: its rules and description, the countdown to the next edge of its windows, one
// card per candidate team (return, profit, members), the team the player voted for and the team that won.
// In the vote window the player votes for one team; in the game window the player may pay peek points to
// open a team's holdings (a team already paid for today opens at once).
//
// A peek payment counts only when the server answers with success: a refusal, even at HTTP 200, shows the
// answer's message and forgets the pending peek. The vote-end timer and every callback hold the screen
// weakly and the timer is cancelled when the screen is disabled.

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "framework/auto_unload_behaviour.h"
#include "framework/callback.h"
#include "model/event/boss_event_runtime_info.h"
#include "protocol/http_json_request.h"
#include "ui/ui_base.h"

namespace Korvane {

class TableText;

class BossEventItem : public AutoUnloadBehaviour {
public:
    using CandidatePtr = std::shared_ptr<BossEventRuntimeInfo::CandidateData>;
    using CandidateCB = Callback<CandidatePtr>;
    static constexpr const char* TXT_ID_ROI = "ActivityPK_ROI";
    static constexpr const char* TXT_ID_PF = "ActivityPK_Profit";

    // Set in the template.
    engine::Ref<engine::ui::Label> info;
    engine::Ref<TableText> pf;
    engine::Ref<engine::ui::Label> teamMember;
    engine::Ref<engine::SceneObject> searchBtn;
    engine::Ref<engine::SceneObject> voteBtn;

    const CandidatePtr& Data() const noexcept { return Data_; }
    bool voteClickable() const noexcept { return voteClickable_; }
    CandidateCB SearchCallback;
    CandidateCB VoteCallback;

    // Fills the card from the candidate within the event's windows; null hides both buttons and empties
    // the texts.
    void UpdateInfo(const CandidatePtr& candidate, const BossEventRuntimeInfo* event);
    // Forgets the candidate and both callbacks.
    void Clear();
    void ClickSearch(engine::SceneObject* = nullptr);
    void ClickVote(engine::SceneObject* = nullptr);

protected:
    void ExtendedAwake() override;

private:
    CandidatePtr Data_;
    bool voteClickable_ = false;
};

class BossEventUI : public UIBase {
public:
    static constexpr const char* TXT_ID_RULE = "ActivityPK_Rule";
    static constexpr const char* TXT_ID_DESC = "ActivityPK_Dec";
    static constexpr const char* TXT_ID_PEEK_TIP = "ActivityPK_BuyTips";
    static constexpr const char* TXT_ID_VOTE_TEAM = "ActivityPK_VoteTeam";
    static constexpr const char* TXT_ID_NO_VOTE = "ActivityPK_NoVote";
    static constexpr const char* TXT_ID_WIN_TEAM = "ActivityPK_WinTeam";
    static constexpr const char* TXT_ID_WIN_NO_TEAM = "ActivityPK_NoTeam";
    using CandidatePtr = BossEventItem::CandidatePtr;

    // Set in the template.
    engine::Ref<engine::SceneObject> backBtn;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<TableText> rules;
    engine::Ref<TableText> description;
    engine::Ref<engine::ui::Label> voteTeamTxt;
    engine::Ref<engine::ui::Label> winTeamTxt;
    engine::Ref<TableText> countdownTxt;
    std::vector<engine::Ref<BossEventItem>> items;

    const std::shared_ptr<BossEventRuntimeInfo>& runtimeInfo() const noexcept { return runtimeInfo_; }
    int voteFinishTimerIdx() const noexcept { return voteFinishTimerIdx_; }
    const CandidatePtr& PeekTarget() const noexcept { return PeekTarget_; }

    void Init() override;
    void ShowUI() override;
    void VoteCallback(CandidatePtr candidate);
    void SearchCallback(CandidatePtr candidate);
    void ConfirmToPeek();
    void OpenVoteProfit(int groupID);
    // Cards and team texts from the event as it stands.
    void UpdateCards();
    void UpdateTeamTexts();

protected:
    void ExtendedOnDisable() override;
    void ExtendedUpdate() override;

private:
    void ClickBack(engine::SceneObject*);
    void ClearView();
    void OnVoteInfo(HttpJsonResponsePtr response, int64_t);
    void OnVoteInfoFail(HttpJsonResponsePtr response);
    void OnVoted(HttpJsonResponsePtr response, int64_t);
    void OnPeekPaid(HttpJsonResponsePtr response, int64_t);
    void OnPeekFail(HttpJsonResponsePtr response);
    void ClearPeekTarget() { PeekTarget_.reset(); }
    void ArmVoteFinishTimer();
    void CancelVoteFinishTimer();
    void OnVoteFinish(const std::any&);
    void UpdateCountdown();
    static engine::Routine ScrollTopNextFrame(engine::Ref<BossEventUI> self);

    std::shared_ptr<BossEventRuntimeInfo> runtimeInfo_;
    int voteFinishTimerIdx_ = -1;
    CandidatePtr PeekTarget_;
    int64_t countdownSecond_ = -1;
};

}  // namespace Korvane
