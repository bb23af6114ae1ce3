/*
 * Checks how TimeManager turns named pause flags and a game speed into the engine's time scale,
 * and how its own clocks advance. Each flag carries a scale; the flags are combined into one
 * value, which is multiplied by the game speed and written to engine::Time. Battle time is held
 * separately, by integer ids. Most tests place the component by hand, while the last fixture gets
 * it through Instance() to check its lifetime.
 */
#include "framework/time_manager.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace {

using Korvane::TimeManager;
namespace Flags = Korvane::TimeManagerFlags;

class TimeManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tm = engine::SceneObject::Create("TimeManager")->AddComponent<TimeManager>();
    }
    TimeManager* tm = nullptr;
};

TEST_F(TimeManagerTest, FlagsCombineIntoTheEngineTimeScale) {
    struct Step {
        const char* flag;
        float scale;
        float expected;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // A scale above 1 wins over slower flags, even over a pause: SlowDown 2 with BattlePause 0
    // gives 2. Without one, a pause holds until the last flag at 0 is lifted, so lifting A while B
    // is at 0 still gives 0. A negative scale is raised to 0.
    const Case cases[] = {
        {"pause then unpause", {{"ConfirmDialog", 0, 0}, {"ConfirmDialog", 1, 1}}},
        {"two pauses, one lifted", {{"A", 0, 0}, {"B", 0, 0}, {"A", 1, 0}, {"B", 1, 1}}},
        {"slow down, then a speed-up wins", {{"SlowDown", 0.5f, 0.5f}, {"DebugMenu", 3, 3}}},
        {"speed-up beats a pause", {{"SlowDown", 2, 2}, {"BattlePause", 0, 2}}},
        {"negative counts as zero", {{"SlowDown", -4, 0}}},
    };
    for (const Case& c : cases) {
        // The manager is shared by the cases, so flags left by the previous one must be lifted
        // first.
        tm->UnpauseAll();
        for (const Step& s : c.steps) {
            tm->SetTimeScale(s.flag, s.scale);
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), s.expected) << c.name << " at " << s.flag;
        }
    }
}

TEST_F(TimeManagerTest, GameSpeedMultipliesTheCombinedScale) {
    tm->SetGameSpeed(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
    EXPECT_FLOAT_EQ(tm->CustomTimeScale(), 2);
    tm->Pause(Flags::CONFIRM_DIALOG);
    // The speed is a factor and not a flag: 2 x 0 = 0 while paused, and 2 x 1 = 2 once the pause
    // is lifted.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(tm->IsPaused());
    tm->Unpause(Flags::CONFIRM_DIALOG);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
    tm->Pause("X");
    tm->UnpauseAll();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
    EXPECT_TRUE(tm->IsPaused());  // the combined scale is left as it was
}

TEST_F(TimeManagerTest, FlagRegistration) {
    EXPECT_FALSE(tm->IsPausedBy("Never"));
    EXPECT_EQ(tm->GetPauseElementTimeScale("Never"), 1.0f);
    EXPECT_EQ(*tm->PauseFlags(), std::vector<std::string>{"TimeManager"});
    // With this off, a flag that hasn't been registered is ignored, so the pause below changes
    // nothing until AddPauseInfo has added the name.
    tm->isAnyFlag = false;
    tm->Pause("Unknown");
    EXPECT_FALSE(tm->IsPausedBy("Unknown"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    const std::string extra[] = {"Unknown", "TimeManager"};
    tm->AddPauseInfo(extra);
    tm->Pause("Unknown");
    EXPECT_TRUE(tm->IsPausedBy("Unknown"));
    // "TimeManager" was held from the start and isn't added twice, so two flags remain, with
    // "Unknown" at index 1.
    EXPECT_EQ(tm->PauseFlags()->size(), 2u);
    EXPECT_EQ(tm->PauseElements()->at(1).timeScale, 0.0f);
}

TEST_F(TimeManagerTest, ClocksAndTheBattleClock) {
    engine::Engine::Tick(5.0f);
    EXPECT_FLOAT_EQ(tm->DeltaTime(), 5.0f);
    // AdaptedDeltaTime is clamped to 1/60 to 1/3 of a second: a 5 s frame reads as 0.333 and a
    // 1/240 s frame as 0.0167. DeltaTime keeps the raw 5.
    EXPECT_FLOAT_EQ(tm->AdaptedDeltaTime(), 0.33333334f);
    engine::Engine::Tick(1.0f / 240.0f);
    EXPECT_FLOAT_EQ(tm->AdaptedDeltaTime(), 0.016666668f);
    const float before = tm->BattleTime();
    tm->PauseBattleTime(7);
    // Pausing twice with the same id counts once, so a single resume of 7 releases it; the clock
    // still waits for 8.
    tm->PauseBattleTime(7);
    tm->PauseBattleTime(8);
    engine::Engine::Tick(1.0f);
    EXPECT_EQ(tm->BattleTime(), before);
    tm->ResumeBattleTime(7);
    EXPECT_TRUE(tm->IsPauseBattleTime());
    tm->ResumeBattleTime(8);
    engine::Engine::Tick(1.0f);
    EXPECT_FLOAT_EQ(tm->BattleTime(), before + 1.0f);
}

TEST_F(TimeManagerTest, DestructionClearsEveryPause) {
    tm->SetGameSpeed(1.5f);
    tm->Pause(Flags::CONFIRM_DIALOG);
    engine::Destroy(tm);
    Frame();
    // The pause is lifted on destruction but the game speed stays: 1.5 x 1.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
}

}  // namespace

#include "framework/reset_kill_list.h"
#include "framework_state_fixture.h"

namespace {

// Obtains the manager through Instance(), so the creation policy and the kill list come into play,
// unlike in TimeManagerTest.
class TimeManagerServiceTest : public framework_tests::FrameworkTest {};

TEST_F(TimeManagerServiceTest, ACreatedManagerDiesWithItsScene) {
    engine::SceneManager::Register("TimeManagerNext", [](engine::Scene&) {});
    TimeManager* tm = TimeManager::Instance();
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(tm->gameObject()->name(), "(singleton[0]) Korvane.TimeManager");
    EXPECT_FALSE(tm->gameObject()->scene()->isPersistent());
    EXPECT_EQ(Korvane::killWhenResetList().size(), 1u);
    const engine::Ref<TimeManager> old(tm);
    // Leaves the scale at 0 on purpose, so that the scene load has to restore it. The check for 1
    // comes before the new manager is created, which shows that the old one's destruction did it.
    tm->Pause(Flags::CONFIRM_DIALOG);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::SceneManager::LoadScene("TimeManagerNext");
    Frame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    TimeManager* fresh = TimeManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(old.alive());
    EXPECT_EQ(*fresh->PauseFlags(), std::vector<std::string>{"TimeManager"});
}

}  // namespace
