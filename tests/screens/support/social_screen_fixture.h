#pragma once
// Whole screens over the local server: a fresh engine with the shipped resources (templates, texts,
// sprites), the UI's scene objects, the player-data tables, the event and rank services, and the local
// game server in-process (in memory, with its sample data unless a test turns it off) sharing one market
// clock with the game. Login() makes a named player with a role and a session. Show<T>() opens a screen
// through the UI manager and waits until it is shown; Draw() renders the UI headless for golden pictures.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/assets.h"
#include "engine/render/bitmap.h"
#include "flow/session_fixture.h"
#include "model/event/event_runtime_data.h"
#include "protocol/http_json_request.h"
#include "server/game_server.h"
#include "support/temp_dir.h"
#include "support/test_tables.h"
#include "ui/ui_base.h"
#include "ui/ui_manager.h"
#include "ui/ui_scene_setup.h"

namespace screen_tests {

class ScreenTest : public flow_tests::SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the local server; its sample data when `sample`.
    void StartServer(bool sample = true);
    // Logs the member in, names them with a role and reads their player info.
    void Login(const std::string& name = "測試玩家");
    // Both clocks (the game's and the server's) at a market time "yyyy-MM-dd HH:mm:ss".
    void SetMarketTime(std::string_view time);
    // The events of the server's clock, as the hub stage fetches them.
    void FetchEvents();

    // Sends through the game's sender and frames until a callback ran; the response (null on failure).
    Korvane::HttpJsonResponsePtr Send(std::shared_ptr<Korvane::HttpJsonRequest> request);
    // Frames until `done` holds (replies come from the server's thread); false after 15 s of wall time.
    static bool Until(const std::function<bool()>& done, double seconds = 15.0);
    // Frames until the server's answers in flight have arrived and their effects settled.
    static void Settle(int frames = 6);

    template <class T>
    T* Show(Korvane::UIType type, Korvane::ShowUIParamsPtr params = nullptr) {
        auto* ui = Korvane::UIManager::Instance();
        if (params)
            ui->ShowUIWithUIParams(type, std::move(params), 0);
        else
            ui->ShowUI(type);
        Until([&] { return ui->IsVisible(type); });
        return dynamic_cast<T*>(ui->FindUI(type));
    }
    static const std::optional<Korvane::UIManager::SystemMessage>& Shown() {
        return Korvane::UIManager::Instance()->ShownSystemMessage();
    }

    // The UI at 540 x 960 (half the reference size, as in a desktop window), drawn headless.
    engine::render::Bitmap Draw();

    std::atomic<int64_t> now_{0};
    std::unique_ptr<server::GameServer> server;
    std::shared_ptr<EventRuntimeData> events;
    std::vector<std::string> openedForum;  // "<target> <param>" of each forum opening

private:
    testsupport::TempDir dir_;
    std::unique_ptr<engine::AssetStore> store_;
    testsupport::TestTables tables_;
    std::vector<std::unique_ptr<engine::Object>> texts_;
};

}  // namespace screen_tests
