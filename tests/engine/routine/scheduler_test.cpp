#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/routine/scheduler.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> trace;
using Trace = std::vector<std::string>;

Routine Steps(std::string name, int steps, float wait = WaitOneFrame) {
    for (int i = 0; i < steps; ++i) {
        trace.push_back(name + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
        co_yield wait;
    }
    trace.push_back(name + "end@" + std::to_string(Time::frameCount()));
}

class Routines : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        trace.clear();
    }
    Scheduler& s = Scheduler::Global();
};

TEST_F(Routines, FirstStepRunsInsideStartAndNextFrameResumesOnce) {
    Frame();  // frame 1
    RoutineHandle h = s.Start(Steps("r", 2));
    EXPECT_EQ(trace, (Trace{"r0@1"}));
    EXPECT_TRUE(s.IsRunning(h));
    Frame();
    Frame();
    EXPECT_EQ(trace, (Trace{"r0@1", "r1@2", "rend@3"}));
    EXPECT_FALSE(s.IsRunning(h));
    EXPECT_EQ(s.Kill(h), 0);
}

TEST_F(Routines, RoutineEndedByItsFirstStepIsNeverStored) {
    RoutineHandle h = s.Start(Steps("r", 0));
    EXPECT_TRUE(h);
    EXPECT_FALSE(s.IsRunning(h));
    EXPECT_EQ(s.Kill(h), 0);
    EXPECT_EQ(s.RunningCount(), 0u);
}

TEST_F(Routines, NothingStartedDuringAPassResumesInThatFrame) {
    struct Starter : Component {
        void Update() override {
            if (!started) started = Scheduler::Global().Start(Steps("u", 1, WaitSeconds(0)));
        }
        RoutineHandle started;
    };
    SceneObject::Create("S")->AddComponent<Starter>();
    Frame();
    EXPECT_EQ(trace, (Trace{"u0@1"}));
    Frame();
    EXPECT_EQ(trace, (Trace{"u0@1", "uend@2"}));
}

TEST_F(Routines, TimedWaitResumesAtTheFirstPassAtOrAfterItsTime) {
    s.Start(Steps("t", 1, WaitSeconds(0.25f)));
    Engine::RunFrames(2, 0.1f);
    EXPECT_EQ(trace.size(), 1u);
    Engine::RunFrames(1, 0.1f);  // 0.3 s
    EXPECT_EQ(trace.back(), "tend@3");
}

TEST_F(Routines, PhasesRunInFrameOrder) {
    struct Rec : Component {
        void Update() override { trace.push_back("Update"); }
        void LateUpdate() override { trace.push_back("LateUpdate"); }
    };
    SceneObject::Create("R")->AddComponent<Rec>();
    auto phaseRoutine = [](std::string name) -> Routine {
        for (;;) {
            co_yield WaitOneFrame;
            trace.push_back(name);
        }
    };
    s.Start(phaseRoutine("eof"), RoutinePhase::EndOfFrame);
    s.Start(phaseRoutine("late"), RoutinePhase::LateUpdate);
    s.Start(phaseRoutine("update"), RoutinePhase::Update);
    Frame();
    EXPECT_EQ(trace, (Trace{"Update", "update", "LateUpdate", "late", "eof"}));
    s.KillAll();
}

TEST_F(Routines, EndOfFrameWaitResumesInTheSameFramesEndPass) {
    auto r = []() -> Routine {
        trace.push_back("start@" + std::to_string(Time::frameCount()));
        co_yield WaitEndOfFrame;
        trace.push_back("eof@" + std::to_string(Time::frameCount()));
        co_yield WaitEndOfFrame;
        trace.push_back("eof@" + std::to_string(Time::frameCount()));
    };
    struct Starter : Component {
        Routine (*make)() = nullptr;
        bool done = false;
        void Update() override {
            if (!done) Scheduler::Global().Start(make());
            done = true;
        }
    };
    auto* st = SceneObject::Create("S")->AddComponent<Starter>();
    st->make = +r;
    Frame(2);
    EXPECT_EQ(trace, (Trace{"start@1", "eof@1", "eof@2"}));
}

