/*
 * Checks when the logger writes and exactly what it writes. A message passes only in a development
 * build with both the master switch and the switch of its type on. The switches and colours live
 * in the preference store, so the tests set them there directly or through the logger and then
 * read the captured entries. The fixture turns on the development build, which leaves the stored
 * switches as the deciding condition.
 */
#include "framework/logger.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "prefs_fixture.h"

namespace {

using engine::LogLevel;
using Korvane::Logger;
using LT = Logger::LogType;

class LoggerTest : public framework_tests::PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        engine::Application::set_isDevelopmentBuild(true);
    }
    // Writes the stored switch directly. Going through SetEnabled would change the master switch
    // along with the type's, and the tests need to set them apart; "FUNCTION" is the suffix of the
    // master switch.
    void On(std::string_view suffix) { Prefs().SetInt(std::string("ENABLE_KORVANE_LOGGER_") + std::string(suffix), 1); }
};

TEST_F(LoggerTest, WritesTheExactMarkupWithTheDefaultColours) {
    On("FUNCTION");
    On("Network");
    On("ResourceCenter");
    On("Quenmar");
    // The stored key of this type ends in "Editor", while its output shows the member name
    // EngineEditor, so the two names must not be swapped.
    On("Editor");
    Logger::Log(LT::Network, "hello");
    Logger::LogWarning(LT::ResourceCenter, "rc");
    Logger::LogError(LT::Quenmar, "q");
    Logger::Log(LT::EngineEditor, "e");
    ASSERT_EQ(log.entries().size(), 4u);
    EXPECT_EQ(log.entries()[0].text, "<b>[Network]</b><color=magenta>hello</color>");
    EXPECT_EQ(log.entries()[0].level, LogLevel::Info);
    // The member name, not the string value.
    EXPECT_EQ(log.entries()[1].text, "<b>[ResourceCenter]</b><color=olive>rc</color>");
    EXPECT_EQ(log.entries()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.entries()[2].text, "<b>[Quenmar]</b><color=white>q</color>");
    EXPECT_EQ(log.entries()[2].level, LogLevel::Error);
    EXPECT_EQ(log.entries()[3].text, "<b>[EngineEditor]</b><color=magenta>e</color>");
}

TEST_F(LoggerTest, NeedsADevelopmentBuildTheMasterSwitchAndTheTypeSwitch) {
    On("UI");
    Logger::Log(LT::UI, "master off");
    EXPECT_FALSE(Logger::IsEnabled());
    On("FUNCTION");
    EXPECT_TRUE(Logger::IsEnabled());
    Logger::Log(LT::UI, "both on");
    Logger::Log(LT::Stage, "stage off");
    engine::Application::set_isDevelopmentBuild(false);
    EXPECT_FALSE(Logger::IsEnabled());
    Logger::Log(LT::UI, "release build");
    Logger::Log(LT::UI, "explicit colour", Logger::Color::Red);
    // Five messages were sent and one got through: the first lacked the master switch, the third
    // its type's switch, and the last two a development build. Giving a colour does not get round
    // these conditions.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text, "<b>[UI]</b><color=green>both on</color>");
}

TEST_F(LoggerTest, SwitchingATypeDrivesTheMasterSwitch) {
    Logger::SetEnabled(LT::Stage, true);
    EXPECT_TRUE(Logger::CheckEnabled(LT::Stage));
    EXPECT_EQ(Prefs().GetInt("ENABLE_KORVANE_LOGGER_Stage"), 1);
    EXPECT_EQ(Prefs().GetInt("ENABLE_KORVANE_LOGGER_FUNCTION"), 1);
    // Stage was the only type on, so switching it off takes the master switch down too. Further
    // down Network is still on when Stage goes off, and the master switch stays up.
    Logger::SetEnabled(LT::Stage, false);
    EXPECT_EQ(Prefs().GetInt("ENABLE_KORVANE_LOGGER_FUNCTION"), 0);

    Logger::SetEnabled(LT::Network, true);
    Logger::SetEnabled(LT::Stage, true);
    Logger::SetEnabled(LT::Stage, false);
    EXPECT_EQ(Prefs().GetInt("ENABLE_KORVANE_LOGGER_FUNCTION"), 1);
    // Without a type, only the master switch changes. Network keeps its own setting and would
    // write again as soon as the master switch returns.
    Logger::SetEnabled(false);
    EXPECT_FALSE(Logger::IsEnabled());
    EXPECT_TRUE(Logger::CheckEnabled(LT::Network));
}

TEST_F(LoggerTest, ColoursComeFromTheStoreOrTheDefault) {
    On("FUNCTION");
    On("Stage");
    EXPECT_EQ(Logger::GetLogColor(LT::Stage), "aqua");
    Prefs().SetString("KORVANE_LOGGER_COLOR_Stage", "red");
    EXPECT_EQ(Logger::GetLogColor(LT::Stage), "red");
    // The stored text goes into the markup without a check, even when it names no known colour. A
    // colour passed with the message, as text or as a Color, wins over the stored one.
    Prefs().SetString("KORVANE_LOGGER_COLOR_Stage", "notacolour");
    Logger::Log(LT::Stage, "a");
    Logger::Log(LT::Stage, "b", "#123456");
    Logger::Log(LT::Stage, "c", Logger::Color::Teal);
    ASSERT_EQ(log.entries().size(), 3u);
    EXPECT_EQ(log.entries()[0].text, "<b>[Stage]</b><color=notacolour>a</color>");
    EXPECT_EQ(log.entries()[1].text, "<b>[Stage]</b><color=#123456>b</color>");
    EXPECT_EQ(log.entries()[2].text, "<b>[Stage]</b><color=teal>c</color>");
}

TEST_F(LoggerTest, ADestroyedContextIsDropped) {
    On("FUNCTION");
    On("General");
    engine::SceneObject* live = engine::SceneObject::Create("Live");
    engine::SceneObject* dead = engine::SceneObject::Create("Dead");
    // The handle is taken while the object still exists, then the object goes at once without
    // waiting for a frame. The message is still written, but its context is an empty handle
    // instead of one to a dead object.
    engine::Ref<engine::SceneObject> deadRef(dead);
    engine::DestroyImmediate(dead);
    Logger::Log(LT::General, "with", live);
    Logger::Log(LT::General, "without", deadRef);
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].context.get(), live);
    EXPECT_TRUE(log.entries()[1].context.empty_handle());
}

}  // namespace
