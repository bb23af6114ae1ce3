/*
 * Registers reset callbacks and runs them, directly or through the engine's own reset, to pin down
 * their order. Registrations last for the whole process, so whatever the callbacks touch is static
 * and a later run in another test may call them again.
 */
#include "engine/core/reset_registry.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/application.h"

namespace {

std::vector<int>& Order() {
    static std::vector<int> order;
    return order;
}

TEST(ResetRegistry, EngineResetRunsEveryResetNewestFirst) {
    static int a = 0, b = 0;
    static const bool first = engine::RegisterReset([] {
        a = 0;
        Order().push_back(1);
    });
    // Registered after the first, so it runs before it: the order recorded is 2, then 1.
    static const bool second = engine::RegisterReset([] {
        b = 0;
        Order().push_back(2);
    });
    EXPECT_TRUE(first && second);
    a = 5;
    b = 7;
    Order().clear();
    engine::Engine::Reset();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    // Other tests' registrations may run too; ours keep their relative order.
    std::vector<int> ours;
    for (int v : Order()) ours.push_back(v);
    EXPECT_EQ(ours, (std::vector<int>{2, 1}));
}

TEST(ResetRegistry, ResetRegisteredDuringARunWaitsForTheNextRun) {
    static int late = 0;
    static const bool outer = engine::RegisterReset([] {
        // The static makes this registration happen once, however often the outer callback runs.
        // The first run registers it with late still 0; the second run calls it and late becomes
        // 1.
        static const bool inner = engine::RegisterReset([] { ++late; });
        (void)inner;
    });
    (void)outer;
    engine::RunResets();
    EXPECT_EQ(late, 0);
    engine::RunResets();
    EXPECT_EQ(late, 1);
}

}  // namespace
