// The entry component: the settings it makes at creation, and the hand-over to the init stage once the
// host platform is ready, in the frame it is first seen ready.
#include "flow/game_main.h"
#include "resources/bundles/bundle_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/native/native_bridge.h"
#include "flow/platform_callbacks.h"
#include "flow/quenmar_platform.h"
#include "flow/yorvex_platform.h"
#include "flow_fixture.h"
#include "support/show_recorder.h"
#include "ui/table_text.h"
#include "ui/tips_ui.h"

using namespace Korvane;

namespace {

// Whether a bridge class is registered when the first scene loads decides how the platform becomes
// ready, so each test registers its hosts, or leaves them out, before LoadScene.
class EntryComponent : public flow_tests::FlowTest {
protected:
    void TearDown() override {
        // Both names are removed whichever of them the test registered, and before the base
        // teardown takes the rest of the engine down.
        engine::native::UnregisterHost(QuenmarPlatform::API_CLASS_NAME);
        engine::native::UnregisterHost(YorvexPlatform::API_CLASS_NAME);
        FlowTest::TearDown();
    }
    void RegisterQuoteHost() { engine::native::RegisterHost(std::string(QuenmarPlatform::API_CLASS_NAME), quote); }
    size_t LoadingShown() const { return shows.Count(UIType::UI_LOADING); }

    std::shared_ptr<flow_tests::RecordingHost> quote = std::make_shared<flow_tests::RecordingHost>();
    std::shared_ptr<flow_tests::RecordingHost> member = std::make_shared<flow_tests::RecordingHost>();
    testsupport::ShowRecorder shows;
};

// Only the member host is registered here, so its recorded calls can be compared as a whole list:
// one call, with nothing before or after it.
TEST_F(EntryComponent, CreationStartsThePlatformAndMakesTheEngineSettings) {
    engine::native::RegisterHost(std::string(YorvexPlatform::API_CLASS_NAME), member);
    ASSERT_TRUE(engine::SceneManager::LoadScene(stockgame::kFirstScene));
    auto* main = engine::FindObjectOfType<GameMain>();
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->AppStatusSensor(), nullptr);
    EXPECT_EQ(main->AppStatusSensor()->gameObject(), main->gameObject());
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Application::sleepTimeout(), engine::Application::NeverSleep);
    EXPECT_TRUE(log.Contains("Screen.Safearena: (x:0.00, y:0.00, width:1080.00, height:1920.00)"));
    // 3 x 1024 x 1024 x 1024, which is more than a signed 32-bit integer can hold.
    EXPECT_EQ(Korvane::BundleCache::Shared().maximumAvailableStorageSpace(), 3221225472);
    EXPECT_FALSE(Korvane::BundleCache::Shared().compressionEnabled());
    // Both bridges started, then the launch tracked once.
    EXPECT_EQ(member->calls, (std::vector<std::string>{"trackEventAppLaunch 1.0.0"}));
    // Loading the scene only creates the component; the stage manager is set up in the first frame
    // after that.
    EXPECT_FALSE(main->IsStageManagerInit());
    Frame();
    EXPECT_TRUE(main->IsStageManagerInit());
}

TEST_F(EntryComponent, APlatformReadyAtOnceHandsOverInTheFrameOfTheStart) {
    RegisterQuoteHost();
    ASSERT_TRUE(engine::SceneManager::LoadScene(stockgame::kFirstScene));
    EXPECT_TRUE(PlatformCallbacks::Instance()->IsPlatformInited());  // the bridge class exists
    // The platform is ready already, yet the hand-over waits for the component's start, which runs
    // with the first frame.
    EXPECT_FALSE(log.Contains("Go to InitStage"));
    Frame();  // the start
    EXPECT_EQ(log.Count("Go to InitStage"), 1u);
    EXPECT_TRUE(Stages()->IsChanging());
    EXPECT_EQ(LoadingShown(), 1u);
    // Further frames must not repeat the hand-over while the stage change is under way.
    Frame(3);
    EXPECT_EQ(log.Count("Go to InitStage"), 1u);
}

TEST_F(EntryComponent, TheLoadingScreenReadsItsTextsBeforeTheTextTablesLoad) {
    RegisterQuoteHost();
    ASSERT_TRUE(engine::SceneManager::LoadScene(stockgame::kFirstScene));
    Frame();
    auto* loading = engine::FindObjectOfType<LoadingUI>();
    ASSERT_NE(loading, nullptr);
    size_t ids = 0;
    for (auto* label : loading->gameObject()->GetComponentsInChildren<TableText>(true)) {
        // Labels without an id take no text from the table, so they have nothing to compare.
        if (label->TextTableID().empty()) continue;
        ++ids;
        // A label still showing its own id means the text was not found when the screen opened.
        EXPECT_NE(label->text(), label->TextTableID()) << "raw text id shown";
        EXPECT_FALSE(label->text().empty()) << label->TextTableID();
    }
    // Without this the test would pass on a screen where the loop found no label with an id.
    EXPECT_GE(ids, 1u);
}

TEST_F(EntryComponent, APlatformReadyLaterHandsOverInTheFrameItIsFirstSeenReady) {
    // No SDK class at start: the platform counts as ready only when the SDK says so.
    ASSERT_TRUE(engine::SceneManager::LoadScene(stockgame::kFirstScene));
    // Ten frames of waiting show that time alone does not make the platform ready, and that the
    // waiting routine does not open the loading screen again.
    Frame(10);
    EXPECT_FALSE(PlatformCallbacks::Instance()->IsPlatformInited());
    EXPECT_FALSE(Stages()->IsChanging());
    EXPECT_EQ(LoadingShown(), 1u);  // shown once, not again while waiting

    engine::native::SendToGame(QuenmarPlatform::PREFAB_NAME, "OnQuenmarLoginSuccess", "");
    Frame();  // delivered in this frame's pump, after the routine's test
    EXPECT_TRUE(PlatformCallbacks::Instance()->IsPlatformInited());
    EXPECT_FALSE(Stages()->IsChanging());
    // The routine tests for readiness before messages are delivered in a frame. The login message
    // arrives in the eleventh frame, after that test, so the twelfth is the first to see the
    // platform ready and change the stage.
    Frame();
    EXPECT_TRUE(Stages()->IsChanging());
    EXPECT_EQ(log.Count("Go to InitStage"), 1u);
    // The hand-over goes on with the loading screen opened at the start instead of asking for
    // another.
    EXPECT_EQ(LoadingShown(), 1u);
}

}  // namespace
