#pragma once
// A small object-pool library: named pools of reusable scene objects, each with one template pool per
// template object, preloading and culling settings, and a global registry of pools by name. A pool lives on
// its own scene object (the container of its despawned objects); destroying that object removes the pool.
//
// Timing runs on the engine's routines, owned by the pool, so nothing pending outlives it:
// - a template pool preloads `preloadDelay` seconds after it is registered (in the same call when the
//   delay is 0): all at once, or spread over `preloadFrames` frames when `preloadTime` is set;
// - with `cullDespawned`, once more than `cullAbove` objects are back in a template pool, a pass every
//   `cullDelay` seconds destroys at most `cullMaxPerPass` of the oldest, until `cullAbove` are left.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/routine/routine.h"
#include "engine/routine/scheduler.h"

namespace Korvane {

class SpawnPool;

// Receives the pool's notifications (the engine's message of the same name).
class IPoolListener {
public:
    virtual ~IPoolListener() = default;
    virtual void OnSpawned(SpawnPool& pool) = 0;
    virtual void OnDespawned(SpawnPool& pool) = 0;
};

class PrefabPool {
public:
    explicit PrefabPool(engine::SceneObject* prefab) : prefab(prefab), prefabName(prefab ? prefab->name() : "") {}

    engine::Ref<engine::SceneObject> prefab;
    std::string prefabName;
    int preloadAmount = 1;
    bool preloadTime = false;
    int preloadFrames = 2;
    float preloadDelay = 0;
    bool limitInstances = false;
    int limitAmount = 100;
    bool cullDespawned = false;
    int cullAbove = 50;
    float cullDelay = 60;
    int cullMaxPerPass = 5;
    bool preloaded = false;

    size_t spawnedCount() const noexcept { return spawned_.size(); }
    size_t despawnedCount() const noexcept { return despawned_.size(); }
    size_t totalCount() const noexcept { return spawned_.size() + despawned_.size(); }

private:
    friend class SpawnPool;
    std::vector<engine::Ref<engine::SceneObject>> spawned_;
    std::vector<engine::Ref<engine::SceneObject>> despawned_;
    engine::RoutineHandle preloading_;
    engine::RoutineHandle culling_;
};

class SpawnPool final : public engine::Component {
public:
    // Makes a copy of a template (by default the UI layer's copy of the object, its components and children).
    using Instantiator =
        std::function<engine::SceneObject*(const engine::SceneObject& prefab, engine::SceneObject* parent)>;
    static void SetInstantiator(Instantiator instantiator);

    const std::string& poolName() const noexcept { return poolName_; }
    engine::SceneObject* group() const noexcept { return gameObject(); }

    // Registers the template pool and preloads it after its delay. A pool already holding a template pool
    // of that name keeps the one it has.
    void CreatePrefabPool(std::unique_ptr<PrefabPool> pool);
    // Preloads a registered template pool up to its preload amount (raised since, perhaps) after its
    // current delay, in place of a preload still waiting.
    void PreloadInstances(PrefabPool& pool);
    PrefabPool* GetPrefabPool(std::string_view prefabName) const;
    const std::vector<std::unique_ptr<PrefabPool>>& prefabPools() const noexcept { return prefabPools_; }

    // An instance of the template (matched by name) under `parent` (null: the pool's container), or null
    // when the template pool's instance limit is reached.
    engine::SceneObject* Spawn(const engine::SceneObject& prefab, engine::SceneObject* parent = nullptr);
    // The same, placed at a world position and rotation before it is activated and told it was spawned.
    engine::SceneObject* Spawn(const engine::SceneObject& prefab, engine::Vector3 position, engine::Quaternion rotation,
                               engine::SceneObject* parent = nullptr);
    void Despawn(engine::SceneObject* instance);
    void Despawn(engine::SceneObject* instance, float delay);
    bool IsSpawned(const engine::SceneObject* instance) const;
    // Drops entries whose objects or templates were destroyed.
    void CleanNull();

    void OnDestroy() override;
    void Update() override;

private:
    friend class PoolManager;
    engine::SceneObject* MakeInstance(PrefabPool& pool, engine::SceneObject* parent);
    engine::SceneObject* SpawnAt(const engine::SceneObject& prefab, engine::SceneObject* parent,
                                 const engine::Vector3* position, const engine::Quaternion* rotation);
    static void Notify(engine::SceneObject* instance, SpawnPool& pool, bool spawned);
    bool Dying() const;
    // Makes up to `count` despawned instances, never beyond the preload amount; how many were made.
    int PreloadBatch(PrefabPool& pool, int count);
    // One cull pass; how many were destroyed.
    int CullPass(PrefabPool& pool);
    static engine::Routine Preload(engine::Ref<SpawnPool> self, std::string prefabName);
    static engine::Routine Cull(engine::Ref<SpawnPool> self, std::string prefabName);

    struct Delayed {
        engine::Ref<engine::SceneObject> instance;
        float at;
    };
    std::string poolName_;
    std::vector<std::unique_ptr<PrefabPool>> prefabPools_;
    std::vector<Delayed> delayed_;
};

// The registry of pools by name.
class PoolManager {
public:
    // A new pool on a new scene object named `poolName` + "Pool"; the existing one when the name is taken.
    static SpawnPool* Create(const std::string& poolName);
    static SpawnPool* TryGetValue(std::string_view poolName);
    static bool ContainsKey(std::string_view poolName) { return TryGetValue(poolName) != nullptr; }
    static std::vector<SpawnPool*> All();
    static void Destroy(std::string_view poolName);
    static void DestroyAll();

private:
    friend class SpawnPool;
    static std::map<std::string, engine::Ref<SpawnPool>, std::less<>>& Registry();
};

}  // namespace Korvane
