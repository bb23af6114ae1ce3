#pragma once
// One asset request: what to load, of which kind, where its reference is counted and how it is loaded.
// The requester owns it; the resource centre holds it while it waits or loads, and its table entry holds
// the request that loaded the asset.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane {

// Kind of asset to load. Audio, scene and error requests load a template asset after logging an error.
enum class EResourceType : int32_t {
    RES_ERROR = 0,
    RES_GAMEOBJ = 1,
    RES_TEXTURE2D = 2,
    RES_AUDIO = 4,
    RES_TRUETYPE_FONT = 8,
    RES_TEXT_ASSET = 16,
    RES_CONTROLLER = 32,
    RES_MATERIAL = 64,
    RES_SPRITE = 128,
    RES_SELF_DEFINE = 256,
    RES_SCENE = 512,
};

// The table in which a loaded asset is kept and counted (bit values). STORAGE_ERROR marks the pseudo-request
// of a whole package; STORAGE_MAX_VALUE is a bound. Neither has a table.
enum class EStorageType : int32_t {
    STORAGE_ERROR = 0,
    STORAGE_SCENE = 1,
    STORAGE_PERMANENT = 2,
    STORAGE_UI_PERMANENT = 4,
    STORAGE_UI_WEAPON = 8,
    STORAGE_PURE_DATA = 16,
    STORAGE_SYSTEM_UI_PERMANENT = 32,
    STORAGE_MAX_VALUE = 64,
};

enum class ResourceLoadingMode : int32_t {
    IMMEDIATELY = 0,
    SBS_LOW = 1,
    SBS_BELOW_NORMAL = 2,
    SBS_NORMAL = 3,
    SBS_HIGH = 4
};
enum class ELoadingSource : int32_t { LOCAL = 0, ASSET_BUNDLE = 1 };
enum class EDebugABPath : int32_t { NORMAL_SETTING = 0, LOCAL_BUNDLE = 1 };

const char* StorageTypeName(EStorageType type) noexcept;

// The class of a typed data asset (RES_SELF_DEFINE): the "$type" its file declares.
struct DataType {
    std::string name;
};

class ResourceItem;
using ResourceItemPtr = std::shared_ptr<ResourceItem>;

class ResourceItem {
public:
    ResourceItem(std::string name, bool instantLoad, bool loadAsync);
    ResourceItem(std::string name, EResourceType type, bool instantLoad, bool loadAsync);
    ResourceItem(std::string name, EStorageType storage, bool instantLoad, bool loadAsync);
    ResourceItem(std::string name, EResourceType type, EStorageType storage, bool instantLoad, bool loadAsync);
    // A typed data asset of class `selfDefine` (RES_SELF_DEFINE).
    ResourceItem(std::string name, DataType selfDefine, EStorageType storage, bool instantLoad, bool loadAsync);
    // Kind, storage and load flags of `sample`, under another name; the type descriptor is not copied.
    ResourceItem(const ResourceItem& sample, std::string name);

    // Shared requests, the form every caller hands to the resource centre.
    template <class... Args>
    static ResourceItemPtr Make(Args&&... args) {
        return std::make_shared<ResourceItem>(std::forward<Args>(args)...);
    }

    std::string resourceName;
    EResourceType resourceType = EResourceType::RES_GAMEOBJ;
    std::optional<DataType> selfDefineType;
    EStorageType storageType = EStorageType::STORAGE_SCENE;
    bool instantLoad = false;
    bool loadAsync = false;
    bool isExpired = false;
    bool inProgress = false;
    bool checkDelegateValid = true;
};

}  // namespace Korvane
