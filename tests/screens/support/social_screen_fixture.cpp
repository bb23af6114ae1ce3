/*
 * Builds a fresh game around a test: shipped resources, text and design tables, scene objects and
 * services, with an in-process server beside it when asked. One atomic value, now_, feeds both the
 * engine's wall clock and the server's, so the two move together. Requests are asynchronous, so
 * Send and Until run engine frames until a condition holds, sleeping between frames to let the
 * server's thread work. StartServer comes before Login, whose requests go to that server. TearDown
 * takes back the process-wide hooks, since several of them point into the fixture.
 */
#include "screens/support/social_screen_fixture.h"
#include "source_dir.h"

#include <chrono>
#include <thread>

#include "data/excel/excel_tables.h"
#include "data/text/text_table.h"
#include "data/text/text_table_data.h"
#include "data/text/text_table_json.h"
#include "engine/native/device.h"
#include "engine/net/http_client.h"
#include "engine/render/render_context.h"
#include "engine/render/ui_renderer.h"
#include "engine/text/datetime.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/templates/component_registry.h"
#include "engine/ui/templates/template.h"
#include "flow/deployment_settings.h"
#include "flow/user.h"
#include "model/notify/notify_red_point_system.h"
#include "model/rank/rank_data_system.h"
#include "model/runtime_data/runtime_data_manager.h"
#include "model/tutorial/tutorial_runtime_data.h"
#include "protocol/messages/event_messages.h"
#include "protocol/messages/session_messages.h"
#include "protocol/network_handler.h"
#include "resources/center/resource_source.h"
#include "screens/social/forum_link.h"
#include "screens/social/social_screen_types.h"
#include "server/static_data.h"
#include "support/market_time.h"

namespace screen_tests {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
const std::filesystem::path kResources = std::filesystem::path(STOCKGAME_SOURCE_DIR) / "assets" / "Resources";

}  // namespace

void ScreenTest::SetUp() {
    SessionTest::SetUp();
    engine::DeviceInfo d = engine::Device();
    d.screenWidth = kWidth;
    d.screenHeight = kHeight;
    d.safeArea = {0, 0, kWidth, kHeight};
    engine::SetDevice(d);
    SetMarketTime("2025-01-06 10:00:00");  // a Monday in the session, in the event's vote window

    store_ = std::make_unique<engine::AssetStore>(kResources);
    Korvane::SetResourceSource(Korvane::MakeAssetStoreSource(*store_));
    engine::ui::SetTemplateSource(std::make_shared<engine::ui::AssetTemplateSource>(*store_));
    Korvane::RegisterSocialScreenTypes();
    for (const char* file : {"TextTable/Localization_Japanese", "TextTable/Localization_Global"}) {
        auto* asset = dynamic_cast<engine::JsonAsset*>(
            store_->Load(file, engine::AssetKind::Data, Korvane::TextTableData::kTypeName));
        // Null for a missing file and for an asset of another type alike. A failed ASSERT here
        // keeps the test body from running, but TearDown still runs.
        ASSERT_NE(asset, nullptr) << file;
        auto table = std::make_unique<Korvane::TextTableData>();
        std::string error;
        ASSERT_TRUE(Korvane::ReadTextTable(asset->json(), *table, error)) << error;
        // The text table gets a raw pointer; texts_ owns the table and holds it until the base
        // TearDown is over.
        Korvane::TextTable::LoadTextTableDone(table.get(), file);
        texts_.push_back(std::move(table));
    }

    // The design tables these screens read, with the shipped game's values.
    std::string error;
    auto data = server::StaticData::Load(kResources, &error);
    ASSERT_TRUE(data) << error;
    auto* vote = tables_.Add<Korvane::Excel::VoteEventSettingTable>();
    vote->Set(data->peekCost, 9, 0, 13, 30);
    tables_.Add<Korvane::Excel::HolidayTable>();
    tables_.Add<Korvane::Excel::TutorialSettingTable>()->Set(-1, -1, -1, -1);

    Korvane::UISceneSetup::CreatePersistentObjects();
    engine::ui::Canvas::ForceUpdateCanvases();
    auto* manager = RuntimeDataSystem::RuntimeDataManager::Instance();
    events = manager->Create<EventRuntimeData>(true);
    manager->Create<TutorialRuntimeData>(true);
    RankDataSystem::Instance()->Init();
    NotifyRedPointSystem::Instance()->Init();
    // Records the opening instead of performing it. The lambda holds this, so TearDown must
    // replace it before the fixture goes.
    Korvane::SetForumOpener([this](int32_t target, const std::string& param, const Korvane::Callback<>&) {
        openedForum.push_back(std::to_string(target) + " " + param);
    });
}

