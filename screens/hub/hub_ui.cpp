/*
 * Runs the hub screen: it fills in the player's details, polls for notifications, times the boss
 * button and leads to the other screens. ShowUI starts the poll timer and plans the boss button;
 * HideUI and ExtendedOnDisable both remove the timers through RemoveTimers, where an id of -1
 * means none is pending. Cash, peek and avatar changes arrive as global messages between enable
 * and disable. Button clicks either open a screen over the hub, eject the hub first, or hand over
 * to the native UI.
 */
#include "screens/hub/hub_ui.h"

#include <random>

#include "data/excel/excel_tables.h"
#include "data/level_up_data_system.h"
#include "data/text/text_table.h"
#include "engine/core/enum_traits.h"
#include "engine/ui/templates/component_registry.h"
#include "engine/ui/widgets/image.h"
#include "flow/platform_callbacks.h"
#include "flow/quenmar_platform.h"
#include "flow/user.h"
#include "framework/debug.h"
#include "framework/messenger.h"
#include "framework/timer.h"
#include "model/event/boss_event_runtime_info.h"
#include "model/event/event_runtime_data.h"
#include "model/notify/notify_red_point_system.h"
#include "model/tutorial/tutorial_system.h"
#include "protocol/http_json_response.h"
#include "protocol/messages/account_messages.h"
#include "protocol/messages/mail_messages.h"
#include "protocol/messages/session_messages.h"
#include "protocol/network_handler.h"
#include "screens/hub/hub_info.h"
#include "screens/hub/screen_message.h"
#include "screens/shop/recharge_ui_param.h"
#include "ui/common_func_format.h"
#include "ui/table_text.h"
#include "ui/ui_manager.h"

