/*
 * Draws the vote event from a shared runtime info object and sends the player's votes and paid
 * peeks to the server. ShowUI empties the screen, fetches the event and asks the server for its
 * state; the answer fills the cards and arms a timer that redraws them when voting ends. A card
 * only reports clicks through its two callbacks, and BossEventUI decides what they lead to. The
 * redraws take nothing from the answers, only from runtimeInfo_, which also feeds the countdown.
 */
#include "screens/event/boss_event_ui.h"

#include <cmath>

#include "data/excel/excel_tables.h"
#include "data/text/text_table.h"
#include "engine/core/log.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/style.h"
#include "framework/timer.h"
#include "model/event/event_runtime_data.h"
#include "protocol/messages/event_messages.h"
#include "protocol/network_handler.h"
#include "protocol/system_message_box.h"
#include "screens/event/boss_event_texts.h"
#include "screens/event/vote_profit_ui.h"
#include "screens/social/screen_text.h"
#include "ui/common_func_format.h"
#include "ui/event_trigger_listener.h"
#include "ui/table_text.h"
#include "ui/ui_manager.h"

namespace Korvane {
namespace {

using Ret = BossEventRuntimeInfo::PayToCheckTradeDetailRet;

constexpr float kDisabledAlpha = 0.4f;

// A figure the server sends as text, shown as `shown`, in the market colours: a rise red, a fall green.
std::string Coloured(const std::string& figure, const std::string& shown) {
    // strtod reads the leading number and ignores what follows, so a figure such as -3.2% still
    // counts as a fall. Text without a leading number, and zero, stay uncoloured. The sign is
    // taken from the raw figure because the shown text may already be formatted.
    char* end = nullptr;
    const double value = std::strtod(figure.c_str(), &end);
    if (figure.empty() || end == figure.c_str() || value == 0) return shown;
    return "<color=#" + engine::ui::ToHtmlStringRGB(engine::ui::StyleColor(value > 0 ? "rise" : "fall")) + ">" +
           shown + "</color>";
}

void SetUsable(engine::SceneObject* button, bool usable) {
    if (!button) return;
    auto* group = button->GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = button->AddComponent<engine::ui::CanvasGroup>();
    group->set_alpha(usable ? 1.0f : kDisabledAlpha);
    group->interactable = usable;
    group->blocksRaycasts = usable;
}

void ShowMessage(const std::string& text) { SystemMessageBox::Show({.message = text, .showBlurMask = true}); }

}  // namespace

// ---- BossEventItem ------------------------------------------------------------------------------------

void BossEventItem::ExtendedAwake() {
    EventTriggerListener::Bind(&EventTriggerListener::onClick, searchBtn.get(),
                               EventTriggerListener::VoidDelegate::Bind(this, &BossEventItem::ClickSearch), false);
    EventTriggerListener::Bind(&EventTriggerListener::onClick, voteBtn.get(),
                               EventTriggerListener::VoidDelegate::Bind(this, &BossEventItem::ClickVote), false);
}

// The windows are read only at this moment, so a card follows a window's change only when this is
// called again.
void BossEventItem::UpdateInfo(const CandidatePtr& candidate, const BossEventRuntimeInfo* event) {
    Data_ = candidate;
    if (!candidate || !event) {
        if (auto* b = searchBtn.get()) b->SetActive(false);
        if (auto* b = voteBtn.get()) b->SetActive(false);
        if (auto* t = info.get()) t->set_text("");
        ShowPlainText(pf.get(), "");
        if (auto* t = teamMember.get()) t->set_text("");
        voteClickable_ = false;
        return;
    }
    // A negative VotedGroupID means no vote yet. After a vote the button stays visible while the
    // window is open, but faded and dead.
    voteClickable_ = event->VotedGroupID < 0;
    if (auto* b = voteBtn.get()) {
        b->SetActive(event->VoteTime.IsOpen());
        SetUsable(b, voteClickable_);
    }
    if (auto* b = searchBtn.get()) b->SetActive(event->GameTime.IsOpen());
    if (auto* t = info.get())
        t->set_text(TextTable::GetText(TXT_ID_ROI, {candidate->GroupName, Coloured(candidate->PR, candidate->PR)}));
    ShowText(pf.get(), {TXT_ID_PF, {Coloured(candidate->PF, BossEventTexts::ProfitText(candidate->PF))}});
    if (auto* t = teamMember.get()) t->set_text(BossEventTexts::MemberText(candidate->MemberList));
}

void BossEventItem::Clear() {
    Data_.reset();
    SearchCallback = {};
    VoteCallback = {};
}

void BossEventItem::ClickSearch(engine::SceneObject*) { SearchCallback.InvokeIfAllLive(Data_); }

void BossEventItem::ClickVote(engine::SceneObject*) {
    if (voteClickable_) VoteCallback.InvokeIfAllLive(Data_);
}

// ---- BossEventUI --------------------------------------------------------------------------------------

void BossEventUI::Init() {
    uiType = UIType::UI_BOSS_EVENT;
    SetClickCB(backBtn.get(), VoidDelegate::Bind(this, &BossEventUI::ClickBack));
}

void BossEventUI::ClickBack(engine::SceneObject*) {
    if (UIManager* ui = UIManager::Instance()) ui->ReturnToHub(uiType);
}

void BossEventUI::ShowUI() {
    runtimeInfo_ = BossEventRuntimeInfo::Get();
    ShowText(rules.get(), {TXT_ID_RULE, {}});
    ShowText(description.get(), {TXT_ID_DESC, {}});
    // Emptied before the base class shows the screen, so cards of an earlier visit do not appear
    // while the request is under way.
    ClearView();
    UIBase::ShowUI();
    if (!runtimeInfo_) {
        if (UIManager* ui = UIManager::Instance()) ui->ReturnToHub(uiType);
        return;
    }
    // No current time equals -1, so the countdown is redrawn at once even if the last visit ended
    // within the same second.
    countdownSecond_ = -1;
    UpdateCountdown();
    StartCoroutine(ScrollTopNextFrame(this));
    auto request = std::make_shared<GetBossEventInfoRequest>();
    request->set_EventID(runtimeInfo_->EventSN);
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &BossEventUI::OnVoteInfo));
    request->set_FailCB(HttpJsonRequest::FailCallback::Bind(this, &BossEventUI::OnVoteInfoFail));
    if (auto* network = NetworkHandler::Instance()) network->SendRequest(request);
}