void ScreenTest::TearDown() {
    Korvane::SetForumOpener({});
    // Null when the test did not start a server. Its clock reads now_ on the fixture, so it is
    // stopped while the fixture is still whole.
    if (server) server->Stop();
    engine::net::HttpClient::Shared().ClearExtraCa();
    SessionTest::TearDown();
    tables_.Clear();
    texts_.clear();
    Korvane::SetResourceSource(nullptr);
    engine::ui::SetTemplateSource(nullptr);
    store_.reset();
    engine::ResetDevice();
    engine::ResetWallClock();
}

// Can be called again in mid-test to move time; the clock stands still between calls. Taipei is
// eight hours ahead of UTC, so "2025-01-06 10:00:00" is stored as the microseconds of 02:00 UTC.
// now_ is atomic because the server's thread reads it too.
void ScreenTest::SetMarketTime(std::string_view time) {
    now_ = testsupport::MarketMicros(time);
    engine::SetWallClock([this] { return now_.load(); });
}

void ScreenTest::StartServer(bool sample) {
    server::ServerOptions options;
    options.dataDir = dir_.path();
    options.inMemory = true;
    options.clock = [this] { return now_.load(); };
    server::ServerSettings settings;
    settings.password = "4321";
    // The password, member and key must match what Login sends.
    settings.members = {{"m1", "key-1"}};
    settings.sampleData = sample;
    options.settings = settings;
    server = std::make_unique<server::GameServer>(options);
    std::string error;
    ASSERT_TRUE(server->Start(&error)) << error;
    // The CA file and base URL are read only after a successful start. HttpClient is shared by the
    // whole process, so TearDown removes the extra CA again.
    ASSERT_TRUE(engine::net::HttpClient::Shared().SetExtraCaFile(server->caFile()));
    Korvane::DeploymentSettings::Set({server->BaseUrl() + "/version_file/release", server->BaseUrl(), "4321"});
}

// Makes one blocking call out of the two callbacks. An answer through the response callback is
// returned even if it reports an error, so a caller who cares must also check IsSuccess; the
// failure callback leaves the result null.
Korvane::HttpJsonResponsePtr ScreenTest::Send(std::shared_ptr<Korvane::HttpJsonRequest> request) {
    Korvane::HttpJsonResponsePtr got;
    bool done = false;
    request->set_ResponseCB(Korvane::HttpJsonRequest::ResponseCallback::Make(
        nullptr,
        [&](Korvane::HttpJsonResponsePtr response, int64_t) {
            got = std::move(response);
            done = true;
        },
        1));
    request->set_FailCB(Korvane::HttpJsonRequest::FailCallback::Make(
        nullptr, [&](Korvane::HttpJsonResponsePtr) { done = true; }, 2));
    Korvane::NetworkHandler::Instance()->SendRequest(std::move(request));
    EXPECT_TRUE(Until([&] { return done; })) << "no answer";
    return got;
}

void ScreenTest::Login(const std::string& name) {
    auto login = std::make_shared<Korvane::LoginRequest>();
    login->set_ID("m1");
    login->set_YorvexToken("key-1");
    login->set_Password("4321");
    auto answer = Send(login);
    // Only this step checks IsSuccess; the later ones ask just for an answer through the response
    // callback. A failed step returns from Login, not from the calling test.
    ASSERT_TRUE(answer && answer->IsSuccess());
    auto rename = std::make_shared<Korvane::ChangeNameRequest>();
    rename->set_Name(name);
    ASSERT_TRUE(Send(rename));
    auto role = std::make_shared<Korvane::ChangeCharacterRequest>();
    role->set_Character(0);
    ASSERT_TRUE(Send(role));
    ASSERT_TRUE(Send(std::make_shared<Korvane::PlayerInfoRequest>()));
}

void ScreenTest::FetchEvents() { ASSERT_TRUE(Send(std::make_shared<Korvane::GetEventRequest>())); }

bool ScreenTest::Until(const std::function<bool()>& done, double seconds) {
    // Measured on the steady clock, because the game's wall clock is pinned and would not run out.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        engine::Engine::RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Waits a fixed span whatever arrives: the default 6 frames with 20 ms each take at least 120 ms.
void ScreenTest::Settle(int frames) {
    // Each request of a chain answers a few milliseconds after it was sent.
    for (int i = 0; i < frames; ++i) {
        engine::Engine::RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

engine::render::Bitmap ScreenTest::Draw() {
    auto context = engine::render::RenderContext::CreateHeadless(kWidth, kHeight);
    EXPECT_TRUE(context);
    engine::render::UiRenderer renderer(*context);
    // Two frames: the first lays the labels out with the renderer's text measures.
    engine::Engine::RunFrames(2);
    renderer.DrawFrame({0, 0, 0, 1});
    return context->ReadAll();
}

}  // namespace screen_tests
