// The resource centre is the loader framework code reaches through ResourceLoader.
#include "framework/resource_loader.h"

#include "resources/center/resource_center.h"

namespace Korvane {

ResourceLoader* ResourceLoader::Instance() { return ResourceCenter::Instance(); }

ResourceLoader* ResourceLoader::Existing() {
    return ResourceCenter::CheckInstanceExist() ? ResourceCenter::Instance() : nullptr;
}

}  // namespace Korvane
