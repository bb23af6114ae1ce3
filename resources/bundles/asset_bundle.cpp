/*
 * Turns a bundle's contents into loadable assets and scenes. The constructor indexes the
 * manifest's assets by lower-case name and registers the well-formed scenes with the scene
 * manager. LoadAsset follows the index to an entry of the right kind and has the current resource
 * source make the object from the bundle's bytes. What it returns is remembered in a list, which
 * UnloadLoadedAssets later works through.
 */
#include "resources/bundles/asset_bundle.h"

#include <algorithm>
#include <memory>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/text/json.h"
#include "framework/debug.h"

namespace Korvane {
namespace json = engine::json;

// Only A to Z change; other bytes, UTF-8 sequences included, stay as they are. EqualsIgnoringCase
// folds the same range, so the two agree on which names are equal.
std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

namespace {

// Marks the end of a name's chain, so it can't serve as an entry index.
constexpr uint32_t kNone = UINT32_MAX;

// One object of a scene file and its children; false when the tree is not one.
bool CheckSceneObject(const engine::Json& node) {
    if (!node.is_object()) return false;
    const engine::Json* name = json::Find(node, "name");
    if (!name || !name->is_string()) return false;
    if (const engine::Json* tag = json::Find(node, "tag"); tag && !tag->is_string()) return false;
    if (const engine::Json* active = json::Find(node, "active"); active && !active->is_boolean()) return false;
    // The check covers the whole subtree, so one bad descendant rejects its root, and with it the
    // scene. A missing "children" member simply means a leaf.
    if (const engine::Json* children = json::Find(node, "children")) {
        if (!children->is_array()) return false;
        for (const engine::Json& child : *children)
            if (!CheckSceneObject(child)) return false;
    }
    return true;
}

// Reads members without testing their types, so it may only be given trees that CheckSceneObject
// has accepted.
void BuildSceneObject(const engine::Json& node, engine::SceneObject* parent) {
    engine::SceneObject* go = engine::SceneObject::Create(node["name"].get<std::string>(), parent);
    if (const engine::Json* tag = json::Find(node, "tag")) go->set_tag(tag->get<std::string>());
    if (const engine::Json* children = json::Find(node, "children"))
        for (const engine::Json& child : *children) BuildSceneObject(child, go);
    // Deactivation comes last, once the object has its tag and its whole subtree. Without an
    // "active" member the object keeps the state it was created with.
    if (const engine::Json* active = json::Find(node, "active"); active && !active->get<bool>()) go->SetActive(false);
}

std::string_view Extension(std::string_view file) {
    const size_t slash = file.rfind('/');
    const size_t dot = file.rfind('.');
    // A dot before the last slash belongs to a folder: "ui/icon.png" gives ".png", while
    // "v1.2/icon" gives an empty extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return file.substr(dot);
}

}  // namespace

AssetBundle::AssetBundle(std::string name, int32_t version, BundleContents contents) : contents_(std::move(contents)) {
    // Built before the name is moved away on the next line. Name "ui" with version 3 gives
    // "ui@3//", so two versions of a bundle don't share asset keys.
    keyPrefix_ = name + "@" + std::to_string(version) + "//";
    set_name(std::move(name));
    const auto& assets = contents_.manifest.assets;
    nextOfName_.assign(assets.size(), kNone);
    firstByName_.reserve(assets.size());
    // Walked from the end, so each name's chain runs in manifest order.
    for (size_t i = assets.size(); i-- > 0;) {
        // With "Icon" at 0 and "icon" at 1, entry 1 is added first. Entry 0 then finds it, links
        // to it and becomes the head, so the chain reads 0, 1, end.
        auto [it, added] = firstByName_.try_emplace(LowerAscii(assets[i].name), static_cast<uint32_t>(i));
        if (!added) {
            nextOfName_[i] = it->second;
            it->second = static_cast<uint32_t>(i);
        }
    }
    // Needs the name set above, which the scene error message uses.
    AddScenes();
}

AssetBundle::~AssetBundle() = default;

void AssetBundle::AddScenes() {
    for (const BundleSceneEntry& scene : contents_.manifest.scenes) {
        auto parsed = json::Parse(contents_.files.at(scene.file));
        const engine::Json* roots = parsed ? json::Find(*parsed, "roots") : nullptr;
        bool ok = roots && roots->is_array();
        // After the first bad root the remaining ones are not checked. An empty "roots" array
        // passes and gives a scene without objects.
        if (ok)
            for (const engine::Json& root : *roots) ok = ok && CheckSceneObject(root);
        if (!ok) {
            Debug::LogError("Scene " + scene.name + " of bundle " + name() + " is not a tree of named objects");
            // A rejected scene is left out alone; the remaining scenes are still registered.
            continue;
        }
        // The factory keeps its own copy of the tree: the scene may be built after the bundle is gone.
        auto tree = std::make_shared<const engine::Json>(std::move(*roots));
        // The factory captures only the shared tree, not the bundle; the bundle is passed
        // separately as an object reference.
        engine::SceneManager::AddContentScene(
            scene.name,
            [tree](engine::Scene&) {
                for (const engine::Json& root : *tree) BuildSceneObject(root, nullptr);
            },
            engine::ObjectRef(this));
    }
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> names;
    for (const auto& scene : contents_.manifest.scenes) names.push_back(scene.name);
    return names;
}

// Answers from the manifest with an exact, case-sensitive comparison, unlike asset names.
bool AssetBundle::HasScene(std::string_view sceneName) const {
    for (const auto& scene : contents_.manifest.scenes)
        if (scene.name == sceneName) return true;
    return false;
}

engine::Object* AssetBundle::LoadAsset(std::string_view assetName, const AssetKind& kind) {
    const auto found = firstByName_.find(LowerAscii(assetName));
    if (found == firstByName_.end()) return nullptr;
    const engine::AssetKind engineKind = EngineAssetKind(kind.type);
    // Entries of one name may differ in kind, so the chain is followed until one matches and can
    // be made.
    for (uint32_t index = found->second; index != kNone; index = nextOfName_[index]) {
        const BundleAssetEntry& entry = contents_.manifest.assets[index];
        if (entry.kind != engineKind) continue;
        const std::string_view ext = Extension(entry.file);
        // The key drops the extension: "ui/icon.png" in version 3 of bundle "ui" becomes
        // "ui@3//ui/icon". The extension is passed to Adopt separately.
        const std::string key = keyPrefix_ + entry.file.substr(0, entry.file.size() - ext.size());
        // A sprite's settings come with it, as beside a file.
        std::string_view sidecar;
        if (engineKind == engine::AssetKind::Sprite)
            if (auto side = contents_.files.find(entry.file + ".json"); side != contents_.files.end())
                sidecar = side->second;
        engine::Object* asset = CurrentResourceSource().Adopt(key, kind, ext, contents_.files.at(entry.file), sidecar);
        // A failed entry doesn't end the search; a later one with the same name and kind still
        // gets its turn.
        if (!asset) continue;
        const engine::ObjectRef ref(asset);
        // Loading an asset again may return the same object, so it is listed once and unloaded
        // once.
        if (std::find(loaded_.begin(), loaded_.end(), ref) == loaded_.end()) loaded_.push_back(ref);
        return asset;
    }
    return nullptr;
}

// Compares names exactly. The pointer leads into the bundle's own contents, so it must not be used
// after the bundle is destroyed.
const std::string* AssetBundle::MainAssetBytes() const {
    for (const BundleAssetEntry& entry : contents_.manifest.assets)
        if (entry.name == contents_.manifest.mainAsset) return &contents_.files.at(entry.file);
    return nullptr;
}

void AssetBundle::UnloadLoadedAssets() {
    ResourceSource& source = CurrentResourceSource();
    // References to objects already gone give null and are skipped. The list is cleared
    // afterwards, templates included, so a second call touches only what was loaded in between.
    for (const auto& ref : loaded_)
        if (engine::Object* asset = ref.get(); asset && !source.IsTemplate(*asset)) source.UnloadNow(*asset);
    loaded_.clear();
}

}  // namespace Korvane
