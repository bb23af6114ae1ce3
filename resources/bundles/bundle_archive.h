#pragma once
// Reading an asset bundle's file: a tar archive, gzip-compressed or not, holding a manifest
// ("__bundle.json") and the asset files laid out as under the built-in resources.
//
//     {"assets": [["HubUI", "UI/HubUI.json", "template", "text"], ...],
//      "mainAsset": "HubUI",
//      "scenes": [["HubStage", "Scenes/HubStage.scene.json"]]}
//
// Each asset is its name inside the bundle, its member and the kinds it loads as; each scene its name and
// member. (Arrays rather than objects: a manifest lists every asset and is read whenever its bundle is.)
//
// A bundle is data only. The whole archive is refused when any member is something other than a regular
// file or a folder (links, devices), when a member name is absolute, holds "..", "." or an empty part, a
// backslash or a NUL, when a name comes twice, when the archive is cut short or malformed, when it grows
// past the limits, or when the manifest is missing, malformed or names a file the archive lacks.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/io/assets.h"

namespace Korvane {

inline constexpr std::string_view kBundleManifestName = "__bundle.json";

struct BundleAssetEntry {
    std::string name;  // the asset's name inside the bundle
    engine::AssetKind kind = engine::AssetKind::Data;
    std::string file;  // its member
};

struct BundleSceneEntry {
    std::string name;
    std::string file;
};

struct BundleManifest {
    std::vector<BundleAssetEntry> assets;
    std::string mainAsset;  // an asset's name, or empty
    std::vector<BundleSceneEntry> scenes;
};

struct BundleLimits {
    size_t maxMembers = 8192;
    uint64_t maxMemberBytes = uint64_t{64} << 20;
    uint64_t maxTotalBytes = uint64_t{512} << 20;  // all members, uncompressed
};

struct BundleContents {
    BundleManifest manifest;
    std::unordered_map<std::string, std::string> files;  // member name -> bytes
};

// The archive's contents, or nothing with the reason in `error`.
std::optional<BundleContents> ReadBundleArchive(std::string_view bytes, const BundleLimits& limits, std::string& error);

// "data", "template", "sprite", "font", "text".
std::optional<engine::AssetKind> AssetKindFromName(std::string_view name);

// The CRC-32 (zlib's) of a bundle file, as the catalogue lists it.
uint32_t Crc32(std::string_view bytes);

}  // namespace Korvane