// Static with a Ref instead of this, because the screen may be gone by the time the frame has
// passed; the Ref is then empty.
engine::Routine BossEventUI::ScrollTopNextFrame(engine::Ref<BossEventUI> self) {
    co_yield engine::WaitOneFrame;
    if (BossEventUI* ui = self.get())
        if (auto* scroll = ui->scrollRect.get()) scroll->set_verticalNormalizedPosition(1);
}

void BossEventUI::ClearView() {
    for (auto& ref : items)
        if (BossEventItem* item = ref.get()) {
            item->gameObject()->SetActive(false);
            // UpdateInfo blanks the texts and hides the buttons; Clear then drops the callbacks as
            // well, so a hidden card cannot reach the screen.
            item->UpdateInfo(nullptr, nullptr);
            item->Clear();
        }
    if (auto* t = voteTeamTxt.get()) t->set_text("");
    if (auto* t = winTeamTxt.get()) t->set_text("");
}

void BossEventUI::OnVoteInfo(HttpJsonResponsePtr, int64_t) {
    UpdateCards();
    UpdateTeamTexts();
    ArmVoteFinishTimer();
}

void BossEventUI::OnVoteInfoFail(HttpJsonResponsePtr) {
    if (UIManager* ui = UIManager::Instance()) ui->ReturnToHub(uiType);
}

