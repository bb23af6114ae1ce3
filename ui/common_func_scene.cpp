/*
 * Walks, compares and changes scene objects for the rest of the UI code. Most searches and checks
 * recurse over an object's children and leave the starting object itself out. CopyComponents hands
 * each component to CopyComponent, which relies on the component registry to know a type's
 * properties. UnloadImage depends on GetPackingTag to decide whether a packed sprite may be
 * released. The random generator is the one piece of state shared between calls, and a null object
 * is answered with an early return.
 */
#include "ui/common_func_scene.h"

#include <cmath>
#include <random>

#include <fmt/format.h>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/templates/component_registry.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/particle_system.h"
#include "framework/logger.h"
#include "resources/center/assets_collector.h"
#include "ui/common_func_device.h"

namespace CommonFunc {
namespace {

using Korvane::Logger;

// Seeded once, on first use; later draws continue the same sequence instead of reseeding.
std::mt19937& Random() {
    static std::mt19937 random(std::random_device{}());
    return random;
}

float Between(float lo, float hi) {
    // The distribution requires its lower bound not to exceed the upper one, so callers may pass a
    // range in either order.
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_real_distribution<float>(lo, hi)(Random());
}

// The cut is at the first occurrence, so "Box(Clone)(Clone)" becomes "Box"; a name without the
// keyword comes back whole.
std::string CutClone(const std::string& name) {
    const size_t at = name.find(Korvane::ResourcesExtended::ASSET_CLONE_KEYWORD);
    return at == std::string::npos ? name : name.substr(0, at);
}

void CheckScaleBelow(const engine::SceneObject* object) {
    for (size_t i = 0; i < object->childCount(); ++i) {
        const engine::SceneObject* child = object->GetChild(i);
        // Recursing before testing the child logs the deepest objects first.
        CheckScaleBelow(child);
        const engine::Vector3 s = child->transform()->localScale();
        if ((s.x < 0 || s.y < 0 || s.z < 0) && Logger::IsEnabled())
            Logger::LogWarning(Logger::LogType::General, fmt::format("'{}' local scale error. Scale is ({}, {}, {})",
                                                                     child->name(), s.x, s.y, s.z));
    }
}

}  // namespace

engine::SceneObject* GetGObjChildByName(const engine::SceneObject* object, std::string_view name) {
    if (!object) return nullptr;
    for (size_t i = 0; i < object->childCount(); ++i) {
        engine::SceneObject* child = object->GetChild(i);
        if (child->name() == name) return child;
        // A child's whole subtree is searched before its next sibling, so a match deep under the
        // first child wins over a direct second child of the same name.
        if (engine::SceneObject* found = GetGObjChildByName(child, name)) return found;
    }
    return nullptr;
}

engine::SceneObject* GetTransfromInChildren(const engine::SceneObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    // The lookup is repeated at every level, so a name that Find resolves relative to a deeper
    // object is found too.
    if (engine::SceneObject* found = parent->Find(name)) return found;
    for (size_t i = 0; i < parent->childCount(); ++i)
        if (engine::SceneObject* found = GetTransfromInChildren(parent->GetChild(i), name)) return found;
    return nullptr;
}

std::optional<std::string> GetHierarchyPath(const engine::SceneObject* object, bool excludeClone) {
    if (!object) return std::nullopt;
    std::string path;
    for (const engine::SceneObject* n = object; n; n = n->parent()) {
        const std::string name = excludeClone ? CutClone(n->name()) : n->name();
        // The walk goes upwards, so each name is put in front: "Icon" under "Panel(Clone)" gives
        // "Panel(Clone)/Icon", or "Panel/Icon" with excludeClone.
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

bool CompareHierarchyPath(const engine::SceneObject* a, const engine::SceneObject* b, bool excludeClone) {
    if (!a || !b) return false;
    // Only names are compared, so two different objects with the same names along their paths
    // count as equal.
    return GetHierarchyPath(a, excludeClone) == GetHierarchyPath(b, excludeClone);
}

engine::SceneObject* GetRoot(engine::SceneObject* object) {
    if (!object) return nullptr;
    while (object->parent()) object = object->parent();
    return object;
}

bool SetTag(engine::SceneObject* object, const std::string& tag, bool recursive) {
    if (!object) return false;
    // The old tag must be read before set_tag overwrites it. In the loop below, the recursive call
    // stands to the left of the "||", so a change already found does not stop the remaining
    // children from being tagged.
    bool changed = object->tag() != tag;
    object->set_tag(tag);
    if (recursive)
        for (size_t i = 0; i < object->childCount(); ++i) changed = SetTag(object->GetChild(i), tag, true) || changed;
    return changed;
}

void CheckScale(const engine::SceneObject* object) {
    if (object) CheckScaleBelow(object);
}

engine::Component* CopyComponent(const engine::Component* source, engine::SceneObject* target) {
    if (!source || !target) return nullptr;
    // typeid on the dereferenced pointer gives the component's run-time type, so a derived
    // component is looked up as itself, not as its base.
    const engine::ui::ComponentInfo* info = engine::ui::ComponentRegistry::Find(std::type_index(typeid(*source)));
    if (!info) return nullptr;
    engine::Component* copy = nullptr;
    // The loop has no early exit: if the target holds several components of this type, the last
    // one receives the values.
    for (const auto& c : target->components())
        if (std::type_index(typeid(*c)) == info->type) copy = c.get();
    if (!copy) copy = info->add(target);
    const engine::ui::Remap same;
    for (const engine::ui::PropertyInfo& p : info->properties)
        if (p.copy) p.copy(*source, *copy, same);
    copy->set_enabled(source->enabled());
    return copy;
}

void CopyComponents(const engine::SceneObject* source, engine::SceneObject* target,
                    const std::vector<std::type_index>& exceptTypes) {
    if (!source || !target) return;
    std::vector<const engine::Component*> list;
    // The pointers are collected before anything is copied, so adding components during the copy
    // cannot disturb an iteration over the source's own list.
    for (const auto& c : source->components()) list.push_back(c.get());
    for (const engine::Component* c : list) {
        const std::type_index type(typeid(*c));
        // The match is on the exact run-time type; listing a base class does not exclude the
        // classes derived from it.
        if (std::find(exceptTypes.begin(), exceptTypes.end(), type) != exceptTypes.end()) continue;
        CopyComponent(c, target);
    }
}

void PlayParticle(engine::ui::ParticleSystem* system) {
    if (!system) return;
    engine::SceneObject* go = system->gameObject();
    // Switching the object off and on again restarts it, and Play comes last because the object
    // must be active by then.
    go->SetActive(false);
    go->SetActive(true);
    system->Play(true);
}

void SwitchShaders(engine::SceneObject* object, std::string_view fromName, std::string_view toName) {
    if (!object) return;
    for (engine::ui::Image* image : object->GetComponentsInChildren<engine::ui::Image>(true)) {
        // This is a copy of the material, so the changed shader takes effect only once
        // set_material hands it back.
        engine::ui::Material m = image->material();
        if (m.shader != fromName) continue;
        m.shader = std::string(toName);
        image->set_material(std::move(m));
    }
}

void RandomPosition(const engine::Transform* base, engine::Vector3& position, engine::Vector3& direction,
                    float angleMin, float angleMax, float distMin, float distMax, bool /*checkNavMesh*/) {
    // Without a base, position and direction keep whatever the caller put in them.
    if (!base) return;
    const float angle = Between(angleMin, angleMax);
    direction = (engine::Quaternion::AngleAxis(angle, base->up()) * base->forward()).normalized();
    const engine::Vector3 origin = base->position();
    position = origin + direction * Between(distMin, distMax);
    position.y = origin.y;
    direction.y = 0;
}

void UnloadImage(engine::ui::Image* image, std::optional<bool> packed, const std::vector<std::string>* tags) {
    engine::SpriteAsset* sprite = image ? image->sprite() : nullptr;
    if (!sprite) return;
    // An empty option and an explicit false both skip the tag check and unload the sprite straight
    // away.
    if (packed && *packed) {
        const std::string tag = GetPackingTag(image);
        // A request for packed sprites with no tags to match releases nothing.
        if (tag == NON_PACKED || !tags || tags->empty()) return;
        bool listed = false;
        // A substring is enough: "common" in the list matches the tag "common_ui". Empty entries
        // are passed over because an empty string is found in every tag and would release them
        // all.
        for (const std::string& t : *tags) listed = listed || (!t.empty() && tag.find(t) != std::string::npos);
        if (!listed) return;
    }
    if (Logger::IsEnabled())
        Logger::Log(Logger::LogType::UI,
                    fmt::format("unload {}({} x {})", sprite->name(), sprite->width(), sprite->height()));
    Korvane::ResourcesExtended::UnloadAsset(sprite);
}

}  // namespace CommonFunc