namespace Korvane {
namespace {

// Returned by reference so that SetDescriptionPicker can replace the function; being static, it is
// shared by all HubUI instances. The default needs a count of at least 1, since count - 1 would
// wrap at 0. PickDescription guarantees this by returning before the draw when there are no ids.
std::function<size_t(size_t)>& Picker() {
    static std::function<size_t(size_t)> pick = [](size_t count) {
        static std::mt19937 engine{std::random_device{}()};
        return std::uniform_int_distribution<size_t>(0, count - 1)(engine);
    };
    return pick;
}

void SetActive(const engine::Ref<engine::SceneObject>& go, bool on) {
    if (engine::SceneObject* o = go.get()) o->SetActive(on);
}

void Send(std::shared_ptr<HttpJsonRequest> request) {
    if (NetworkHandler* net = NetworkHandler::Instance()) net->SendRequest(std::move(request));
}

}  // namespace

// Tests for a screen by loading its template from the prefab path. Callers ask before they eject
// the hub or save a page index, so a missing screen leaves the player where they are, with a log
// line.
bool ScreenInBuild(UIType type) {
    if (engine::ui::GetTemplateSource().LoadTemplate(UIManager::UIPrefabPath(type))) return true;
    Debug::Log("[HubUI] " + std::string(engine::EnumName(type)) + " is not in this build yet");
    return false;
}

void HubUI::SetDescriptionPicker(std::function<size_t(size_t)> pick) {
    // An empty function is ignored and the current picker stays, so Picker() can be called without
    // a check.
    if (pick) Picker() = std::move(pick);
}

void HubUI::Init() {
    UIBase::Init();
    uiType = UIType::UI_HUB;
    PlatformCallbacks* platform = PlatformCallbacks::Instance();
    // Hides the button only when a platform object exists and refuses settings; with no platform
    // the template's state stands.
    if (platform && !platform->EnableSetting()) SetActive(settingBtn, false);
    SetClickCB(addCashBtn.get(), VoidDelegate::Bind(this, &HubUI::OnClickAddCash));
    SetClickCB(addPeekBtn.get(), VoidDelegate::Bind(this, &HubUI::OnClickAddPeek));
    SetClickCB(settingBtn.get(), VoidDelegate::Bind(this, &HubUI::OnClickSetting));
    SetClickCB(accountBtn.get(), VoidDelegate::Bind(this, &HubUI::OnClickAccount));
    SetClickCB(mailBtn.get(), VoidDelegate::Bind(this, &HubUI::OnClickMail));
    SetClickCB(notifycationBtn.get(), VoidDelegate::Bind(this, &HubUI::OnClickNotification));
    SetClickCB(announcementBtn.get(), VoidDelegate::Bind(this, &HubUI::OnClickAnnouncement));
    SetClickCB(fourmBtn.get(), VoidDelegate::Bind(this, &HubUI::OnClickFourmBtn));
    SetClickCB(marketBtn.get(), VoidDelegate::Bind(this, &HubUI::OnClickMarketBtn));
    SetClickCB(simulateBtn.get(), VoidDelegate::Bind(this, &HubUI::OnClickSimulateBtn));
    SetClickCB(selectBtn.get(), VoidDelegate::Bind(this, &HubUI::OnClickSelectBtn));
    SetClickCB(rankBtn.get(), VoidDelegate::Bind(this, &HubUI::OnClickRankBtn));
    SetClickCB(activityBtn.get(), VoidDelegate::Bind(this, &HubUI::OnClickActivityBtn));
}

// Subscribes the cash and peek labels. MiddleLayerOnDisable must remove the same pairs of message
// and method, so a listener added here needs its counterpart there.
void HubUI::MiddleLayerOnEnable() {
    UIBase::MiddleLayerOnEnable();
    Messenger::AddGlobalListener(MessageNameEnum::PLAYER_CASH_CHANGED,
                                 Callback<int64_t>::Bind(this, &HubUI::UpdateCash));
    Messenger::AddGlobalListener(MessageNameEnum::PLAYER_PEEK_CHANGED,
                                 Callback<int64_t>::Bind(this, &HubUI::UpdatePeek));
}

void HubUI::MiddleLayerOnDisable() {
    Messenger::RemoveGlobalListener(MessageNameEnum::PLAYER_CASH_CHANGED,
                                    Callback<int64_t>::Bind(this, &HubUI::UpdateCash));
    Messenger::RemoveGlobalListener(MessageNameEnum::PLAYER_PEEK_CHANGED,
                                    Callback<int64_t>::Bind(this, &HubUI::UpdatePeek));
    UIBase::MiddleLayerOnDisable();
}

void HubUI::ExtendedOnEnable() {
    const auto handler = Callback<>::Bind(this, &HubUI::UpdateAvatar);
    // Checked first so that a repeated enable does not register UpdateAvatar twice.
    if (!Messenger::CheckGlobalListener(MessageNameEnum::AVATAR_CHANGE, handler))
        Messenger::AddGlobalListener(MessageNameEnum::AVATAR_CHANGE, handler);
}

void HubUI::ExtendedOnDisable() {
    Messenger::RemoveGlobalListener(MessageNameEnum::AVATAR_CHANGE, Callback<>::Bind(this, &HubUI::UpdateAvatar));
    // A hide that skipped HideUI (a release, a stage change) still leaves no timer behind.
    RemoveTimers();
}

void HubUI::ShowUI() {
    // A pending id means the poll is already running, so showing the hub again does not start a
    // second one.
    if (notifyTimeEvent_ < 0)
        if (Timer* timer = Timer::Instance())
            notifyTimeEvent_ =
                timer->AddEvent(NOTIFY_POLL_SECONDS,
                                TimerEventDelegete::Make(
                                    engine::Ref<HubUI>(this), [this](const std::any&) { UpdateNotify(); }, 1),
                                0, false, true, false, true);
    // Runs before the base shows the screen, so the boss button is already in its right state when
    // the hub appears.
    CheckActivityTime();
    UIBase::ShowUI();
    UpdatePlayerInfo();
}

// May be called twice in a row, as when HideUI is followed by a disable: the first call resets the
// ids and the second finds nothing to remove. The ids are reset even if there is no Timer, so the
// next ShowUI can start afresh.
void HubUI::RemoveTimers() {
    Timer* timer = Timer::CheckHasInstance() ? Timer::Instance() : nullptr;
    if (notifyTimeEvent_ >= 0 && timer) timer->RemoveEvent(notifyTimeEvent_);
    if (bossTimeEvent_ >= 0 && timer) timer->RemoveEvent(bossTimeEvent_);
    notifyTimeEvent_ = -1;
    bossTimeEvent_ = -1;
}

void HubUI::HideUI(const HideCallback& callback, UIType type) {
    RemoveTimers();
    UIBase::HideUI(callback, type);
}

// ---- Player info --------------------------------------------------------------------------------------------

void HubUI::UpdatePlayerInfo() {
    User* user = User::Instance();
    if (!user) return;
    const UserData& data = user->UserData();
    if (TableText* t = playerName.get()) t->SetText(data.Name().value_or(""));
    int64_t gained = 0, required = 1;
    if (LevelUpDataSystem* levels = LevelUpDataSystem::Instance()) {
        gained = levels->GetLevelGainedExp(data.Exp());
        required = levels->GetLevelRequireExp(data.Exp());
    }
    const hub::ExpDisplay exp = hub::MakeExpDisplay(gained, required);
    if (engine::ui::Image* bar = expBar.get()) bar->set_fillAmount(exp.fill);
    if (TableText* t = expTxt.get()) t->SetText(exp.text);
    if (TableText* t = level.get()) t->SetText(std::to_string(data.Level()));
    // The argument is ignored: both methods read the current value from User, so 0 does not show
    // as a balance.
    UpdateCash(0);
    UpdatePeek(0);
    UpdateAvatar();
}

void HubUI::UpdateCash(int64_t) {
    if (User* user = User::Instance())
        if (TableText* t = cash.get()) t->SetText(CommonFunc::NumberFormat(user->UserData().Cash()));
}

void HubUI::UpdatePeek(int64_t) {
    if (User* user = User::Instance())
        if (TableText* t = peekTxt.get()) t->SetText(CommonFunc::NumberFormat(user->UserData().Peek()));
}

// Looks up the selected character's row and fills sprite, name and description from it. Without a
// user, table or row it returns early and the earlier avatar stays. The description is drawn anew
// on each call, so it can change when the hub is shown again.
void HubUI::UpdateAvatar() {
    User* user = User::Instance();
    const Excel::AvatarTable* table = Excel::AvatarTable::instance();
    const Excel::AvatarDef* row = user && table ? table->contents.Find(user->UserData().SelectedCharacter()) : nullptr;
    if (!row) return;
    avatarSprite_.Load(avatar.get(), row->avatarImg);
    if (TableText* t = avatarName.get()) t->SetText(TextTable::GetText(row->name));
    // A row without descriptions shows none rather than drawing from an empty range.
    const std::string id = hub::PickDescription(row->hubDescription, Picker());
    if (TableText* t = avatarDescription.get()) t->SetText(id.empty() ? std::string() : TextTable::GetText(id));
}

// ---- Notifications and the boss button ----------------------------------------------------------------------

void HubUI::UpdateNotify() {
    auto request = std::make_shared<GetNotifyRequest>();
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &HubUI::OnGetNotifyResponse));
    request->set_FailCB(HttpJsonRequest::FailCallback::Bind(this, &HubUI::OnMessageFail));
    Send(std::move(request));
}

