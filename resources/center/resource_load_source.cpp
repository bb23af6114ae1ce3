/*
 * Turns a request's resource type into the asset kind to load. Seven types pass through unchanged,
 * and any type not handled here falls back to the game-object kind.
 */
#include "resources/center/resource_load_source.h"

#include "resources/center/resource_log.h"

namespace Korvane {

AssetKind GetSystemType(const ResourceItem& item) {
    switch (item.resourceType) {
        case EResourceType::RES_GAMEOBJ:
        case EResourceType::RES_TEXTURE2D:
        case EResourceType::RES_TRUETYPE_FONT:
        case EResourceType::RES_TEXT_ASSET:
        case EResourceType::RES_CONTROLLER:
        case EResourceType::RES_MATERIAL:
        case EResourceType::RES_SPRITE:
            return {item.resourceType, std::nullopt};
        // The one kind that needs a second value: selfDefineType says which self-defined asset is
        // meant.
        case EResourceType::RES_SELF_DEFINE:
            return {item.resourceType, item.selfDefineType};
        default:
            break;
    }
    if (resource_log::LoggerEnabled()) resource_log::Error("Resource Type Error");
    return {EResourceType::RES_GAMEOBJ, std::nullopt};
}

}  // namespace Korvane
