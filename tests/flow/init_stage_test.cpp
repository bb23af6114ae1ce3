// The init stage: its phases against the local server's version file, the version entries applied, and a
// version file that cannot be fetched or read (the connection-failure message, its retry, the reset stage
// past the retry limit).
#include "flow/init_stage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "data/text/text_table.h"
#include "flow/platform_callbacks.h"
#include "flow/stage_manager.h"
#include "flow_fixture.h"
#include "model/event/event_runtime_data.h"
#include "model/runtime_data/runtime_data_manager.h"
#include "model/shop/shop_runtime_data.h"
#include "model/tutorial/tutorial_runtime_data.h"
#include "resources/center/resource_center.h"
#include "support/tls_server.h"

using namespace Korvane;
using RuntimeDataSystem::RuntimeDataManager;

namespace {

// The init stage under test is the real one; recorders stand in for the login and reset stages, so
// a test sees which stage was asked for without running it.
class InitPhases : public flow_tests::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Stages()->Init();
        Stages()->AddStage(StageType::STAGE_LOGIN, std::make_unique<flow_tests::RecordingStage>("Login", &events));
        Stages()->AddStage(StageType::STAGE_RESET, std::make_unique<flow_tests::RecordingStage>("Reset", &events));
        init = dynamic_cast<InitStage*>(Stages()->GetStage(StageType::STAGE_INIT));
        // Drops whatever set-up itself recorded, so Requested answers for the test's own stage
        // changes alone.
        events.clear();
    }
    // A stage counts as requested from its "PreEnter" line on, which may come while the change is
    // still under way. A test that needs the change finished has to wait for IsChanging as well.
    bool Requested(const std::string& stage) const {
        return std::find(events.begin(), events.end(), stage + " PreEnter") != events.end();
    }
    // The phase lines of the log, in order.
    std::vector<std::string> PhaseLines() const {
        // The two prefixes pick out the start of a phase and its completion callback. Matching at
        // the start of the text keeps out lines that merely mention a phase.
        std::vector<std::string> lines;
        for (const auto& e : log.entries())
            if (e.text.starts_with("Change Phase: ") || e.text.starts_with("ChangePhaseCB: ")) lines.push_back(e.text);
        return lines;
    }

    std::vector<std::string> events;
    InitStage* init = nullptr;
};

// The expected list pairs each phase's start with its callback, and a callback comes before the
// next start, so the phases run strictly one after another. The last phase has a start line alone,
// because the login stage is requested from there.
TEST_F(InitPhases, ANormalRunWalksThePhaseListAndRequestsTheLoginStage) {
    StartServer();
    Stages()->ChangeStage(StageType::STAGE_INIT, false, false);
    ASSERT_TRUE(Until([&] { return Requested("Login"); }));
    EXPECT_EQ(PhaseLines(),
              (std::vector<std::string>{
                  "Change Phase: DownloadVersionFilePhase", "ChangePhaseCB: DownloadVersionFilePhase",
                  "Change Phase: InitResourceCenterPhase", "ChangePhaseCB: InitResourceCenterPhase",
                  "Change Phase: InitTextTablePhase", "ChangePhaseCB: InitTextTablePhase",
                  "Change Phase: InitGameExcelSystemPhase", "ChangePhaseCB: InitGameExcelSystemPhase",
                  "Change Phase: InitDataPhase", "ChangePhaseCB: InitDataPhase", "Change Phase: GoToNextStagePhase"}));
    // The version file's entries are in force; the services are up.
    PlatformCallbacks* platform = PlatformCallbacks::Instance();
    // The addresses must come from the downloaded file, so these checks fail if the entries are
    // read but not applied.
    EXPECT_EQ(platform->GameServerPath(), server->BaseUrl());
    EXPECT_EQ(platform->AnnouncementPath(), server->BaseUrl() + "/static/announcement/index.html");
    EXPECT_TRUE(platform->ShowEULA());
    EXPECT_TRUE(platform->EnableSetting());
    EXPECT_FALSE(platform->IsLoginGameServer());
    EXPECT_TRUE(ResourceCenter::Instance()->IsReady());
    EXPECT_EQ(TextTable::LoadedCount(), 2);
    EXPECT_NE(RuntimeDataManager::Instance()->Get<TutorialRuntimeData>(), nullptr);
    EXPECT_NE(RuntimeDataManager::Instance()->Get<EventRuntimeData>(), nullptr);
    // Six phases agree with the eleven lines above: five pairs, and one line for the last phase.
    EXPECT_EQ(init->phaseOrders().size(), 6u);
}

