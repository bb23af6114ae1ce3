// The hub's decisions alone: the experience display, the description draw and the boss button's state and
// timer at the edges of the event window.
#include <gtest/gtest.h>

#include "screens/hub/hub_info.h"

using namespace Korvane::hub;

namespace {

// The required value is raised to at least 1 before the division and in the text, so 250 of 0
// gives fill 250.0 and "250/1", and 5 of -3 gives "5/1". The fill has no upper cap. Thousands are
// grouped with commas in both numbers.
TEST(HubInfo, ExperienceFillAndTextClampTheRequiredExperienceToOne) {
    struct Case {
        int64_t gained, required;
        float fill;
        const char* text;
    } cases[] = {
        {250, 1000, 0.25f, "250/1,000"}, {250, 0, 250.0f, "250/1"}, {0, 1, 0.0f, "0/1"},
        {1234567, 2000000, 0.6172835f, "1,234,567/2,000,000"}, {5, -3, 5.0f, "5/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ExpDisplay d = MakeExpDisplay(c.gained, c.required);
        EXPECT_FLOAT_EQ(d.fill, c.fill);
        EXPECT_EQ(d.text, c.text);
    }
}

TEST(HubInfo, DescriptionIsDrawnFromTheIdsAndEmptyWithoutAny) {
    int draws = 0;
    // Returning count - 1 makes the result depend on the count passed in: three ids must yield
    // index 2, "c".
    auto pick = [&](size_t count) {
        ++draws;
        return count - 1;
    };
    EXPECT_EQ(PickDescription({"a", "b", "c"}, pick), "c");
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(PickDescription({}, pick), "");  // no draw from an empty range
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(PickDescription({"a", "b"}, [](size_t) { return size_t{7}; }), "a");  // out of range: the first
}

// Before the start the timer runs to the start and its firing shows the button; while open it runs
// to the end and its firing hides it. An edge half a second away counts as already reached, so a
// start at 0.5 shows the button at once, without a timer. If either edge is missing, there is
// neither button nor timer.
TEST(HubInfo, BossButtonFollowsTheEventWindow) {
    const auto now = engine::DateTime::FromUnixSeconds(1'700'000'000, 8 * 60);
    struct Case {
        const char* name;
        bool hasEvent;
        std::optional<double> start, end;  // seconds from now
        bool shown;
        std::optional<double> timer;
        bool timerShows;
    } cases[] = {
        {"starts in ten minutes", true, 600, 3600, false, 600, true},
        {"starts in half a second", true, 0.5, 3600, true, std::nullopt, false},
        {"open, ends in half a second", true, -60, 0.5, false, std::nullopt, false},
        {"open, ends in an hour", true, -60, 3600, true, 3600, false},
        {"ended", true, -3600, -60, false, std::nullopt, false},
        {"no start", true, std::nullopt, 3600, false, std::nullopt, false},
        {"no end", true, 600, std::nullopt, false, std::nullopt, false},
        {"no event", false, 600, 3600, false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<engine::DateTime> start, end;
        if (c.start) start = now.AddSeconds(*c.start);
        if (c.end) end = now.AddSeconds(*c.end);
        const BossButtonPlan plan = PlanBossButton(c.hasEvent, start, end, now);
        EXPECT_EQ(plan.shown, c.shown);
        // This must be an ASSERT, because the dereference below is undefined on an empty optional.
        ASSERT_EQ(plan.timerSeconds.has_value(), c.timer.has_value());
        if (c.timer) {
            EXPECT_NEAR(*plan.timerSeconds, *c.timer, 1e-6);
            EXPECT_EQ(plan.timerShows, c.timerShows);
        }
    }
}

}  // namespace
