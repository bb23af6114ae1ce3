// The hub's own machinery in the running game: the notification poll that lives exactly between show and
// hide, the red points a notification reply lights, the boss button's timer at the event window's edge,
// and the account chain (profile, then unrealised profit, one chain at a time).
#include <gtest/gtest.h>

#include "engine/text/json.h"
#include "framework/timer.h"
#include "journey_fixture.h"
#include "model/event/boss_event_runtime_info.h"
#include "model/event/event_runtime_data.h"
#include "model/notify/notify_red_point_system.h"
#include "model/runtime_data/runtime_data_manager.h"
#include "screens/hub/hub_ui.h"
#include "server/faults.h"

using namespace Korvane;

namespace screens_tests {
namespace {

class HubScreen : public Journey {
protected:
    HubUI* Hub() { return Screen<HubUI>(UIType::UI_HUB); }
    // Every message the failure left (the request layer's and the hub's).
    static void Dismiss() {
        for (int i = 0; i < 4 && Shown(); ++i) {
            UI()->ConfirmSystemMessage();
            Pointer().Frames(20);
        }
    }
    static bool TimerRuns(int id) { return id >= 0 && Timer::Instance()->CheckEventExist(id); }
    // The boss event with its window `start` and `end` seconds from now.
    static void SetBossWindow(double start, double end) {
        auto events = RuntimeDataSystem::RuntimeDataManager::Instance()->Get<EventRuntimeData>();
        ASSERT_TRUE(events);
        auto info = BossEventRuntimeInfo::Get();
        if (!info) {
            info = std::make_shared<BossEventRuntimeInfo>(std::string(EventRuntimeData::EVENT_TYPE_BOSS), 0);
            events->Add(std::string(EventRuntimeData::EVENT_TYPE_BOSS), info);
        }
        const engine::DateTime now = EventRuntimeData::GetCurrentTime();
        info->EventTime.StartTime = now.AddSeconds(start);
        info->EventTime.EndTime = now.AddSeconds(end);
    }
};

TEST_F(HubScreen, ThePollRunsOnlyWhileTheHubShowsAndShowingTwiceKeepsOne) {
    ASSERT_NO_FATAL_FAILURE(ToHub());
    HubUI* hub = Hub();
    const int poll = hub->notifyTimeEvent();
    EXPECT_TRUE(TimerRuns(poll));
    EXPECT_LE(Timer::Instance()->GetTimerEventRemainingTime(poll), HubUI::NOTIFY_POLL_SECONDS);
    hub->ShowUI();
    EXPECT_EQ(hub->notifyTimeEvent(), poll);

    // Another full screen ejects the hub: both timers go with it.
    SetBossWindow(600, 3600);
    hub->CheckActivityTime();
    const int boss = hub->bossTimeEvent();
    EXPECT_TRUE(TimerRuns(boss));
    UI()->HideUI(UIType::UI_HUB);
    ASSERT_TRUE(Until([] { return !IsShowing(UIType::UI_HUB); }));
    EXPECT_EQ(hub->notifyTimeEvent(), -1);
    EXPECT_EQ(hub->bossTimeEvent(), -1);
    Pointer().Frames(2);
    EXPECT_FALSE(Timer::Instance()->CheckEventExist(poll));
    EXPECT_FALSE(Timer::Instance()->CheckEventExist(boss));

    // Back again: a new poll.
    UI()->ShowUI(UIType::UI_HUB);
    ASSERT_TRUE(Ready(UIType::UI_HUB));
    EXPECT_TRUE(TimerRuns(hub->notifyTimeEvent()));
}

TEST_F(HubScreen, RedPointsFollowTheNotificationReply) {
    ASSERT_NO_FATAL_FAILURE(ToHub());
    HubUI* hub = Hub();
    NotifyRedPointSystem* points = NotifyRedPointSystem::Instance();
    struct Case {
        const char* data;
        int64_t status;
        bool mail, notification;
    } cases[] = {
        {R"({"1":1,"2":0,"3":"1","4":0})", 200, true, true},    // new mail and a deal notice
        {R"({"1":0,"2":0,"3":0,"4":0})", 200, false, false},
        {R"({"1":0,"2":1})", 200, false, true},                  // forum activity alone
        {R"({"1":1,"2":0,"3":0,"4":1})", 500, false, true},      // a failed reply changes nothing
        {R"({"1":0,"2":0,"3":0,"4":1})", 200, false, true},      // an official notice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        if (c.status == 200) {
            const engine::Json data = engine::json::Parse(c.data).value();
            points->UpdateDataByServer(&data);
        }
        hub->OnGetNotifyResponse(nullptr, c.status);
        EXPECT_EQ(hub->mailRp->activeSelf(), c.mail);
        EXPECT_EQ(hub->notificationRp->activeSelf(), c.notification);
    }

