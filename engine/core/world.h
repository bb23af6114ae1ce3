#pragma once
// Internal state of the engine: components, the destroy queue, scenes, pending starts and loads.
// Not for game code.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

struct World {
    static World& Get();

    // Components in creation order; freed ones are null until the end-of-frame compaction.
    std::vector<Component*> components;
    size_t freedComponents = 0;
    // The components the frame's passes call: enabled in an active tree, with an Update or LateUpdate
    // of their own as far as known (a base hook that runs drops its component for good). In creation
    // order when a pass begins; one enabled during a pass sits at the end until the frame ends. Null
    // when dropped, until the compaction.
    std::vector<Component*> updating;
    size_t droppedUpdating = 0;
    bool updatingUnsorted = false;
    std::vector<Ref<Component>> pendingStarts;
    std::vector<ObjectRef> destroyQueue;

    std::vector<std::unique_ptr<Scene>> scenes;  // loaded, non-persistent, in load order
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    Scene* building = nullptr;  // the scene a factory is populating

    int batchDepth = 0;
    std::vector<Ref<Component>> batchPending;

    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        AsyncOperationPtr op;
        int requestFrame;
    };
    std::map<std::string, SceneManager::Factory, std::less<>> buildList;
    std::vector<PendingLoad> pendingLoads;

    struct Listener {
        SceneLoadedListener id;
        std::function<void(Scene&, LoadSceneMode)> fn;
        ObjectRef owner;
        bool hasOwner;
        bool removed;
    };
    std::vector<Listener> sceneLoaded;
    SceneLoadedListener nextListener = 0;

    // Life cycle.
    void Register(Component* c);
    void Unregister(Component* c);
    void Wake(Component* c);
    void Sleep(Component* c);
    void StartUpdating(Component* c);
    void StopUpdating(Component* c);
    void RunStarts();
    void SetHierarchyActive(SceneObject* node, bool active);

    void QueueDestroy(Object* o);
    void FlushDestroys();
    void DestroyNow(SceneObject* go);
    void DestroyNow(Component* c);
    void EndComponent(Component* c);
    std::unique_ptr<SceneObject> Detach(SceneObject* go);

    Scene* TargetScene();
    Scene* EnsureActiveScene();
    void UnloadScene(Scene& scene);
    void PerformLoad(const std::string& name, LoadSceneMode mode);
    void ProcessSceneLoads();
    void CompactComponents();
    void OrderUpdating();
    void DestroyEverything();
};

// Handles to an object's components, for walks during which hooks may change the list.
inline std::vector<Ref<Component>> ComponentRefs(const SceneObject& go) {
    std::vector<Ref<Component>> out;
    out.reserve(go.components().size());
    for (auto& c : go.components()) out.emplace_back(c.get());
    return out;
}

void LogHookException(const std::exception* e, const Object* context);

// Runs a hook, logging (not propagating) what it throws.
template <class F>
void SafeHook(const Object* context, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogHookException(&e, context);
    } catch (...) {
        LogHookException(nullptr, context);
    }
}

}  // namespace engine
