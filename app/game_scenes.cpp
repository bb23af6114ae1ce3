#include "app/game_scenes.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace stockgame {
namespace {

// Stands in for the entry component until the game flow exists: announces the boot.
struct BootBanner : engine::Component {
    void Start() override { engine::Log::Info("stockgame: first scene started"); }
};

}  // namespace

void RegisterGameScenes() {
    engine::SceneManager::Register(
        kFirstScene, [](engine::Scene&) { engine::SceneObject::Create("GameMain")->AddComponent<BootBanner>(); });
}

}  // namespace stockgame
