/*
 * Runs the start-up chain: Start leads through InitStages to the waiting routine, whose last act
 * is GoToNextStage. DoAwake and InitStages are virtual, so a subclass can replace those steps
 * while Awake and Start keep their order.
 */
#include "flow/game_main.h"

#include <fmt/format.h>

#include "data/game_setting_system.h"
#include "data/text/text_table.h"
#include "engine/core/application.h"
#include "engine/native/device.h"
#include "flow/platform_callbacks.h"
#include "flow/stage_manager.h"
#include "flow/stage_ui.h"
#include "framework/debug.h"
#include "framework/method_extension_for_component.h"
#include "resources/bundles/bundle_cache.h"

namespace Korvane {

void GameMain::Awake() {
    set_AppStatusSensor(MethodExtensionForComponent::GetOrAddComponent<ApplicationStatusSensor>(this));
    PlatformCallbacks::Instance()->Init();
    BundleCache& cache = BundleCache::Shared();
    cache.set_compressionEnabled(false);
    // 3221225472 is beyond a signed 32-bit integer's 2147483647 but fits int64_t, so the cast
    // keeps the value.
    cache.set_maximumAvailableStorageSpace(static_cast<int64_t>(kCacheMaximumAvailableStorage));
    DoAwake();
}

void GameMain::DoAwake() {
    engine::Application::set_targetFrameRate(60);
    engine::Application::set_sleepTimeout(engine::Application::NeverSleep);
    const engine::ScreenRect& area = engine::Device().safeArea;
    Debug::Log(fmt::format("Screen.Safearena: (x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", area.x, area.y,
                           area.width, area.height));
}

void GameMain::Start() {
    GameSettingSystem::Instance()->Init();
    InitStages();
}

void GameMain::InitStages() {
    isStageManagerInit_ = true;
    // The manager is initialised before the routine starts, because the routine ends in its
    // ChangeStage.
    StageManager::Instance()->Init();
    StartCoroutine(StartNoramlCoroutine(this));
}

void GameMain::StartNormal() { StartCoroutine(StartNoramlCoroutine(this)); }

void GameMain::GoToNextStage() {
    Debug::Log("Go to InitStage");
    StageManager::Instance()->ChangeStage(StageType::STAGE_INIT, false, false);
}

// Static, with a Ref in place of `this`: the component may be destroyed while the routine is
// suspended, so self is tested after every resume before it is used.
engine::Routine GameMain::StartNoramlCoroutine(engine::Ref<GameMain> self) {
    // The loading screen shows before the text tables load: the built-in ones serve its texts until then.
    std::string text;
    // The text found is dropped; the call only probes whether the tip can be read yet.
    if (!TextTable::TryGetText(kLoadingTipsTextId, text)) TextTable::InitTextTableInBuild();
    StageUI::ShowLoading();
    while (!PlatformCallbacks::Instance()->IsPlatformInited()) {
        co_yield engine::WaitOneFrame;
        if (!self) co_return;
    }
    if (self) self->GoToNextStage();
}

}  // namespace Korvane
