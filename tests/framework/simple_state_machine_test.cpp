/*
 * Drives SimpleStateMachine through its transitions and compares the steps it takes with an
 * expected list of texts. Enter, leave and routine steps append to the file-wide trail, which is
 * cleared before each test, so the order of entries is the order of calls. A transition runs the
 * leave callbacks of the old state, makes the new one current, runs its enter callbacks and then
 * starts its routine, whose first step happens inside the same call. No frames are ticked here, so
 * a routine that yields stays suspended.
 */
#include "framework/simple_state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework_state_fixture.h"

using namespace Korvane;
using namespace Korvane::StateMachine;

namespace {

// Next walks these numeric values upward and goes from C (3) back to NONE (0). NONE is also the
// machine's default state, current from the start and again after Done, without an AddState call
// for it.
enum class Phase : int32_t { NONE = 0, A = 1, B = 2, C = 3 };
ENGINE_ENUM(Phase, "Phase", NONE, A, B, C)

std::vector<std::string> trail;

class SimpleStateMachineTest : public framework_tests::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        trail.clear();
    }

    static Callback<> Note(std::string text) {
        // A new token per call gives each note its own identity, so two notes with the same text
        // are still different callbacks.
        static int token = 0;
        return Callback<>::Make(
            nullptr, [text] { trail.push_back(text); }, ++token);
    }
    // Notes each of its steps as "<name> step <i>", yielding a frame between them.
    static engine::Routine Steps(std::string name, int count) {
        // With count 1 the routine records "step 0" and then waits for a frame, so it is still
        // unfinished when the transition returns.
        for (int i = 0; i < count; ++i) {
            trail.push_back(name + " step " + std::to_string(i));
            co_yield engine::WaitOneFrame;
        }
    }
    // Moves the machine on from inside its first step.
    static engine::Routine Advance(SimpleStateMachine<Phase>* m) {
        // Next is called while this routine is itself being started, so "A after" is recorded once
        // the nested transition to B has fully returned.
        trail.push_back("A before");
        m->Next();
        trail.push_back("A after");
        co_return;
    }
    void AddAll() {
        for (Phase p : {Phase::A, Phase::B, Phase::C}) {
            const std::string n(engine::EnumName(p));
            machine.AddState(
                p, Note("enter " + n), [n] { return Steps(n, 1); }, Note("leave " + n));
        }
    }

    SimpleStateMachine<Phase> machine{Phase::NONE};
};

TEST_F(SimpleStateMachineTest, NextWalksInValueOrderAndWraps) {
    AddAll();
    EXPECT_FALSE(machine.IsLock());
    machine.Next();
    EXPECT_EQ(machine.CurrentState().type, Phase::A);
    EXPECT_EQ(trail, (std::vector<std::string>{"enter A", "A step 0"}));
    // The routine of A is suspended at its yield, and that counts as locked. It doesn't hold back
    // Switch or Next, as the following calls show; customLock is what stops those.
    EXPECT_TRUE(machine.IsLock());
    machine.Switch(Phase::C);
    trail.clear();
    machine.Next();  // C -> NONE, whose routine ends in its first step
    EXPECT_EQ(machine.CurrentState().type, Phase::NONE);
    EXPECT_EQ(trail, (std::vector<std::string>{"leave C"}));
}

TEST_F(SimpleStateMachineTest, CustomLockStopsNextAndSwitchButNotDone) {
    AddAll();
    machine.Next();
    machine.customLock = true;
    trail.clear();
    machine.Next();
    machine.Switch(Phase::C);
    EXPECT_EQ(machine.CurrentState().type, Phase::A);
    EXPECT_TRUE(trail.empty());
    machine.Done();
    EXPECT_EQ(machine.CurrentState().type, Phase::NONE);
    EXPECT_EQ(trail, (std::vector<std::string>{"leave A"}));
    EXPECT_TRUE(machine.IsLock());  // the default state while customLock is set
    // Clears customLock as well, so the default state reads as unlocked again.
    machine.set_IsLock(false);
    EXPECT_FALSE(machine.IsLock());
}

