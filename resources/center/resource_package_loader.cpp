/*
 * Runs a named package of files and reports its end once. Load records the package, then starts
 * each file with the caller's callback joined to the package's own. Each answer finds its way back
 * through the package name carried as the first file argument. The expected names sit in
 * packageTable_, while the answered names and the package's callbacks sit in the shared class
 * tables; these entries are removed before the finish callback runs.
 */
#include "resources/center/resource_package_loader.h"

#include <algorithm>
#include <any>
#include <utility>

#include "resources/center/resource_class_tables.h"
#include "resources/center/resource_log.h"
#include "resources/center/resource_requests.h"

namespace Korvane {
namespace {

// The package named by the first argument of a file callback, or empty.
std::string PackageOf(const ResourceArgs& args) {
    if (args.empty()) return {};
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. The match
    // is exact: a first argument stored as const char* counts as no package name.
    if (const auto* s = std::any_cast<std::string>(&args.front())) return *s;
    return {};
}

}  // namespace

ResourceItemPtr ResourcePackageLoader::PackageRequest(const std::string& packageName) {
    return ResourceItem::Make(packageName, EResourceType::RES_GAMEOBJ, EStorageType::STORAGE_ERROR, true, false);
}

void ResourcePackageLoader::Load(engine::Ref<engine::Component> owner, const std::string& packageName,
                                 const std::vector<std::string>& names, const std::vector<ResourceItemPtr>& items,
                                 const LoadingFinishedDelegate& packageFinish,
                                 const LoadingProgressDelegate& packageProgress,
                                 const LoadingFinishedDelegate& oneFinish, const LoadingProgressDelegate& oneProgress,
                                 const ResourceArgs& packageArgs, const ResourceArgs& fileArgs) {
    // A repeated call for a running package stops here, so its callbacks are neither stored nor
    // called.
    if (packageTable_.count(packageName)) return;
    // The names, callbacks and empty done list must be in place before the first file starts: a
    // file may be answered inside loadOne_, and OnLoadPackageObjFinish looks the package up here.
    packageTable_[packageName] = names;
    auto& classTables = ResourceClassTables::Shared();
    classTables.Register(packageName, packageFinish, packageProgress, packageArgs);
    classTables.resourcePackageLoadDone[packageName] = {};

    // The bookkeeping acts for the owner: once the centre is gone, no file answer reaches it.
    const LoadingFinishedDelegate fileFinish =
        oneFinish + LoadingFinishedDelegate::Make(
                        owner,
                        [this](engine::Object* obj, const std::string& name, const ResourceItemPtr& item,
                               const ResourceArgs& args) { OnLoadPackageObjFinish(obj, name, item, args); },
                        &ResourcePackageLoader::OnLoadPackageObjFinish);
    const LoadingProgressDelegate fileProgress =
        oneProgress + LoadingProgressDelegate::Make(
                          owner,
                          [this](float progress, const std::string& name, const ResourceArgs& args) {
                              OnLoadPackageObjProgress(progress, name, args);
                          },
                          &ResourcePackageLoader::OnLoadPackageObjProgress);
    bool anyStarted = false;
    for (const auto& item : items)
        if (loadOne_(item, fileFinish, fileProgress, fileArgs)) anyStarted = true;

    // Nothing left to wait for: complete now, unless the last file's answer already completed the package.
    if (anyStarted || !packageTable_.count(packageName)) return;
    // The entries go before the callbacks are called, so a callback may load a package of the same
    // name again and find no trace of this one.
    packageTable_.erase(packageName);
    auto& done = classTables.resourcePackageLoadDone;
    if (auto it = done.find(packageName); it != done.end()) done.erase(it);
    const LoadEvents events = classTables.Take(packageName);
    LoadingDelegate::ProgressNotify(events.progress, 1.0f, packageName, events.args);
    NotifyFinished(events.finish, nullptr, PackageRequest(packageName), true, events.args);
}

void ResourcePackageLoader::OnLoadPackageObjFinish(engine::Object* /*obj*/, const std::string& name,
                                                   const ResourceItemPtr& /*item*/, const ResourceArgs& args) {
    const std::string package = PackageOf(args);
    auto it = packageTable_.find(package);
    if (it == packageTable_.end()) {
        resource_log::DebugError("Package " + package + " is not exist");
        return;
    }
    auto& classTables = ResourceClassTables::Shared();
    auto& doneTable = classTables.resourcePackageLoadDone;
    auto& done = doneTable[package];
    // Answers are counted, not distinct names or successes: the object and the request are
    // ignored, so a failed file counts like a loaded one. With names {a, a, b}, the package ends
    // on the third answer.
    done.push_back(name);
    if (done.size() < it->second.size()) return;
    // Both the iterator and the done reference end with these erasures; from here on only the
    // local package string is used.
    packageTable_.erase(it);
    doneTable.erase(doneTable.find(package));
    const LoadEvents events = classTables.Take(package);
    // The package has no asset of its own, so the object is null, and the flag is true even if
    // some files failed.
    NotifyFinished(events.finish, nullptr, PackageRequest(package), true, events.args);
}

void ResourcePackageLoader::OnLoadPackageObjProgress(float /*progress*/, const std::string& /*name*/,
                                                     const ResourceArgs& args) {
    const std::string package = PackageOf(args);
    if (package.empty()) return;
    auto it = packageTable_.find(package);
    if (it == packageTable_.end()) {
        resource_log::DebugError("Package " + package + " is not exist");
        return;
    }
    auto& classTables = ResourceClassTables::Shared();
    const auto& done = classTables.resourcePackageLoadDone[package];
    size_t total = 0, finished = 0;
    for (const auto& n : it->second) {
        // Empty names are left out of both counts, so they do not hold the fraction down.
        if (n.empty()) continue;
        ++total;
        // Matching is by name, so one answer covers repeated entries: with names {a, a, b} and
        // only a answered, finished is 2 of 3 and the value about 0.67. The progress of the single
        // file plays no part.
        if (std::find(done.begin(), done.end(), n) != done.end()) ++finished;
    }
    // With no countable names the package reports 1.0, which also avoids dividing by zero.
    const float value = total == 0 ? 1.0f : static_cast<float>(finished) / static_cast<float>(total);
    const LoadEvents* events = classTables.Find(package);
    if (!events || !events->progress) return;
    // Copies: the callback may register or unregister under the package's name.
    const LoadingProgressDelegate progress = events->progress;
    const ResourceArgs packageArgs = events->args;
    LoadingDelegate::ProgressNotify(progress, value, package, packageArgs);
}

}  // namespace Korvane
