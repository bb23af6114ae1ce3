/*
 * Pins down when a Timer fires, drops and numbers its events, mostly by calling OnUpdate by hand
 * with 0.25 s steps so that the firing tick can be worked out on paper. An event is added with a
 * callback that usually counts its firings, and the handle returned is then used to query or
 * remove it. A new event waits in an adding list until the next update, so several tests tick once
 * between adding and checking. Some tests run the engine's own frames instead, and the last group
 * takes the timer from Timer::Instance().
 */
#include "framework/timer.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

namespace {

using Korvane::Timer;
using Korvane::TimerEventDelegete;

// Exposes the handle counter, so that a test can reach the ends of the int range directly. The
// value set is the last handle given out; the search for the next one starts after it.
class HandleTimer : public Timer {
public:
    void SetLastHandle(int h) { flagIndex_ = h; }
};

class Listener : public engine::Component {
public:
    void OnTime(const std::any&) { ++calls; }
    int calls = 0;
};

class TimerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        timer = engine::SceneObject::Create("Timer")->AddComponent<HandleTimer>();
    }

    // A callback with no target that counts its firings.
    TimerEventDelegete Counter(int& count, int token = 1) {
        // The lambda keeps a reference to count, so count must outlive the event.
        return TimerEventDelegete::Make(
            nullptr, [&count](const std::any&) { ++count; }, token);
    }
    void Ticks(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) timer->OnUpdate(dt);
    }

    HandleTimer* timer = nullptr;
};

TEST_F(TimerTest, RepeatCountsAndTheFirstUndelayedFiring) {
    struct Case {
        int times;
        bool needDelay;
        int ticks;  // of 0.25 s on a 1 s period
        std::vector<int> firingTicks;
        bool existsAfter;
    };
    // Elapsed time restarts from zero at a firing and the overshoot is dropped: 5 x 0.25 = 1.25 s
    // fires at tick 5, then at tick 10, not at tick 9 as a carried 0.25 s would give. Zero and
    // negative times set no limit. The undelayed firing at tick 1 leaves the elapsed time running,
    // so the counted one still comes at tick 5.
    const Case cases[] = {
        {1, true, 8, {5}, false},      // strictly more than the period: not at tick 4
        {1, false, 8, {1, 5}, false},  // the undelayed firing does not count
        {0, true, 20, {5, 10, 15, 20}, true},
        {-3, true, 10, {5, 10}, true},
        {2, true, 15, {5, 10}, false},
    };
    for (const Case& c : cases) {
        int count = 0;
        std::vector<int> fired;
        // Of the three trailing flags, the first makes the event follow the time scale and the
        // last makes it pause-aware; both are off here.
        const int handle = timer->AddEvent(1.0f, Counter(count), c.times, c.needDelay, false, false, false);
        for (int t = 1; t <= c.ticks; ++t) {
            const int before = count;
            Ticks(1);
            if (count != before) fired.push_back(t);
        }
        EXPECT_EQ(fired, c.firingTicks) << "times " << c.times << " needDelay " << c.needDelay;
        EXPECT_EQ(timer->CheckEventExist(handle), c.existsAfter) << "times " << c.times;
        // count dies with this pass of the loop while the callback still refers to it, so the
        // event has to go now; the extra tick lets the timer finish the removal.
        timer->RemoveEvent(handle);
        Ticks(1);
    }
}

TEST_F(TimerTest, ZeroDurationFiresWheneverTheTimerGrows) {
    int count = 0;
    timer->AddIgnoreTimeScaleEvent(0.0f, Counter(count), 0);
    Ticks(3);
    EXPECT_EQ(count, 3);
    // A step of zero adds nothing and 0 > 0 is false, so even a zero period needs time to pass.
    Ticks(2, 0.0f);
    EXPECT_EQ(count, 3);
}

TEST_F(TimerTest, ScaledEventsStandStillAtTimeScaleZero) {
    int scaled = 0, real = 0;
    timer->AddEvent(0.5f, Counter(scaled, 1), 0, true, true, false, false);
    timer->AddIgnoreTimeScaleEvent(0.5f, Counter(real, 2), 0);
    engine::Time::set_timeScale(0.0f);
    // The real-time event fires at ticks 3, 6 and 9 (0.75 > 0.5), while the scaled one gains 9 x
    // 0.25 x 0 = 0.
    Ticks(9);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 3);
    engine::Time::set_timeScale(2.0f);
    Ticks(2);  // 2 x 0.25 x 2 = 1.0 > 0.5 at the second tick
    EXPECT_EQ(scaled, 1);
}

