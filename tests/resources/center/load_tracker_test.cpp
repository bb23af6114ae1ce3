/*
 * Checks that the load tracker obeys its settings: nothing is recorded or logged while the master
 * switch is off, and with it on the command log and the load log each need their own flag. The
 * tests flip flags on the fixture's setting between calls, then read the tracker's table and the
 * captured log.
 */
#include "resources/center/load_tracker.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/engine_fixture.h"

using namespace Korvane;

namespace {

class Tracking : public testing_support::EngineTest {
protected:
    // Declared before the tracker because its initialiser uses this object, and members are built
    // in declaration order. The tracker sees flags changed here after it was built.
    ResourceTrackerSetting setting;
    LoadTracker tracker{setting};
};

TEST_F(Tracking, EveryEntryPointIsSilentWhileTheTrackerIsOff) {
    setting.enableTrackerCommandLog = setting.enableTrackerLoadLog = true;  // the master switch rules
    const std::function<void()> entries[] = {
        [&] { tracker.LogLoadCommand("T"); },
        [&] { tracker.AddQueueResourceNumber("T", "ui", 4); },
        [&] { tracker.AddTrackerLoadItem("T"); },
        [&] { tracker.AddResourceTrackerStart("T"); },
        [&] { tracker.AddResourceTrackerEnd("T"); },
        [&] { tracker.AddBundleTrackerStart("T"); },
        [&] { tracker.AddBundleTrackerEnd("T"); },
        [&] { tracker.LogTracker(); },
        [&] { tracker.ClearTracker(); },
    };
    for (const auto& call : entries) call();
    EXPECT_TRUE(tracker.tracker().resourceTracker.empty());
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(Tracking, SwitchedOnItRecordsAndLogsAsConfigured) {
    setting.enableTracker = true;
    tracker.LogLoadCommand("T");
    EXPECT_FALSE(log.Contains("Log Load Command name = T"));  // the command log is a switch of its own
    setting.enableTrackerCommandLog = true;
    tracker.LogLoadCommand("U");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Log Load Command name = U"));

    tracker.AddQueueResourceNumber("T", "ui", 4);
    // The stored number is one less than the one passed in: 4 becomes 3.
    EXPECT_EQ(tracker.tracker().resourceTracker.at("T").QueueResourceNumber, 3);
    // Recording and logging are separate: this call passes without a log line, and the same name
    // logs once the load flag is set.
    tracker.AddTrackerLoadItem("T");
    EXPECT_FALSE(log.Contains("Start Load: T"));
    setting.enableTrackerLoadLog = true;
    tracker.AddTrackerLoadItem("T");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Start Load: T : "));

    tracker.ClearTracker();
    EXPECT_TRUE(tracker.tracker().resourceTracker.empty());
}

}  // namespace