// The body is not read here; the flags come from NotifyRedPointSystem. Any code but 200 leaves the
// red points as they were. Mail has its own point, while deal, forum and official news share one:
// a new deal alone lights notificationRp.
void HubUI::OnGetNotifyResponse(HttpJsonResponsePtr, int64_t code) {
    if (code != 200) return;
    const NotifyRedPointSystem* points = NotifyRedPointSystem::Instance();
    if (!points) return;
    SetActive(mailRp, points->HasNewMail);
    SetActive(notificationRp, points->HasNewDeal || points->HasNewForum || points->HasNewOfficial);
}

void HubUI::OnMessageFail(HttpJsonResponsePtr response) {
    // Cleared before the null check, so a failure that brings no response still frees the account
    // button for another try.
    accountChain_ = false;
    if (!response) return;
    ShowConfirmOnly(response->Message().value_or(""));
}

// Applies the plan from PlanBossButton: the button's state now and at most one timer for the next
// edge. With an event that opens in 90 seconds, the button is hidden and a 90-second timer will
// show it; with one that is open and ends in 90 seconds, it is shown and the timer will hide it.
// No event info gives the default plan, hidden and without a timer.
void HubUI::CheckActivityTime() {
    SetActive(activityBtn, false);
    const auto info = BossEventRuntimeInfo::Get();
    const engine::DateTime now = EventRuntimeData::GetCurrentTime();
    const hub::BossButtonPlan plan =
        info ? hub::PlanBossButton(true, info->EventTime.StartTime, info->EventTime.EndTime, now)
             : hub::BossButtonPlan{};
    SetActive(activityBtn, plan.shown);
    Timer* timer = Timer::Instance();
    if (!timer) return;
    // The timer of an earlier window goes whatever the new one plans: it would set the button late.
    if (bossTimeEvent_ >= 0) timer->RemoveEvent(bossTimeEvent_);
    bossTimeEvent_ = -1;
    if (!plan.timerSeconds) return;
    // Copied out because the lambda runs long after the local plan is gone.
    const bool value = plan.timerShows;
    bossTimeEvent_ =
        timer->AddEvent(static_cast<float>(*plan.timerSeconds),
                        TimerEventDelegete::Make(
                            engine::Ref<HubUI>(this), [this, value](const std::any&) { ActivityTimeEvent(value); }, 2),
                        1, true, true, false, true);
}

