/*
 * Gives storage types their printable names and builds asset requests. The shorter constructors
 * fill in a game object kind or scene storage and delegate to the one taking kind, storage and
 * both load flags.
 */
#include "framework/resource_item.h"

namespace Korvane {

const char* StorageTypeName(EStorageType type) noexcept {
    switch (type) {
        case EStorageType::STORAGE_ERROR:
            return "STORAGE_ERROR";
        case EStorageType::STORAGE_SCENE:
            return "STORAGE_SCENE";
        case EStorageType::STORAGE_PERMANENT:
            return "STORAGE_PERMANENT";
        case EStorageType::STORAGE_UI_PERMANENT:
            return "STORAGE_UI_PERMANENT";
        case EStorageType::STORAGE_UI_WEAPON:
            return "STORAGE_UI_WEAPON";
        case EStorageType::STORAGE_PURE_DATA:
            return "STORAGE_PURE_DATA";
        case EStorageType::STORAGE_SYSTEM_UI_PERMANENT:
            return "STORAGE_SYSTEM_UI_PERMANENT";
        case EStorageType::STORAGE_MAX_VALUE:
            return "STORAGE_MAX_VALUE";
    }
    // Reached by a value that is no single enumerator, such as 3 (scene and permanent bits
    // together); the result is an empty string, never null.
    return "";
}

ResourceItem::ResourceItem(std::string name, bool instant, bool async)
    : ResourceItem(std::move(name), EResourceType::RES_GAMEOBJ, EStorageType::STORAGE_SCENE, instant, async) {}

ResourceItem::ResourceItem(std::string name, EResourceType type, bool instant, bool async)
    : ResourceItem(std::move(name), type, EStorageType::STORAGE_SCENE, instant, async) {}

ResourceItem::ResourceItem(std::string name, EStorageType storage, bool instant, bool async)
    : ResourceItem(std::move(name), EResourceType::RES_GAMEOBJ, storage, instant, async) {}

// The state flags are not parameters: a new request starts neither expired nor in progress, with
// checkDelegateValid on.
ResourceItem::ResourceItem(std::string name, EResourceType type, EStorageType storage, bool instant, bool async)
    : resourceName(std::move(name)), resourceType(type), storageType(storage), instantLoad(instant), loadAsync(async) {}

ResourceItem::ResourceItem(std::string name, DataType selfDefine, EStorageType storage, bool instant, bool async)
    : ResourceItem(std::move(name), EResourceType::RES_SELF_DEFINE, storage, instant, async) {
    // Set in the body because a delegating constructor cannot also initialise members.
    selfDefineType = std::move(selfDefine);
}

// The sample's isExpired, inProgress and checkDelegateValid are not carried over either.
ResourceItem::ResourceItem(const ResourceItem& sample, std::string name)
    : ResourceItem(std::move(name), sample.resourceType, sample.storageType, sample.instantLoad, sample.loadAsync) {}

}  // namespace Korvane
