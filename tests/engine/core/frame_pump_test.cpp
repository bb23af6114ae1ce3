#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/frame_pump.h"

using namespace engine;

namespace {

// Pumps run in place, so one that adds or removes pumps while they run must not disturb the run:
// what it adds waits for the next run, what it removes does not run again.
TEST(FramePumps, ChangesDuringARunTakeEffectNextRun) {
    std::vector<std::string> ran;
    FramePumpId second = 0, added = 0, addedAndDropped = 0;
    bool once = true;
    const FramePumpId first = AddFramePump([&] {
        ran.push_back("first");
        if (!once) return;
        once = false;
        RemoveFramePump(second);
        // Enough pumps to move any list they were pushed onto.
        for (int i = 0; i < 32; ++i) {
            const FramePumpId id = AddFramePump([&ran] { ran.push_back("added"); });
            if (i == 0)
                added = id;
            else
                RemoveFramePump(id);
        }
        addedAndDropped = AddFramePump([&ran] { ran.push_back("dropped"); });
        RemoveFramePump(addedAndDropped);
    });
    second = AddFramePump([&ran] { ran.push_back("second"); });

    RunFramePumps();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    ran.clear();
    RunFramePumps();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "added"}));

    RemoveFramePump(first);
    RemoveFramePump(added);
    ran.clear();
    RunFramePumps();
    EXPECT_TRUE(ran.empty());
}

TEST(FramePumps, APumpMayRemoveItself) {
    int runs = 0;
    FramePumpId self = 0;
    self = AddFramePump([&] {
        ++runs;
        RemoveFramePump(self);
    });
    RunFramePumps();
    RunFramePumps();
    EXPECT_EQ(runs, 1);
}

}  // namespace
