// The debug menu's arithmetic: the frame-rate averager over a scripted clock, the build-time text, how
// much of the captured text is shown, and the units of memory figures.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "debug_menu_build_stamp.h"
#include "engine/core/application.h"
#include "framework/debug_menu/debug_menu.h"
#include "framework/debug_menu/debug_menu_build_time.h"
#include "framework/debug_menu/hud_fps.h"
#include "support/engine_fixture.h"

namespace {

using Korvane::DebugMenu;
using Korvane::DebugMenuBuildTime;
using Korvane::HUDFPS;

class HudFpsTest : public testing_support::EngineTest {};

TEST_F(HudFpsTest, AveragesTheFrameRatesOfEachHalfSecond) {
    struct Case {
        const char* name;
        std::vector<float> steps;  // real steps of the frames after the first
        std::string shown;
    };
    // Steps that binary floats hold exactly, so each half second ends on the step that completes it.
    const Case cases[] = {
        {"sixty-four frames a second", std::vector<float>(32, 1.0f / 64), "64.00"},
        {"the mean of the rates, not frames over time",  // (3 x 8 + 4 x 32) / 7
         {0.125f, 0.125f, 0.125f, 0.03125f, 0.03125f, 0.03125f, 0.03125f},
         "21.71"},
        {"frames without a real step are left out",
         {0.125f, 0.0f, 0.125f, 0.125f, 0.0f, 0.0f, 0.03125f, 0.03125f, 0.03125f, 0.03125f},
         "21.71"},
        {"nothing before the first half second is over", {0.125f, 0.125f, 0.125f}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        HUDFPS fps;
        engine::Engine::Tick(0.25f);
        fps.Update();  // the first update only starts the clock
        for (float step : c.steps) {
            engine::Engine::Tick(step);
            fps.Update();
        }
        EXPECT_EQ(fps.ToString(), c.shown);
    }
}

TEST_F(HudFpsTest, StartsAnewAfterEachHalfSecond) {
    HUDFPS fps;
    fps.Update();
    for (int i = 0; i < 4; ++i) {
        engine::Engine::Tick(0.125f);
        fps.Update();
    }
    EXPECT_EQ(fps.ToString(), "8.00");
    for (int i = 0; i < 16; ++i) {
        engine::Engine::Tick(0.03125f);
        fps.Update();
    }
    EXPECT_EQ(fps.ToString(), "32.00");
}

TEST(DebugMenuBuildTimeTest, CountsDaysAndTwoSecondStepsFromTheStartOf2000) {
    struct Case {
        int days, steps;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "2000-01-01 00:00"},
        {59, 43199, "2000-02-29 23:59"},  // a leap day, two seconds before midnight
        {366, 0, "2001-01-01 00:00"},
        {9861, 11478, "2026-12-31 06:22"},
    };
    for (const Case& c : cases) EXPECT_EQ(DebugMenuBuildTime::FormatBuildTime(c.days, c.steps), c.text) << c.days;

    const std::string built = DebugMenuBuildTime::GetScriptBuildDateTime();
    EXPECT_EQ(built, DebugMenuBuildTime::FormatBuildTime(Korvane::build_stamp::kDaysSince2000,
                                                         Korvane::build_stamp::kTwoSecondSteps));
    EXPECT_TRUE(std::regex_match(built, std::regex(R"(20\d\d-\d\d-\d\d \d\d:\d\d)"))) << built;
}

TEST(DebugMenuTextTest, TruncateIndexShowsWholeLinesWithinTheLimit) {
    auto text = [](size_t n, std::vector<size_t> lineFeeds) {
        std::string s(n, 'x');
        for (size_t at : lineFeeds) s[at] = '\n';
        return s;
    };
    std::string wide =
        std::string(16381, 'x') + "\xE5\x8F\xB0" + std::string(100, 'y');  // a character across the limit
    struct Case {
        const char* name;
        std::string text;
        size_t index;
    };
    const Case cases[] = {
        {"a text at the limit is shown whole", text(16382, {}), 16382},
        {"up to the last line feed before the limit", text(20000, {100, 16000, 18000}), 16001},
        {"a line feed as the last byte within the limit", text(20000, {16381}), 16382},
        {"without a line feed, cut at the limit", text(20000, {16382}), 16382},
        {"never inside a character", wide, 16381},
        {"an empty text", "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DebugMenu::TruncateIndex(c.text), c.index) << c.name;
}

TEST(DebugMenuTextTest, UnitConvertPicksTheUnitAboveEachStep) {
    struct Case {
        float bytes;
        float value;
        std::string unit;
    };
    const Case cases[] = {
        {2097152, 2, "MB"}, {1048576, 1024, "KB"}, {1536, 1.5f, "KB"}, {1024, 1024, "Bytes"}, {0, 0, "Bytes"},
    };
    for (const Case& c : cases) {
        const DebugMenu::Figure f = DebugMenu::UnitConvert(c.bytes);
        EXPECT_FLOAT_EQ(f.value, c.value) << c.bytes;
        EXPECT_EQ(f.unit, c.unit) << c.bytes;
    }
}

}  // namespace
