#pragma once
// Scenes and scene loading. The build list is a registry of named scene factories; a factory populates a
// new scene with objects (their Awake/OnEnable run after the factory has built the whole scene). Loads are
// asynchronous and take at least one frame. A single load destroys every loaded scene but the persistent one,
// builds the new scene, makes it active, sends scene-loaded; Starts run at the next frame.
//
// Loaded content (an asset bundle) can carry scenes of its own: it adds their factories with itself as
// owner, and a load finds them by name before the build list for as long as the owner lives.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/object.h"

namespace engine {

class SceneObject;

enum class LoadSceneMode { Single, Additive };

class Scene final : public Object {
public:
    ~Scene() override;
    bool isLoaded() const noexcept { return loaded_; }
    bool isPersistent() const noexcept { return persistent_; }
    size_t rootCount() const noexcept { return roots_.size(); }
    std::vector<SceneObject*> GetRootGameObjects() const;

private:
    friend struct World;
    friend class SceneObject;
    friend class SceneManager;
    explicit Scene(std::string name, bool persistent = false);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    bool loaded_ = false;
    bool persistent_ = false;
};

using SceneLoadedListener = uint64_t;

class SceneManager {
public:
    using Factory = std::function<void(Scene&)>;

    // The build list.
    static void Register(std::string name, Factory factory);
    static bool IsInBuild(std::string_view name);

    // A scene of loaded content, found while `owner` lives; the latest one added under a name is found
    // first, and a build-list scene of that name only once none is left.
    static void AddContentScene(std::string name, Factory factory, ObjectRef owner);
    static bool IsContentScene(std::string_view name);

    // Null (with a logged error) for a scene that is neither in the build nor carried by loaded content.
    static AsyncOperationPtr LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once (start-up only; inside a frame prefer the async form).
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    // Loaded scenes, the persistent one excluded.
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* PersistentScene();

    // Moves the root of the object's hierarchy (a component's object for a component) to the persistent
    // scene, so it survives single loads.
    static void DontDestroyOnLoad(Object* object);

    // Scene-loaded listeners. A listener with an owner is dropped once the owner is gone.
    static SceneLoadedListener AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> fn, ObjectRef owner = {});
    static void RemoveSceneLoaded(SceneLoadedListener id);

private:
    friend struct World;
    // The factory a load of `name` uses (content first, then the build list), or null.
    static const Factory* FindFactory(std::string_view name);
};

}  // namespace engine
