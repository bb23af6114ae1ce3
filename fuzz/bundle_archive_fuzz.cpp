// Downloaded bundle archives and the manifest inside them. Small limits, so that a bomb is refused fast.
#include "fuzz_support.h"
#include "resources/bundles/bundle_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::World::Prepare();
    Korvane::BundleLimits limits;
    limits.maxMembers = 64;
    limits.maxMemberBytes = 1 << 20;
    limits.maxTotalBytes = 4 << 20;
    std::string error;
    if (auto contents = Korvane::ReadBundleArchive(fuzz_support::Text(data, size), limits, error)) {
        for (const auto& entry : contents->manifest.assets) (void)contents->files.count(entry.file);
    }
    return 0;
}
