/*
 * Turns resource, package and scene requests into bundle downloads, and polls each download from a
 * routine that wakes once per frame. Asset requests and package bundles go through queues that
 * LateUpdate empties as slots come free, so it has to be called regularly for either kind to
 * start; scene bundles skip the queues. The routines share the slot lists with LateUpdate and must
 * take their own name out when they end, or the slot stays taken. Package progress is kept in the
 * shared class tables, where each ended bundle is noted before its callback checks whether the
 * whole package is done. Unloading compares a bundle and its dependencies with what waiting
 * requests and running scene loads still need.
 */
#include "resources/bundles/bundle_resource_loader.h"

#include <algorithm>
#include <any>

#include "data/settings/utility_config.h"
#include "engine/routine/scheduler.h"
#include "framework/debug.h"
#include "resources/bundles/download_manager.h"
#include "resources/center/resource_center.h"
#include "resources/center/resource_class_tables.h"
#include "resources/center/resource_log.h"

namespace Korvane {

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Keeps a list free of duplicates while preserving insertion order. Bundles often share
// dependencies, so the same name can be offered several times.
void AddOnce(std::vector<std::string>& list, const std::string& name) {
    if (!Contains(list, name)) list.push_back(name);
}

// Removes the first match only, and does nothing when the name is absent. Two running loads of one
// resource hold two entries in the loading list, so each load gives back exactly one slot.
void Erase(std::vector<std::string>& list, std::string_view name) {
    if (auto it = std::find(list.begin(), list.end(), name); it != list.end()) list.erase(it);
}

// Bundles go by two spellings here. The request calls of the manager (IsUrlRequested, GetRequest,
// DisposeWWW and the like) take the file name built here, while getDependList and the tables of
// this class use the bare bundle name.
std::string FileOf(const std::string& bundleName) { return bundleName + UtilityConfig::ASSETBUNDLE_FILE_TYPE; }

// The package name travels as the first callback argument. The cast matches std::string exactly,
// so an argument stored as a character pointer or a string_view gives an empty name, as an empty
// argument list does.
std::string PackageOf(const ResourceArgs& args) {
    if (args.empty()) return {};
    if (const auto* s = std::any_cast<std::string>(&args.front())) return *s;
    return {};
}

// Whether the manager has given up on the file: configured, not asked for it, and no wait of ours runs.
bool GivenUp(const DownloadManager& manager, engine::RoutineHandle wait) {
    return manager.ConfigLoaded() && !engine::Scheduler::Global().IsRunning(wait);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Requests

void BundleResourceLoader::Load(engine::Component& owner, const ResourceItemPtr& item, const AssetKind& kind) {
    const std::string& name = item->resourceName;
    DownloadManager* manager = DownloadManager::Instance();
    // An empty bundle name means that no bundle holds the resource. Otherwise the request is only
    // queued here, and LateUpdate starts it when a slot is free.
    if (manager && !manager->GetBundleName(name).empty()) {
        item->inProgress = true;
        resourcesLoadQuene_.push_back(item);
        return;
    }
    if (centre_.LogFileNotInBundle) resource_log::DebugError("not in Bundle : " + name);
    // Exclusion entries carry the folder prefix: a request for "icons/coin" is excluded by the
    // entry "ResourcesAB/icons/coin". The centre's general setting turns the same flag on for
    // every name.
    const bool excluded = Contains(centre_.exclusions, "ResourcesAB/" + name);
    local_.LoadOutsideBundles(owner, item, kind, excluded || centre_.tryToLoadLocalResourceAB);
}

void BundleResourceLoader::LateUpdate(engine::Component& owner) {
    while (!bundleLoadQueue_.empty() && nowLoadingBundleList_.empty()) {
        const std::string bundle = bundleLoadQueue_.front();
        bundleLoadQueue_.erase(bundleLoadQueue_.begin());
        // The name takes the single slot before its routine starts. That makes the loop condition
        // false, so the next queued bundle waits until this one has left the list.
        nowLoadingBundleList_.push_back(bundle);
        StartDownloadBundle(owner, bundle);
    }
    // A negative limit is raised to zero first, because converting it straight to size_t would
    // give a huge number of slots.
    const size_t limit = static_cast<size_t>(std::max(0, centre_.DownloadThreadLimit));
    if (resourcesLoadQuene_.empty() || nowLoadingResourceList_.size() >= limit) return;
    // The check above ensures that the limit exceeds the running count, so the unsigned
    // subtraction cannot wrap. With a limit of 5, 3 loads running and 4 waiting, min(2, 4) starts
    // 2 and leaves 2 queued.
    const size_t starts = std::min(limit - nowLoadingResourceList_.size(), resourcesLoadQuene_.size());
    // The batch is copied out and removed from the queue before any routine starts, so the loop
    // does not depend on the queue staying unchanged.
    std::vector<ResourceItemPtr> batch(resourcesLoadQuene_.begin(), resourcesLoadQuene_.begin() + starts);
    resourcesLoadQuene_.erase(resourcesLoadQuene_.begin(), resourcesLoadQuene_.begin() + starts);
    for (const ResourceItemPtr& item : batch) {
        nowLoadingResourceList_.push_back(item->resourceName);
        owner.StartCoroutine(LoadAssetBundle(item, GetSystemType(*item)));
    }
}

// Runs in two phases: it reports progress until that reaches 1, then takes the bundle from the
// finished request. The item and the strings are held by value because the routine resumes in
// later frames, when the caller's batch is gone.
engine::Routine BundleResourceLoader::LoadAssetBundle(ResourceItemPtr item, AssetKind kind) {
    const std::string name = item->resourceName;
    DownloadManager* manager = DownloadManager::Instance();
    const std::string bundle = manager ? manager->GetBundleName(name) : std::string();
    const std::string file = FileOf(bundle);
    const std::string assetName = manager ? manager->GetFileNameWithoutEXT(name) : std::string();
    if (manager && !manager->IsUrlRequested(file)) centre_.StartCoroutine(manager->WaitDownload(file));
    // Gives the wait routine a chance to request the file. The loop below treats a file that has
    // not been requested as a failed download, so checking at once could fail a load that has only
    // just begun.
    co_yield engine::WaitEndOfFrame;

    float progress = 0.0f;
    engine::Ref<AssetBundle> loaded;
    bool failed = false;
    while (progress < 1.0f || !loaded) {
        // The manager is looked up again on each pass, since it may disappear between two frames
        // and a pointer kept across the yield could dangle.
        manager = DownloadManager::Existing();
        if (!manager || !manager->IsUrlRequested(file)) {
            if (resource_log::LoggerEnabled()) resource_log::BundleError("Download Bundle [" + file + "] fail");
            failed = true;
            break;
        }
        if (manager->GetErrorWithDependencies(file)) {
            failed = true;
            break;
        }
        // The pass that brings progress to 1 only reports it; the bundle is taken on a later pass.
        // A request that is not done yet simply leads to another frame of waiting.
        if (progress >= 1.0f) {
            BundleWebRequest* request = manager->GetRequest(file);
            if (request && request->isDone()) {
                loaded = request->assetBundle();
                // A finished download whose bundle has been unloaded meanwhile gives none.
                if (!loaded) {
                    failed = true;
                    break;
                }
            }
        } else {
            progress = manager->ProgressOfBundles({file});
            if (const LoadEvents* events = ResourceClassTables::Shared().Find(name); events && events->progress)
                events->progress.Invoke(progress, name, events->args);
        }
        co_yield engine::WaitEndOfFrame;
    }
    // Reached on success and failure alike, so a failed load also gives its slot back.
    centre_.AddBundleTrackerEnd(name);
    Erase(nowLoadingResourceList_, name);

    AssetBundle* found = loaded.get();
    if (failed || !found) {
        if (resource_log::LoggerEnabled()) resource_log::BundleError("[" + name + "] asset bundle load failed");
        requests_.Finish(item, nullptr);
        co_return;
    }
    engine::Object* asset = nullptr;
    // The asset is read from the bundle only for an instant load. For other requests it stays
    // null, and they take the branch without an asset at the end.
    if (item->instantLoad) {
        asset = found->LoadAsset(assetName, kind);
        if (asset) {
            centre_.AddResourceTrackerEnd(name);
        } else if (resource_log::LoggerEnabled()) {
            resource_log::BundleError("[" + name + "] loaded failed");
        }
    }
    // The asset lives in the resource source from now on; the bundle can go.
    if (centre_.unloadAssetBundleAfterDone) TryToUnloadDependBundle(bundle, name);
    if (asset) {
        requests_.Finish(item, asset);
    } else if (!item->isExpired) {
        requests_.Complete(name, nullptr, item, true);
    }
}

// Affects only requests still in the queue; loads already running carry on. LateUpdate does not
// look at expiry itself, so expired entries have to be dropped here before it picks them up.
void BundleResourceLoader::DropExpired() {
    std::erase_if(resourcesLoadQuene_, [](const ResourceItemPtr& r) { return r->isExpired; });
}

// ---------------------------------------------------------------------------------------------------------------
// Unloading

void BundleResourceLoader::TryToUnloadDependBundle(const std::string& bundleName, std::string_view ignoring) {
    DownloadManager* manager = DownloadManager::Existing();
    if (!manager || !manager->ConfigLoaded()) return;
    std::vector<std::string> candidates = manager->getDependList(bundleName).value_or(std::vector<std::string>{});
    candidates.push_back(bundleName);
    // The bundles the waiting requests need, each with its dependencies.
    std::vector<std::string> needed;
    for (const std::string& waiting : requests_.names()) {
        if (waiting == ignoring) continue;
        const std::string b = manager->GetBundleName(waiting);
        if (b.empty() || Contains(needed, b)) continue;
        needed.push_back(b);
        for (const std::string& dep : manager->getDependList(b).value_or(std::vector<std::string>{}))
            AddOnce(needed, dep);
    }
    for (const std::string& candidate : candidates) {
        // Bundles of a running scene load appear in no request, so their own list has to protect
        // them.
        if (Contains(needed, candidate) || Contains(sceneDependBundleLoadingList_, candidate)) continue;
        manager->DisposeWWW(FileOf(candidate));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Bundle packages

void BundleResourceLoader::AddToBundlePackage(const std::string& bundleName, const std::string& bundlePackageName) {
    ResourceClassTables::Shared().bundlePackageLoadDone.try_emplace(bundlePackageName);
    AddOnce(bundleNameTable_[bundlePackageName], bundleName);
}

void BundleResourceLoader::DownloadBundlePackage(engine::Component& owner, const std::string& bundlePackageName,
                                                 const LoadingFinishedDelegate& finishDelegate,
                                                 const LoadingFinishedDelegate& oneFinishDelegate,
                                                 const LoadingProgressDelegate& progressDelegate) {
    // The package name is stored with every bundle's registration, which is how
    // StartDownloadBundle later learns the package a queued bundle belongs to.
    const ResourceArgs args{std::any(bundlePackageName)};
    ResourceCenter::RegisterEvent(bundlePackageName, finishDelegate, progressDelegate, args);
    auto it = bundleNameTable_.find(bundlePackageName);
    if (it == bundleNameTable_.end()) {
        resource_log::DebugError("Can not find bundlePackageName [" + bundlePackageName + "] in BundleNameTable");
        return;
    }
    // The package's part of each bundle's callback acts for the centre: once it is gone, nothing reaches it.
    const LoadingFinishedDelegate check = LoadingFinishedDelegate::Make(
        engine::Ref<engine::Component>(&owner),
        [this](engine::Object* obj, const std::string& bundle, const ResourceItemPtr& item, const ResourceArgs& a) {
            CheckDownloadBundleDone(obj, bundle, item, a);
        },
        &BundleResourceLoader::CheckDownloadBundleDone);
    for (const std::string& bundle : it->second) {
        bundleLoadQueue_.push_back(bundle);
        ResourceCenter::RegisterEvent(bundle, oneFinishDelegate + check, progressDelegate, args);
    }
}

void BundleResourceLoader::StartDownloadBundle(engine::Component& owner, const std::string& bundleName) {
    const LoadEvents* events = ResourceClassTables::Shared().Find(bundleName);
    const std::string package = events ? PackageOf(events->args) : std::string();
    // The delegates are copied into the routine, so they remain usable after EndPackageBundle has
    // removed the bundle's registration.
    owner.StartCoroutine(DownloadBundle(package, bundleName, events ? events->finish : LoadingFinishedDelegate{},
                                        events ? events->progress : LoadingProgressDelegate{}));
}

void BundleResourceLoader::EndPackageBundle(const std::string& bundlePackageName, const std::string& bundleName,
                                            const LoadingFinishedDelegate& finishDelegate, bool success) {
    Erase(nowLoadingBundleList_, bundleName);
    // Must come before the callback, because the package check inside it reads this list. A failed
    // bundle is noted too, so one failure does not keep the package from completing.
    AddOnce(ResourceClassTables::Shared().bundlePackageLoadDone[bundlePackageName], bundleName);
    // The package name has to stay first, where PackageOf looks for it; the outcome follows as the
    // second argument.
    const ResourceArgs args{std::any(bundlePackageName), std::any(success)};
    ResourceCenter::UnregisterEvent(bundleName);
    LoadingDelegate::FinishNotify(finishDelegate, nullptr, bundleName, nullptr, args);
}

// Polls once per frame until the request is done, an error is reported, or the manager is gone or
// has given up. Each of these ends goes through EndPackageBundle exactly once, and that call is
// what moves the package forward.
engine::Routine BundleResourceLoader::DownloadBundle(std::string bundlePackageName, std::string bundleName,
                                                     LoadingFinishedDelegate finishDelegate,
                                                     LoadingProgressDelegate progressDelegate) {
    const std::string file = FileOf(bundleName);
    const ResourceArgs args{std::any(bundlePackageName)};
    engine::RoutineHandle wait;
    if (DownloadManager* manager = DownloadManager::Instance(); manager && !manager->IsUrlRequested(file))
        wait = centre_.StartCoroutine(manager->WaitDownload(file));
    co_yield engine::WaitEndOfFrame;

    float progress = 0.0f;
    for (;;) {
        DownloadManager* manager = DownloadManager::Existing();
        if (!manager) {
            EndPackageBundle(bundlePackageName, bundleName, finishDelegate, false);
            co_return;
        }
        BundleWebRequest* request = progress >= 1.0f ? manager->GetRequest(file) : nullptr;
        if (request && request->isDone()) {
            // Success means that the request is done. The bundle is not taken here; it stays with
            // the manager until the package completes.
            EndPackageBundle(bundlePackageName, bundleName, finishDelegate, true);
            co_return;
        }
        if (manager->IsUrlRequested(file)) {
            if (auto error = manager->GetErrorWithDependencies(file)) {
                Debug::LogError("Download Bundle [" + file + "] fail: " + *error);
                EndPackageBundle(bundlePackageName, bundleName, finishDelegate, false);
                co_return;
            }
            progress = manager->ProgressOfBundles({file});
            // Progress is reported under the file name with its extension, whereas the finish
            // callback receives the bare bundle name.
            LoadingDelegate::ProgressNotify(progressDelegate, progress, file, args);
        } else {
            if (resource_log::LoggerEnabled()) resource_log::BundleError("Download Bundle [" + file + "] fail");
            Erase(nowLoadingBundleList_, bundleName);
            // A file not requested yet is not a failure by itself: while the configuration is
            // loading or the wait routine is running, the routine keeps polling.
            if (GivenUp(*manager, wait)) {
                EndPackageBundle(bundlePackageName, bundleName, finishDelegate, false);
                co_return;
            }
        }
        co_yield engine::WaitEndOfFrame;
    }
}

// Runs after each bundle of a package and returns early until all are done. With bundles A and B,
// the call after A finds B missing and stops; the call after B finds both and completes the
// package.
void BundleResourceLoader::CheckDownloadBundleDone(engine::Object*, const std::string&, const ResourceItemPtr&,
                                                   const ResourceArgs& args) {
    const std::string package = PackageOf(args);
    auto list = bundleNameTable_.find(package);
    auto& doneTable = ResourceClassTables::Shared().bundlePackageLoadDone;
    auto done = doneTable.find(package);
    if (list == bundleNameTable_.end() || done == doneTable.end()) return;
    for (const std::string& bundle : list->second)
        if (!Contains(done->second, bundle)) return;
    // Erased before the callback runs, so a nested call for the same package finds no entry and
    // returns instead of completing it twice.
    doneTable.erase(done);
    auto& classTables = ResourceClassTables::Shared();
    if (const LoadEvents* events = classTables.Find(package); events && events->finish) {
        // Copied because the callback may change the registrations, which would leave the events
        // pointer dangling.
        const LoadingFinishedDelegate finish = events->finish;
        finish.Invoke(nullptr, package, nullptr, ResourceArgs{});
        if (DownloadManager* manager = DownloadManager::Existing()) {
            // Bundles are disposed only after the finish callback, which must therefore take what
            // it needs from them before it returns. This list makes sure that a dependency shared
            // by several bundles is disposed once.
            std::vector<std::string> disposed;
            for (const std::string& bundle : bundleNameTable_[package]) {
                std::vector<std::string> all = manager->getDependList(bundle).value_or(std::vector<std::string>{});
                all.push_back(bundle);
                for (const std::string& b : all) {
                    if (Contains(disposed, b)) continue;
                    disposed.push_back(b);
                    manager->DisposeWWW(FileOf(b));
                }
            }
        }
        bundleNameTable_.erase(package);
    }
    classTables.Unregister(package);
}

// ---------------------------------------------------------------------------------------------------------------
// Scene bundles

void BundleResourceLoader::GetSceneResource(engine::Component& owner, const std::string& sceneName,
                                            const LoadingDelegate::VoidDelegate& finishDelegate) {
    DownloadManager* manager = centre_.IsLoadFromAssetBundle() ? DownloadManager::Instance() : nullptr;
    const std::string bundle = manager ? manager->GetBundleName(sceneName) : std::string();
    // With another source selected, no manager, or a scene that no bundle holds, there is nothing
    // to download, so the callback runs at once, before this method returns.
    if (bundle.empty()) {
        LoadingDelegate::VoidFinishNotify(finishDelegate);
        return;
    }
    owner.StartCoroutine(LoadSceneBundle(bundle, finishDelegate));
}

engine::Routine BundleResourceLoader::LoadSceneBundle(std::string sceneBundleName,
                                                      LoadingDelegate::VoidDelegate finishDelegate) {
    const std::string file = FileOf(sceneBundleName);
    engine::RoutineHandle wait;
    if (DownloadManager* manager = DownloadManager::Instance(); manager && !manager->IsUrlRequested(file)) {
        // The names are listed before the download starts, so that an asset load ending in the
        // meantime cannot unload these bundles through TryToUnloadDependBundle.
        for (const std::string& dep : manager->getDependList(sceneBundleName).value_or(std::vector<std::string>{}))
            AddOnce(sceneDependBundleLoadingList_, dep);
        AddOnce(sceneDependBundleLoadingList_, sceneBundleName);
        wait = centre_.StartCoroutine(manager->WaitDownload(file));
    }
    co_yield engine::WaitEndOfFrame;

    float progress = 0.0f;
    engine::Ref<AssetBundle> loaded;
    for (;;) {
        // Tested before the manager is looked up, so a bundle obtained on the previous pass is
        // still stored if the manager has gone since.
        if (progress >= 1.0f && loaded) {
            sceneABTable_[sceneBundleName] = loaded;
            sceneDependBundleLoadingList_.clear();
            LoadingDelegate::VoidFinishNotify(finishDelegate);
            co_return;
        }
        DownloadManager* manager = DownloadManager::Existing();
        bool failed = !manager;
        if (manager && manager->IsUrlRequested(file)) {
            if (auto error = manager->GetErrorWithDependencies(file)) {
                Debug::LogError("Download SceneBundle [" + file + "] fail: " + *error);
                failed = true;
            } else {
                progress = manager->ProgressOfBundles({file});
                BundleWebRequest* request = progress >= 1.0f ? manager->GetRequest(file) : nullptr;
                if (request && request->isDone()) {
                    loaded = request->assetBundle();
                    // A request can be done and still give no bundle. That counts as a failure, or
                    // the loop would go on waiting for a reference that never comes.
                    failed = !loaded;
                }
            }
        } else if (manager) {
            if (resource_log::LoggerEnabled()) resource_log::BundleInfo("Download SceneBundle [" + file + "] fail");
            failed = GivenUp(*manager, wait);
        }
        if (failed) {
            // The stage manager goes on to load the scene, which the scene loader then reports missing.
            sceneDependBundleLoadingList_.clear();
            LoadingDelegate::VoidFinishNotify(finishDelegate);
            co_return;
        }
        co_yield engine::WaitEndOfFrame;
    }
}

void BundleResourceLoader::ClearSceneABTable(bool unloadBundles) {
    if (unloadBundles) {
        // The names are collected first so that no unloading happens while the table is being
        // iterated. A bundle still needed elsewhere stays loaded, but its table entry is dropped
        // below either way.
        std::vector<std::string> names;
        for (const auto& [name, bundle] : sceneABTable_) names.push_back(name);
        for (const std::string& name : names) TryToUnloadDependBundle(name);
    }
    sceneABTable_.clear();
}

AssetBundle* BundleResourceLoader::SceneBundle(const std::string& sceneBundleName) const {
    auto it = sceneABTable_.find(sceneBundleName);
    return it == sceneABTable_.end() ? nullptr : it->second.get();
}

}  // namespace Korvane
