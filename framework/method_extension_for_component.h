#pragma once
// Get-or-add of a component on a scene object.

#include "engine/core/scene_object.h"

namespace Korvane::MethodExtensionForComponent {

// The object's live component of type T, or a new one added when it has none (a component whose
// destruction is pending counts as none).
template <class T>
T* GetOrAddComponent(engine::SceneObject* child) {
    if (!child) return nullptr;
    for (T* c : child->GetComponents<T>())
        if (!c->IsDestroyPending()) return c;
    return child->AddComponent<T>();
}

template <class T>
T* GetOrAddComponent(engine::Component* child) {
    return child ? GetOrAddComponent<T>(child->gameObject()) : nullptr;
}

}  // namespace Korvane::MethodExtensionForComponent
