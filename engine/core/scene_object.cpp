/*
 * Builds, rearranges and searches the tree of scene objects. Ownership runs downwards through
 * unique_ptr lists, a scene's for roots and a parent's for the rest, while parent_ and scene_ are
 * plain links back up. World carries out activation, waking and destruction; the code here keeps
 * links, flags and transforms in step with it. Transforms are made lazily, so placement code has
 * to cope with objects that have none.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene* scene) : scene_(scene) {
    set_name(std::move(name));
    TouchHierarchy();
}

// Const because transform() is, which is why transform_ is mutable. Descendants need no stale
// mark: none can be fresh before this transform exists, since freshening one makes those of all
// its ancestors.
void SceneObject::MakeTransform() const {
    transform_ = std::make_unique<Transform>();
    transform_->owner_ = const_cast<SceneObject*>(this);
}

bool SceneObject::Placed() const noexcept {
    for (const SceneObject* n = this; n; n = n->parent_)
        if (n->transform_) return true;
    return false;
}

SceneObject::~SceneObject() {
    // Components go before children, as the tree is torn down from the top; the transform goes last.
    components_.clear();
    // Cleared by hand because members die in reverse order of declaration, which would otherwise
    // take transform_ before both lists.
    children_.clear();
    TouchHierarchy();
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    if (!t || t.get() == transform_.get()) return;
    // Copied before the move below, which frees the old transform. With no old one, t keeps its
    // own local values.
    if (transform_) t->CopyLocal(*transform_);
    t->owner_ = this;
    transform_ = std::move(t);
    // The new transform starts stale; its children must be told their parent changed.
    for (auto& child : children_)
        if (child->transform_) child->transform_->MarkDirty();
    TouchHierarchy();
}

// constinit sets both counters before any dynamic initialiser runs, so objects made during static
// start-up are counted too.
constinit uint64_t detail::hierarchyChanges = 0;
constinit uint64_t detail::drawChanges = 0;
// Both counters only grow, so their sum changes whenever either does.

SceneObject* SceneObject::Create(std::string name) { return Create(std::move(name), nullptr); }

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    if (parent) {
        auto node = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), nullptr));
        SceneObject* raw = node.get();
        raw->parent_ = parent;
        // Inherited so that an object made under an inactive parent starts inactive and Attach
        // does not wake its components.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(node));
        return raw;
    }
    Scene* scene = World::Get().TargetScene();
    auto node = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene));
    SceneObject* raw = node.get();
    scene->roots_.push_back(std::move(node));
    return raw;
}

SceneObject* SceneObject::root() noexcept {
    SceneObject* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

Scene* SceneObject::scene() const noexcept {
    const SceneObject* n = this;
    while (n->parent_) n = n->parent_;
    return n->scene_;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::siblings() noexcept {
    return parent_ ? parent_->children_ : scene_->roots_;
}

size_t SceneObject::siblingCount() const noexcept {
    if (parent_) return parent_->children_.size();
    return scene_ ? scene_->roots_.size() : 0;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // With an inactive parent, SetActive(true) records the wish in activeSelf_ but passes false on
    // as the effective state.
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    World::Get().SetHierarchyActive(this, active && parentActive);
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const noexcept {
    for (const SceneObject* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ && (parent || scene_)) return;
    // A loop would make objects own each other and leave the upward walks without an end.
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("SetParent: an object cannot become a child of itself or of its descendants", this);
        return;
    }
    // Scene and world matrix are read before Detach, while the links up to the old parent still
    // stand.
    Scene* targetScene = parent ? nullptr : scene();
    // An object that nothing above or on it places stays at the world origin without being looked at.
    const bool placedBefore = Placed();
    const Matrix4x4 world = worldPositionStays && placedBefore ? transform()->localToWorldMatrix() : Matrix4x4{};
    auto holder = World::Get().Detach(this);
    if (!holder) return;
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(holder));
    } else {
        if (!targetScene) targetScene = World::Get().TargetScene();
        scene_ = targetScene;
        targetScene->roots_.push_back(std::move(holder));
    }
    TouchHierarchy();
    if (transform_) transform_->MarkDirty();
    // An object without placement can still need one under a placed parent. To stay at the origin
    // under a parent at (5,0,0), unrotated and unscaled, it gets local position (-5,0,0).
    if (worldPositionStays && (placedBefore || Placed())) {
        const Matrix4x4 local = parent_ ? parent_->transform()->worldToLocalMatrix() * world : world;
        // Makes the transform if there is none, as the next lines use transform_ directly.
        // Position goes last, through the virtual setter, whose stale mark then covers rotation
        // and scale too.
        transform();
        transform_->localRotation_ = local.Rotation();
        transform_->localScale_ = local.LossyScale();
        transform_->set_localPosition(local.Position());
    }
    const bool shouldBeActive = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
    if (shouldBeActive != activeInHierarchy_) World::Get().SetHierarchyActive(this, shouldBeActive);
}

SceneObject* SceneObject::GetChild(size_t index) const noexcept {
    return index < children_.size() ? children_[index].get() : nullptr;
}

int SceneObject::GetSiblingIndex() const noexcept {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = siblings();
    const int from = GetSiblingIndex();
    if (from < 0) return;
    const int last = static_cast<int>(list.size()) - 1;
    // The index is the final position. With A B C D, moving A to 2 erases it first, giving B C D,
    // then inserts at 2: B C A D. Out-of-range values clamp to an end.
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto holder = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(holder));
    TouchHierarchy();
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Takes the first child with the name and never goes back: with two children called Panel,
        // "Panel/Close" is looked up in the first alone. Inactive children count.
        const SceneObject* next = nullptr;
        for (auto& child : node->children_) {
            if (child->name() == part) {
                next = child.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives null, not the object itself.
    return const_cast<SceneObject*>(node == this ? nullptr : node);
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out, bool includeInactive) const {
    // Nothing below an inactive object is visited. Results are appended, so callers reusing a
    // vector clear it first.
    if (!includeInactive && !activeInHierarchy_) return;
    out.push_back(const_cast<SceneObject*>(this));
    for (auto& child : children_) child->CollectSubtree(out, includeInactive);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    World::Get().Register(raw);
    components_.push_back(std::move(c));
    // Comes last, so the component has its owner and is in the list when it wakes.
    if (activeInHierarchy_) World::Get().Wake(raw);
}

void Destroy(Object* object) { World::Get().QueueDestroy(object); }

void DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<SceneObject*>(object))
        World::Get().DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        World::Get().DestroyNow(c);
    else
        Log::Error("DestroyImmediate: only scene objects and components can be destroyed this way");
}

SceneObject* FindSceneObject(std::string_view name) {
    World& w = World::Get();
    std::vector<SceneObject*> nodes;
    // The shared nodes buffer is refilled for each root, and the first match in pre-order wins, so
    // a parent is found before its children.
    auto search = [&](const Scene& s) -> SceneObject* {
        for (SceneObject* root : s.GetRootGameObjects()) {
            nodes.clear();
            root->CollectSubtree(nodes, false);
            for (SceneObject* n : nodes)
                if (n->name() == name) return n;
        }
        return nullptr;
    };
    for (auto& s : w.scenes)
        if (SceneObject* found = search(*s)) return found;
    if (w.persistent)
        if (SceneObject* found = search(*w.persistent)) return found;
    return nullptr;
}

const std::vector<Component*>& detail::AllComponents() { return World::Get().components; }

}  // namespace engine
