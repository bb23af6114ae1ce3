/*
 * Puts the game's own settings and bookkeeping on top of SpawnPool and PoolManager, which hold the
 * objects. AddPreload registers a template and queues its copies behind the amount already
 * requested; the Spawn overloads meet in SpawnInPool, which registers an unknown template on the
 * fly. The overloads taking a parent also go through SpawnUnder, which records the pool name by
 * instance id in poolDict_ until Despawn erases it.
 */
#include "resources/pools/game_pool_manager.h"

#include <algorithm>

#include "framework/logger.h"
#include "resources/pools/auto_destroy_particle.h"

namespace Korvane {
namespace {

void Warn(std::string_view text) {
    if (Logger::IsEnabled()) Logger::LogWarning(Logger::LogType::General, text);
}

// Stops at the largest int, since signed overflow is undefined: max - 1 plus 5 gives max.
int SaturatingAdd(int a, int b) {
    if (b > 0 && a > std::numeric_limits<int>::max() - b) return std::numeric_limits<int>::max();
    return a + b;
}

}  // namespace

engine::SceneObject* GamePoolManager::AddPreload(engine::SceneObject* prefab, int number, const std::string& poolName) {
    if (!prefab) return nullptr;
    if (number <= 0) {
        Warn("GamePoolManager::AddPreload(): number should greater or equal than one");
        return prefab;
    }
    // No navigation mesh here: the pool's container stays where it was made.
    SpawnPool* pool = PoolManager::Create(poolName);
    // Taken before this request is added to the total, so it waits for the earlier ones: 60
    // already requested at 30 per second give 2 seconds, and the first request gets 0 and is made
    // at once.
    const float delay = static_cast<float>(totalPreloadAmount_) / preloadCountPreSec;
    if (PrefabPool* existing = pool->GetPrefabPool(prefab->name())) {
        // Widening stops at the cull threshold: 40 plus 30 with cullAbove 64 gives 64.
        const int amount = std::min(SaturatingAdd(existing->preloadAmount, number), existing->cullAbove);
        existing->preloadAmount = amount;
        existing->preloadTime = false;
        existing->preloadFrames = existing->preloaded ? number : amount;
        existing->preloadDelay = delay;
        totalPreloadAmount_ = SaturatingAdd(totalPreloadAmount_, amount);
        pool->PreloadInstances(*existing);  // the objects added, after the new delay
        // Pools match templates by name, so this may be another object than the prefab passed in.
        return existing->prefab.get();
    }
    auto created = std::make_unique<PrefabPool>(prefab);
    // Capped at the cull threshold, so preloading alone does not create a surplus for culling.
    const int amount = std::min(number, MAX_CULLING);
    created->preloadAmount = amount;
    created->limitInstances = false;
    created->limitAmount = 0;
    created->cullDespawned = true;
    created->cullAbove = MAX_CULLING;
    // With these values 74 idle objects shrink to 69 after 5 seconds and to 64 after 10.
    created->cullDelay = 5;
    created->cullMaxPerPass = 5;
    created->preloadTime = false;
    created->preloadFrames = amount;
    created->preloadDelay = delay;
    totalPreloadAmount_ = SaturatingAdd(totalPreloadAmount_, amount);
    // Comes last because registering starts the preload, which reads the settings above, possibly
    // within this call.
    pool->CreatePrefabPool(std::move(created));
    return prefab;
}

engine::SceneObject* GamePoolManager::SpawnInPool(engine::SceneObject* prefab, engine::SceneObject* parent,
                                                  const std::string& poolName, const engine::Vector3* position,
                                                  const engine::Quaternion* rotation) {
    if (!prefab) return nullptr;
    SpawnPool* pool = PoolManager::Create(poolName);
    if (!pool->GetPrefabPool(prefab->name())) {
        Warn("Auto Create prefab pool for " + prefab->name());
        // The pool must exist before Spawn, which returns null for an unknown template. If the
        // preload has to wait, Spawn makes the object itself, and the preload later counts it and
        // adds none.
        AddPreload(prefab, 1, poolName);
    }
    // Placement needs both values; with one of them null the plain spawn is used.
    engine::SceneObject* instance =
        position && rotation ? pool->Spawn(*prefab, *position, *rotation, parent) : pool->Spawn(*prefab, parent);
    // The effect finds its way back by this name, so it has to match the pool that handed it out.
    if (instance)
        if (auto* effect = instance->GetComponent<AutoDestroyParticle>()) effect->specificPool = poolName;
    return instance;
}

engine::SceneObject* GamePoolManager::Spawn(engine::SceneObject* prefab, const std::string& poolName) {
    return SpawnInPool(prefab, nullptr, poolName);
}

engine::SceneObject* GamePoolManager::Spawn(engine::SceneObject* prefab, engine::Vector3 position,
                                            engine::Quaternion rotation, const std::string& poolName) {
    return SpawnInPool(prefab, nullptr, poolName, &position, &rotation);
}

engine::SceneObject* GamePoolManager::SpawnUnder(engine::SceneObject* prefab, engine::SceneObject* parent,
                                                 const std::string& poolName, const engine::Vector3* position,
                                                 const engine::Quaternion* rotation) {
    engine::SceneObject* instance = SpawnInPool(prefab, parent, poolName, position, rotation);
    if (!instance) return nullptr;
    // The pool puts an instance without a parent under its own container; this moves it to the
    // scene root. The overloads that take no parent leave it in the container.
    if (!parent) instance->SetParent(nullptr);
    poolDict_[instance->GetInstanceID()] = poolName;
    return instance;
}

engine::SceneObject* GamePoolManager::Spawn(engine::SceneObject* prefab, engine::SceneObject* parent,
                                            const std::string& poolName) {
    return SpawnUnder(prefab, parent, poolName, nullptr, nullptr);
}

engine::SceneObject* GamePoolManager::Spawn(engine::SceneObject* prefab, engine::Vector3 position,
                                            engine::Quaternion rotation, engine::SceneObject* parent,
                                            const std::string& poolName) {
    return SpawnUnder(prefab, parent, poolName, &position, &rotation);
}

void GamePoolManager::Despawn(engine::SceneObject* instance, float delay, const std::string& poolName) {
    if (!instance || instance->IsDestroyPending()) return;
    // Forgotten right away, even with a delay: TryGetPoolName fails from here on, while
    // IsSpawnedByPool stays true until the pool takes the object back.
    poolDict_.erase(instance->GetInstanceID());
    SpawnPool* pool = PoolManager::TryGetValue(poolName);
    if (!pool || !pool->IsSpawned(instance)) return;
    pool->Despawn(instance, delay);
}

bool GamePoolManager::IsSpawnedByPool(const engine::SceneObject* instance, const std::string& poolName) const {
    SpawnPool* pool = PoolManager::TryGetValue(poolName);
    return pool && pool->IsSpawned(instance);
}

bool GamePoolManager::ContainsInPool(std::string_view prefabName, const std::string& poolName) const {
    SpawnPool* pool = PoolManager::TryGetValue(poolName);
    // Tells whether the template is registered, not whether an idle instance is ready.
    return pool && pool->GetPrefabPool(prefabName);
}

bool GamePoolManager::TryGetPoolName(const engine::SceneObject* instance, std::string& poolName) const {
    // Cleared first, so a failed lookup does not leave the caller an old name.
    poolName.clear();
    if (!instance) return false;
    auto it = poolDict_.find(instance->GetInstanceID());
    if (it == poolDict_.end()) return false;
    poolName = it->second;
    return true;
}

std::vector<PrefabPool*> GamePoolManager::GetAllPrefabs(std::string_view poolName) const {
    std::vector<PrefabPool*> out;
    auto collect = [&](SpawnPool* pool) {
        // The pools keep ownership: these pointers end with their pool, or when CleanNull drops a
        // template pool.
        for (const auto& p : pool->prefabPools()) out.push_back(p.get());
    };
    if (poolName.empty()) {
        for (SpawnPool* pool : PoolManager::All()) collect(pool);
    } else if (SpawnPool* pool = PoolManager::TryGetValue(poolName)) {
        collect(pool);
    }
    return out;
}

void GamePoolManager::CleanNullPools(std::string_view poolName) {
    if (SpawnPool* pool = PoolManager::TryGetValue(poolName)) pool->CleanNull();
}

std::string GamePoolManager::GetUIPoolName(std::string_view screenAssetName) {
    std::string out(screenAssetName);
    // "Shop" becomes "Shop_UI". The suffix is written out here, so a change to
    // UI_POOL_NAME_TEMPLATE has to be repeated by hand.
    out += "_UI";
    return out;
}

void GamePoolManager::DestroyPool(const std::vector<std::string>* poolNames) {
    if (!poolNames || poolNames->empty()) {
        PoolManager::DestroyAll();
        return;
    }
    // A list holding just empty names destroys nothing, unlike an empty list.
    for (const std::string& name : *poolNames)
        if (!name.empty()) PoolManager::Destroy(name);
}

}  // namespace Korvane
