#pragma once
// Components: behaviour attached to a scene object, with the engine's life-cycle hooks.
//
// Hook order: Awake runs once, when the component is added to an object active in the hierarchy, or at the
// object's first activation; OnEnable follows it and every later activation while enabled. Start runs once,
// at the start of the first frame after the component is awake and enabled, so for a loaded scene it runs
// after every component of the scene has woken. Update and LateUpdate run each frame once started.
// OnDisable runs on deactivation or disabling, and before OnDestroy. OnDestroy runs only for components
// that woke. An exception from a hook is logged; the frame goes on.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/scheduler.h"

namespace engine {

class SceneObject;
class MethodTable;
class Transform;

class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject* gameObject() const noexcept { return owner_; }
    // The object's transform (null only for a component not yet attached).
    Transform* transform() const;

    bool enabled() const noexcept { return enabled_; }
    void set_enabled(bool on);
    // Asked per component on every Update and LateUpdate pass, so it stays inline.
    bool isActiveAndEnabled() const noexcept { return enabledCalled_; }
    bool isAwake() const noexcept { return awoken_; }
    bool isStarted() const noexcept { return started_; }

    // Sibling component lookups (on the same scene object).
    template <class T>
    T* GetComponent() const;

    // Per-object routines: stopped when this component is destroyed or its object deactivated.
    // Starting one on an inactive object starts nothing.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Named delayed calls: the method (from this class's method table, taking no argument) runs after
    // `delay` seconds of scaled game time, unless cancelled by name first.
    void Invoke(std::string_view method, float delay);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;

    // Methods callable by name (SendMessage, named delayed calls, listeners bound in assets).
    virtual const MethodTable* GetMethodTable() const { return nullptr; }

    // Engine hooks. Overrides are called by the engine only. A component that keeps the base Update or
    // LateUpdate is left out of that pass from its first call on, as most components have neither.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { updates_ = false; }
    virtual void LateUpdate() { lateUpdates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend struct World;
    friend class ActivationBatch;
    friend class Engine;

    struct PendingInvoke {
        std::string method;
        RoutineHandle handle;
    };

    SceneObject* owner_ = nullptr;
    size_t worldIndex_ = 0;
    size_t updatingIndex_ = 0;
    std::vector<PendingInvoke> invokes_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and no OnDisable since
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;    // OnDestroy delivered
    bool awakeQueued_ = false;  // waiting for an activation batch to close
    bool hasRoutines_ = false;
    bool updates_ = true;      // false once the base Update ran: the pass skips it
    bool lateUpdates_ = true;  // likewise for LateUpdate
};

}  // namespace engine

#include "engine/core/scene_object.h"

template <class T>
T* engine::Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

inline engine::Transform* engine::Component::transform() const { return owner_ ? owner_->transform() : nullptr; }
