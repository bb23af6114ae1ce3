#pragma once
// Scene objects: the nodes of a scene's tree. An object owns its children, its components and its transform;
// a scene owns its root objects. Game code never deletes: it calls Destroy, which frees at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Scene;

class SceneObject final : public Object {
public:
    // Creates a root object in the active scene.
    static SceneObject* Create(std::string name = "GameObject");
    // Creates a child of `parent` (or a root in the active scene when parent is null).
    static SceneObject* Create(std::string name, SceneObject* parent);

    ~SceneObject() override;

    const std::string& tag() const noexcept { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const noexcept { return activeSelf_; }
    bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
    void SetActive(bool active);

    SceneObject* parent() const noexcept { return parent_; }
    SceneObject* root() noexcept;
    Scene* scene() const noexcept;
    // Moves this object under `parent` (null: a root of its own scene), as the last child. Its world
    // placement stays unless `worldPositionStays` is false (then its local placement stays).
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    size_t childCount() const noexcept { return children_.size(); }
    SceneObject* GetChild(size_t index) const noexcept;
    int GetSiblingIndex() const noexcept;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblingCount()) - 1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by slash-separated path of names ("Panel/Close"); null when absent.
    SceneObject* Find(std::string_view path) const;
    bool IsChildOf(const SceneObject* ancestor) const noexcept;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const noexcept { return components_; }

    // Never null. A UI object's is a RectTransform. Made at the first use: an object that is never placed
    // costs no transform.
    Transform* transform() const {
        if (!transform_) MakeTransform();
        return transform_.get();
    }
    // The transform if one was made; null for an object never placed (it sits at its parent's origin).
    Transform* existingTransform() const noexcept { return transform_.get(); }
    // Puts `t` in place of the transform, keeping the local position, rotation and scale (the UI layer
    // makes an object a UI object this way). Handles to the old transform read as empty afterwards.
    void ReplaceTransform(std::unique_ptr<Transform> t);

    // This object and its descendants in pre-order (inactive branches skipped unless asked).
    void CollectSubtree(std::vector<SceneObject*>& out, bool includeInactive) const;

private:
    friend struct World;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    SceneObject(std::string name, Scene* scene);

    void Attach(std::unique_ptr<Component> c);
    void MakeTransform() const;
    // Whether this object or one above it has a transform (else its world placement is the identity).
    bool Placed() const noexcept;
    size_t siblingCount() const noexcept;
    std::vector<std::unique_ptr<SceneObject>>& siblings() noexcept;

    std::string tag_ = "Untagged";
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // roots only; children read their root's
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::unique_ptr<Transform> transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
};

// Deferred destruction: a scene object (with its children) or a component is freed at the end of the
// frame, after OnDisable and OnDestroy. A dead or null target is a no-op.
void Destroy(Object* object);
template <class T>
void Destroy(const Ref<T>& ref) {
    Destroy(static_cast<Object*>(ref.get()));
}
// At once (tests, and the engine's own teardown).
void DestroyImmediate(Object* object);

// Every component of type T (derived types count) on objects active in the hierarchy, in creation order,
// across all loaded scenes and the persistent one. Components whose destruction is pending still count.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

// The first active scene object with this name, in any loaded scene; null when none.
SceneObject* FindSceneObject(std::string_view name);

// Counts changes of any scene tree: objects made, freed, moved, reordered, activated or deactivated, and
// transforms replaced. Caches built from the tree (draw order, layout) compare it to know they are stale.
namespace detail {
extern uint64_t hierarchyChanges;
extern uint64_t drawChanges;  // DrawRevision's own part; only grows
}  // namespace detail
inline uint64_t HierarchyVersion() noexcept { return detail::hierarchyChanges; }
// Counts a change the tree walk cannot see (a component that takes part in such a cache came or went).
inline void TouchHierarchy() noexcept { ++detail::hierarchyChanges; }
// Counts changes to what the UI may draw: every tree change above, transforms moved, components switched
// on or off, and what graphics, canvases and canvas groups show. A renderer that drew at a revision knows
// an unchanged screen (same size and cameras) at the same revision without walking the tree.
inline uint64_t DrawRevision() noexcept { return detail::hierarchyChanges + detail::drawChanges; }
// Counts a change to drawn state that none of the above sees (inline: transforms call it on every move).
inline void TouchDrawn() noexcept { ++detail::drawChanges; }

namespace detail {
// Every live component in creation order (null entries are freed ones).
const std::vector<Component*>& AllComponents();
}  // namespace detail

}  // namespace engine

#include "engine/core/component.h"

namespace engine {

template <class T>
T* SceneObject::GetComponent() const {
    // The transform answers for its own type, so UI code asks for a RectTransform like for any component.
    if constexpr (std::is_base_of_v<Transform, T>) {
        return dynamic_cast<T*>(transform());
    } else {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* t = dynamic_cast<T*>(transform())) out.push_back(t);
    } else {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<SceneObject*> nodes;
    CollectSubtree(nodes, includeInactive);
    for (SceneObject* n : nodes)
        if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<SceneObject*> nodes;
    CollectSubtree(nodes, includeInactive);
    std::vector<T*> out;
    for (SceneObject* n : nodes) {
        if constexpr (std::is_base_of_v<Transform, T>) {
            if (auto* t = dynamic_cast<T*>(n->transform())) out.push_back(t);
        } else {
            for (auto& c : n->components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* n = this; n; n = n->parent_)
        if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Component* c : detail::AllComponents()) {
        if (!c) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (Component* c : detail::AllComponents()) {
        if (!c) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

}  // namespace engine