// The file is valid XML, but its server list is empty and its version entries are for "pc" and
// "Android", neither of which is this platform's exact name. The phases must run on with the
// deployment's values.
TEST_F(InitPhases, AVersionFileWithoutUsableEntriesStillLeadsOn) {
    testsupport::TlsServer files;
    // One request per connection, so no idle connection is left open on this short-lived server.
    files.server().set_keep_alive_max_count(1);
    files.server().Get(".*", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"(<ServerXmlInfo><ServerInfoList/><VersionInfoList>
            <VersionInfo platform="pc"><ShowEULA>1</ShowEULA></VersionInfo>
            <VersionInfo platform="Android"><ShowEULA>1</ShowEULA></VersionInfo></VersionInfoList></ServerXmlInfo>)",
                        "application/xml");
    });
    ASSERT_TRUE(files.Start());
    // The client must know the test CA before the fetch, or the TLS handshake with this server
    // would fail and the test would see a connection failure.
    ASSERT_TRUE(engine::net::HttpClient::Shared().SetExtraCaFile(testsupport::TestPki::Get().caCert));
    // The default game server is a different host from the file server, so the address check below
    // shows which source was used.
    DeploymentSettings::Set({files.Url("/version_file/release"), "https://game.example.tw:3001", "p", {}});
    Stages()->ChangeStage(StageType::STAGE_INIT, false, false);
    ASSERT_TRUE(Until([&] { return Requested("Login"); }));
    EXPECT_EQ(PlatformCallbacks::Instance()->GameServerPath(), "https://game.example.tw:3001");
    EXPECT_FALSE(PlatformCallbacks::Instance()->ShowEULA());  // platform names match exactly
}

