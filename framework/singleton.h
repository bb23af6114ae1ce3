#pragma once
// Component singletons for global services. On first use, Instance adopts the one component of type T
// found in the loaded scenes or creates a scene object carrying a new one. Each service type chooses in
// its constructor whether its object survives scene loads (set_SingletonType) and whether the reset stage
// destroys it (killWhenReset). Once a component of T has had the quit notification nothing is created.
//
// The instance is held by weak handle, so a destroyed component reads as empty and the next read finds
// or creates anew. The type's shared state (instance, quit flag, policies) registers its reset with the
// engine at first use. The per-type lock is recursive: T's Awake may read T::Instance while it is being
// created (the nested lookup adopts the new component, and the outer assignment stores the same one).

#include <mutex>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/reset_registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "framework/logger.h"
#include "framework/reset_kill_list.h"
#include "framework/singleton_lookup.h"
#include "framework/singleton_type.h"

namespace Korvane {

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance();
    // Creates the scene object and the component; only called under the type's lock.
    static T* CreateInstance(int worldID);
    static T* Initialize() { return Instance(); }
    // Never creates anything. With includeNotInited, an active component in the scenes counts too.
    static bool CheckHasInstance(bool includeNotInited = false);

    static bool ApplicationIsQuitting() noexcept { return shared().applicationIsQuitting; }
    static void set_ApplicationIsQuitting(bool quitting) noexcept { shared().applicationIsQuitting = quitting; }

    // Write-only policy, set from a service's constructor.
    void set_SingletonType(SingletonType type) noexcept {
        switch (type) {
            case SingletonType::GlobalInstance:
                dontDestroyFindObjOnLoad = true;
                dontDestroyNewObjOnLoad = true;
                break;
            case SingletonType::GlobalInstanceDataSpecify:
                dontDestroyFindObjOnLoad = true;
                dontDestroyNewObjOnLoad = false;
                break;
        }
    }

    // Reads 0 whatever was written.
    int WorldID() const noexcept { return 0; }
    void set_WorldID(int id) noexcept { worldID_ = id; }

    // Services clean up in ExtendedOnDestroy; the reference is cleared whichever component of T dies.
    void OnDestroy() final {
        ExtendedOnDestroy();
        shared().instance.reset();
    }
    // An override runs this base too.
    void OnApplicationQuit() override { shared().applicationIsQuitting = true; }

protected:
    Singleton() = default;

    // The service's own clean-up when its component is destroyed.
    virtual void ExtendedOnDestroy() {}

    // Policies shared by every component of T; a service sets them in its constructor.
    static inline bool dontDestroyFindObjOnLoad = true;
    static inline bool dontDestroyNewObjOnLoad = true;
    static inline bool killWhenReset = true;

private:
    struct Shared {
        engine::Ref<T> instance;
        bool applicationIsQuitting = false;
    };
    static Shared& shared();

    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }

    int worldID_ = -1;
};

template <class T>
typename Singleton<T>::Shared& Singleton<T>::shared() {
    static Shared state;
    static const bool registered = engine::RegisterReset([] {
        state = Shared{};
        dontDestroyFindObjOnLoad = true;
        dontDestroyNewObjOnLoad = true;
        killWhenReset = true;
    });
    (void)registered;
    return state;
}

template <class T>
T* Singleton<T>::Instance() {
    static_assert(NamedService<T>, "a service declares kFullTypeName");
    return singleton_detail::FindOrCreate<T>(
        "[Singleton]", shared().applicationIsQuitting, shared().instance, Lock(), [] { return CreateInstance(0); },
        [](T* found) {
            if (dontDestroyFindObjOnLoad) engine::SceneManager::DontDestroyOnLoad(found->gameObject());
        });
}

template <class T>
T* Singleton<T>::CreateInstance(int worldID) {
    static_assert(NamedService<T>, "a service declares kFullTypeName");
    engine::SceneObject* go = engine::SceneObject::Create(fmt::format("(singleton[{}]) {}", worldID, T::kFullTypeName));
    T* component = go->AddComponent<T>();  // T's constructor sets the policies read below
    if (killWhenReset) killWhenResetList().emplace_back(go);
    if (engine::Application::isPlaying() && dontDestroyNewObjOnLoad) engine::SceneManager::DontDestroyOnLoad(go);
    if (Logger::IsEnabled()) {
        Logger::Log(Logger::LogType::General,
                    fmt::format("[Singleton] An instance of {} is needed in the scene, so '{}' was created with "
                                "DontDestroyOnLoad.",
                                T::kFullTypeName, go->name()));
    }
    return component;
}

template <class T>
bool Singleton<T>::CheckHasInstance(bool includeNotInited) {
    if (shared().applicationIsQuitting) return false;
    if (shared().instance.alive()) return true;
    return includeNotInited && engine::FindObjectOfType<T>() != nullptr;
}

}  // namespace Korvane