TEST_F(TimerTest, RemovalFromCallbacks) {
    int selfCount = 0, victimCount = 0;
    // Declared ahead of the callback, which captures both by reference: victim gets its handle
    // only after the lambda is made, but is read when the lambda runs.
    int self = 0, victim = 0;
    self = timer->AddIgnoreTimeScaleEvent(0.0f,
                                          TimerEventDelegete::Make(
                                              nullptr,
                                              [&](const std::any&) {
                                                  ++selfCount;
                                                  timer->RemoveEvent(self);
                                                  timer->RemoveEvent(victim);
                                              },
                                              1),
                                          0);
    victim = timer->AddIgnoreTimeScaleEvent(0.0f, Counter(victimCount, 2), 0);
    // Both events are due in the first tick. The one added first runs first, and its removal of
    // the other takes hold within the same update.
    Ticks(3);
    EXPECT_EQ(selfCount, 1);
    EXPECT_EQ(victimCount, 0);
    EXPECT_FALSE(timer->CheckEventExist(self));
    EXPECT_FALSE(timer->CheckEventExist(victim));
}

TEST_F(TimerTest, RemoveWithTimeUpFiresOnceAndPendingEventsNever) {
    int pending = 0, running = 0;
    const int p = timer->AddIgnoreTimeScaleEvent(5.0f, Counter(pending, 1), 0);
    // Not ticked yet, so the event is still waiting: it is dropped at once, without the time-up
    // firing.
    timer->RemoveEvent(p, true);
    EXPECT_EQ(pending, 0);
    EXPECT_FALSE(timer->CheckEventExist(p));

    // The 5 s period is far beyond the two ticks run, so a firing counted here comes from the
    // removal itself.
    const int r = timer->AddIgnoreTimeScaleEvent(5.0f, Counter(running, 2), 0);
    Ticks(1);
    timer->RemoveEvent(r, true);
    EXPECT_EQ(running, 1);
    timer->RemoveEvent(r, true);  // still listed until the next tick, but fires no second time
    timer->RemoveEvent(r);
    EXPECT_EQ(running, 1);
    EXPECT_TRUE(timer->CheckEventExist(r));
    Ticks(1);
    EXPECT_FALSE(timer->CheckEventExist(r));
    EXPECT_EQ(running, 1);
    timer->RemoveEvent(r, true);
    EXPECT_EQ(running, 1);
}

TEST_F(TimerTest, SceneLoadDropsEveryEventButKeepsTheHandleCounter) {
    engine::SceneManager::Register("TimerNext", [](engine::Scene&) {});
    // Without this the load would take the timer's own object away, and the checks below need it
    // alive.
    engine::SceneManager::DontDestroyOnLoad(timer);
    int count = 0;
    const int running = timer->AddIgnoreTimeScaleEvent(0.0f, Counter(count, 1), 0);
    Ticks(1);
    // Not ticked, so at the load one event is running and the other still waiting; both have to
    // go.
    const int fresh = timer->AddIgnoreTimeScaleEvent(0.0f, Counter(count, 2), 0);
    engine::SceneManager::LoadScene("TimerNext");
    EXPECT_FALSE(timer->CheckEventExist(running));
    EXPECT_FALSE(timer->CheckEventExist(fresh));
    Ticks(2);
    EXPECT_EQ(count, 1);
    // A handle from before the load is harmless: numbering goes on from fresh, so it does not name
    // a newer event.
    timer->RemoveEvent(running);
    EXPECT_GT(timer->AddIgnoreTimeScaleEvent(1.0f, Counter(count, 3), 0), fresh);
}

TEST_F(TimerTest, ADestroyedServiceLeavesNoSceneLoadedListener) {
    engine::SceneManager::Register("TimerAfter", [](engine::Scene&) {});
    auto live = [] {
        size_t n = 0;
        // Removed entries can stay in the list with a flag set, so its size would not tell how
        // many listeners are live.
        for (const auto& l : engine::World::Get().sceneLoaded) n += !l.removed;
        return n;
    };
    EXPECT_EQ(live(), 1u);
    engine::Destroy(timer);
    // Destroy is carried out by the frame, so the listener is counted only after one has run.
    Frame();
    EXPECT_EQ(live(), 0u);
    EXPECT_TRUE(engine::SceneManager::LoadScene("TimerAfter"));
}

