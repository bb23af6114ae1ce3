#include "framework/application_status_sensor.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/text/datetime.h"
#include "framework_state_fixture.h"

using namespace Korvane;
using framework_tests::Probe;

namespace {

class ApplicationStatusSensorTest : public framework_tests::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::SetWallClock([this] { return nowMicros; });
        sensor = engine::SceneObject::Create("GameMain")->AddComponent<ApplicationStatusSensor>();
        probe = engine::SceneObject::Create("screen")->AddComponent<Probe>();
    }
    void TearDown() override {
        engine::ResetWallClock();
        FrameworkTest::TearDown();
    }

    int64_t nowMicros = 1'700'000'000'000'000;
    ApplicationStatusSensor* sensor = nullptr;
    Probe* probe = nullptr;
};

TEST_F(ApplicationStatusSensorTest, ResumeWithoutPauseOnlyClearsFlag) {
    ApplicationStatusSensor::RegisterResumeCallback(Callback<double>::Bind(probe, &Probe::HitWith));
    engine::Engine::NotifyPause(false);
    EXPECT_FALSE(ApplicationStatusSensor::IsPause());
    EXPECT_TRUE(probe->values.empty());
    EXPECT_EQ(ApplicationStatusSensor::PauseSecond(), 0.0);
}

TEST_F(ApplicationStatusSensorTest, PauseLengthReachesResumeAndLastsOneFrame) {
    ApplicationStatusSensor::RegisterPauseCallback(Callback<>::Bind(probe, &Probe::Hit));
    ApplicationStatusSensor::RegisterResumeCallback(Callback<double>::Bind(probe, &Probe::HitWith));
    engine::Engine::EnterBackground();
    EXPECT_TRUE(ApplicationStatusSensor::IsPause());
    EXPECT_EQ(probe->hits, 1);

    nowMicros += 12'500'000;
    engine::Engine::EnterForeground();
    EXPECT_FALSE(ApplicationStatusSensor::IsPause());
    ASSERT_EQ(probe->values.size(), 1u);
    EXPECT_DOUBLE_EQ(probe->values[0], 12.5);
    EXPECT_DOUBLE_EQ(ApplicationStatusSensor::PauseSecond(), 12.5);
    Frame();
    EXPECT_EQ(ApplicationStatusSensor::PauseSecond(), 0.0);

    // A second resume measures from the same pause again.
    nowMicros += 1'000'000;
    engine::Engine::NotifyPause(false);
    EXPECT_DOUBLE_EQ(probe->values.back(), 13.5);
}

TEST_F(ApplicationStatusSensorTest, RegistrationHoldsOnceAndSkipsDeadTargets) {
    auto* other = engine::SceneObject::Create("other")->AddComponent<Probe>();
    auto* doomed = engine::SceneObject::Create("doomed")->AddComponent<Probe>();
    const auto cb = Callback<>::Bind(probe, &Probe::Hit);
    ApplicationStatusSensor::RegisterPauseCallback(cb);
    ApplicationStatusSensor::RegisterPauseCallback(Callback<>::Bind(doomed, &Probe::Hit));
    ApplicationStatusSensor::RegisterPauseCallback(cb);
    ApplicationStatusSensor::RegisterPauseCallback(Callback<>::Bind(other, &Probe::Hit));
    engine::Destroy(doomed->gameObject());
    Frame();

    engine::Engine::NotifyPause(true);
    EXPECT_EQ(probe->hits, 1);
    EXPECT_EQ(other->hits, 1);

    ApplicationStatusSensor::UnregisterPauseCallback(cb);
    ApplicationStatusSensor::UnregisterPauseCallback(cb);  // absent: nothing
    engine::Engine::NotifyPause(true);
    EXPECT_EQ(probe->hits, 1);
    EXPECT_EQ(other->hits, 2);
}

int staticHits = 0;
void StaticHit() { ++staticHits; }

TEST_F(ApplicationStatusSensorTest, QuitIsFinalAndRunsNoCallbacks) {
    staticHits = 0;
    ApplicationStatusSensor::RegisterQuitCallback(Callback<>::Static(&StaticHit));
    ApplicationStatusSensor::RegisterPauseCallback(Callback<>::Static(&StaticHit));
    engine::Engine::Quit();
    EXPECT_TRUE(ApplicationStatusSensor::IsQuitting());
    EXPECT_EQ(staticHits, 0);
    engine::Engine::Init();
    engine::SceneObject::Create("again")->AddComponent<ApplicationStatusSensor>()->OnApplicationPause(true);
    EXPECT_TRUE(ApplicationStatusSensor::IsQuitting());
    EXPECT_EQ(staticHits, 0);
}

}  // namespace
