#include <gtest/gtest.h>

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

Routine Reentrant(std::vector<RoutineHandle>* handles) {
    // Start a child (its first step runs nested), kill it and ourselves, and finish our own step.
    handles->push_back(Scheduler::Global().Start(Steps("child", 3)));
    trace.push_back("after-child-start");
    trace.push_back("killed:" + std::to_string(Scheduler::Global().Kill(handles->back())));
    Scheduler::Global().Kill(handles->front());
    trace.push_back("self-step-finishes");
    co_yield WaitOneFrame;
    trace.push_back("never");
}

TEST_F(Routines, StartAndKillAreReentrantIncludingTheRunningRoutine) {
    // The routine needs its own handle during its first step, before Start returns. Handles are
    // sequential, so take the next one from a throwaway start.
    std::vector<RoutineHandle> handles;
    RoutineHandle probe = s.Start(Steps("p", 0));
    handles.push_back({probe.id + 1});
    RoutineHandle self = s.Start(Reentrant(&handles));
    EXPECT_EQ(self, handles.front());
    EXPECT_EQ(trace, (Trace{"pend@0", "child0@0", "after-child-start", "killed:1", "self-step-finishes"}));
    EXPECT_FALSE(s.IsRunning(self));
    Frame(3);
    EXPECT_EQ(trace.size(), 5u);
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