// Starts a child (its first step runs nested), kills it and then itself, and finishes its own step. Without
// a handle to itself it kills itself by its tag, "self".
Routine Reentrant(const RoutineHandle* self, bool waitAFrame) {
    if (waitAFrame) co_yield WaitOneFrame;
    RoutineHandle child = Scheduler::Global().Start(Steps("child", 3));
    trace.push_back("killed child:" + std::to_string(Scheduler::Global().Kill(child)));
    const int selfKilled = self ? Scheduler::Global().Kill(*self) : Scheduler::Global().KillTag("self");
    trace.push_back("killed self:" + std::to_string(selfKilled));
    co_yield WaitOneFrame;
    trace.push_back("never");
}

TEST_F(Routines, StartAndKillAreReentrantIncludingTheRunningRoutine) {
    struct Case {
        const char* name;
        bool byHandleInAPass;  // else by tag inside Start's first step
        Trace expected;
    };
    const Case cases[] = {
        {"inside Start", false, {"child0@0", "killed child:1", "killed self:1"}},
        {"during a pass", true, {"child0@1", "killed child:1", "killed self:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        trace.clear();
        RoutineHandle self;
        self = s.Start(Reentrant(c.byHandleInAPass ? &self : nullptr, c.byHandleInAPass), RoutinePhase::Update, "self");
        if (c.byHandleInAPass) Frame();
        EXPECT_EQ(trace, c.expected);
        EXPECT_FALSE(s.IsRunning(self));
        Frame(3);
        EXPECT_EQ(trace, c.expected);
        EXPECT_EQ(s.RunningCount(), 0u);
    }
}

TEST_F(Routines, HandleOfAnEndedRoutineNeverReachesTheOneInItsPlace) {
    // Each way of ending leaves a place that the next routine takes; the old handle must not reach it.
    auto thrower = []() -> Routine {
        co_yield WaitOneFrame;
        throw std::runtime_error("step failed");
    };
    struct Case {
        const char* name;
        std::function<RoutineHandle()> startAndEnd;
    };
    const Case cases[] = {
        {"killed",
         [&] {
             RoutineHandle h = s.Start(Steps("old", 5));
             s.Kill(h);
             return h;
         }},
        {"killed by tag",
         [&] {
             RoutineHandle h = s.Start(Steps("old", 5), RoutinePhase::LateUpdate, "t");
             s.KillTag("t");
             return h;
         }},
        {"ended in its first step", [&] { return s.Start(Steps("old", 0)); }},
        {"ended in a pass",
         [&] {
             RoutineHandle h = s.Start(Steps("old", 1));
             Frame();
             return h;
         }},
        {"threw",
         [&] {
             RoutineHandle h = s.Start(thrower());
             Frame();
             return h;
         }},
        {"owner gone",
         [&] {
             auto* go = SceneObject::Create("Owner");
             RoutineHandle h = s.Start(Steps("old", 5), RoutinePhase::Update, {}, ObjectRef(go));
             Destroy(go);
             Frame(2);
             return h;
         }},
        {"cleared",
         [&] {
             RoutineHandle h = s.Start(Steps("old", 5), RoutinePhase::EndOfFrame);
             s.Clear();
             return h;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        RoutineHandle old = c.startAndEnd();
        ASSERT_FALSE(s.IsRunning(old));
        RoutineHandle next = s.Start(Steps("new", 5));
        EXPECT_GT(next.id, old.id);
        EXPECT_FALSE(s.IsRunning(old));
        EXPECT_EQ(s.Kill(old), 0);
        EXPECT_TRUE(s.IsRunning(next));
        trace.clear();
        Frame();
        EXPECT_EQ(trace.size(), 1u);
        EXPECT_EQ(s.RunningCount(), 1u);
    }
}

TEST_F(Routines, RoutinesKeepTheirHandlesWhenOthersEndOrAreAdded) {
    // Ending routines packs the others together after the pass; their handles and waits must follow them.
    std::vector<RoutineHandle> h;
    for (const char* name : {"a", "b", "c", "d", "e"}) h.push_back(s.Start(Steps(name, 10)));
    h.push_back(s.Start(Steps("w", 2, WaitEndOfFrame)));
    s.Kill(h[0]);
    s.Kill(h[2]);
    Frame();  // frame 1; the end-of-frame wait resumes after the pack
    EXPECT_EQ(s.Kill(h[4]), 1);
    EXPECT_TRUE(s.IsRunning(h[1]));
    EXPECT_TRUE(s.IsRunning(h[3]));
    trace.clear();
    Frame(2);
    EXPECT_EQ(trace, (Trace{"b2@2", "d2@2", "wend@2", "b3@3", "d3@3"}));
}

int quietSteps = 0;
Routine Quiet(int steps) {
    for (int i = 0; i < steps; ++i) {
        ++quietSteps;
        co_yield WaitOneFrame;
    }
}

Routine Spawner(int count) {
    co_yield WaitOneFrame;
    // Grows the phase this routine runs in while it runs.
    for (int i = 0; i < count; ++i) (void)Scheduler::Global().Start(Quiet(2));
    trace.push_back("spawned@" + std::to_string(Time::frameCount()));
    co_yield WaitOneFrame;
    trace.push_back("spawner end@" + std::to_string(Time::frameCount()));
}

TEST_F(Routines, ManyStartedDuringAPassWaitForTheNextPass) {
    quietSteps = 0;
    s.Start(Spawner(1000));
    Frame();
    EXPECT_EQ(quietSteps, 1000);  // their first steps only
    EXPECT_EQ(s.RunningCount(), 1001u);
    Frame();
    EXPECT_EQ(quietSteps, 2000);
    Frame();
    EXPECT_EQ(trace, (Trace{"spawned@1", "spawner end@2"}));
    EXPECT_EQ(s.RunningCount(), 0u);
}

TEST_F(Routines, KillByTagAndAllReportCounts) {
    s.Start(Steps("a", 5), RoutinePhase::Update, "net");
    s.Start(Steps("b", 5), RoutinePhase::LateUpdate, "net");
    s.Start(Steps("c", 5), RoutinePhase::Update, "ui");
    EXPECT_EQ(s.KillTag("net"), 2);
    EXPECT_EQ(s.KillTag("net"), 0);
    EXPECT_EQ(s.KillAll(), 1);
    EXPECT_EQ(s.KillAll(), 0);
    trace.clear();
    Frame();
    EXPECT_TRUE(trace.empty());
}

TEST_F(Routines, ExceptionEndsOnlyThatRoutine) {
    auto thrower = []() -> Routine {
        co_yield WaitOneFrame;
        throw std::runtime_error("step failed");
    };
    RoutineHandle bad = s.Start(thrower());
    RoutineHandle good = s.Start(Steps("g", 3));
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "step failed"));
    EXPECT_FALSE(s.IsRunning(bad));
    EXPECT_TRUE(s.IsRunning(good));
}

TEST_F(Routines, OwnedRoutineEndsWithItsOwner) {
    auto* go = SceneObject::Create("Owner");
    RoutineHandle h = s.Start(Steps("o", 10), RoutinePhase::Update, {}, ObjectRef(go));
    Frame();
    Destroy(go);
    Frame();
    Frame();
    EXPECT_FALSE(s.IsRunning(h));
    EXPECT_EQ(trace, (Trace{"o0@0", "o1@1", "o2@2"}));
}

TEST_F(Routines, ComponentRoutinesStopOnDeactivationAndDestruction) {
    struct Host : Component {};
    auto* go = SceneObject::Create("Host");
    auto* host = go->AddComponent<Host>();
    RoutineHandle h = host->StartCoroutine(Steps("c", 10));
    EXPECT_TRUE(s.IsRunning(h));
    go->SetActive(false);
    EXPECT_FALSE(s.IsRunning(h));
    // Starting on an inactive object starts nothing.
    EXPECT_FALSE(host->StartCoroutine(Steps("x", 1)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
    go->SetActive(true);
    RoutineHandle h2 = host->StartCoroutine(Steps("d", 10));
    Destroy(go);
    Frame();
    EXPECT_FALSE(s.IsRunning(h2));
}

}  // namespace
