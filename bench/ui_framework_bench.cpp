// The UI framework's costs, each beside a bare instantiate of the same template in the same run: showing
// and hiding a cached screen (the test screen: its top bar, header, value area, tab bar and buttons), and
// one frame with the loading screen visible (its progress tween and fade running).
#include <benchmark/benchmark.h>

#include "app/game_scenes.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/assets.h"
#include "engine/native/device.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/templates/template.h"
#include "ui/ui_base.h"
#include "ui/ui_manager.h"
#include "ui/ui_scene_setup.h"

namespace {

using Korvane::UIType;

Korvane::UIManager* Fresh() {
    engine::Log::SetConsoleEcho(false);
    stockgame::InstallLowerLayerInterfaces();
    engine::Engine::Reset();
    engine::DeviceInfo d = engine::Device();
    d.screenWidth = 1080;
    d.screenHeight = 1920;
    d.safeArea = {0, 0, 1080, 1920};
    engine::SetDevice(d);
    Korvane::UISceneSetup::CreatePersistentObjects();
    engine::ui::Canvas::ForceUpdateCanvases();
    return Korvane::UIManager::Instance();
}

void BM_ShowAndHideCachedScreen(benchmark::State& state) {
    Korvane::UIManager* ui = Fresh();
    ui->ShowUI(UIType::UI_TEST);  // loaded once; kept after hiding on a high-memory device
    ui->HideUI(UIType::UI_TEST);
    engine::Engine::RunFrames(2);
    for (auto _ : state) {
        ui->ShowUI(UIType::UI_TEST);
        ui->HideUI(UIType::UI_TEST);
        ui->PageHistory().clear();
    }
    if (!ui->CheckUI(UIType::UI_TEST)) state.SkipWithError("the test screen was released");
    engine::Engine::Reset();
}
BENCHMARK(BM_ShowAndHideCachedScreen);

// The baseline: a bare copy of the same template, made and destroyed.
void InstantiateBaseline(benchmark::State& state, const char* path) {
    Fresh();
    auto* asset =
        dynamic_cast<engine::JsonAsset*>(engine::AssetStore::Shared().Load(path, engine::AssetKind::Template));
    if (!asset) {
        state.SkipWithError("template missing");
        return;
    }
    engine::SceneObject* parent = Korvane::UIManager::Instance()->UIRoot();
    for (auto _ : state) {
        engine::SceneObject* copy = engine::ui::Instantiate(*asset, parent);
        benchmark::DoNotOptimize(copy);
        engine::DestroyImmediate(copy);
    }
    engine::Engine::Reset();
}

void BM_InstantiateTestScreenTemplate(benchmark::State& state) { InstantiateBaseline(state, "Prefabs/UI/TestUI"); }
BENCHMARK(BM_InstantiateTestScreenTemplate);

void BM_FrameWithLoadingScreen(benchmark::State& state) {
    Korvane::UIManager* ui = Fresh();
    ui->ShowUI(UIType::UI_LOADING);
    engine::Engine::RunFrames(30);  // past the fade-in
    for (auto _ : state) engine::Engine::Tick(1.0f / 60.0f);
    if (!ui->IsVisible(UIType::UI_LOADING)) state.SkipWithError("the loading screen is not shown");
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameWithLoadingScreen);

void BM_InstantiateLoadingScreenTemplate(benchmark::State& state) {
    InstantiateBaseline(state, "Prefabs/UI/LoadingUI");
}
BENCHMARK(BM_InstantiateLoadingScreenTemplate);

}  // namespace
