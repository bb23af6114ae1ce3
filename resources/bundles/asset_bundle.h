#pragma once
// A loaded asset bundle: the contents of one bundle file, read and checked (bundle_archive.h), with the
// assets and scenes it carries.
//
// An asset is made on its first load, by the resource source, under a key of its own (the bundle's file
// name and version, then the member's path), so it is held, retained, released, unloaded and swept exactly
// as an asset of the built-in resources is, and outlives the bundle: unloading a bundle drops the bundle
// only, unless UnloadLoadedAssets is asked for too. A sprite's settings are the member "<its file>.json",
// as beside a file.
//
// A bundle's scenes are found by the engine's scene loader for as long as the bundle lives. A scene file is
// data only, a tree of named objects:
//
//     {"roots": [{"name": "HubStage", "tag": "", "active": true, "children": [{"name": "Canvas"}]}]}

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "resources/bundles/bundle_archive.h"
#include "resources/center/resource_source.h"

namespace Korvane {

class AssetBundle final : public engine::Object {
public:
    // `name` is the bundle's file name; `version` tells its assets apart from another version's. Its scenes
    // are given to the scene loader (a scene file that cannot be read is logged and left out).
    AssetBundle(std::string name, int32_t version, BundleContents contents);
    ~AssetBundle() override;

    const BundleManifest& manifest() const noexcept { return contents_.manifest; }
    bool isStreamedSceneAssetBundle() const noexcept { return !contents_.manifest.scenes.empty(); }
    // The names of the scenes it carries.
    std::vector<std::string> GetAllScenePaths() const;
    bool HasScene(std::string_view sceneName) const;

    // The asset named `name` (compared ignoring ASCII case) of the request's kind, or null (logged when
    // the bundle has it but it cannot be made: a wrong extension, malformed JSON, another data type).
    engine::Object* LoadAsset(std::string_view name, const AssetKind& kind);
    // The bytes of the main asset's file, or null without one.
    const std::string* MainAssetBytes() const;
    // Unloads at once what was loaded from it (templates stay for the sweep of unused assets).
    void UnloadLoadedAssets();

private:
    void AddScenes();

    BundleContents contents_;
    // The manifest's first entry of each name in lower case, and from each entry the next of its name
    // (one entry per kind an asset loads as).
    std::unordered_map<std::string, uint32_t> firstByName_;
    std::vector<uint32_t> nextOfName_;
    std::string keyPrefix_;  // "<name>@<version>//": no resource path holds "//"
    std::vector<engine::ObjectRef> loaded_;
};

// True when the two names are equal ignoring ASCII case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) noexcept;
std::string LowerAscii(std::string_view text);

}  // namespace Korvane
