/*
 * Keeps reusable copies of templates and moves them between two lists per template, spawned_ and
 * despawned_. SpawnAt takes an idle copy or makes one, and Despawn puts it back and may start
 * culling. Preload and Cull are routines that outlast the call that starts them, so they hold a
 * Ref and a template name and look the template pool up again after each wait. PoolManager maps
 * names to pools and treats a pool awaiting destruction as absent.
 */
#include "resources/pools/spawn_pool.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/templates/template.h"

namespace Korvane {
namespace {

SpawnPool::Instantiator& InstantiatorSlot() {
    static SpawnPool::Instantiator make = [](const engine::SceneObject& prefab, engine::SceneObject* parent) {
        return engine::ui::Instantiate(prefab, parent);
    };
    return make;
}

template <class V>
void EraseRef(V& list, const engine::SceneObject* o) {
    auto it = std::find(list.begin(), list.end(), engine::Ref<engine::SceneObject>(o));
    if (it != list.end()) list.erase(it);
}

bool Holds(const std::vector<engine::Ref<engine::SceneObject>>& list, const engine::SceneObject* o) {
    return std::find(list.begin(), list.end(), engine::Ref<engine::SceneObject>(o)) != list.end();
}

}  // namespace

void SpawnPool::SetInstantiator(Instantiator instantiator) {
    // An empty function is ignored, so the slot can always be called.
    if (instantiator) InstantiatorSlot() = std::move(instantiator);
}

void SpawnPool::CreatePrefabPool(std::unique_ptr<PrefabPool> pool) {
    // A duplicate is freed here, so the registered pool keeps its lists of live objects.
    if (!pool || GetPrefabPool(pool->prefabName)) return;
    // Stored before preloading, because Preload finds the pool by name.
    PreloadInstances(*prefabPools_.emplace_back(std::move(pool)));
}

void SpawnPool::PreloadInstances(PrefabPool& pool) {
    if (!pool.prefab) return;
    engine::Scheduler& scheduler = engine::Scheduler::Global();
    // Ends a preload still waiting or spreading, so two never fill the same pool.
    scheduler.Kill(pool.preloading_);
    // The first step runs inside Start: without a delay or frames to spread over, it is all done here.
    pool.preloading_ = scheduler.Start(Preload(this, pool.prefabName), engine::RoutinePhase::Update, {}, this);
}

engine::Routine SpawnPool::Preload(engine::Ref<SpawnPool> self, std::string prefabName) {
    PrefabPool* p = self->GetPrefabPool(prefabName);
    if (p && p->preloadDelay > 0) {
        co_yield engine::WaitSeconds(p->preloadDelay);
        // The pool may have been destroyed, or CleanNull may have dropped the template pool,
        // during the wait; the old pointer must not be used again.
        p = self && !self->Dying() ? self->GetPrefabPool(prefabName) : nullptr;
    }
    if (!p) co_return;
    int framesLeft = p->preloadTime ? std::max(p->preloadFrames, 1) : 1;
    while (true) {
        // Objects in use count too, so those spawned during the delay reduce what is made.
        const int missing = p->preloadAmount - static_cast<int>(p->totalCount());
        if (missing <= 0) break;
        // Rounds up so the last frame is not left with a remainder: 10 objects over 4 frames are
        // made as 3, 3, 2, 2.
        const int batch = (missing + framesLeft - 1) / framesLeft;
        if (self->PreloadBatch(*p, batch) == 0) break;  // the template can no longer be copied
        if (framesLeft > 1) --framesLeft;
        // Without spreading, framesLeft is 1 and the batch covers the whole shortfall; the next
        // round normally finds nothing missing and leaves.
        if (!p->preloadTime) continue;
        co_yield engine::WaitOneFrame;
        p = self && !self->Dying() ? self->GetPrefabPool(prefabName) : nullptr;
        if (!p) co_return;
    }
    p->preloaded = true;
}

int SpawnPool::PreloadBatch(PrefabPool& pool, int count) {
    int made = 0;
    while (made < count && static_cast<int>(pool.totalCount()) < pool.preloadAmount) {
        engine::SceneObject* o = MakeInstance(pool, group());
        if (!o) break;
        // Idle copies stay inactive until SpawnAt places and activates them.
        o->SetActive(false);
        pool.despawned_.emplace_back(o);
        ++made;
    }
    return made;
}

PrefabPool* SpawnPool::GetPrefabPool(std::string_view prefabName) const {
    for (const auto& p : prefabPools_)
        if (p->prefabName == prefabName) return p.get();
    return nullptr;
}

engine::SceneObject* SpawnPool::MakeInstance(PrefabPool& pool, engine::SceneObject* parent) {
    engine::SceneObject* prefab = pool.prefab.get();
    return prefab ? InstantiatorSlot()(*prefab, parent) : nullptr;
}

engine::SceneObject* SpawnPool::Spawn(const engine::SceneObject& prefab, engine::SceneObject* parent) {
    return SpawnAt(prefab, parent, nullptr, nullptr);
}

engine::SceneObject* SpawnPool::Spawn(const engine::SceneObject& prefab, engine::Vector3 position,
                                      engine::Quaternion rotation, engine::SceneObject* parent) {
    return SpawnAt(prefab, parent, &position, &rotation);
}

engine::SceneObject* SpawnPool::SpawnAt(const engine::SceneObject& prefab, engine::SceneObject* parent,
                                        const engine::Vector3* position, const engine::Quaternion* rotation) {
    PrefabPool* pool = GetPrefabPool(prefab.name());
    if (!pool) return nullptr;
    engine::SceneObject* instance = nullptr;
    // Reuses the object returned last and discards entries whose object has been destroyed.
    while (!pool->despawned_.empty() && !instance) {
        instance = pool->despawned_.back().get();
        pool->despawned_.pop_back();
    }
    if (!instance) {
        // The limit applies just when a new copy is needed: with limitAmount 3 and three in use
        // the result is null, but an idle one would still be handed out.
        if (pool->limitInstances && static_cast<int>(pool->totalCount()) >= pool->limitAmount) return nullptr;
        instance = MakeInstance(*pool, parent ? parent : group());
        if (!instance) return nullptr;
    } else {
        instance->SetParent(parent ? parent : group());
    }
    // Listed before the listeners run, so IsSpawned is already true inside OnSpawned.
    pool->spawned_.emplace_back(instance);
    if (rotation) instance->transform()->set_rotation(*rotation);
    if (position) instance->transform()->set_position(*position);
    instance->SetActive(true);
    Notify(instance, *this, true);
    return instance;
}

void SpawnPool::Despawn(engine::SceneObject* instance) {
    if (!instance) return;
    for (auto& p : prefabPools_) {
        // An object not listed as spawned matches no pool and is ignored, so returning it twice
        // cannot list it as idle twice.
        if (!Holds(p->spawned_, instance)) continue;
        EraseRef(p->spawned_, instance);
        p->despawned_.emplace_back(instance);
        instance->SetParent(group());
        // The lists are already updated here, and listeners hear of the return before the object
        // is deactivated.
        Notify(instance, *this, false);
        instance->SetActive(false);
        engine::Scheduler& scheduler = engine::Scheduler::Global();
        // One cull routine per template pool is enough: objects returned while it runs are seen by
        // its next pass.
        if (p->cullDespawned && static_cast<int>(p->despawned_.size()) > p->cullAbove &&
            !scheduler.IsRunning(p->culling_))
            p->culling_ = scheduler.Start(Cull(this, p->prefabName), engine::RoutinePhase::Update, {}, this);
        return;
    }
}

engine::Routine SpawnPool::Cull(engine::Ref<SpawnPool> self, std::string prefabName) {
    while (true) {
        const PrefabPool* waiting = self->GetPrefabPool(prefabName);
        if (!waiting) co_return;
        co_yield engine::WaitSeconds(waiting->cullDelay);
        // Looked up again after the wait, for the same reason as in Preload.
        PrefabPool* p = self && !self->Dying() ? self->GetPrefabPool(prefabName) : nullptr;
        if (!p || self->CullPass(*p) == 0) co_return;
        if (static_cast<int>(p->despawned_.size()) <= p->cullAbove) co_return;
    }
}

int SpawnPool::CullPass(PrefabPool& pool) {
    int culled = 0;
    // Idle objects are added at the back, so the front is the oldest. With cullAbove 64 and 5 per
    // pass, 70 become 65, then 64.
    while (static_cast<int>(pool.despawned_.size()) > pool.cullAbove && culled < pool.cullMaxPerPass) {
        engine::Destroy(pool.despawned_.front());
        pool.despawned_.erase(pool.despawned_.begin());
        ++culled;
    }
    return culled;
}

// Destruction may be pending while the Ref still resolves, so both the component and its object
// are checked.
bool SpawnPool::Dying() const { return IsDestroyPending() || gameObject()->IsDestroyPending(); }

void SpawnPool::Despawn(engine::SceneObject* instance, float delay) {
    if (delay <= 0) {
        Despawn(instance);
        return;
    }
    // The object stays spawned until Update reaches this time.
    delayed_.push_back({engine::Ref<engine::SceneObject>(instance), engine::Time::time() + delay});
}

void SpawnPool::Update() {
    const float now = engine::Time::time();
    std::vector<Delayed> due;
    // Entries not yet due move to the front; one whose time equals now is due. The stable split
    // keeps the order of the requests.
    auto split = std::stable_partition(delayed_.begin(), delayed_.end(), [&](const Delayed& d) { return d.at > now; });
    due.assign(split, delayed_.end());
    // Removed before any Despawn, since listeners called from there may add new delayed entries.
    delayed_.erase(split, delayed_.end());
    // An object destroyed meanwhile yields null, which Despawn ignores.
    for (auto& d : due) Despawn(d.instance.get());
}

bool SpawnPool::IsSpawned(const engine::SceneObject* instance) const {
    if (!instance) return false;
    for (const auto& p : prefabPools_)
        if (Holds(p->spawned_, instance)) return true;
    return false;
}

void SpawnPool::CleanNull() {
    // Until this runs, destroyed objects still count in totalCount, and so towards the instance
    // limit and the preload amount.
    auto dead = [](const engine::Ref<engine::SceneObject>& r) { return !r.alive(); };
    for (auto& p : prefabPools_) {
        std::erase_if(p->spawned_, dead);
        std::erase_if(p->despawned_, dead);
    }
    std::erase_if(prefabPools_, [](const auto& p) { return !p->prefab.alive(); });
}

void SpawnPool::Notify(engine::SceneObject* instance, SpawnPool& pool, bool spawned) {
    // Collected first, so a listener that changes the object's components does not disturb the
    // walk over them.
    std::vector<IPoolListener*> listeners;
    for (const auto& c : instance->components())
        if (auto* l = dynamic_cast<IPoolListener*>(c.get())) listeners.push_back(l);
    for (IPoolListener* l : listeners) spawned ? l->OnSpawned(pool) : l->OnDespawned(pool);
}

void SpawnPool::OnDestroy() {
    auto& reg = PoolManager::Registry();
    auto it = reg.find(poolName_);
    // The name may already belong to a newer pool, created while this one awaited destruction;
    // that entry must stay.
    if (it != reg.end() && it->second.get() == this) reg.erase(it);
}

std::map<std::string, engine::Ref<SpawnPool>, std::less<>>& PoolManager::Registry() {
    static std::map<std::string, engine::Ref<SpawnPool>, std::less<>> registry;
    return registry;
}

SpawnPool* PoolManager::Create(const std::string& poolName) {
    if (SpawnPool* existing = TryGetValue(poolName)) return existing;
    auto* go = engine::SceneObject::Create(poolName + "Pool");
    auto* pool = go->AddComponent<SpawnPool>();
    pool->poolName_ = poolName;
    // Replaces the entry of a pool that is still being destroyed, if there is one.
    Registry()[poolName] = pool;
    return pool;
}

SpawnPool* PoolManager::TryGetValue(std::string_view poolName) {
    auto& reg = Registry();
    auto it = reg.find(poolName);
    if (it == reg.end()) return nullptr;
    SpawnPool* pool = it->second.get();
    if (!pool || pool->IsDestroyPending() || pool->gameObject()->IsDestroyPending()) {
        // A dead entry is dropped here; a pool still pending removes its own in OnDestroy.
        if (!pool) reg.erase(it);
        return nullptr;
    }
    return pool;
}

std::vector<SpawnPool*> PoolManager::All() {
    std::vector<SpawnPool*> out;
    for (auto& [name, ref] : Registry())
        if (SpawnPool* p = ref.get(); p && !p->IsDestroyPending() && !p->gameObject()->IsDestroyPending())
            out.push_back(p);
    return out;
}

void PoolManager::Destroy(std::string_view poolName) {
    if (SpawnPool* pool = TryGetValue(poolName)) engine::Destroy(pool->gameObject());
}

void PoolManager::DestroyAll() {
    // Walks the copied list from All, so registry entries can vanish during the loop.
    for (SpawnPool* pool : All()) engine::Destroy(pool->gameObject());
}

}  // namespace Korvane