TEST_F(SimpleStateMachineTest, DoneLeavesWithTheDefaultAlreadyCurrent) {
    // Both start values are the opposite of what is expected, so the test fails if the leave
    // callback isn't run.
    Phase seen = Phase::C;
    bool lockedInside = true;
    machine.AddState(Phase::A, {}, {},
                     Callback<>::Make(
                         nullptr,
                         [&] {
                             seen = machine.CurrentState().type;
                             lockedInside = machine.IsLock();
                         },
                         1));
    machine.Next();
    machine.Done();
    EXPECT_EQ(seen, Phase::NONE);
    EXPECT_FALSE(lockedInside);
}

TEST_F(SimpleStateMachineTest, NextInsideARoutineStepRunsTheWholeTransitionFirst) {
    machine.AddState(
        Phase::A, Note("enter A"), [this] { return Advance(&machine); }, Note("leave A"));
    machine.AddState(
        Phase::B, Note("enter B"), [] { return Steps("B", 1); }, Note("leave B"));
    machine.RegisterStateLeaveCallback(Phase::A, Action<>::Make(
                                                     nullptr, [] { trail.push_back("left A"); }, 1));
    machine.RegisterStateChangedCallback(Phase::B, Action<>::Make(
                                                       nullptr, [] { trail.push_back("changed B"); }, 2));
    machine.Next();
    // Leaving A runs its own leave callback before the registered one, and entering B runs its
    // enter callback before the changed one. B's routine makes its first step before control
    // returns to A's routine.
    EXPECT_EQ(trail, (std::vector<std::string>{"enter A", "A before", "leave A", "left A", "enter B", "changed B",
                                               "B step 0", "A after"}));
    EXPECT_EQ(machine.CurrentState().type, Phase::B);
}

TEST_F(SimpleStateMachineTest, CallbacksAreHeldOncePerStateAndFirstRegistrationStays) {
    const auto cb = Action<>::Make(
        nullptr, [] { trail.push_back("left"); }, 7);
    machine.AddState(Phase::A, Note("enter A"), {}, Note("leave A"));
    // A second AddState for the same state is ignored: the "again" texts don't show up in the
    // trail.
    machine.AddState(Phase::A, Note("enter A again"), {}, Note("leave A again"));
    machine.RegisterStateLeaveCallback(Phase::A, cb);
    machine.RegisterStateLeaveCallback(Phase::A, cb);
    machine.Next();
    // The target is B, which isn't registered. A is left, with one "left" although cb was
    // registered twice, and stays current without its enter callback running again.
    machine.Next();
    EXPECT_EQ(trail, (std::vector<std::string>{"enter A", "leave A", "left"}));

    machine.UnregisterStateLeaveCallback(Phase::A, cb);
    trail.clear();
    machine.Switch(Phase::A);  // B is unregistered, so A is still current: leave, then enter again
    machine.Done();
    EXPECT_EQ(trail, (std::vector<std::string>{"leave A", "enter A", "leave A"}));
}

TEST_F(SimpleStateMachineTest, UnknownTargetRestartsTheCurrentRoutine) {
    machine.AddState(
        Phase::A, {}, [] { return Steps("A", 3); }, Note("leave A"));
    machine.Next();
    trail.clear();
    machine.Next();  // B is not registered
    EXPECT_EQ(machine.CurrentState().type, Phase::A);
    // The routine is created afresh, so it starts at step 0 and doesn't continue with step 1.
    EXPECT_EQ(trail, (std::vector<std::string>{"leave A", "A step 0"}));
}

// Reading IsLock writes a log line of its own, which is why it is called with its result
// discarded.
TEST_F(SimpleStateMachineTest, LogsTransitionsAndLockChecks) {
    EnableLogger({Logger::LogType::Stage});
    machine.AddState(Phase::A, {}, {}, {});
    machine.Next();
    (void)machine.IsLock();
    machine.Done();
    for (const char* line : {"Leave from NONE", "Enter to A", "chekc state machine lock status, current state is A",
                             "Leave from A", "Done , change state to NONE"}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
}

}  // namespace
