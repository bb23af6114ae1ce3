/*
 * Holds the installed access functions and reaches the loader through them.
 */
#include "framework/resource_loader.h"

namespace Korvane {
namespace {

ResourceLoader::Access& Installed() {
    // Built on first use, so it is ready even for an Install during static initialisation.
    static ResourceLoader::Access access;
    return access;
}

}  // namespace

void ResourceLoader::Install(Access access) { Installed() = access; }

ResourceLoader* ResourceLoader::Instance() { return Installed().instance ? Installed().instance() : nullptr; }

ResourceLoader* ResourceLoader::Existing() { return Installed().existing ? Installed().existing() : nullptr; }

}  // namespace Korvane
