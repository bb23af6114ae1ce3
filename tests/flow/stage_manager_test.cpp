// The stage manager's loading flow with recording stages: the order of one change, the change queue, the
// skipped flow, preloads, unknown scenes and the per-frame update.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "flow/stage_manager.h"
#include "flow_fixture.h"
#include "framework/messenger.h"

using namespace Korvane;

namespace {

class StageFlow : public flow_tests::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        for (const char* scene : {"ReleaseMemory", "SceneA", "SceneB"}) {
            engine::SceneManager::Register(scene, [this, scene](engine::Scene&) {
                events.push_back(std::string("scene ") + scene);
                // A component of the new scene listens for the manager's STAGE_READY.
                if (std::string(scene) == "ReleaseMemory") return;
                Messenger::AddSceneObjectListener(
                    engine::Ref<engine::SceneObject>(Stages()->gameObject()), MessageNameEnum::STAGE_READY,
                    Callback<>::Make(
                        nullptr,
                        [this] {
                            events.push_back(std::string("STAGE_READY ready=") + (Stages()->StageReady() ? "1" : "0"));
                        },
                        1));
            });
        }
        Stages()->Init();
        a = Add(StageType::STAGE_INIT, "A", "SceneA");
        b = Add(StageType::STAGE_LOGIN, "B", "SceneB");
        c = Add(StageType::STAGE_HUB, "C", "SceneB");
        events.clear();
        using SC = StageManager::StageCallback;
        Stages()->RegisterExitStageCallback(SC::Make(
            nullptr, [this](BasicStage* s) { events.push_back("exit callback " + std::string(s->TypeName())); }, 1));
        Stages()->RegisterEnterStageCallback(SC::Make(
            nullptr, [this](BasicStage* s) { events.push_back("enter callback " + std::string(s->TypeName())); }, 2));
        Stages()->RegisterEnterReleaseStateCallback(Action<>::Make(
            nullptr, [this] { events.push_back("release enter"); }, 3));
        Stages()->LoadFinish += StageManager::LoadLevelFinish::Make(
            nullptr, [this](StageType t) { events.push_back("LoadFinish " + std::string(engine::EnumName(t))); }, 4);
    }

    flow_tests::RecordingStage* Add(StageType type, const char* name, const char* scene) {
        auto stage = std::make_unique<flow_tests::RecordingStage>(name, &events, scene);
        auto* raw = stage.get();
        Stages()->AddStage(type, std::move(stage));
        return raw;
    }

    // Frames until no change is under way.
    bool Settle() {
        return engine::Engine::RunUntil([] { return !Stages()->IsChanging(); }, 60);
    }

    std::vector<std::string> events;
    flow_tests::RecordingStage *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(StageFlow, OneChangeRunsItsStepsInOrder) {
    Stages()->ChangeStage(StageType::STAGE_INIT, false, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Stages()->CurrentStage(), a);
    events.clear();

    Stages()->ChangeStage(StageType::STAGE_LOGIN, false, false);
    EXPECT_EQ(Stages()->CurrentStage(), nullptr);  // none between the start and the entering
    EXPECT_FALSE(Stages()->StageReady());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(events, (std::vector<std::string>{"A Exit", "exit callback A", "B PreEnter", "release enter",
                                                "scene ReleaseMemory", "scene SceneB", "LoadFinish STAGE_LOGIN",
                                                "B Enter", "enter callback B", "STAGE_READY ready=1"}));
    EXPECT_EQ(Stages()->CurrentStage(), b);
    EXPECT_EQ(Stages()->CurrentStageType(), StageType::STAGE_LOGIN);
    EXPECT_EQ(Stages()->MainSceneName(), "SceneB");
    EXPECT_EQ(Stages()->FlowState(), LoadingFlowStateType::NONE);
    // Without a preload list the progress table holds the scene entry alone, finished.
    EXPECT_EQ(Stages()->LoadingProgressDictionary().size(), 1u);
    EXPECT_FLOAT_EQ(Stages()->LoadingProgress(), 1.0f);
    EXPECT_EQ(Stages()->LoadingStateID(), StageManager::ON_LOAD_LEVEL_ASYNC_PROGRESS);
}

// Steps whose work ends at once go on in the same frame: the empty ReleaseMemory scene at the end of the
// frame that starts the change, the stage scene asked for as soon as the sweep is done, and the stage
// entered in the frame after the one whose end loaded its scene.
TEST_F(StageFlow, StepsThatEndAtOnceCostNoFrameOfTheirOwn) {
    Stages()->ChangeStage(StageType::STAGE_INIT, false, false);
    ASSERT_TRUE(Settle());
    events.clear();

    Stages()->ChangeStage(StageType::STAGE_LOGIN, false, false);
    const auto seen = [this](const char* event) { return std::count(events.begin(), events.end(), event); };
    EXPECT_EQ(seen("scene ReleaseMemory"), 0);  // not under the caller's feet
    Frame();
    EXPECT_EQ(seen("scene ReleaseMemory"), 1);
    EXPECT_EQ(Stages()->FlowState(), LoadingFlowStateType::LOAD_SCENE_STATE);
    EXPECT_EQ(seen("scene SceneB"), 0);
    Frame();
    EXPECT_EQ(seen("scene SceneB"), 1);
    EXPECT_EQ(Stages()->CurrentStage(), nullptr);
    EXPECT_FLOAT_EQ(Stages()->LoadingProgress(), 1.0f);  // the load was looked at as it completed
    Frame();
    EXPECT_EQ(Stages()->CurrentStage(), b);
    EXPECT_EQ(seen("STAGE_READY ready=1"), 1);
    EXPECT_FALSE(Stages()->IsChanging());
}