void HubUI::ActivityTimeEvent(bool value) {
    SetActive(activityBtn, value);
    // The event has fired, so its id is dropped; otherwise RemoveTimers would later try to remove
    // an event that is over.
    bossTimeEvent_ = -1;
}

// ---- Buttons ------------------------------------------------------------------------------------------------

void HubUI::ShowNextUI(UIType next) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI(next);
}

// Leaves the hub for another screen: EjectUI takes the hub away and is given ShowNextUI as the
// callback, with the next screen as its argument. The build check comes first, so the hub is not
// ejected with nothing to follow it.
void HubUI::EjectTo(UIType next) {
    if (!ScreenInBuild(next)) return;
    if (UIManager* ui = UIManager::Instance())
        ui->EjectUI(UIType::UI_HUB, Callback<UIType>::Bind(this, &HubUI::ShowNextUI), next);
}

// Unlike EjectTo, this does not eject the hub, so the new screen opens on top of it.
void HubUI::OpenOver(UIType next) {
    if (ScreenInBuild(next)) ShowNextUI(next);
}

// The page travels in a RechargeUIParam: the cash button asks for page 0, the peek button for page
// 1.
void HubUI::OpenShop(int page) {
    if (!ScreenInBuild(UIType::UI_RECHARGE)) return;
    auto param = std::make_shared<RechargeUIParam>();
    param->page = page;
    if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithUIParams(UIType::UI_RECHARGE, std::move(param), 0);
}

void HubUI::OnClickAddCash(engine::SceneObject*) { OpenShop(0); }
void HubUI::OnClickAddPeek(engine::SceneObject*) { OpenShop(1); }
void HubUI::OnClickSetting(engine::SceneObject*) { OpenOver(UIType::UI_SETTING); }
void HubUI::OnClickAnnouncement(engine::SceneObject*) { OpenOver(UIType::UI_ANNOUNCEMENT); }
void HubUI::OnClickMail(engine::SceneObject*) { EjectTo(UIType::UI_MALL); }
void HubUI::OnClickNotification(engine::SceneObject*) { EjectTo(UIType::UI_NOTIFICATION); }