    // The real poll against the server: the points show the server's flags.
    hub->UpdateNotify();
    Pointer().Frames(30);
    EXPECT_EQ(hub->mailRp->activeSelf(), points->HasNewMail);
    EXPECT_EQ(hub->notificationRp->activeSelf(), points->HasNewDeal || points->HasNewForum || points->HasNewOfficial);
}

TEST_F(HubScreen, TheBossButtonFollowsTheEventWindowByOneTimer) {
    ASSERT_NO_FATAL_FAILURE(ToHub());
    HubUI* hub = Hub();
    struct Case {
        const char* name;
        double start, end;
        bool shown, timer;
    } cases[] = {
        {"starts in ten minutes", 600, 3600, false, true},
        {"starts in half a second", 0.5, 3600, true, false},
        {"open, ends in half a second", -60, 0.5, false, false},
        {"open, ends in an hour", -60, 3600, true, true},
        {"ended", -3600, -60, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBossWindow(c.start, c.end);
        const int before = hub->bossTimeEvent();
        hub->CheckActivityTime();
        EXPECT_EQ(hub->activityBtn->activeSelf(), c.shown);
        EXPECT_EQ(TimerRuns(hub->bossTimeEvent()), c.timer);
        if (before >= 0 && before != hub->bossTimeEvent()) {
            Pointer().Frames(1);
            EXPECT_FALSE(Timer::Instance()->CheckEventExist(before));  // never two boss timers
        }
    }

    // The timer's firing shows the button and forgets the timer.
    SetBossWindow(600, 3600);
    hub->CheckActivityTime();
    const int boss = hub->bossTimeEvent();
    ASSERT_GE(boss, 0);
    Pointer().Frames(1);  // the timer takes part from the next tick
    Timer::Instance()->RemoveEvent(boss, true);
    Pointer().Frames(2);
    EXPECT_TRUE(hub->activityBtn->activeSelf());
    EXPECT_EQ(hub->bossTimeEvent(), -1);
}

TEST_F(HubScreen, TheAccountChainAsksForTheProfileThenTheHoldingsOneChainAtATime) {
    ASSERT_NO_FATAL_FAILURE(ToHub());
    HubUI* hub = Hub();
    auto& faults = server->faults();
    // One refusal in store for each step. A failed profile never asks for the holdings: the holdings'
    // refusal is still there for the second chain.
    faults.Set("profile/getInfo", {server::Fault::Kind::Status, 500, 1009, 0, 1});
    faults.Set("stock/getUGL", {server::Fault::Kind::Status, 500, 1009, 0, 1});
    UI()->SaveLastMenuPageIndex(3);

    // The double tap joins the running chain (the in-process server may answer before the second tap:
    // either way one chain runs, which the holdings' refusal left in store shows).
    Pointer().Tap(hub->accountBtn.get());
    Pointer().Tap(hub->accountBtn.get());
    ASSERT_TRUE(Until([&] { return !hub->accountChainRunning(); }));
    EXPECT_TRUE(faults.Take("stock/getUGL").has_value());  // untouched by the first chain
    faults.Set("stock/getUGL", {server::Fault::Kind::Status, 500, 1009, 0, 1});
    EXPECT_EQ(UI()->LastMenuPageIndex(), 3);
    Dismiss();

    // The profile answers; the holdings fail: still no account page.
    Pointer().Tap(hub->accountBtn.get());
    ASSERT_TRUE(Until([&] { return !hub->accountChainRunning(); }));
    EXPECT_FALSE(faults.Take("stock/getUGL").has_value());
    EXPECT_EQ(UI()->LastMenuPageIndex(), 3);
    Dismiss();

    // Both answer: the chain ends on the account page's menu index.
    Pointer().Tap(hub->accountBtn.get());
    ASSERT_TRUE(Until([&] { return !hub->accountChainRunning(); }));
    EXPECT_EQ(UI()->LastMenuPageIndex(), -1);
}

}  // namespace
}  // namespace screens_tests