TEST_F(StageFlow, ChangesDuringAFlowAreDroppedOrQueued) {
    Stages()->ChangeStage(StageType::STAGE_INIT, false, false);
    ASSERT_TRUE(Settle());
    events.clear();

    Stages()->ChangeStage(StageType::STAGE_LOGIN, false, false);
    Stages()->ChangeStage(StageType::STAGE_HUB, false, false);  // dropped: no exit, no callbacks
    EXPECT_EQ(events, (std::vector<std::string>{"A Exit", "exit callback A", "B PreEnter", "release enter"}));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Stages()->CurrentStage(), b);

    events.clear();
    Stages()->ChangeStage(StageType::STAGE_HUB, false, false);
    Stages()->ChangeStage(StageType::STAGE_LOGIN, false, true);  // queued behind the flow under way
    Stages()->ChangeStage(StageType::STAGE_INIT, false, true);   // and another, one per completed flow
    EXPECT_EQ(Stages()->QueuedChanges(), 2u);
    ASSERT_TRUE(
        engine::Engine::RunUntil([&] { return Stages()->CurrentStage() == a && !Stages()->IsChanging(); }, 120));
    const std::vector<std::string> expected{
        "B Exit", "exit callback B", "C PreEnter", "release enter", "scene ReleaseMemory", "scene SceneB",
        "LoadFinish STAGE_HUB", "C Enter", "enter callback C", "STAGE_READY ready=1",
        // The queued change starts right after the ready message.
        "C Exit", "exit callback C", "B PreEnter", "release enter", "scene ReleaseMemory", "scene SceneB",
        "LoadFinish STAGE_LOGIN", "B Enter", "enter callback B", "STAGE_READY ready=1", "B Exit", "exit callback B",
        "A PreEnter", "release enter", "scene ReleaseMemory", "scene SceneA", "LoadFinish STAGE_INIT", "A Enter",
        "enter callback A", "STAGE_READY ready=1"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(Stages()->QueuedChanges(), 0u);
}

TEST_F(StageFlow, ASkippedFlowEntersAtOnceWithoutTheReadyMessage) {
    Stages()->ChangeStage(StageType::STAGE_INIT, false, false);
    ASSERT_TRUE(Settle());
    events.clear();
    const bool readyBefore = Stages()->StageReady();
    Stages()->ChangeStage(StageType::STAGE_LOGIN, true, false);
    EXPECT_EQ(events, (std::vector<std::string>{"A Exit", "exit callback A", "LoadFinish STAGE_LOGIN", "B Enter",
                                                "enter callback B"}));
    EXPECT_EQ(Stages()->CurrentStage(), b);
    EXPECT_EQ(Stages()->StageReady(), readyBefore);
    EXPECT_FALSE(Stages()->IsChanging());
    Frame(5);
    EXPECT_EQ(events.size(), 5u);  // nothing is released or loaded afterwards
}

TEST_F(StageFlow, UnknownScenesAndFailedPreloadsAreLoggedAndTheFlowGoesOn) {
    EnableLogger({Logger::LogType::Stage});
    Stages()->ChangeStage(StageType::STAGE_INIT, false, false);
    ASSERT_TRUE(Settle());
    b->set_SceneName("NoSuchScene");
    b->additive = std::vector<std::string>{"SceneA", "NoSuchAdditive"};
    b->preload = std::vector<std::string>{"NoSuchTemplate"};
    events.clear();
    Stages()->ChangeStage(StageType::STAGE_LOGIN, false, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Stages()->CurrentStage(), b);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchScene"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchAdditive"));
    // The additive scene that exists was loaded; the failed preload was answered and counted.
    EXPECT_NE(std::find(events.begin(), events.end(), "scene SceneA"), events.end());
    ASSERT_EQ(Stages()->LoadedResourceDict().count("NoSuchTemplate"), 1u);
    EXPECT_TRUE(Stages()->PreloadPhaseDone());
    // The progress table held the preload entry too, both finished.
    EXPECT_EQ(Stages()->LoadingProgressDictionary().size(), 2u);
    EXPECT_FLOAT_EQ(Stages()->LoadingProgress(), 1.0f);
}

TEST_F(StageFlow, TheCurrentStageIsUpdatedEveryFrameAndNoneDuringAChange) {
    Stages()->ChangeStage(StageType::STAGE_INIT, false, false);
    ASSERT_TRUE(Settle());
    const int before = a->updates;
    Frame(3);
    EXPECT_EQ(a->updates, before + 3);
    EXPECT_FLOAT_EQ(a->lastDelta, 1.0f / 60.0f);
    Stages()->ChangeStage(StageType::STAGE_LOGIN, false, false);
    const int during = a->updates;
    Frame();
    EXPECT_EQ(a->updates, during);
    EXPECT_EQ(b->updates, 0);
}

TEST_F(StageFlow, ATypeWithoutAStageIsRefused) {
    // A manager that was never initialised has no stages.
    auto* fresh = engine::SceneObject::Create("fresh")->AddComponent<StageManager>();
    fresh->ChangeStage(StageType::STAGE_HUB, false, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no stage is registered for STAGE_HUB"));
    EXPECT_FALSE(fresh->IsChanging());
}

}  // namespace
