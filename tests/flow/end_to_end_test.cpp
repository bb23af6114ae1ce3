// The game from its entry component to the hub, headless, against the local server and the simulated
// platforms, with the real login screens and the runner's headless player answering them by pointer: the plain road, the reset
// path and what survives it, and the server's injected faults each ending in its dialog and recovery.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runner_log.h"
#include "engine/ui/templates/component_registry.h"
#include "resources/center/resource_source.h"
#include "data/game_setting_system.h"
#include "data/text/text_table.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "flow/platform_callbacks.h"
#include "flow/quenmar_platform.h"
#include "flow/reset_stage.h"
#include "flow/user.h"
#include "flow/yorvex_platform.h"
#include "flow_fixture.h"
#include "model/runtime_data/runtime_data_manager.h"
#include "protocol/error_codes.h"
#include "protocol/network_handler.h"
#include "resources/center/resource_center.h"
#include "support/show_recorder.h"
#include "ui/tips_ui.h"

using namespace Korvane;

namespace {

class Game : public flow_tests::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The shipped screens, not probes: the headless player answers the real ones.
        Korvane::SetResourceSource(nullptr);
        engine::ui::SetTemplateSource(nullptr);
        StartServer();
        StartHosts();
        RecordStages();
        engine::SceneObject* runner = engine::SceneObject::Create("Runner");
        engine::SceneManager::DontDestroyOnLoad(runner);
        runner->AddComponent<stockgame::RunnerLog>()->answerQuestions = true;
    }
    void Boot() { ASSERT_TRUE(engine::SceneManager::LoadScene(stockgame::kFirstScene)); }
    bool AtHub() const { return InStage("HubStage") && IsShowing(UIType::UI_HUB); }
    size_t CountShown(UIType type) const { return shows.Count(type); }

    testsupport::ShowRecorder shows;
};

TEST_F(Game, ANewPlayerGoesFromTheEntryToTheHub) {
    Boot();
    ASSERT_TRUE(Until([&] { return AtHub(); }));
    EXPECT_EQ(stages, (std::vector<std::string>{"InitStage", "LoginStage", "HubStage"}));
    EXPECT_EQ(shows.shown(),
              (std::vector<UIType>{UIType::UI_LOADING, UIType::UI_LOGIN, UIType::UI_EULA, UIType::UI_CREATE_ROLE,
                                   UIType::UI_LOADING, UIType::UI_HUB, UIType::UI_ANNOUNCEMENT}));
    EXPECT_TRUE(Until([] { return !IsShowing(UIType::UI_LOADING); }));
    EXPECT_TRUE(log.Contains("the headless player accepts the terms"));
    EXPECT_TRUE(log.Contains("the headless player picks avatar 1"));
    EXPECT_TRUE(log.Contains("the headless player types the name"));
    EXPECT_TRUE(log.Contains("the headless player registers"));
    EXPECT_EQ(User::Instance()->UserData().SelectedCharacter(), 1);
    EXPECT_TRUE(PlatformCallbacks::Instance()->IsLoginGameServer());
    EXPECT_TRUE(NetworkHandler::Instance()->Token().has_value());
    EXPECT_TRUE(quotes->ready());
    std::vector<std::string> tracked;
    for (const auto& e : members->events()) tracked.push_back(e.method);
    EXPECT_EQ(tracked, (std::vector<std::string>{"trackEventAppLaunch", "trackEventLogin", "trackEventCreateRole"}));
    EXPECT_FALSE(Shown().has_value());
}