void HubUI::OnClickAccount(engine::SceneObject*) {
    // One chain at a time: a double tap sends one profile request. Whether the account screen is in the
    // build is asked at the chain's end, where the answers have refreshed the player's data either way.
    if (accountChain_) return;
    accountChain_ = true;
    auto request = std::make_shared<PlayerInfoRequest>();
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &HubUI::OnAccountProfile));
    request->set_FailCB(HttpJsonRequest::FailCallback::Bind(this, &HubUI::OnMessageFail));
    Send(std::move(request));
}

// Second step of the account chain: the profile has arrived, so the holdings are requested.
// accountChain_ stays set until OnAccountHoldings or a failure clears it.
void HubUI::OnAccountProfile(HttpJsonResponsePtr, int64_t) {
    auto request = std::make_shared<AcctUnrealProfitRequest>();
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &HubUI::OnAccountHoldings));
    request->set_FailCB(HttpJsonRequest::FailCallback::Bind(this, &HubUI::OnMessageFail));
    Send(std::move(request));
}

void HubUI::OnAccountHoldings(HttpJsonResponsePtr, int64_t) {
    accountChain_ = false;
    if (UIManager* ui = UIManager::Instance()) ui->SaveLastMenuPageIndex(-1);
    EjectTo(UIType::UI_ACCOUNT);
}

// Reached directly from the button or as the tutorial's callback, so the page index is saved here
// and not in the click handler.
void HubUI::OpenForum() {
    if (UIManager* ui = UIManager::Instance()) ui->SaveLastMenuPageIndex(4);
    EjectTo(UIType::UI_FORUM);
}

void HubUI::OnClickFourmBtn(engine::SceneObject*) {
    // Asked before the tutorial, which would otherwise start for a forum that cannot open.
    if (!ScreenInBuild(UIType::UI_FORUM)) return;
    const auto* sets = Excel::TutorialSettingTable::instance();
    TutorialSystem* tutorials = TutorialSystem::Instance();
    // When StartTutorial returns true, OpenForum has been handed over as its callback and must not
    // be called here as well. On false, or with no table or system, the forum opens at once.
    if (sets && tutorials && tutorials->StartTutorial(sets->forum, Callback<>::Bind(this, &HubUI::OpenForum))) return;
    OpenForum();
}

// Saves its own page index, then switches to the native UI. No template is loaded, so there is no
// ScreenInBuild check.
void HubUI::OnClickMarketBtn(engine::SceneObject*) {
    if (UIManager* ui = UIManager::Instance()) ui->SaveLastMenuPageIndex(1);
    QuenmarPlatform::ShowNativeUI(static_cast<int32_t>(MenuButtonType::STOCK));
}

void HubUI::OnClickSelectBtn(engine::SceneObject*) {
    if (UIManager* ui = UIManager::Instance()) ui->SaveLastMenuPageIndex(2);
    QuenmarPlatform::ShowNativeUI(static_cast<int32_t>(MenuButtonType::SELECT));
}

void HubUI::OnClickRankBtn(engine::SceneObject*) {
    // EjectTo checks again, but the early test keeps the saved page index unchanged when the
    // screen is missing.
    if (!ScreenInBuild(UIType::UI_RANK)) return;
    if (UIManager* ui = UIManager::Instance()) ui->SaveLastMenuPageIndex(3);
    EjectTo(UIType::UI_RANK);
}

void HubUI::OnClickSimulateBtn(engine::SceneObject*) {
    if (!ScreenInBuild(UIType::UI_SIMULATE)) return;
    if (UIManager* ui = UIManager::Instance()) ui->SaveLastMenuPageIndex(5);
    EjectTo(UIType::UI_SIMULATE);
}

void HubUI::OnClickActivityBtn(engine::SceneObject*) {
    const auto info = BossEventRuntimeInfo::Get();
    // The window is checked again at the click, since the button's state dates from the last plan
    // or timer and the event may have closed since.
    if (info && info->EventTime.IsOpen()) EjectTo(UIType::UI_BOSS_EVENT);
}

}  // namespace Korvane
