#pragma once
// The bundle-set description ("Vodra.data") read into lookups: every bundle's data and build state by
// name, and the bundle holding each resource key (compared upper-cased). A name or key given twice is
// logged and its first entry kept.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "resources/bundles/bundle_records.h"

namespace Korvane {

class BundleSetIndex {
public:
    void Build(const BundleInfo& info);

    const std::vector<BundleData>& bundles() const noexcept { return bundles_; }
    const std::vector<BundleBuildState>& buildStates() const noexcept { return buildStates_; }
    const BundleBuildState* StateOf(std::string_view bundleName) const;
    // The entry of a resource key, or null.
    const BundlePathCache* PathOf(std::string_view key) const;

    // The bundle names of files ending in `ext` (others warned about), without folder and extension, each
    // after its dependencies, once; empty names skipped when asked.
    std::vector<std::string> BundlesOfFiles(const std::vector<std::string>& files, std::string_view ext,
                                            bool skipEmpty) const;

    static std::string UpperAscii(std::string_view text);

private:
    std::vector<BundleData> bundles_;
    std::vector<BundleBuildState> buildStates_;
    std::unordered_map<std::string, size_t> bundleDict_;                   // name -> index in bundles_
    std::unordered_map<std::string, size_t> buildStatesDict_;              // name -> index in buildStates_
    std::unordered_map<std::string, BundlePathCache> bundlePathCacheDic_;  // upper-cased key
};

}  // namespace Korvane
