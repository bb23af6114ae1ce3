/*
 * Gives ResourceLoader two ways to reach the centre: one asks for the instance outright, the other
 * answers null while none exists.
 */
#include "resources/center/resource_loader.h"

#include "framework/resource_loader.h"
#include "resources/center/resource_center.h"

namespace Korvane {

void InstallResourceCenterAsLoader() {
    ResourceLoader::Install({
        .instance = []() -> ResourceLoader* { return ResourceCenter::Instance(); },
        .existing = []() -> ResourceLoader* {
            return ResourceCenter::CheckInstanceExist() ? ResourceCenter::Instance() : nullptr;
        },
    });
}

}  // namespace Korvane
