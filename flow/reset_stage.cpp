/*
 * Ends a session in a fixed order: downloads are stopped, the resource centre is reset, the
 * services on the kill list are destroyed, and the flow moves on to the init stage through the
 * StageManager, which the killing must leave alive.
 */
#include "flow/reset_stage.h"

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "flow/stage_manager.h"
#include "resources/bundles/download_manager.h"
#include "resources/center/resource_center.h"

namespace Korvane {

void ResetStage::PreEnter() { StageManager::Instance()->SetStageInfo(SceneName(), std::nullopt, std::nullopt, {}); }

void ResetStage::Enter() {
    if (ResourceCenter* centre = ResourceCenter::Instance(); centre && centre->IsLoadFromAssetBundle()) {
        if (DownloadManager* downloads = DownloadManager::Existing()) {
            downloads->StopAll();
            engine::Destroy(downloads->gameObject());
        }
    }
    ReleaseResourceCenter();
    KillSingleton();
    StageManager::Instance()->ChangeStage(StageType::STAGE_INIT, false, false);
}

void ResetStage::ReleaseResourceCenter() {
    ResourceCenter* centre = ResourceCenter::Instance();
    if (!centre) return;
    centre->DebugPrintResourceTable();
    centre->Reset();
}

void ResetStage::KillSingleton() {
    // The loop runs over a copy, so an entry taken out of the list during a Destroy cannot upset
    // it.
    const KillWhenResetList list = killWhenResetList();
    for (const auto& go : list)
        if (engine::SceneObject* object = go.get()) engine::Destroy(object);
    killWhenResetList().clear();
}

}  // namespace Korvane
