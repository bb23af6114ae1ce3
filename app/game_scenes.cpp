#include "app/game_scenes.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "flow/game_main.h"
#include "resources/center/resource_loader.h"
#include "screens/hub/hub_screens.h"
#include "screens/web/web_screen_types.h"
#include "screens/trading/trading_component_types.h"
#include "ui/ui_manager.h"
#include "ui/ui_scene_setup.h"
#ifdef STOCKGAME_DEBUG_MENU
#include "data/debug_menu_platform.h"
#include "framework/debug_menu/debug_menu.h"
#include "framework/world_registry.h"
#endif

namespace stockgame {

void InstallLowerLayerInterfaces() {
    Korvane::InstallResourceCenterAsLoader();
#ifdef STOCKGAME_DEBUG_MENU
    Korvane::DebugMenuPlatform::Install(&Korvane::GameDebugMenuPlatform);
#endif
}

void RegisterGameScenes() {
    Korvane::RegisterHubScreens();
    Korvane::RegisterWebScreenTypes();
    // The screens' component types, before any of their templates is read.
    Korvane::RegisterTradingComponentTypes();
    engine::SceneManager::Register(kFirstScene, [](engine::Scene&) {
        // The canvas, its camera and the overlay, before the entry component first asks for a screen.
        Korvane::UISceneSetup::CreatePersistentObjects();
        // The entry object keeps its application-status sensor for the whole run.
        engine::SceneObject* entry = engine::SceneObject::Create("GameMain");
        engine::SceneManager::DontDestroyOnLoad(entry);
        entry->AddComponent<Korvane::GameMain>();
#ifdef STOCKGAME_DEBUG_MENU
        // The developers' menu draws through the world's GUI hook.
        Korvane::World::Init();
        engine::SceneObject* menu = engine::SceneObject::Create("DebugMenu");
        engine::SceneManager::DontDestroyOnLoad(menu);
        menu->AddComponent<Korvane::DebugMenu>();
#endif
    });
    // The login stage's scene shows the login screen; the stage logs in by itself meanwhile.
    engine::SceneManager::Register("LoginStage", [](engine::Scene&) {
        if (Korvane::UIManager* ui = Korvane::UIManager::Instance()) ui->ShowUI(Korvane::UIType::UI_LOGIN);
    });
    for (const char* scene : {"ReleaseMemory", "InitStage", "HubStage", "ResetStage"})
        engine::SceneManager::Register(scene, [](engine::Scene&) {});
}

}  // namespace stockgame