// Cards and candidates are matched by position. With 3 candidates and 5 cards, cards 3 and 4 are
// hidden and emptied; candidates beyond the last card are not shown.
void BossEventUI::UpdateCards() {
    const BossEventRuntimeInfo* event = runtimeInfo_.get();
    for (size_t i = 0; i < items.size(); ++i) {
        BossEventItem* item = items[i].get();
        if (!item) continue;
        if (event && i < event->CandidateList.size()) {
            item->gameObject()->SetActive(true);
            item->UpdateInfo(event->CandidateList[i], event);
            item->SearchCallback = BossEventItem::CandidateCB::Bind(this, &BossEventUI::SearchCallback);
            item->VoteCallback = BossEventItem::CandidateCB::Bind(this, &BossEventUI::VoteCallback);
        } else {
            item->gameObject()->SetActive(false);
            item->UpdateInfo(nullptr, nullptr);
            item->Clear();
        }
    }
}

void BossEventUI::UpdateTeamTexts() {
    const BossEventRuntimeInfo* event = runtimeInfo_.get();
    auto* win = winTeamTxt.get();
    auto* vote = voteTeamTxt.get();
    if (!event) {
        if (win) win->set_text("");
        if (vote) vote->set_text("");
        return;
    }
    if (win) {
        const auto team = event->GetWinTeam();
        win->set_text(team ? TextTable::GetText(TXT_ID_WIN_TEAM, {team->GroupName})
                           : TextTable::GetText(TXT_ID_WIN_NO_TEAM));
    }
    if (vote) {
        const auto team = event->GetVoteTeam();
        vote->set_text(team ? TextTable::GetText(TXT_ID_VOTE_TEAM, {team->GroupName})
                            : TextTable::GetText(TXT_ID_NO_VOTE));
    }
}

void BossEventUI::CancelVoteFinishTimer() {
    // Index 0 counts as a real timer; -1 stands for none.
    if (voteFinishTimerIdx_ >= 0)
        if (Timer* timer = Timer::Instance()) timer->RemoveEvent(voteFinishTimerIdx_);
    voteFinishTimerIdx_ = -1;
}

// Cancels first, so a repeated answer leaves one timer and not two. Outside the vote window
// SecondsToVoteEnd gives nothing and no timer is set.
void BossEventUI::ArmVoteFinishTimer() {
    CancelVoteFinishTimer();
    if (!runtimeInfo_) return;
    const auto seconds = BossEventTexts::SecondsToVoteEnd(*runtimeInfo_, EventRuntimeData::GetCurrentTime());
    if (!seconds) return;
    if (Timer* timer = Timer::Instance())
        voteFinishTimerIdx_ =
            timer->AddEvent(static_cast<float>(*seconds), TimerEventDelegete::Bind(this, &BossEventUI::OnVoteFinish), 1,
                            true, true, false, true);
}

// The index is forgotten first because this event has fired, and a later cancel must not remove by
// a stale index. The redraw reads the windows again, which takes the vote buttons away once voting
// is closed.
void BossEventUI::OnVoteFinish(const std::any&) {
    voteFinishTimerIdx_ = -1;
    UpdateCards();
    UpdateTeamTexts();
}

void BossEventUI::ExtendedOnDisable() {
    CancelVoteFinishTimer();
    UIBase::ExtendedOnDisable();
}

void BossEventUI::ExtendedUpdate() {
    UIBase::ExtendedUpdate();
    UpdateCountdown();
}

// Called on every update, but the text is rebuilt only when the event clock reaches another whole
// second.
void BossEventUI::UpdateCountdown() {
    if (!runtimeInfo_ || !countdownTxt.get()) return;
    const engine::DateTime now = EventRuntimeData::GetCurrentTime();
    const int64_t second = now.UnixSeconds();
    if (second == countdownSecond_) return;
    countdownSecond_ = second;
    ShowText(countdownTxt.get(), BossEventTexts::CountdownText(*runtimeInfo_, now));
}

