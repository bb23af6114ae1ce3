#pragma once
// Game-flow tests: a fresh engine over a private app data folder, with what a flow test needs around it.
//
// - The local game server in-process (in memory, its configuration and CA in the app data folder's
//   "server" folder, as a fresh start makes them), the market clock on a Monday in the session, the
//   game pointed at it and trusting its CA.
// - The simulated quote and member platforms behind the native bridge, the member platform logging in
//   as the server's first member.
// - The game's scenes, a log of the stages entered, and bounded waits in wall time (replies come from
//   other threads; each frame still advances the virtual clock by 1/60 s).
// - The shipped resources with probe screens for the screens not built yet (support/probe_screens.h),
//   and the UI's scene objects.
// - Recording stages that stand in for a stage and write what is asked of them to an event list.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "data/excel/game_excel_system.h"
#include "engine/core/scene.h"
#include "engine/native/native_bridge.h"
#include "engine/net/http_client.h"
#include "flow/deployment_settings.h"
#include "flow/stage_manager.h"
#include "framework/framework_state_fixture.h"
#include "host/quenmar_sdk.h"
#include "host/yorvex_sdk.h"
#include "server/game_server.h"
#include "support/market_time.h"
#include "support/probe_screens.h"
#include "support/test_tables.h"
#include "ui/ui_manager.h"
#include "ui/ui_scene_setup.h"

namespace flow_tests {

// A bridge class that records each call as "<method> <args>" (texts as they are, numbers in decimal, a
// list in brackets) and answers nothing.
class RecordingHost : public engine::native::NativeHost {
public:
    std::optional<std::string> CallStatic(std::string_view method,
                                          const std::vector<engine::native::NativeArg>& args) override {
        std::string call(method);
        for (const auto& arg : args) {
            call += ' ';
            if (const auto* text = std::get_if<std::string>(&arg)) call += *text;
            if (const auto* number = std::get_if<int32_t>(&arg)) call += std::to_string(*number);
            if (const auto* list = std::get_if<std::vector<std::string>>(&arg)) {
                call += '[';
                for (size_t i = 0; i < list->size(); ++i) call += (i ? "," : "") + (*list)[i];
                call += ']';
            }
        }
        calls.push_back(std::move(call));
        return std::nullopt;
    }
    std::vector<std::string> calls;
};

// A stage that records each call as "<name> <call>" and loads `scene` (the empty name: none).
class RecordingStage : public Korvane::BasicStage {
public:
    RecordingStage(std::string name, std::vector<std::string>* events, std::string scene = {})
        : name_(std::move(name)), events_(events) {
        set_SceneName(std::move(scene));
    }
    void Init() override { Note("Init"); }
    void PreEnter() override {
        Note("PreEnter");
        Korvane::StageManager::Instance()->SetStageInfo(SceneName(), additive, preload, {});
    }
    void Enter() override {
        Note("Enter");
        if (onEnter) onEnter();
    }
    void Exit() override { Note("Exit"); }
    void Update(float deltaTime) override {
        ++updates;
        lastDelta = deltaTime;
    }
    std::string_view TypeName() const override { return name_; }

    std::optional<std::vector<std::string>> additive, preload;
    std::function<void()> onEnter;
    int updates = 0;
    float lastDelta = 0;

private:
    void Note(const char* what) { events_->push_back(name_ + " " + what); }
    std::string name_;
    std::vector<std::string>* events_;
};

class FlowTest : public framework_tests::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        probes_.emplace();
        Korvane::UISceneSetup::CreatePersistentObjects();
        stockgame::RegisterGameScenes();
    }
    void TearDown() override {
        if (members) members->Stop();
        if (quotes) quotes->Stop();
        if (server) server->Stop();
        engine::net::HttpClient::Shared().ClearExtraCa();
        tables_.Clear();
        FrameworkTest::TearDown();
        probes_.reset();
    }

    void StartServer() {
        server::ServerOptions options;
        options.dataDir = dataDir() / "server";
        options.inMemory = true;
        options.clock = [now = MarketNow()] { return now; };
        server = std::make_unique<server::GameServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        ASSERT_TRUE(engine::net::HttpClient::Shared().SetExtraCaFile(server->caFile()));
        Korvane::DeploymentSettings::Set(
            {server->BaseUrl() + "/version_file/release", server->BaseUrl(), server->settings().password, {}});
    }

    void StartHosts() {
        host::QuenmarOptions options;
        options.clock = [now = MarketNow()] { return now; };
        quotes = std::make_unique<host::QuenmarSdk>(options);
        std::string error;
        ASSERT_TRUE(quotes->Start(&error)) << error;
        members = std::make_unique<host::YorvexSdk>();
        members->Start();
    }

    // Records every stage entered, by its text form.
    void RecordStages() {
        Korvane::StageManager::Instance()->RegisterEnterStageCallback(Korvane::StageManager::StageCallback::Make(
            nullptr, [this](Korvane::BasicStage* stage) { stages.emplace_back(stage->TypeName()); }, 1));
    }

    // Frames until `done` holds, with the longer bound a whole login over the local server needs.
    static bool Until(const std::function<bool()>& done, double seconds = 15.0) {
        return EngineTest::Until(done, seconds);
    }

    // A design table of the test's own, bound under its name until the test ends.
    template <class T>
    T* Table() {
        return tables_.Add<T>();
    }

    // Monday 6 January 2025, 10:00 market time.
    static int64_t MarketNow() { return testsupport::MarketMicros("2025-01-06 10:00:00"); }

    static Korvane::StageManager* Stages() { return Korvane::StageManager::Instance(); }
    static Korvane::UIManager* UI() { return Korvane::UIManager::Instance(); }
    static const std::optional<Korvane::UIManager::SystemMessage>& Shown() { return UI()->ShownSystemMessage(); }
    static bool IsShowing(Korvane::UIType type) { return UI()->IsVisible(type); }
    // The parameters the screen was last opened with.
    static Korvane::ShowUIParamsPtr ShownParams(Korvane::UIType type) {
        auto* probe = dynamic_cast<testing_support::ProbeScreen*>(UI()->FindUI(type));
        return probe ? probe->lastParams : nullptr;
    }
    bool InStage(std::string_view name) const { return !stages.empty() && stages.back() == name; }

    std::unique_ptr<server::GameServer> server;
    std::unique_ptr<host::QuenmarSdk> quotes;
    std::unique_ptr<host::YorvexSdk> members;
    std::vector<std::string> stages;

private:
    std::optional<testing_support::UsingProbeResources> probes_;
    testsupport::TestTables tables_;
};

}  // namespace flow_tests
