#pragma once
// CommonFunc's scene helpers: searches and paths in the scene tree, tags, scale checks, copying
// components by their registered properties, replaying particles, switching shaders, random positions
// around an object, and releasing a sprite's texture by packing tag.

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Component;
class SceneObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
class ParticleSystem;
}  // namespace engine::ui

namespace CommonFunc {

// Depth first, children in order: a child of that name, else a match in that child's subtree.
engine::SceneObject* GetGObjChildByName(const engine::SceneObject* object, std::string_view name);
// The path lookup below `parent` first, else each child's subtree in order.
engine::SceneObject* GetTransfromInChildren(const engine::SceneObject* parent, std::string_view name);
// The names from the root down joined by "/"; with excludeClone each name is cut before "(Clone)".
std::optional<std::string> GetHierarchyPath(const engine::SceneObject* object, bool excludeClone);
bool CompareHierarchyPath(const engine::SceneObject* a, const engine::SceneObject* b, bool excludeClone);
// The topmost ancestor (the object itself without a parent); null for none.
engine::SceneObject* GetRoot(engine::SceneObject* object);
// Sets the tag (on every descendant too with recursive); whether any tag changed. False for no object.
bool SetTag(engine::SceneObject* object, const std::string& tag, bool recursive);
// Logs every descendant (its subtree first) with a negative local scale component.
void CheckScale(const engine::SceneObject* object);

// The source's registered properties copied onto the target's component of the same type (added when
// missing), the enabled flag too; null when the type is not registered.
engine::Component* CopyComponent(const engine::Component* source, engine::SceneObject* target);
// The same for every component of the source except the listed types.
void CopyComponents(const engine::SceneObject* source, engine::SceneObject* target,
                    const std::vector<std::type_index>& exceptTypes = {});
// Replays the system and the active systems below it from the start.
void PlayParticle(engine::ui::ParticleSystem* system);
// Every image on the object and below drawing with shader `fromName` draws with `toName` instead.
void SwitchShaders(engine::SceneObject* object, std::string_view fromName, std::string_view toName);
// A point at a random distance in [distMin, distMax] from base, in base's forward direction turned about
// the up axis by a random angle in [angleMin, angleMax] degrees, at base's height. This engine has no
// navigation mesh, so checkNavMesh finds no point and changes nothing.
void RandomPosition(const engine::Transform* base, engine::Vector3& position, engine::Vector3& direction,
                    float angleMin, float angleMax, float distMin, float distMax, bool checkNavMesh);
// Unloads the image's sprite texture; with packed set, only a packed sprite whose packing tag contains one
// of the tags.
void UnloadImage(engine::ui::Image* image, std::optional<bool> packed,
                 const std::vector<std::string>* specificPackingTags);

}  // namespace CommonFunc
