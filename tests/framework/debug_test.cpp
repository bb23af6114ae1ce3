/*
 * Checks that Debug's calls reach the engine's log with the right level, text and context, and
 * that composite format strings are filled in. The log member comes from the engine fixture and
 * keeps the entries in the order of the calls, so the tests read them by index.
 */
#include "framework/debug.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::LogLevel;
using Korvane::Debug;

class DebugTest : public testing_support::EngineTest {};

TEST_F(DebugTest, MessagesKeepTheirLevelTextFormAndContext) {
    engine::SceneObject* go = engine::SceneObject::Create("Holder");
    Debug::Log(42);
    Debug::LogWarning(true);
    Debug::LogError(std::string("broken"), go);
    Debug::LogException(std::runtime_error("thrown"));
    // An ASSERT, because the lines below index the entries and must not run on a shorter list.
    ASSERT_EQ(log.entries().size(), 4u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Info);
    EXPECT_EQ(log.entries()[0].text, "42");
    EXPECT_EQ(log.entries()[1].level, LogLevel::Warning);
    // Booleans are written with a capital letter, as "True" and "False".
    EXPECT_EQ(log.entries()[1].text, "True");
    EXPECT_EQ(log.entries()[2].level, LogLevel::Error);
    EXPECT_EQ(log.entries()[2].context.get(), go);
    EXPECT_EQ(log.entries()[3].level, LogLevel::Exception);
    EXPECT_TRUE(log.Contains("thrown"));
}

TEST_F(DebugTest, FormatsCompositeArguments) {
    Debug::LogFormat("Time {0} of {1}", 3, 5);
    // Arguments are picked by index and may repeat: {1} is 2.5 and {0} is "a", which gives
    // 2.5-a-2.5. Doubled braces in the next call come out as single ones.
    Debug::LogWarningFormat("{1}-{0}-{1}", "a", 2.5);
    Debug::LogErrorFormat("{{literal}} {0}", false);
    ASSERT_EQ(log.entries().size(), 3u);
    EXPECT_EQ(log.entries()[0].text, "Time 3 of 5");
    EXPECT_EQ(log.entries()[0].level, LogLevel::Info);
    EXPECT_EQ(log.entries()[1].text, "2.5-a-2.5");
    EXPECT_EQ(log.entries()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.entries()[2].text, "{literal} False");
}

TEST_F(DebugTest, FormatSpecsApplyToNumbers) {
    // 00 pads 7 to two digits, and 0.00 gives 2.5 two decimals.
    Debug::LogFormat("{0:00}:{1:0.00}", 7, 2.5f);
    ASSERT_EQ(log.entries().size(), 1u) << log.Dump();
    EXPECT_EQ(log.entries()[0].text, "07:2.50");
}

TEST_F(DebugTest, FormatThatDoesNotFitIsAnErrorNotACrash) {
    // Index 2 needs three arguments and only one is passed. An error is logged, and the unfilled
    // format string still appears at its own level.
    Debug::LogFormat("Missing {2}", 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Missing {2}"));
}

TEST_F(DebugTest, EnabledInEveryBuildAndDebugBuildFollowsTheEngine) {
    engine::Application::set_isDevelopmentBuild(false);
    EXPECT_TRUE(Debug::IsEnable());
    EXPECT_FALSE(Debug::isDebugBuild());
    engine::Application::set_isDevelopmentBuild(true);
    EXPECT_TRUE(Debug::isDebugBuild());
}

}  // namespace