TEST_F(TimerTest, HandlesWrapAndSkipTheReservedValues) {
    int count = 0;
    timer->SetLastHandle(INT_MAX - 1);
    EXPECT_EQ(timer->AddIgnoreTimeScaleEvent(1.0f, Counter(count), 0), INT_MAX);
    // The counter wraps to the other end of the range; a plain signed increment of INT_MAX would
    // be undefined.
    EXPECT_EQ(timer->AddIgnoreTimeScaleEvent(1.0f, Counter(count), 0), INT_MIN);
    timer->SetLastHandle(-3);
    EXPECT_EQ(timer->AddIgnoreTimeScaleEvent(1.0f, Counter(count), 0), -2);
    // -1 and 0 are reserved, so the handle after -2 is 1.
    EXPECT_EQ(timer->AddIgnoreTimeScaleEvent(1.0f, Counter(count), 0), 1);
    // Handles still in use are passed over.
    timer->SetLastHandle(INT_MAX - 1);
    // INT_MAX and INT_MIN are held by the events added above, so the search goes two steps
    // further.
    EXPECT_EQ(timer->AddIgnoreTimeScaleEvent(1.0f, Counter(count), 0), INT_MIN + 1);
    EXPECT_TRUE(Timer::IsReserveIndex(0));
    EXPECT_TRUE(Timer::IsReserveIndex(-1));
    EXPECT_FALSE(Timer::IsReserveIndex(-2));
}

TEST_F(TimerTest, LookupsAndTimerReset) {
    int count = 0;
    const int a = timer->AddIgnoreTimeScaleEvent(1.0f, Counter(count, 1), 0);
    // -1 means not in the running list; the event is found among the waiting ones until a tick
    // moves it.
    EXPECT_EQ(timer->GetExistEventIndex(a), -1);
    EXPECT_TRUE(timer->GetAddingEventEntry(a).has_value());
    Ticks(3);
    EXPECT_EQ(timer->GetExistEventIndex(a), 0);
    // 1.0 - 3 x 0.25 = 0.25 s left.
    EXPECT_FLOAT_EQ(timer->GetTimerEventRemainingTime(a), 0.25f);
    timer->ResetEventTimer(a);
    EXPECT_FLOAT_EQ(timer->GetTimerEventRemainingTime(a), 1.0f);
    // An unknown handle reads as 0 s, so zero alone does not tell whether an event exists.
    EXPECT_EQ(timer->GetTimerEventRemainingTime(12345), 0.0f);
    EXPECT_FALSE(timer->GetExistEventEntry(12345).has_value());
    timer->RemoveEvent(0);
    timer->RemoveEvent(-1);
    EXPECT_TRUE(timer->CheckEventExist(a));
}

TEST_F(TimerTest, DeadTargetsAreSkippedAndLiveOnesStillCalled) {
    auto* go = engine::SceneObject::Create("Listeners");
    Listener* alive = go->AddComponent<Listener>();
    Listener* doomed = go->AddComponent<Listener>();
    int statics = 0;
    // The dead target comes first, so if it ended the call, alive and the plain callback would not
    // be reached. Counter has no target at all, which must not be taken for a dead one.
    const TimerEventDelegete both = TimerEventDelegete::Bind(doomed, &Listener::OnTime) +
                                    TimerEventDelegete::Bind(alive, &Listener::OnTime) + Counter(statics);
    timer->AddIgnoreTimeScaleEvent(0.0f, TimerEventDelegete::Bind(doomed, &Listener::OnTime), 0);
    timer->AddIgnoreTimeScaleEvent(0.0f, both, 0);
    engine::DestroyImmediate(doomed);
    Ticks(1);
    EXPECT_EQ(alive->calls, 1);
    EXPECT_EQ(statics, 1);
}

TEST_F(TimerTest, PausedApplicationUsesTheFrameStepForPauseAwareEvents) {
    int aware = 0, plain = 0;
    timer->AddEvent(0.5f, Counter(aware, 1), 0, true, false, false, true);
    timer->AddIgnoreTimeScaleEvent(0.5f, Counter(plain, 2), 0);
    engine::Engine::NotifyPause(true);
    Frame();  // the engine's frame step is 1/60 s
    // The plain event takes the 1 s step passed in and fires each time; the aware one gains about
    // 3 x 1/60 = 0.05 s instead, far from 0.5 s.
    Ticks(3, 1.0f);
    EXPECT_EQ(aware, 0);
    EXPECT_EQ(plain, 3);
    engine::Engine::NotifyPause(false);
    Ticks(1, 1.0f);
    EXPECT_EQ(aware, 1);
}