// Three kinds of failure must look the same to the player: an error status, a body that is not XML
// and a dropped connection. Each fault ends after one request, so the OK button's retry gets the
// real file.
TEST_F(InitPhases, AFailedVersionFileShowsTheConnectionFailureAndItsOkRetries) {
    StartServer();
    struct Case {
        const char* name;
        server::Fault fault;
    };
    const Case cases[] = {
        {"500", {server::Fault::Kind::Status, 500, 6000, 0, 1}},
        {"not XML", {server::Fault::Kind::Malformed, 200, 0, 0, 1}},
        {"dropped", {server::Fault::Kind::Drop, 200, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left "Login PreEnter" in the list, which would make the checks on
        // Requested answer for the wrong run.
        events.clear();
        ResourceCenter::Instance()->Reset();  // as the reset stage leaves it
        server->faults().Set("version.xml", c.fault);
        Stages()->ChangeStage(StageType::STAGE_INIT, false, false);
        ASSERT_TRUE(Until([] { return Shown().has_value(); }));
        // The failure leaves the stage in the download phase, which is where the retry starts
        // again.
        EXPECT_EQ(init->nowPhaseType(), InitStagePhaseType::DOWNLOAD_VERSION_FILE_PHASE);
        // The text tables load after this phase: the built-in ones give the text.
        EXPECT_EQ(Shown()->message, TextTable::GetText("Ret_400"));
        // If the text were missing and the key came back, the comparison above would hold with the
        // key on both sides. This check rules that out.
        EXPECT_NE(Shown()->message, "Ret_400");
        EXPECT_TRUE(Shown()->isOnlyConfirm);
        EXPECT_FALSE(Requested("Login"));
        UI()->ConfirmSystemMessage();
        // Waiting for the change to end as well lets the next case start its own stage change from
        // a settled state.
        ASSERT_TRUE(Until([&] { return Requested("Login") && !Stages()->IsChanging(); }));
        EXPECT_FALSE(Requested("Reset"));
        EXPECT_FALSE(Shown().has_value());
    }
}

// The count of -1 keeps the fault in place for every request, so no retry can succeed and only the
// limit ends the run.
TEST_F(InitPhases, PastTheRetryLimitTheResetStageIsEntered) {
    StartServer();
    server->faults().Set("version.xml", {server::Fault::Kind::EmptyBody, 503, 0, 0, -1});
    Stages()->ChangeStage(StageType::STAGE_INIT, false, false);
    int confirmed = 0;
    // The cap of 20 ends the loop if the limit stops working. The reset has to be requested within
    // the last confirmation, since otherwise the loop would go on to wait for another dialog.
    while (!Requested("Reset") && confirmed < 20) {
        ASSERT_TRUE(Until([] { return Shown().has_value(); })) << confirmed;
        UI()->ConfirmSystemMessage();
        ++confirmed;
    }
    EXPECT_TRUE(Requested("Reset"));
    EXPECT_EQ(confirmed, 12);  // eleven retries, and the twelfth OK goes to the reset stage
    EXPECT_FALSE(Requested("Login"));
}

TEST_F(InitPhases, LateOrSpareCompletionsStartNothing) {
    // A version file that arrives after the stage was left (a retry still under way when the reset
    // began) is ignored, and so is one after the stage moved on.
    init->ChangePhase(InitStagePhaseType::DOWNLOAD_VERSION_FILE_PHASE);
    // Precondition of the first half: the stage's phase is the download, yet the stage is not the
    // current one.
    ASSERT_NE(Stages()->CurrentStage(), init);
    // ChangePhase may log lines of its own, so the log is cleared to leave just what the late
    // completion causes.
    log.Clear();
    init->OnVersionFileDownloaded(nullptr);
    EXPECT_FALSE(log.Contains("ChangePhaseCB"));
    init->ChangePhase(InitStagePhaseType::INIT_DATA_PHASE);
    log.Clear();
    init->OnVersionFileDownloaded(nullptr);
    EXPECT_FALSE(log.Contains("ChangePhaseCB"));
    // The last phase is the end of the list.
    init->ChangePhase(InitStagePhaseType::GOTO_NEXT_STAGE_PHASE);
    // Lets the work started by the last phase finish, so that none of its lines land in the log
    // after the clear.
    Frame(30);
    log.Clear();
    // Called by hand, the callback still logs its own line but finds no phase after the last, so
    // no new "Change Phase" line may follow.
    init->ChangePhaseCB();
    EXPECT_TRUE(log.Contains("ChangePhaseCB: GoToNextStagePhase"));
    EXPECT_FALSE(log.Contains("Change Phase: "));
}

// Running the phase directly shows that old stores do not survive it: the shop store is gone, and
// the event store is a new object instead of the old one kept.
TEST_F(InitPhases, TheDataPhaseDropsEveryStoreBeforeMakingTheTwoAgain) {
    RuntimeDataManager::Instance()->Create<ShopRuntimeData>(true);
    auto oldEvents = RuntimeDataManager::Instance()->Create<EventRuntimeData>(true);
    init->InitDataPhase();
    EXPECT_EQ(RuntimeDataManager::Instance()->Get<ShopRuntimeData>(), nullptr);
    EXPECT_NE(RuntimeDataManager::Instance()->Get<EventRuntimeData>(), oldEvents);
    EXPECT_NE(RuntimeDataManager::Instance()->Get<TutorialRuntimeData>(), nullptr);
    // Exactly the tutorial and event stores remain, so a store the phase forgot to drop would
    // raise the count.
    EXPECT_EQ(RuntimeDataManager::Instance()->Count(), 2u);
}

}  // namespace