void BossEventUI::VoteCallback(CandidatePtr candidate) {
    // CanVote is asked again at the click, since the state may have changed after the card was
    // drawn.
    if (!candidate || !runtimeInfo_ || !runtimeInfo_->CanVote()) return;
    auto request = std::make_shared<VoteBossRequest>();
    request->set_CandidateGroup(candidate->GroupID);
    request->set_EventID(runtimeInfo_->EventSN);
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &BossEventUI::OnVoted));
    if (auto* network = NetworkHandler::Instance()) network->SendRequest(request);
}

void BossEventUI::OnVoted(HttpJsonResponsePtr, int64_t) {
    UpdateCards();
    UpdateTeamTexts();
}

void BossEventUI::SearchCallback(CandidatePtr candidate) {
    if (!candidate || !runtimeInfo_) return;
    const Ret ret = runtimeInfo_->CanPayToCheckTradeDetail(candidate.get());
    switch (ret) {
        case Ret::OK: {
            // Remembered before the box opens, since the confirm and cancel callbacks carry no
            // candidate. Cancel clears it; confirm keeps it until the answer.
            PeekTarget_ = candidate;
            const auto* settings = Excel::VoteEventSettingTable::instance();
            // The cost serves the message only; the request names the team and the event but no
            // amount. Without the settings table the message says 0.
            const int cost = settings ? settings->peekCost : 0;
            SystemMessageBox::Show({.message = TextTable::GetText(TXT_ID_PEEK_TIP, {CommonFunc::NumberFormat(cost)}),
                                    .isOnlyConfirm = false,
                                    .confirmCB = Callback<>::Bind(this, &BossEventUI::ConfirmToPeek),
                                    .cancelCB = Callback<>::Bind(this, &BossEventUI::ClearPeekTarget),
                                    .showBlurMask = true});
            break;
        }
        case Ret::ALREADY_BOUGHT:
            OpenVoteProfit(candidate->GroupID);
            break;
        // OK and ALREADY_BOUGHT are handled above, so the empty id that RefusalTextId gives for
        // them is not looked up here.
        default:
            ShowMessage(TextTable::GetText(BossEventTexts::RefusalTextId(ret)));
            break;
    }
}

// PeekTarget_ stays set while the request runs, because OnPeekPaid learns the team from it and not
// from the answer.
void BossEventUI::ConfirmToPeek() {
    if (!PeekTarget_ || !runtimeInfo_) return;
    auto request = std::make_shared<PayVotePeekRequest>();
    request->set_TargetID(PeekTarget_->GroupID);
    request->set_EventID(runtimeInfo_->EventSN);
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &BossEventUI::OnPeekPaid));
    request->set_FailCB(HttpJsonRequest::FailCallback::Bind(this, &BossEventUI::OnPeekFail));
    if (auto* network = NetworkHandler::Instance()) network->SendRequest(request);
}

void BossEventUI::OnPeekPaid(HttpJsonResponsePtr response, int64_t) {
    // Taken out first, so every way out of this method leaves no pending peek, and a further
    // answer finds none and does nothing.
    const CandidatePtr target = std::move(PeekTarget_);
    PeekTarget_.reset();
    if (!target) return;
    // The answer arrives for any HTTP 200; only a success is a purchase.
    if (!response || !response->IsSuccess()) {
        ShowMessage(response ? response->Message().value_or("") : std::string());
        return;
    }
    // The target is shared with the event's candidate list, so the privilege outlasts this call.
    target->SetViewPrivilege(true);
    OpenVoteProfit(target->GroupID);
}

void BossEventUI::OnPeekFail(HttpJsonResponsePtr) { PeekTarget_.reset(); }

// Reached both after a payment and for a team already paid for, so it checks no privilege itself.
void BossEventUI::OpenVoteProfit(int groupID) {
    if (!runtimeInfo_) return;
    auto param = std::make_shared<VoteProfitUIParam>();
    param->groupID = groupID;
    param->eventID = runtimeInfo_->EventSN;
    if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithUIParams(UIType::UI_VOTE_PROFIT, param, 0);
}

}  // namespace Korvane
