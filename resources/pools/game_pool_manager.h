#pragma once
// The game's single entry to the object pools: fixed preload and cull settings, preloads spaced out in
// time, the pool that handed out each object, and destroying pools by name (per screen, per stage).

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/per_scene_singleton.h"
#include "resources/pools/spawn_pool.h"

namespace Korvane {

struct PoolName {
    static constexpr std::string_view POOL_POSTFIX = "_POOL";
    static constexpr std::string_view POOL_NAME_DEFAULT = "DEFAULT";
    static constexpr std::string_view UI_POOL_NAME_TEMPLATE = "{0}_UI";
};

class GamePoolManager : public PerSceneSingleton<GamePoolManager> {
public:
    static constexpr std::string_view kFullTypeName = "GamePoolManager";
    static constexpr int MAX_CULLING = 64;
    static constexpr float preloadCountPreSec = 30.0f;

    // Creates or widens the template pool of `prefab` in `poolName`; the template the pool uses, or null.
    engine::SceneObject* AddPreload(engine::SceneObject* prefab, int number, const std::string& poolName);
    engine::SceneObject* Spawn(engine::SceneObject* prefab, const std::string& poolName);
    engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Vector3 position, engine::Quaternion rotation,
                               const std::string& poolName);
    // Under `parent`, or at the scene root when parent is null; remembered for TryGetPoolName.
    engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::SceneObject* parent, const std::string& poolName);
    engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Vector3 position, engine::Quaternion rotation,
                               engine::SceneObject* parent, const std::string& poolName);
    void Despawn(engine::SceneObject* instance, float delay, const std::string& poolName);
    bool IsSpawnedByPool(const engine::SceneObject* instance, const std::string& poolName) const;
    bool ContainsInPool(std::string_view prefabName, const std::string& poolName) const;
    bool TryGetPoolName(const engine::SceneObject* instance, std::string& poolName) const;
    static SpawnPool* TryGetValue(std::string_view poolName) { return PoolManager::TryGetValue(poolName); }
    // The template pools of one pool, or of every pool for an empty name; empty when there are none.
    std::vector<PrefabPool*> GetAllPrefabs(std::string_view poolName) const;
    void CleanNullPools(std::string_view poolName);
    // UI_POOL_NAME_TEMPLATE filled with the screen's asset name.
    static std::string GetUIPoolName(std::string_view screenAssetName);
    void RestTotalPreloadAmount() noexcept { totalPreloadAmount_ = 0; }
    int totalPreloadAmount() const noexcept { return totalPreloadAmount_; }
    // Destroys each named pool that exists (empty names skipped); null or empty destroys every pool.
    static void DestroyPool(const std::vector<std::string>* poolNames);

private:
    engine::SceneObject* SpawnInPool(engine::SceneObject* prefab, engine::SceneObject* parent,
                                     const std::string& poolName, const engine::Vector3* position = nullptr,
                                     const engine::Quaternion* rotation = nullptr);
    engine::SceneObject* SpawnUnder(engine::SceneObject* prefab, engine::SceneObject* parent,
                                    const std::string& poolName, const engine::Vector3* position,
                                    const engine::Quaternion* rotation);
    std::unordered_map<int32_t, std::string> poolDict_;
    int totalPreloadAmount_ = 0;
};

}  // namespace Korvane
