#pragma once
// The web screens on the shipped templates: a fresh engine and preference store, a 1080 x 1920 screen,
// the shipped resources as the resource centre's and the templates' source, the UI's scene objects, the
// web screens' types, a player with an id and the local server's address. Pages are scripted.

#include <filesystem>
#include <memory>
#include <string>

#include "data/game_setting_system.h"
#include "engine/core/application.h"
#include "engine/io/assets.h"
#include "engine/native/device.h"
#include "engine/text/json.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/templates/component_registry.h"
#include "engine/web/scripted_web_backend.h"
#include "flow/platform_callbacks.h"
#include "flow/user.h"
#include "framework/framework_state_fixture.h"
#include "resources/center/resource_source.h"
#include "screens/web/web_screen_types.h"
#include "source_dir.h"
#include "ui/ui_manager.h"
#include "ui/ui_scene_setup.h"

namespace web_screen_tests {

inline const std::string kBase = "https://127.0.0.1:8443";

class WebScreenTest : public framework_tests::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::DeviceInfo d = engine::Device();
        d.screenWidth = 1080;
        d.screenHeight = 1920;
        d.safeArea = {0, 0, 1080, 1920};
        engine::SetDevice(d);
        store_ = std::make_unique<engine::AssetStore>(std::filesystem::path(STOCKGAME_SOURCE_DIR) / "assets" / "Resources");
        Korvane::SetResourceSource(Korvane::MakeAssetStoreSource(*store_));
        engine::ui::SetTemplateSource(std::make_shared<engine::ui::AssetTemplateSource>(*store_));
        Korvane::RegisterWebScreenTypes();
        objects = Korvane::UISceneSetup::CreatePersistentObjects();
        engine::ui::Canvas::ForceUpdateCanvases();
        Korvane::PlatformCallbacks::Instance()->set_GameServerPath(kBase);
        const engine::Json info = engine::Json{{"id", "42"}, {"name", "小明"}};
        Korvane::User::Instance()->UserData().UpdatePlayerInfo(&info);
    }
    void TearDown() override {
        FrameworkTest::TearDown();
        Korvane::SetResourceSource(nullptr);
        engine::ui::SetTemplateSource(nullptr);
        store_.reset();
        engine::ResetDevice();
    }
    static Korvane::UIManager* UI() { return Korvane::UIManager::Instance(); }
    static void Seconds(float seconds) { engine::Engine::RunFor(seconds, 1.0f / 60.0f); }
    static engine::web::ScriptedWebBackend* Page(engine::web::WebView* view) {
        return view ? dynamic_cast<engine::web::ScriptedWebBackend*>(view->backend()) : nullptr;
    }

    Korvane::UISceneObjects objects;

private:
    std::unique_ptr<engine::AssetStore> store_;
};

}  // namespace web_screen_tests