TEST_F(Game, AResetDestroysTheKilledServicesKeepsTheSixAndLogsInAgain) {
    Boot();
    ASSERT_TRUE(Until([&] { return AtHub(); }));
    using Ref = engine::Ref<engine::Component>;
    const std::vector<Ref> kept{StageManager::Instance(),    PlatformCallbacks::Instance(),
                                QuenmarPlatform::Instance(), YorvexPlatform::Instance(),
                                NetworkHandler::Instance(),  GameSettingSystem::Instance()};
    const std::vector<Ref> killed{UIManager::Instance(), User::Instance(),
                                  RuntimeDataSystem::RuntimeDataManager::Instance()};
    const std::string member = YorvexPlatform::Instance()->OperatorID();
    const std::string gameServer = PlatformCallbacks::Instance()->GameServerPath();
    ASSERT_FALSE(ResetStage::killWhenResetList().empty());

    bool centreReadyInReset = true;
    size_t killListInReset = 99;
    Stages()->RegisterEnterStageCallback(StageManager::StageCallback::Make(
        nullptr,
        [&](BasicStage* stage) {
            if (stage->TypeName() != "ResetStage") return;
            centreReadyInReset = ResourceCenter::Instance()->IsReady();
            killListInReset = ResetStage::killWhenResetList().size();
        },
        7));
    Stages()->ChangeStage(StageType::STAGE_RESET, false, false);  // the settings screen's return to login
    ASSERT_TRUE(Until([&] { return InStage("ResetStage"); }));
    shows.Clear();  // what the new UI manager is asked for
    EXPECT_FALSE(centreReadyInReset);
    EXPECT_EQ(killListInReset, 0u);
    Frame();
    for (const Ref& r : killed) EXPECT_FALSE(r.alive());
    for (const Ref& r : kept) EXPECT_TRUE(r.alive());
    EXPECT_EQ(YorvexPlatform::Instance()->OperatorID(), member);
    EXPECT_EQ(PlatformCallbacks::Instance()->GameServerPath(), gameServer);

    ASSERT_TRUE(Until([&] { return AtHub(); }));
    EXPECT_EQ(stages, (std::vector<std::string>{"InitStage", "LoginStage", "HubStage", "ResetStage", "InitStage",
                                                "LoginStage", "HubStage"}));
    EXPECT_FALSE(ResetStage::killWhenResetList().empty());  // filled again as services were made
    // The same player, now with a role; the announcement shows again after the new login.
    EXPECT_EQ(User::Instance()->UserData().SelectedCharacter(), 1);
    EXPECT_EQ(CountShown(UIType::UI_ANNOUNCEMENT), 1u);
    // The loading screen of the first session does not outlive it over the new one's screens.
    EXPECT_TRUE(Until([] { return !IsShowing(UIType::UI_LOADING); }));
    EXPECT_EQ(engine::FindObjectsOfType<LoadingUI>().size(), 0u);
    EXPECT_EQ(CountShown(UIType::UI_EULA), 0u);
}

TEST_F(Game, InjectedFaultsEndInTheirDialogAndTheGameRecovers) {
    struct Case {
        const char* name;
        const char* api;
        server::Fault fault;
        std::string dialog;
        std::vector<std::string> stages;
    };
    const std::vector<std::string> straight{"InitStage", "LoginStage", "HubStage"};
    const std::vector<std::string> throughReset{"InitStage", "LoginStage", "ResetStage",
                                                "InitStage", "LoginStage", "HubStage"};
    const std::vector<std::string> hubReset{"InitStage", "LoginStage", "HubStage", "ResetStage",
                                            "InitStage", "LoginStage", "HubStage"};
    const Case cases[] = {
        // A server error ends the session: OK goes through the reset stage and logs in again.
        {"login 500", "auth/login", {server::Fault::Kind::Status, 500, 6000, 0, 1}, ErrorTextId(6000), throughReset},
        // A profile that is no JSON is a refused login: its OK logs in again.
        {"profile malformed", "profile/getInfo", {server::Fault::Kind::Malformed, 200, 0, 0, 1}, "Ret_400", straight},
        // A dropped connection shows the connection failure; OK resets.
        {"events dropped", "event/getEvent", {server::Fault::Kind::Drop, 200, 0, 0, 1}, "Ret_400", hubReset},
        // The version file: the connection failure, and OK fetches it again.
        {"version 500", "version.xml", {server::Fault::Kind::EmptyBody, 500, 0, 0, 1}, "Ret_400", straight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->faults().Set(c.api, c.fault);
        Boot();
        ASSERT_TRUE(Until([] { return Shown().has_value(); }));
        EXPECT_EQ(Shown()->message, TextTable::GetText(c.dialog));
        EXPECT_TRUE(Shown()->isOnlyConfirm);
        UI()->ConfirmSystemMessage();
        ASSERT_TRUE(Until([&] { return AtHub(); }));
        EXPECT_EQ(stages, c.stages);
        EXPECT_FALSE(Shown().has_value());

        // The next case starts the game again from its entry, on a fresh engine.
        TearDown();
        stages.clear();
        SetUp();
    }
}

}  // namespace
