#pragma once
// Two small registries.
//
// World: a static dispatcher of three ordered callback sets (each frame, after each frame, and whenever
// the interface is drawn), driven by one persistent hook component, WorldInstance, on an object named
// "_World". Code registers a callback with an owner and an order instead of being a component itself.
// The sets run only while a WorldInstance exists (a scene carries one, or World::Init made one).
//
// GameSystemManager: system components keyed by world id and exact component type. Its static accessor
// never yields a manager, so nothing reaches it through Instance; a manager placed in a scene works on its
// own.

#include <cstdint>
#include <map>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/gui/gui_pass.h"
#include "framework/method_extension_for_component.h"
#include "framework/ordered_callback.h"

namespace Korvane {

class WorldInstance;

class World {
public:
    static void RegisterUpdate(const VoidDelegate& callback, engine::DelegateTarget key, int order);
    static void RegisterLateUpdate(const VoidDelegate& callback, engine::DelegateTarget key, int order);
    static void RegisterOnGUI(const VoidDelegate& callback, engine::DelegateTarget key, int order);
    // The order is not used: the first match in ascending order goes.
    static void UnregisterUpdate(const VoidDelegate& callback, engine::DelegateTarget key, int order);
    static void UnregisterLateUpdate(const VoidDelegate& callback, engine::DelegateTarget key, int order);
    static void UnregisterOnGUI(const VoidDelegate& callback, engine::DelegateTarget key, int order);
    static void InvokeUpdate();
    static void InvokeLateUpdate();
    static void InvokeOnGUI();

    // Makes the "_World" hook object unless a live one exists.
    static void Init();
    static WorldInstance* instance() { return instance_.get(); }

private:
    friend class WorldInstance;
    static SortedVoidDelegate& updateSet();
    static SortedVoidDelegate& lateUpdateSet();
    static SortedVoidDelegate& onGUISet();
    static inline engine::Ref<WorldInstance> instance_;
};

class WorldInstance : public engine::Component {
public:
    // A second hook destroys its own object; the first survives scene loads and draws in the engine's GUI
    // passes.
    void Awake() override;
    void Update() override { World::InvokeUpdate(); }
    void LateUpdate() override { World::InvokeLateUpdate(); }
    void OnDestroy() override;
    // Called by the engine's GUI passes, several times a frame (once per interface event).
    void OnGUI() { World::InvokeOnGUI(); }

private:
    engine::gui::GuiCallbackId guiCallback_ = 0;
};

class WorldInit : public engine::Component {};

class GameSystemManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "[the GameSystem Manager]";
    // Set when the application quits; every lookup and registration refuses from then on (until an engine
    // reset).
    static inline bool applicationIsQuitting = false;

    static GameSystemManager* Instance() { return nullptr; }
    static bool CheckHasInstance() { return false; }

    // The registered live component of that world and exact type; null when missing or dead.
    engine::Component* Get(int worldID, std::type_index type) const;

    template <class T>
    void Register(int worldID, T* system) {
        if (applicationIsQuitting || !system || system->IsDestroyPending()) return;
        allWorldSystemDict_[worldID][std::type_index(typeid(*system))] = engine::Ref<engine::Component>(system);
    }

    template <class T>
    void Remove(int worldID, bool destroy) {
        auto world = allWorldSystemDict_.find(worldID);
        if (world == allWorldSystemDict_.end()) return;
        auto entry = world->second.find(std::type_index(typeid(T)));
        if (entry == world->second.end()) return;
        if (destroy) engine::Destroy(entry->second);
        world->second.erase(entry);
    }

    template <class T>
    void Unregister(int /*worldID*/, bool /*destroy*/) {}

    template <class T>
    void Unregister(T* system) {
        if (!system || system->IsDestroyPending()) return;
        const engine::Ref<engine::Component> ref(system);
        for (auto& [id, systems] : allWorldSystemDict_) {
            for (const auto& [type, held] : systems) {
                if (held == ref) {
                    systems.erase(std::type_index(typeid(*system)));
                    return;
                }
            }
        }
    }

    // True while the world holds a key for T, even when that component has been destroyed.
    template <class T>
    bool Contains(int worldID) const {
        if (applicationIsQuitting) return false;
        auto world = allWorldSystemDict_.find(worldID);
        return world != allWorldSystemDict_.end() && world->second.count(std::type_index(typeid(T))) > 0;
    }

    // The first live T in the loaded scenes; nothing is registered.
    template <class T>
    static bool FindAlreadyExistSystem(T*& system, int /*registerToWorld*/ = 0) {
        system = nullptr;
        for (T* t : engine::FindObjectsOfType<T>()) {
            if (!t->IsDestroyPending()) {
                system = t;
                break;
            }
        }
        return system != nullptr;
    }

    template <class T>
    bool TryGetSystem(int worldID, T*& system) const {
        system = nullptr;
        if (applicationIsQuitting) return false;
        if ((system = dynamic_cast<T*>(Get(worldID, typeid(T))))) return true;
        return FindAlreadyExistSystem(system, worldID);
    }

    // The registered or found system, else a new one: through the type's own singleton creation when it
    // has one, else on this manager's object. The result is not registered.
    template <class T>
    T* Create(int worldID) {
        if (applicationIsQuitting) return nullptr;
        if (T* held = dynamic_cast<T*>(Get(worldID, typeid(T)))) return held;
        DropDead(worldID, typeid(T));
        T* found = nullptr;
        if (FindAlreadyExistSystem(found, worldID)) return found;
        if constexpr (requires { T::CreateInstance(worldID); }) {
            return T::CreateInstance(worldID);
        } else {
            return MethodExtensionForComponent::GetOrAddComponent<T>(gameObject());
        }
    }

    template <class T>
    T* GetOrCreateSystem(int worldID) {
        if (applicationIsQuitting) return nullptr;
        if (T* held = dynamic_cast<T*>(Get(worldID, typeid(T)))) return held;
        return Create<T>(worldID);
    }

    std::vector<int> GetWorldIDs() const;
    // Nothing for a world without a map.
    std::optional<std::vector<engine::Ref<engine::Component>>> GetSystems(int worldID) const;
    void RemoveAll();
    void RemoveAll(int worldID);

    virtual void ExtendedOnDestroy() {}
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void DropDead(int worldID, std::type_index type);

    std::map<int, std::map<std::type_index, engine::Ref<engine::Component>>> allWorldSystemDict_;
};

}  // namespace Korvane
