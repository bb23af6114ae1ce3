#pragma once
// Templates: JSON trees of scene objects (assets "Prefabs/..."), instantiated as scene objects.
//
//   {"name": "Dialog", "active": true, "tag": "Untagged",
//    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
//             "sizeDelta": [0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "Image", "sprite": "UI/Common/panel", "color": "#FFFFFFFF"},
//                   {"type": "Button", "enabled": true, "onClick": [{"target": {"$ref": "", "type": "Dialog"},
//                                                                     "method": "OnClickClose"}]}],
//    "children": [{"name": "Close", "rect": {}}, {"$template": "Prefabs/UI/Common/Header", "name": "Header"}]}
//
// A node with "rect" becomes a UI object (a RectTransform; sizeDelta 100 x 100 unless given), one with
// "transform" ("position", "rotation" as Euler degrees, "scale") a plain one. "$template" puts another
// template's tree there (its root takes this node's name, active, tag, rect or transform when given, and
// this node's components and children are added to it); references inside it are relative to its own
// root. The instance's root is named "<name>(Clone)". The whole tree is built, every property set and
// every reference resolved before any component wakes (one activation batch).
//
// A template is compiled once per loaded asset. Problems are reported once each with the template's
// path, and what can be loaded is: an unknown component or property is skipped, a value of the wrong kind
// leaves its field as it was, a missing sprite leaves it empty, a nested template that would contain
// itself (or is missing) is left out.

#include <string_view>

#include "engine/core/math.h"
#include "engine/text/json.h"

namespace engine {
class JsonAsset;
class SceneObject;
}  // namespace engine

namespace engine::ui {

// Instantiates a template asset under `parent` (a root of the active scene when null).
SceneObject* Instantiate(const JsonAsset& asset, SceneObject* parent = nullptr);
// Loads the template from the template source; null (reported) when it cannot be loaded.
SceneObject* InstantiateTemplate(std::string_view path, SceneObject* parent = nullptr);
// From a JSON tree held by the caller; `path` names it in reports. Compiled anew each call.
SceneObject* InstantiateJson(const Json& tree, std::string_view path, SceneObject* parent = nullptr);

// Copies a live object and its subtree: names (the root's with "(Clone)"), active flags, tags, transforms,
// and every registered component with its registered properties, references into the copied tree mapped
// to the copies. The copy keeps the original's local placement under its new parent, or with
// `worldPositionStays` its world placement.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr, bool worldPositionStays = false);
// The same, placed at a world position and rotation.
SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, SceneObject* parent);

}  // namespace engine::ui