TEST_F(TimerTest, FrameHookReusesTheLastStepWhenTheClockStands) {
    int count = 0;
    const int h = timer->AddIgnoreTimeScaleEvent(10.0f, Counter(count), 0);
    engine::Engine::Tick(0.5f);
    engine::Engine::Tick(0.5f);
    EXPECT_FLOAT_EQ(timer->DeltaTime(), 0.5f);
    engine::Engine::Tick(0.0f);
    EXPECT_FLOAT_EQ(timer->DeltaTime(), 0.5f);
    // Two half-second steps would leave 9.0 s, so the strict bound needs the zero-length frame to
    // have moved the event on as well: 10 - 3 x 0.5 = 8.5 s.
    EXPECT_LT(timer->GetTimerEventRemainingTime(h), 9.0f);
}

TEST_F(TimerTest, ServerTimeRunsOnItsInitialValues) {
    Frame(60);
    const engine::DateTime t = timer->GetCurrentClientLocalTime();
    EXPECT_EQ(t.year(), 1);
    EXPECT_EQ(t.offsetMinutes(), 0);
    // Without a sync, the time is the minimum date plus the real time since startup, hence year 1.
    EXPECT_NEAR(t.SecondsSince(engine::DateTime::MinValue()), engine::Time::realtimeSinceStartup(), 1e-3);
    EXPECT_EQ(Timer::GetTwTS().count(), 480);
    EXPECT_EQ(Timer::CountryDateCulture().name, "zh-TW");
    EXPECT_EQ(Timer::CountryDateCulture().dateSeparator, "/");
}

TEST_F(TimerTest, ServerTimeOperations) {
    timer->SyncServerTimeTick(86400.0);
    EXPECT_EQ(timer->GetCurrentServerTime().UnixSeconds(), 86400);
    EXPECT_EQ(timer->GetSpecificServerTime(60).UnixSeconds(), 60);
    const auto parsed = timer->ConvertTimeToServerZoneTime("2024/12/30 08:05:00");
    EXPECT_EQ(parsed, *engine::DateTime::FromCivil(2024, 12, 30, 8, 5, 0, 0));
    // Unreadable text gives the Unix epoch and not an error, so a caller cannot tell it from a
    // real 1970 date.
    EXPECT_EQ(timer->ConvertTimeToServerZoneTime("not a date").UnixSeconds(), 0);
    const auto market = Timer::ConvertTimeToSpecificTimeZone(parsed, Timer::GMT_8);
    EXPECT_EQ(market.hour(), 16);
    // 08:05 at offset zero reads 16:05 eight hours east; equality compares the instant and not the
    // clock face.
    EXPECT_EQ(market, parsed);
}

}  // namespace

#include "framework/application_status_sensor.h"
#include "framework_state_fixture.h"

namespace {

class TimerServiceTest : public framework_tests::FrameworkTest {};

TEST_F(TimerServiceTest, InstanceIsAGlobalServiceOnTheKillList) {
    Timer* t = Timer::Instance();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject()->name(), "(singleton[0]) Timer");
    EXPECT_TRUE(t->gameObject()->scene()->isPersistent());
    ASSERT_EQ(Korvane::killWhenResetList().size(), 1u);
    EXPECT_EQ(Korvane::killWhenResetList()[0].get(), t->gameObject());
    EXPECT_EQ(Timer::Instance(), t);
}

TEST_F(TimerServiceTest, NothingFiresWhileTheApplicationQuits) {
    Timer* t = Timer::Instance();
    int count = 0;
    t->AddIgnoreTimeScaleEvent(0.0f,
                               TimerEventDelegete::Make(
                                   nullptr, [&](const std::any&) { ++count; }, 1),
                               0);
    // With times at 0 the event would go on firing, so the unchanged count after the next update
    // is due to the quit notice.
    t->OnUpdate(0.1f);
    EXPECT_EQ(count, 1);
    engine::SceneObject::Create("sensor")->AddComponent<Korvane::ApplicationStatusSensor>()->OnApplicationQuit();
    t->OnUpdate(0.1f);
    EXPECT_EQ(count, 1);
}

TEST_F(TimerServiceTest, EventsReceiveTheirParameterObject) {
    Timer* t = Timer::Instance();
    std::any seen;
    t->AddIgnoreTimeScaleEvent(0.0f,
                               TimerEventDelegete::Make(
                                   nullptr, [&](const std::any& a) { seen = a; }, 1),
                               1, std::string("payload"));
    // The payload was passed as a std::string and not as a literal, because any_cast needs the
    // exact stored type.
    Frame(2);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(std::any_cast<std::string>(seen), "payload");
}

}  // namespace
