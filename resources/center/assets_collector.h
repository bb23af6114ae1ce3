#pragma once
// Loose engine assets that screens collected (their images' textures), released in batches at a stage
// change; and the static helpers that unload one asset or sweep every unused one.

#include <string>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "framework/callback.h"

namespace Korvane {

struct ResourcesExtended {
    static constexpr const char* ASSET_DEFAULT_KEYWORD = "Default";
    static constexpr const char* ASSET_MATERIAL_KEYWORD = "Material";
    static constexpr const char* ASSET_CLONE_KEYWORD = "(Clone)";
    static constexpr const char* ASSET_INSTANCE_KEYWORD = "(Instance)";
    static constexpr const char* ASSET_INSTANCE_KEYWORD_2 = " Instance";

    // True for a named stored asset; false for none, an unnamed one, default materials, copies and instances.
    static bool CheckAsset(const engine::Object* asset);
    // A stored asset is unloaded at once; a copy or instance that is a scene object or component is destroyed
    // at the end of the frame.
    static void UnloadAsset(engine::Object* asset);
    static void UnloadAssets(const std::vector<engine::ObjectRef>& assets);
    // Starts the sweep of unused assets on the framework's routine runner.
    static void UnloadUnuesdAssets();
    static engine::Routine UnloadUnused();
    static bool SweepPending() noexcept { return unloadUnusedAssetsAO() != nullptr; }

private:
    // The sweep under way; an engine reset forgets it.
    static engine::AsyncOperationPtr& unloadUnusedAssetsAO();
};

class AssetsCollector {
public:
    void Register(engine::Object* asset);
    void Unregister(engine::Object* asset);
    void Clean() { assets_->clear(); }
    // Unloads the listed assets, at most 5 a frame, then empties the list and calls callback.
    void ReleaseAssets(Action<> callback = {});

    bool isDone() const noexcept { return *isDone_; }
    size_t size() const noexcept { return assets_->size(); }

private:
    static engine::Routine Release(std::shared_ptr<std::vector<engine::ObjectRef>> assets, std::shared_ptr<bool> done,
                                   Action<> callback);
    // Shared with a running release, which may outlive this collector.
    std::shared_ptr<std::vector<engine::ObjectRef>> assets_ = std::make_shared<std::vector<engine::ObjectRef>>();
    std::shared_ptr<bool> isDone_ = std::make_shared<bool>(true);
};

// Per-screen release settings, carried in each screen's template.
struct UnloadAssetsSettings {
    bool destroySelf = true;
    bool ignoreLoadingSource = false;
    bool unloadAllNonPacked = true;
    int sizeLimit = 512;
    std::vector<std::string> specificPackingTags;
    std::vector<std::string> shareMinorityTags;
};

}  // namespace Korvane
