#pragma once
// The records of the asset-bundle set: the bundle-set description "Vodra.data" (a bundle whose main asset is
// a BundleInfo data asset: where each resource key lives, every bundle's build state and the download
// settings), the "Urls" resource naming the bundle server, and the cache version hash of a bundle.
//
// Both come from outside the code (the description from the bundle server), so reading never throws: a
// member of the wrong kind is logged and keeps its default, as an absent one does.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text/json.h"

namespace Korvane {

// The platforms of the bundle server's address maps; the member names are the maps' keys.
enum class BuildPlatform : int32_t { WebPlayer = 0, Standalones = 1, IOS = 2, Android = 3, WP8 = 4 };
const char* BuildPlatformName(BuildPlatform platform) noexcept;

// A resource key, the bundle holding it and the asset's name inside that bundle.
struct BundlePathCache {
    std::string key;
    std::string bundleName;
    std::string fileNameWithoutExt;
};

struct BundleData {
    std::string name;
    std::vector<std::string> includs;
    std::vector<std::string> dependAssets;
    std::vector<std::string> includeGUIDs;
    std::vector<std::string> dependGUIDs;
    bool sceneBundle = false;
    int32_t priority = 0;
};

struct BundleBuildState {
    std::string bundleName;
    int32_t version = 0;
    uint32_t crc = 0;                           // CRC-32 of the bundle file as served
    int64_t size = 0;                           // bytes of the file as served
    int64_t uncompressedSize = 0;               // bytes of its archive uncompressed
    std::vector<std::string> dependBundleList;  // bundle names without extension
};

struct VodraConfiger {
    bool compress = true;
    bool deterministicBundle = false;
    std::string bundleSuffix = "assetBundle";
    std::string buildOutputPath;
    bool useCache = true;
    bool useCRC = false;
    int32_t downloadThreadsCount = 1;
    int32_t downloadRetryTime = 2;
    int32_t vodraVersion = 0;
    int32_t serial_number = 0;
};

// The main asset of "Vodra.data".
struct BundleInfo {
    // The "$type" of its data asset.
    static constexpr std::string_view kDataType = "Korvane.BundleInfo";

    std::vector<BundlePathCache> bundlePathCache;
    std::vector<BundleData> bundleDatas;
    std::vector<BundleBuildState> bundleState;
    VodraConfiger vodraConfiger;

    // False, with the reason, for anything but a JSON object of that "$type".
    static bool FromJson(const engine::Json& json, BundleInfo& out, std::string& error);
    engine::Json ToJson() const;
};

// The "Urls" resource: address templates per platform name.
struct VodraUrls {
    using AddressMap = std::vector<std::pair<std::string, std::string>>;  // platform name -> template

    AddressMap downloadUrls = DefaultAddresses();
    AddressMap outputs = DefaultAddresses();
    int32_t bundleTarget = static_cast<int32_t>(BuildPlatform::Standalones);
    bool useEditorTarget = false;
    bool downloadFromOutput = false;
    bool offlineCache = false;

    // Every member absent, mistyped or malformed keeps its default (logged).
    static VodraUrls FromText(std::string_view text);
    // The template of a platform; empty when the map has none.
    static std::string_view Template(const AddressMap& map, std::string_view platform);
    static AddressMap DefaultAddresses();
};

// The folders an address template may name.
struct UrlFolders {
    std::string dataPath;
    std::string persistentDataPath;
    std::string streamingAssetsPath;
};

// Replaces the placeholders "$(Name)" of an address template: the three folders and "Platform". Any other
// placeholder is logged as an error and replaced by nothing.
std::string ExpandUrlTemplate(std::string_view text, const UrlFolders& folders, BuildPlatform platform);

// The cache version of a bundle: three zero words, then its version.
struct Hash128 {
    uint32_t u32_0 = 0, u32_1 = 0, u32_2 = 0, u32_3 = 0;
    static Hash128 OfVersion(int32_t version) noexcept { return {0, 0, 0, static_cast<uint32_t>(version)}; }
    // 32 lower-case hex digits.
    std::string ToString() const;
    bool operator==(const Hash128&) const = default;
};

}  // namespace Korvane
