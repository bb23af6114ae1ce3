/*
 * Runs the life of components, objects and scenes from one shared World. Activating an object
 * passes its components to Wake, which calls Awake and OnEnable and queues Start for RunStarts;
 * Sleep undoes the enabling. Destruction requests collect in a queue that FlushDestroys empties,
 * and scene loads wait for a later frame before PerformLoad runs their factory. Hooks can re-enter
 * nearly all of this, so state flags are set before a hook runs, handles are tested after it, and
 * shared lists are swapped out before they are walked. Dropped list entries become null until
 * CompactComponents closes the gaps.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/activation_batch.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/routine/scheduler.h"

namespace engine {

World& World::Get() {
    // Never destroyed: objects freed during static destruction must still find it.
    static World* world = new World;
    return *world;
}

// A null e stands for something thrown that is not a std::exception, as SafeHook's catch-all
// reports it.
void LogHookException(const std::exception* e, const Object* context) {
    Log::Exception(e ? std::string_view(e->what()) : std::string_view("hook threw a non-standard exception"), context);
}

// ---- life cycle -------------------------------------------------------------------------------------

void World::Register(Component* c) {
    // The index is the component's slot in the list, so Unregister finds it without a search.
    // SIZE_MAX in updatingIndex_ means it is not in the updating list.
    c->worldIndex_ = components.size();
    components.push_back(c);
    c->updatingIndex_ = SIZE_MAX;
}

void World::Unregister(Component* c) {
    if (c->worldIndex_ < components.size() && components[c->worldIndex_] == c) {
        // The slot is nulled, not erased, because erasing would shift the later components away
        // from their stored indices.
        components[c->worldIndex_] = nullptr;
        ++freedComponents;
    }
    StopUpdating(c);
}

void World::StartUpdating(Component* c) {
    if (!(c->updates_ || c->lateUpdates_) || c->updatingIndex_ != SIZE_MAX) return;
    // The list stays sorted while each newcomer has a higher world index than the last entry. With
    // indices 3 and 7 listed, adding 9 keeps the order, while adding 5 sets the flag. A null last
    // entry gives nothing to compare with, so the order is taken as lost.
    if (!updating.empty() && (!updating.back() || updating.back()->worldIndex_ > c->worldIndex_))
        updatingUnsorted = true;
    c->updatingIndex_ = updating.size();
    updating.push_back(c);
}

void World::StopUpdating(Component* c) {
    if (c->updatingIndex_ < updating.size() && updating[c->updatingIndex_] == c) {
        updating[c->updatingIndex_] = nullptr;
        ++droppedUpdating;
    }
    c->updatingIndex_ = SIZE_MAX;
}

// Brings a component as far as its state allows: Awake once, OnEnable if enabled, then a queued
// Start. Each stage has its own flag, so calling this again skips what is already done.
void World::Wake(Component* c) {
    SceneObject* go = c->owner_;
    if (!go || !go->activeInHierarchy_ || go->destroying_ || c->destroyed_) return;
    if (batchDepth > 0) {
        // Inside a batch the component is just noted, once, and the batch's destructor calls Wake
        // again.
        if (!c->awakeQueued_) {
            c->awakeQueued_ = true;
            batchPending.emplace_back(c);
        }
        return;
    }
    Ref<Component> ref(c);
    if (!c->awoken_) {
        c->awoken_ = true;
        SafeHook(c, [c] { c->Awake(); });
        // Awake may have destroyed the component or deactivated its object, and in both cases
        // OnEnable must not follow.
        if (!ref || !go->activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->enabledCalled_) {
        // Set before OnEnable runs, so a hook that disables its own component reaches Sleep with
        // the flag up and the listing is undone.
        c->enabledCalled_ = true;
        StartUpdating(c);
        TouchDrawn();
        SafeHook(c, [c] { c->OnEnable(); });
        if (!ref) return;
    }
    // enabledCalled_ is tested again because OnEnable may have led to Sleep.
    if (c->enabledCalled_ && !c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        pendingStarts.push_back(ref);
    }
}

// Does nothing without an earlier enabling, which keeps OnDisable paired with OnEnable. awoken_
// and started_ stay set, so a later Wake repeats neither Awake nor Start.
void World::Sleep(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    StopUpdating(c);
    TouchDrawn();
    SafeHook(c, [c] { c->OnDisable(); });
}

void World::RunStarts() {
    if (pendingStarts.empty()) return;
    std::vector<Ref<Component>> starts;
    // A Start hook that enables further components adds to the emptied list, and those wait for
    // the next call.
    starts.swap(pendingStarts);
    for (auto& ref : starts) {
        Component* c = ref.get();
        if (!c) continue;
        c->startQueued_ = false;
        // A component disabled before its Start is queued again when it is next enabled.
        if (c->started_ || !c->enabledCalled_ || c->destroyed_) continue;
        c->started_ = true;
        SafeHook(c, [c] { c->Start(); });
    }
}

void World::SetHierarchyActive(SceneObject* node, bool active) {
    // Collect the objects whose state changes first, then run hooks, so hooks that change the tree
    // cannot derail the walk.
    std::vector<Ref<SceneObject>> changed;
    auto walk = [&](auto& self, SceneObject* n, bool on) -> void {
        // A node already in the wanted state ends the walk there. Activating a parent whose child
        // has activeSelf_ false passes false to that child, which is inactive already, so its
        // subtree is left alone.
        if (n->activeInHierarchy_ == on) return;
        n->activeInHierarchy_ = on;
        changed.emplace_back(n);
        for (auto& child : n->children_) self(self, child.get(), on && child->activeSelf_);
    };
    walk(walk, node, active);
    if (!changed.empty()) TouchHierarchy();
    for (auto& ref : changed) {
        SceneObject* n = ref.get();
        // An earlier hook may have destroyed this object or switched it back; the nested call then
        // ran the hooks for that change.
        if (!n || n->destroying_ || n->activeInHierarchy_ != active) continue;
        std::vector<Ref<Component>> comps = ComponentRefs(*n);
        for (auto& cref : comps) {
            Component* c = cref.get();
            if (!c) continue;
            if (active) {
                Wake(c);
            } else {
                Sleep(c);
                // Sleep leaves routines alone, so deactivating the object has to end them here.
                if (c->hasRoutines_) Scheduler::Global().KillOwner(c);
            }
        }
    }
}

// ---- destruction ------------------------------------------------------------------------------------

void World::QueueDestroy(Object* o) {
    // The pending mark makes a second request for the same object a no-op.
    if (!o || o->IsDestroyPending()) return;
    if (!dynamic_cast<SceneObject*>(o) && !dynamic_cast<Component*>(o)) {
        Log::Error("Destroy: only scene objects and components can be destroyed this way");
        return;
    }
    o->MarkDestroyPending();
    destroyQueue.emplace_back(o);
}

void World::FlushDestroys() {
    // Hooks may queue more objects while a batch is handled, so this repeats until the queue stays
    // empty.
    while (!destroyQueue.empty()) {
        std::vector<ObjectRef> batch;
        batch.swap(destroyQueue);
        for (auto& ref : batch) {
            Object* o = ref.get();
            // An object queued on its own may already be gone with a parent destroyed earlier in
            // the batch.
            if (!o) continue;
            if (auto* go = dynamic_cast<SceneObject*>(o))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyNow(c);
        }
    }
}

void World::EndComponent(Component* c) {
    if (c->awakeQueued_) c->awakeQueued_ = false;
    c->CancelInvoke();
    Scheduler::Global().KillOwner(c);
}

// Takes down a whole subtree in stages: mark the nodes, disable the components, call OnDestroy,
// then free the objects. Marking comes first because Wake refuses objects with destroying_ set, so
// no hook can enable a component again. Every OnDisable precedes the first OnDestroy here.
void World::DestroyNow(SceneObject* go) {
    if (go->destroying_) return;
    std::vector<SceneObject*> nodes;
    go->CollectSubtree(nodes, true);
    for (SceneObject* n : nodes) n->destroying_ = true;
    std::vector<Ref<Component>> comps;
    for (SceneObject* n : nodes)
        for (auto& c : n->components_) comps.emplace_back(c.get());
    for (auto& ref : comps)
        if (Component* c = ref.get()) Sleep(c);
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c || c->destroyed_) continue;
        c->destroyed_ = true;
        EndComponent(c);
        // A component whose Awake did not run gets no OnDestroy.
        if (c->awoken_) SafeHook(c, [c] { c->OnDestroy(); });
    }
    Ref<SceneObject> alive(go);
    if (!alive) return;
    auto holder = Detach(go);
    holder.reset();
}

void World::DestroyNow(Component* c) {
    if (c->destroyed_) return;
    Ref<Component> ref(c);
    Sleep(c);
    if (!ref) return;
    c->destroyed_ = true;
    EndComponent(c);
    if (c->awoken_) SafeHook(c, [c] { c->OnDestroy(); });
    if (!ref) return;
    SceneObject* go = c->owner_;
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Ownership leaves the list before the component is freed at the end of this block, so its
        // destructor does not run in the middle of the erase.
        std::unique_ptr<Component> holder = std::move(*it);
        list.erase(it);
    }
}

// Hands ownership of the object to the caller and clears its links to parent and scene. Returns
// null when its sibling list does not hold it.
std::unique_ptr<SceneObject> World::Detach(SceneObject* go) {
    auto& list = go->siblings();
    auto it = std::find_if(list.begin(), list.end(), [go](auto& p) { return p.get() == go; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<SceneObject> holder = std::move(*it);
    list.erase(it);
    go->parent_ = nullptr;
    go->scene_ = nullptr;
    return holder;
}

namespace {
// Closes the gaps of freed entries, keeping the order and each component's index into the list.
void CloseGaps(std::vector<Component*>& list, size_t Component::*index) {
    // Writing in place works because out cannot pass the read position. For a, null, b the result
    // is a, b, with b's index now 1 and the size 2.
    size_t out = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->*index = out;
        list[out++] = c;
    }
    list.resize(out);
}
}  // namespace

void World::CompactComponents() {
    if (freedComponents > 0) {
        CloseGaps(components, &Component::worldIndex_);
        freedComponents = 0;
    }
    if (updatingUnsorted) {
        OrderUpdating();
    } else if (droppedUpdating > 0) {
        CloseGaps(updating, &Component::updatingIndex_);
        droppedUpdating = 0;
    }
}

void World::OrderUpdating() {
    // Gaps have to go before the sort, whose comparison dereferences each entry.
    if (droppedUpdating > 0) {
        CloseGaps(updating, &Component::updatingIndex_);
        droppedUpdating = 0;
    }
    // Back to creation order, which the world indices keep (gaps in that list do not change their order).
    std::sort(updating.begin(), updating.end(),
              [](const Component* a, const Component* b) { return a->worldIndex_ < b->worldIndex_; });
    for (size_t i = 0; i < updating.size(); ++i) updating[i]->updatingIndex_ = i;
    updatingUnsorted = false;
}

// ---- scenes -----------------------------------------------------------------------------------------

Scene* World::EnsureActiveScene() {
    if (!active) {
        scenes.push_back(std::unique_ptr<Scene>(new Scene("Untitled")));
        active = scenes.back().get();
        active->loaded_ = true;
    }
    return active;
}

Scene* World::TargetScene() { return building ? building : EnsureActiveScene(); }

void World::UnloadScene(Scene& scene) {
    scene.loaded_ = false;
    while (!scene.roots_.empty()) {
        const size_t before = scene.roots_.size();
        // DestroyNow returns at once for a root already marked as destroying, so without the size
        // check below the loop would not end.
        DestroyNow(scene.roots_.back().get());
        // A root whose destruction is already under way further up the stack is dropped here.
        if (scene.roots_.size() >= before) {
            std::unique_ptr<SceneObject> holder = std::move(scene.roots_.back());
            scene.roots_.pop_back();
        }
    }
}

void World::PerformLoad(const std::string& name, LoadSceneMode mode) {
    const SceneManager::Factory* found = SceneManager::FindFactory(name);
    if (!found) {
        // Content that carried the scene was unloaded between the request and the load.
        Log::Error("Scene '" + name + "' couldn't be loaded because it is no longer available");
        return;
    }
    const SceneManager::Factory factory = *found;  // a factory may add scenes, which moves the registry
    if (mode == LoadSceneMode::Single) {
        // Objects made by hooks during the unload land in the old active scene and go with it.
        std::vector<std::unique_ptr<Scene>> old;
        old.swap(scenes);
        for (auto& s : old) UnloadScene(*s);
        // Cleared after the unloading: with a null active scene, a hook creating an object would
        // make EnsureActiveScene add an "Untitled" scene.
        active = nullptr;
        old.clear();
    }
    scenes.push_back(std::unique_ptr<Scene>(new Scene(name)));
    Scene* scene = scenes.back().get();
    Ref<Scene> sceneRef(scene);
    if (mode == LoadSceneMode::Single || !active) active = scene;
    {
        // Holds back Awake until the factory has built the whole scene. building is restored
        // before the batch closes, so objects made by those hooks go to the scene that TargetScene
        // then picks.
        ActivationBatch batch;
        Scene* outer = building;
        building = scene;
        SafeHook(nullptr, [&] { factory(*scene); });
        building = outer;
    }
    if (!sceneRef) return;
    scene->loaded_ = true;
    // The count is fixed up front, so listeners added by a callback are not called for this load.
    const size_t n = sceneLoaded.size();
    for (size_t i = 0; i < n && sceneRef; ++i) {
        if (sceneLoaded[i].removed) continue;
        if (sceneLoaded[i].hasOwner && !sceneLoaded[i].owner) {
            sceneLoaded[i].removed = true;
            continue;
        }
        auto fn = sceneLoaded[i].fn;  // the list may grow while it runs
        SafeHook(nullptr, [&] { fn(*scene, mode); });
    }
    std::erase_if(sceneLoaded, [](const Listener& l) { return l.removed; });
}

void World::ProcessSceneLoads() {
    if (pendingLoads.empty()) return;
    const int frame = Time::frameCount();
    std::vector<PendingLoad> due;
    std::vector<PendingLoad> later;
    // A load requested in frame 10 is not due in frame 10 but in frame 11 or later. Due loads
    // leave the shared list first, so hooks can request more during PerformLoad.
    for (auto& p : pendingLoads) (p.requestFrame < frame ? due : later).push_back(std::move(p));
    pendingLoads = std::move(later);
    for (auto& p : pendingLoads) p.op->SetProgress(0.9f);
    for (auto& p : due) {
        PerformLoad(p.name, p.mode);
        // Runs even when PerformLoad found no scene, so the operation still finishes.
        p.op->Complete();
    }
}

void World::DestroyEverything() {
    std::vector<std::unique_ptr<Scene>> old;
    old.swap(scenes);
    for (auto& s : old) UnloadScene(*s);
    active = nullptr;
    old.clear();
    if (persistent) {
        UnloadScene(*persistent);
        persistent.reset();
    }
    FlushDestroys();
    pendingStarts.clear();
    batchPending.clear();
    pendingLoads.clear();
    CompactComponents();
}

// ---- activation batch -------------------------------------------------------------------------------

ActivationBatch::ActivationBatch() { ++World::Get().batchDepth; }

ActivationBatch::~ActivationBatch() {
    World& w = World::Get();
    // Nested batches just lower the depth; the outermost one wakes what was queued.
    if (--w.batchDepth > 0) return;
    while (!w.batchPending.empty()) {
        std::vector<Ref<Component>> pending;
        // Hooks run by Wake may open batches of their own that use this list, so it is emptied
        // before the walk.
        pending.swap(w.batchPending);
        for (auto& ref : pending) {
            Component* c = ref.get();
            if (!c) continue;
            c->awakeQueued_ = false;
            w.Wake(c);
        }
    }
}

}  // namespace engine
