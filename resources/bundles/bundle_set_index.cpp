/*
 * Turns a parsed bundle-set description into vectors that keep its order and hash maps that find
 * entries by name or key. Build fills everything and may run again for a new description; before
 * it, the lookups find nothing. StateOf and PathOf hand out pointers into the index itself, so the
 * next Build makes them invalid. BundlesOfFiles uses StateOf to put dependencies ahead of the
 * bundles that need them.
 */
#include "resources/bundles/bundle_set_index.h"

#include <algorithm>

#include "framework/debug.h"
#include "resources/bundles/bundle_address.h"

namespace Korvane {

std::string BundleSetIndex::UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void BundleSetIndex::Build(const BundleInfo& info) {
    bundles_.clear();
    bundleDict_.clear();
    for (const BundleData& d : info.bundleDatas) {
        if (bundleDict_.count(d.name)) {
            Debug::LogError("BundleData same key : " + d.name);
            continue;
        }
        // The map is filled before the vector grows, so size() is the index the new entry is about
        // to take: 0 for the first, 1 for the second. Swapped, the stored index would be one too
        // high.
        bundleDict_.emplace(d.name, bundles_.size());
        bundles_.push_back(d);
    }
    buildStates_.clear();
    buildStatesDict_.clear();
    for (const BundleBuildState& s : info.bundleState) {
        if (buildStatesDict_.count(s.bundleName)) {
            Debug::LogError("BundleState same key : " + s.bundleName);
            continue;
        }
        buildStatesDict_.emplace(s.bundleName, buildStates_.size());
        buildStates_.push_back(s);
    }
    bundlePathCacheDic_.clear();
    for (const BundlePathCache& c : info.bundlePathCache) {
        BundlePathCache entry = c;
        entry.key = UpperAscii(c.key);
        if (bundlePathCacheDic_.count(entry.key)) {
            Debug::LogError("Same Key to add bundlePathCacheDIc : " + entry.key);
            continue;
        }
        // The key is copied out first because entry, which also holds it, is moved in the same
        // call.
        std::string key = entry.key;
        bundlePathCacheDic_.emplace(std::move(key), std::move(entry));
    }
}

const BundleBuildState* BundleSetIndex::StateOf(std::string_view bundleName) const {
    auto it = buildStatesDict_.find(std::string(bundleName));
    return it == buildStatesDict_.end() ? nullptr : &buildStates_[it->second];
}

const BundlePathCache* BundleSetIndex::PathOf(std::string_view key) const {
    auto it = bundlePathCacheDic_.find(UpperAscii(key));
    return it == bundlePathCacheDic_.end() ? nullptr : &it->second;
}

std::vector<std::string> BundleSetIndex::BundlesOfFiles(const std::vector<std::string>& files, std::string_view ext,
                                                        bool skipEmpty) const {
    std::vector<std::string> set;
    // A linear search instead of a hash set keeps first-seen order, which is what puts
    // dependencies first.
    const auto add = [&set](const std::string& name) {
        if (std::find(set.begin(), set.end(), name) == set.end()) set.push_back(name);
    };
    for (const std::string& file : files) {
        if (skipEmpty && file.empty()) continue;
        if (ext.empty() || !EndsWithIgnoringCase(file, ext)) {
            Debug::LogWarning("ProgressOfBundles only accept bundle files. " + file + " is not a bundle file.");
            continue;
        }
        const std::string_view base = FileNameOf(file);
        // For "maps/ui.assetBundle" and ".assetBundle", base has 14 characters; taking off 12
        // leaves "ui".
        const std::string name(base.substr(0, base.size() - ext.size()));
        // Only the bundle's own list is read; the dependencies' states are not looked up in turn.
        // A name without a state is still added, alone.
        if (const BundleBuildState* s = StateOf(name))
            for (const std::string& dep : s->dependBundleList) add(dep);
        add(name);
    }
    return set;
}

}  // namespace Korvane
