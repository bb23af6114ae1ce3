/*
 * Unloads assets according to their names and types, shares one sweep of unused assets among its
 * callers, and releases a collector's list over several frames. UnloadAsset is the common step:
 * CheckAsset decides whether an object goes to the current resource source, and scene copies go to
 * Destroy instead. The sweep and the release are routines started on CoroutineMachine.
 */
#include "resources/center/assets_collector.h"

#include <algorithm>
#include <string_view>

#include "engine/core/reset_registry.h"
#include "engine/core/scene_object.h"
#include "framework/coroutine_machine.h"
#include "framework/delegate_extended.h"
#include "resources/center/resource_source.h"

namespace Korvane {

bool ResourcesExtended::CheckAsset(const engine::Object* asset) {
    if (!asset || asset->name().empty()) return false;
    const std::string_view name = asset->name();
    auto has = [&](std::string_view k) { return name.find(k) != std::string_view::npos; };
    // Both words must be present: "Default-Material" is turned down here, while "DefaultIcon" gets
    // through.
    if (has(ASSET_DEFAULT_KEYWORD) && has(ASSET_MATERIAL_KEYWORD)) return false;
    return !has(ASSET_CLONE_KEYWORD) && !has(ASSET_INSTANCE_KEYWORD) && !has(ASSET_INSTANCE_KEYWORD_2);
}

void ResourcesExtended::UnloadAsset(engine::Object* asset) {
    if (!asset) return;
    if (CheckAsset(asset)) {
        CurrentResourceSource().UnloadNow(*asset);
    } else if (dynamic_cast<engine::SceneObject*>(asset) || dynamic_cast<engine::Component*>(asset)) {
        engine::Destroy(asset);
    }
    // Other objects that fail the check (default materials, stored copies) are not ours to free.
}

void ResourcesExtended::UnloadAssets(const std::vector<engine::ObjectRef>& assets) {
    for (const auto& a : assets)
        if (engine::Object* obj = a.get()) UnloadAsset(obj);
}

void ResourcesExtended::UnloadUnuesdAssets() {
    if (!CoroutineMachine::CheckHasInstance(true)) return;
    CoroutineMachine::StartCoroutine(UnloadUnused());
}

// Returned by reference, so UnloadUnused sets and clears the shared operation through it.
engine::AsyncOperationPtr& ResourcesExtended::unloadUnusedAssetsAO() {
    static engine::AsyncOperationPtr op;
    static const bool registered = engine::RegisterReset([] { op.reset(); });
    (void)registered;
    return op;
}

engine::Routine ResourcesExtended::UnloadUnused() {
    engine::AsyncOperationPtr& op = unloadUnusedAssetsAO();
    // A second caller joins the sweep under way instead of starting another.
    if (!op) op = CurrentResourceSource().UnloadUnused();
    while (op && !op->isDone()) co_yield engine::WaitOneFrame;
    op.reset();
    // Garbage collection has no counterpart here: the store frees on the sweep itself.
}

void AssetsCollector::Register(engine::Object* asset) {
    if (!asset) return;
    const engine::ObjectRef ref(asset);
    if (std::find(assets_->begin(), assets_->end(), ref) == assets_->end()) assets_->push_back(ref);
}

void AssetsCollector::Unregister(engine::Object* asset) {
    const engine::ObjectRef ref(asset);
    auto it = std::find(assets_->begin(), assets_->end(), ref);
    if (it != assets_->end()) assets_->erase(it);
}

void AssetsCollector::ReleaseAssets(Action<> callback) {
    CoroutineMachine::StartCoroutine(Release(assets_, isDone_, std::move(callback)));
}

engine::Routine AssetsCollector::Release(std::shared_ptr<std::vector<engine::ObjectRef>> assets,
                                         std::shared_ptr<bool> done, Action<> callback) {
    *done = false;
    int unloaded = 0;
    // By index: assets registered during the release are released too.
    for (size_t i = 0; i < assets->size(); ++i) {
        // Objects already gone are skipped and do not count towards the five. Twelve live assets
        // are unloaded as 5, 5 and 2 over three frames.
        engine::Object* obj = (*assets)[i].get();
        if (!obj) continue;
        ResourcesExtended::UnloadAsset(obj);
        if (++unloaded % 5 == 0) co_yield engine::WaitOneFrame;
    }
    // No wait lies between the last size test and this line, so an asset registered during an
    // earlier wait is not dropped unreleased. The flag is set before the callback, which therefore
    // sees the release as done.
    assets->clear();
    *done = true;
    DelegateExtended::SmartInvoke(callback);
}

}  // namespace Korvane
