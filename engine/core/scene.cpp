/*
 * Resolves scene names to factories, starts loads and keeps track of which scene is active. A load
 * checks its name through FindFactory, then is either queued in pendingLoads or handed straight to
 * World::PerformLoad. Scenes, listeners and the build list live in the World singleton, while
 * factories carried by content sit in a table local to this code. Objects made persistent leave
 * their scene through World::Detach and become roots of a scene created on first need.
 */
#include "engine/core/scene.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

Scene::Scene(std::string name, bool persistent) : persistent_(persistent) { set_name(std::move(name)); }
Scene::~Scene() = default;

// Returns a snapshot of non-owning pointers: later changes to the roots do not alter the list, but
// a pointer dangles once its object is freed.
std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

namespace {

struct ContentScene {
    std::string name;
    SceneManager::Factory factory;
    ObjectRef owner;
};

// In the order added; entries whose owner is gone are dropped as they are met.
std::vector<ContentScene>& ContentScenes() {
    static std::vector<ContentScene> scenes;
    static const bool registered = RegisterReset([] { scenes.clear(); });
    (void)registered;
    return scenes;
}

// The result points into the vector, so use it before the next lookup or AddContentScene, either
// of which can move or erase entries.
const ContentScene* FindContent(std::string_view name) {
    auto& scenes = ContentScenes();
    std::erase_if(scenes, [](const ContentScene& s) { return !s.owner.alive(); });
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

}  // namespace

void SceneManager::AddContentScene(std::string name, Factory factory, ObjectRef owner) {
    // An owner is mandatory here: an unset handle is not alive, so the scene is silently ignored,
    // as it is with an empty factory.
    if (!owner.alive() || !factory) return;
    ContentScenes().push_back({std::move(name), std::move(factory), owner});
}

bool SceneManager::IsContentScene(std::string_view name) { return FindContent(name) != nullptr; }

const SceneManager::Factory* SceneManager::FindFactory(std::string_view name) {
    if (const ContentScene* content = FindContent(name)) return &content->factory;
    auto& list = World::Get().buildList;
    auto it = list.find(name);
    return it == list.end() ? nullptr : &it->second;
}

void SceneManager::Register(std::string name, Factory factory) {
    // Registering a name again replaces its earlier factory.
    World::Get().buildList[std::move(name)] = std::move(factory);
}

bool SceneManager::IsInBuild(std::string_view name) {
    auto& list = World::Get().buildList;
    return list.find(name) != list.end();
}

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    // Only an existence check: the name is queued rather than the factory, whose pointer may go
    // stale before the load runs.
    if (!FindFactory(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been added to the build list");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The queue and the caller share op, so the caller can follow the load through the pointer it
    // gets back.
    World::Get().pendingLoads.push_back({std::string(name), mode, op, Time::frameCount()});
    return op;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!FindFactory(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been added to the build list");
        return false;
    }
    World::Get().PerformLoad(std::string(name), mode);
    return true;
}

Scene* SceneManager::GetActiveScene() { return World::Get().EnsureActiveScene(); }

bool SceneManager::SetActiveScene(Scene* scene) {
    World& w = World::Get();
    for (auto& s : w.scenes) {
        // The pointer is matched against the list before it is dereferenced, so one that belongs
        // to no listed scene just returns false.
        if (s.get() == scene && scene->isLoaded()) {
            w.active = scene;
            return true;
        }
    }
    return false;
}

int SceneManager::sceneCount() { return static_cast<int>(World::Get().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    auto& scenes = World::Get().scenes;
    if (index < 0 || static_cast<size_t>(index) >= scenes.size()) return nullptr;
    return scenes[static_cast<size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : World::Get().scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::PersistentScene() {
    World& w = World::Get();
    if (!w.persistent) {
        // The constructor is private, which rules out make_unique. No factory fills this scene, so
        // it is marked loaded at once.
        w.persistent.reset(new Scene("DontDestroyOnLoad", true));
        w.persistent->loaded_ = true;
    }
    return w.persistent.get();
}

void SceneManager::DontDestroyOnLoad(Object* object) {
    SceneObject* go = dynamic_cast<SceneObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (!go) {
        Log::Warning("DontDestroyOnLoad only works for scene objects and components");
        return;
    }
    // Scenes own root objects, so the whole hierarchy moves even when a child was passed in.
    go = go->root();
    Scene* persistent = PersistentScene();
    // Without this return, a second call would detach the object and append it again, changing the
    // order of the roots.
    if (go->scene() == persistent) return;
    // Detach hands over ownership, and holder keeps go alive until the persistent scene takes it.
    auto holder = World::Get().Detach(go);
    if (!holder) return;
    go->scene_ = persistent;
    persistent->roots_.push_back(std::move(holder));
}

SceneLoadedListener SceneManager::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> fn, ObjectRef owner) {
    World& w = World::Get();
    // Recorded now because a handle whose owner has died and one never set both read as not alive
    // later.
    const bool hasOwner = !owner.empty_handle();
    w.sceneLoaded.push_back({++w.nextListener, std::move(fn), owner, hasOwner, false});
    return w.nextListener;
}

void SceneManager::RemoveSceneLoaded(SceneLoadedListener id) {
    // Flagged rather than erased, so the other entries keep their positions even if a listener
    // removes itself while being called. An unknown id changes nothing.
    for (auto& l : World::Get().sceneLoaded)
        if (l.id == id) l.removed = true;
}

}  // namespace engine
