#include "framework/coroutine_machine.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_object.h"
#include "framework_state_fixture.h"

using namespace Korvane;
using engine::Routine;
using engine::RoutinePhase;

namespace {

// Counts its steps into `steps`; yields `frames` times.
Routine Counter(int* steps, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++*steps;
        co_yield CoroutineMachine::WaitOneFrame;
    }
    ++*steps;
}

std::vector<Routine> Routines(std::vector<int>& steps, int frames) {
    std::vector<Routine> out;
    for (int& s : steps) out.push_back(Counter(&s, frames));
    return out;
}

using CoroutineMachineTest = framework_tests::FrameworkTest;

TEST_F(CoroutineMachineTest, SingleStartRunsFirstStepAtOnceAndHoldsOneHandle) {
    int steps = 0;
    CoroutineHandleCollection c = CoroutineMachine::StartCoroutine("tag", Counter(&steps, 3));
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(c.Length(), 1);
    EXPECT_FALSE(c.handles().has_value());
    EXPECT_EQ(c.handleTag(), "tag");
    EXPECT_TRUE(engine::Scheduler::Global().IsRunning(c.Item(0)));
    EXPECT_FALSE(c.Item(1));
    Frame();
    EXPECT_EQ(steps, 2);

    const std::vector<CoroutineHandleCollection> held{c};
    EXPECT_EQ(CoroutineMachine::StopCoroutines(held), 1);
    EXPECT_EQ(CoroutineMachine::StopCoroutines(held), 0);
    Frame(3);
    EXPECT_EQ(steps, 2);

    c.Clear();
    EXPECT_EQ(c.Length(), 0);
    EXPECT_FALSE(c.handleTag().has_value());
}

TEST_F(CoroutineMachineTest, ArrayStartsKeepOrderAndShape) {
    std::vector<int> one(1);
    CoroutineHandleCollection single = CoroutineMachine::StartCoroutines("t", Routines(one, 2));
    EXPECT_EQ(single.Length(), 1);
    EXPECT_FALSE(single.handles().has_value());

    std::vector<int> three(3);
    CoroutineHandleCollection many = CoroutineMachine::StartCoroutines("t", Routines(three, 2));
    ASSERT_TRUE(many.handles().has_value());
    ASSERT_EQ(many.Length(), 3);
    EXPECT_EQ(three, (std::vector<int>{1, 1, 1}));
    EXPECT_LT(many.Item(0).id, many.Item(1).id);
    EXPECT_LT(many.Item(1).id, many.Item(2).id);

    CoroutineHandleCollection none = CoroutineMachine::StartCoroutines(std::vector<Routine>{});
    ASSERT_TRUE(none.handles().has_value());
    EXPECT_EQ(none.Length(), 0);
    EXPECT_EQ(CoroutineMachine::StartCoroutines(CoroutineMachine::Routines()).Length(), 0);

    // Tags: empty ones are skipped; a missing list stops everything.
    EXPECT_EQ(CoroutineMachine::StopCoroutines(std::vector<std::string>{"", "other"}), 0);
    EXPECT_EQ(CoroutineMachine::StopCoroutines(std::vector<std::string>{"t"}), 4);
    std::vector<int> rest(2);
    (void)CoroutineMachine::StartCoroutines(Routines(rest, 5));
    EXPECT_EQ(CoroutineMachine::StopCoroutines(static_cast<const std::vector<std::string>*>(nullptr)), 2);
}

TEST_F(CoroutineMachineTest, PhaseIsHonouredAloneAndInArrays) {
    std::vector<int> late(2);
    int alone = 0;
    (void)CoroutineMachine::StartCoroutine(RoutinePhase::LateUpdate, Counter(&alone, 3));
    (void)CoroutineMachine::StartCoroutines(RoutinePhase::LateUpdate, Routines(late, 3));
    engine::Scheduler::Global().RunPhase(RoutinePhase::Update);
    EXPECT_EQ(alone, 1);
    EXPECT_EQ(late, (std::vector<int>{1, 1}));
    Frame();
    EXPECT_EQ(alone, 2);
    EXPECT_EQ(late, (std::vector<int>{2, 2}));
}

TEST_F(CoroutineMachineTest, RoutinesOutliveTheServiceObject) {
    int steps = 0;
    (void)CoroutineMachine::StartCoroutine(Counter(&steps, 3));
    CoroutineMachine* machine = CoroutineMachine::Instance();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->gameObject()->name(), "(singleton[0]) CoroutineMachine");
    engine::Destroy(machine->gameObject());
    Frame(3);
    EXPECT_EQ(steps, 4);
}

TEST_F(CoroutineMachineTest, NothingStartsOrStopsWhileQuitting) {
    int steps = 0;
    CoroutineHandleCollection running = CoroutineMachine::StartCoroutine(Counter(&steps, 10));
    CoroutineMachine::set_ApplicationIsQuitting(true);
    int other = 0;
    EXPECT_EQ(CoroutineMachine::StartCoroutine(Counter(&other, 1)).Length(), 0);
    std::vector<int> many(2);
    EXPECT_EQ(CoroutineMachine::StartCoroutines(Routines(many, 1)).Length(), 0);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(CoroutineMachine::StopCoroutines(std::vector<CoroutineHandleCollection>{running}), 0);
    CoroutineMachine::StopAllCoroutines();
    EXPECT_TRUE(engine::Scheduler::Global().IsRunning(running.Item(0)));
}

}  // namespace
