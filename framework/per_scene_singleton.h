#pragma once
// Component singletons for services that belong to a scene: Instance adopts the one component of type T
// found in the loaded scenes or creates a scene object for a new one in the active scene, which dies
// with that scene. No keep or kill policies; nothing is created once a component of T has had the quit
// notification. Being an AutoUnloadBehaviour, the service also releases the assets it loaded. The type's
// shared state registers its reset with the engine at first use.

#include <mutex>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/reset_registry.h"
#include "engine/core/scene_object.h"
#include "framework/auto_unload_behaviour.h"
#include "framework/logger.h"
#include "framework/singleton_lookup.h"
#include "framework/singleton_type.h"

namespace Korvane {

template <class T>
class PerSceneSingleton : public AutoUnloadBehaviour {
public:
    static T* Instance();
    static T* CreateInstance(int worldID);
    static T* Initialize() { return Instance(); }
    static bool CheckHasInstance(bool includeNotInited = false) {
        if (shared().applicationIsQuitting) return false;
        if (shared().instance.alive()) return true;
        return includeNotInited && engine::FindObjectOfType<T>() != nullptr;
    }

    static bool ApplicationIsQuitting() noexcept { return shared().applicationIsQuitting; }
    static void set_ApplicationIsQuitting(bool quitting) noexcept { shared().applicationIsQuitting = quitting; }

    int WorldID() const noexcept { return 0; }
    void set_WorldID(int id) noexcept { worldId_ = id; }

    // An override runs this base too.
    void OnApplicationQuit() override { shared().applicationIsQuitting = true; }

protected:
    PerSceneSingleton() = default;

    void MiddleLayerOnDestroy() override {
        shared().instance.reset();
        AutoUnloadBehaviour::MiddleLayerOnDestroy();
    }

private:
    struct Shared {
        engine::Ref<T> instance;
        bool applicationIsQuitting = false;
    };
    static Shared& shared() {
        static Shared state;
        static const bool registered = engine::RegisterReset([] { state = Shared{}; });
        (void)registered;
        return state;
    }

    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }

    int worldId_ = -1;
};

template <class T>
T* PerSceneSingleton<T>::Instance() {
    static_assert(NamedService<T>, "a service declares kFullTypeName");
    return singleton_detail::FindOrCreate<T>(
        "[PerSceneSingleton]", shared().applicationIsQuitting, shared().instance, Lock(),
        [] { return CreateInstance(0); }, [](T*) {});
}

template <class T>
T* PerSceneSingleton<T>::CreateInstance(int worldID) {
    static_assert(NamedService<T>, "a service declares kFullTypeName");
    engine::SceneObject* go =
        engine::SceneObject::Create(fmt::format("(PerSceneSingleton[{}]) {}", worldID, T::kFullTypeName));
    return go->AddComponent<T>();
}

}  // namespace Korvane
