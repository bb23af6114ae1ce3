#pragma once
// Sending an event to an object: every enabled component of the object that implements the handler gets
// it (an exception from one is logged and the others still run). ExecuteHierarchy sends it to the first
// object from the target up that has such a component.

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine::ui::ExecuteEvents {

template <class H>
bool CanHandle(const SceneObject* go) {
    if (!go) return false;
    for (const auto& c : go->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

template <class H>
SceneObject* GetEventHandler(SceneObject* go) {
    for (SceneObject* n = go; n; n = n->parent())
        if (CanHandle<H>(n)) return n;
    return nullptr;
}

template <class H, class F>
bool Execute(SceneObject* go, F&& call) {
    if (!go) return false;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : go->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        if (!c) continue;
        H* h = dynamic_cast<H*>(c);
        SafeHook(c, [&] { call(*h); });
    }
    return !handlers.empty();
}

// The object that handled it, by handle: the handlers may have freed it.
template <class H, class F>
Ref<SceneObject> ExecuteHierarchy(SceneObject* go, F&& call) {
    Ref<SceneObject> target(GetEventHandler<H>(go));
    if (target) Execute<H>(target.get(), call);
    return target;
}

}  // namespace engine::ui::ExecuteEvents
