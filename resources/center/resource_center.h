#pragma once
// The resource centre: the single loader and owner of the game's assets.
//
// Callers never load an asset themselves. They hand the centre a ResourceItem naming the asset, its kind and
// the storage in which its reference is counted; the centre answers through a finish callback (the asset or
// null, the name, the request, the caller's arguments + a bool success flag) and keeps the asset in a
// reference-counted table per storage until the last user releases it or the table is cleared at a stage
// change. Duplicate requests for a name that is loading wait in a queue and are answered with that load.
//
// Everything runs on the main thread. A synchronous request in immediate mode is loaded, counted and reported
// (its finish callback included) before LoadSingleResource returns; callers rely on that.
//
// The centre is the facade of its collaborators: the counted tables (ResourceTables), the requests in flight
// with their queued duplicates (ResourceRequests), the load sources (LocalResourceLoader for the built-in
// resources, BundleResourceLoader for asset bundles), the step-by-step loader (StepLoader), packages
// (ResourcePackageLoader), the tracker's entry points (LoadTracker) and the class-wide callback tables
// (ResourceClassTables). Their routines run on the centre's component and end with it.
//
// The start routine selects the source of startLoadingSource: the built-in resources in the shipped game,
// the asset bundles of the download manager (download_manager.h) when that setting says so.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/callback.h"
#include "framework/loading_delegate.h"
#include "framework/resource_item.h"
#include "framework/resource_loader.h"
#include "framework/singleton.h"
#include "resources/bundles/bundle_resource_loader.h"
#include "resources/center/load_tracker.h"
#include "resources/center/local_resource_loader.h"
#include "resources/center/resource_class_tables.h"
#include "resources/center/resource_package_loader.h"
#include "resources/center/resource_requests.h"
#include "resources/center/resource_source.h"
#include "resources/center/resource_tables.h"
#include "resources/center/resource_tracker.h"
#include "resources/center/step_loader.h"

namespace Korvane {

class ResourceCenter : public Singleton<ResourceCenter>, public ResourceLoader {
public:
    static constexpr std::string_view kFullTypeName = "Korvane.ResourceCenter";

    // A global service that the reset stage keeps.
    ResourceCenter() {
        set_SingletonType(SingletonType::GlobalInstance);
        killWhenReset = false;
    }

    using ResourceItem = Korvane::ResourceItem;
    using EResourceType = Korvane::EResourceType;
    using EStorageType = Korvane::EStorageType;
    using ReadyCallback = Action<>;

    static constexpr const char* SBSLOAD = "SBSLoad";
    static constexpr const char* COLORFUL_LOG_TEMPLATE = "<color={0}>{1}</color>";

    // --- Access -------------------------------------------------------------------------------------------
    // The centre: the one in the scenes, else one added to a scene object named "ResourceCenter", else one
    // made on a new object kept across scene loads. Null once the application quits.
    static ResourceCenter* Instance();
    static bool CheckInstanceExist();
    static void DestroyInstance();

    // --- Settings (defaults of a centre made by code) ------------------------------------------------------
    int DownloadThreadLimit = 3;
    bool CleanCache = false;
    bool unloadAssetBundleAfterDone = true;
    bool delayLoading = false;
    bool LogFileNotInBundle = false;
    EDebugABPath debugABPath = EDebugABPath::NORMAL_SETTING;
    // The source the start routine selects.
    ELoadingSource startLoadingSource = ELoadingSource::LOCAL;
    bool tryToLoadLocalResourceAB = true;
    std::vector<std::string> exclusions;
    ResourceTrackerSetting trackerSetting;

    // --- State ----------------------------------------------------------------------------------------------
    // Selects startLoadingSource, marks the centre ready and calls cb, all inside the call.
    void Init(ReadyCallback cb = {});
    bool IsReady() const noexcept { return m_bIsReady; }
    ELoadingSource LoadingSource() const noexcept { return loadingSource_; }
    void SetLoadingSource(ELoadingSource source) noexcept { loadingSource_ = source; }
    bool IsLoadFromAssetBundle() const noexcept { return loadingSource_ == ELoadingSource::ASSET_BUNDLE; }
    const std::vector<std::string>& WaitLoadingList() const noexcept { return requests_.names(); }
    ResourceLoadingMode LoadingMode() const noexcept { return debugLoadingMode_.value_or(loadingMode_); }
    void SetLoadingMode(ResourceLoadingMode mode) noexcept { loadingMode_ = mode; }
    void SetDebugLoadingMode(ResourceLoadingMode mode) noexcept { debugLoadingMode_ = mode; }

    // --- Loading ----------------------------------------------------------------------------------------------
    // True only when a new load was started; false when answered at once, queued behind a load of the same
    // name, or refused (empty name).
    bool LoadSingleResource(const ResourceItemPtr& item, LoadingFinishedDelegate finishDelegate = {},
                            LoadingProgressDelegate progressDelegate = {}, ResourceArgs args = {}) override;
    // {name, RES_GAMEOBJ, storage, instant, synchronous}.
    bool LoadSingleResource(std::string resourceName, EStorageType storageType,
                            LoadingFinishedDelegate finishDelegate = {}, LoadingProgressDelegate progressDelegate = {},
                            ResourceArgs args = {});
    bool LoadSingleResource(std::string resourceName, EResourceType resourceType, EStorageType storageType,
                            bool instantLoad, bool loadAsync, LoadingFinishedDelegate finishDelegate = {},
                            LoadingProgressDelegate progressDelegate = {}, ResourceArgs args = {});
    // LoadSingleResource with the finish callback `record + finishDelegate` (a component recording what it
    // loads). An answer from the table calls the two in turn and joins nothing, as every screen's loads
    // are mostly such answers.
    bool LoadSingleResourceRecorded(const ResourceItemPtr& item, const LoadingFinishedDelegate& record,
                                    LoadingFinishedDelegate&& finishDelegate,
                                    LoadingProgressDelegate&& progressDelegate, ResourceArgs&& args) override;

    // Named packages: per-file callbacks, then the package's once every file has been answered.
    void LoadMultiResources(const ResourceItem& sampleItem, const std::string& packageName,
                            const std::vector<std::string>& resourcesList,
                            LoadingFinishedDelegate packageFinishDelegate,
                            LoadingProgressDelegate packageProgressDelegate,
                            LoadingFinishedDelegate oneFileFinishDelegate,
                            LoadingProgressDelegate oneFileProgressDelegate, const ResourceArgs& append_args = {});
    void LoadMultiResources(const std::string& packageName, const std::vector<ResourceItemPtr>& resourceItemList,
                            LoadingFinishedDelegate packageFinishDelegate,
                            LoadingProgressDelegate packageProgressDelegate,
                            LoadingFinishedDelegate oneFileFinishDelegate,
                            LoadingProgressDelegate oneFileProgressDelegate, const ResourceArgs& append_args = {});
    void LoadMultiResources(const std::string& packageName, const std::vector<std::string>& resourcesList,
                            LoadingFinishedDelegate packageFinishDelegate,
                            LoadingProgressDelegate packageProgressDelegate,
                            LoadingFinishedDelegate oneFileFinishDelegate,
                            LoadingProgressDelegate oneFileProgressDelegate, EStorageType storageType,
                            const ResourceArgs& append_args = {});

    // In asset-bundle mode, loads the scene's bundle first; with the local source calls finish at once.
    void GetSceneResource(const std::string& sceneName, LoadingDelegate::VoidDelegate finishDelegate);

    // --- Asset bundles ------------------------------------------------------------------------------------------
    void AddToBundlePackage(const std::string& bundleName, const std::string& bundlePackageName) {
        bundles_.AddToBundlePackage(bundleName, bundlePackageName);
    }
    // The package's bundles download one at a time; oneFinishDelegate gets (null, bundle, null, [package,
    // success]) for each, finishDelegate (null, package, null, []) once all have ended.
    void DownloadBundlePackage(const std::string& bundlePackageName, const LoadingFinishedDelegate& finishDelegate,
                               const LoadingFinishedDelegate& oneFinishDelegate,
                               const LoadingProgressDelegate& progressDelegate) {
        bundles_.DownloadBundlePackage(*this, bundlePackageName, finishDelegate, oneFinishDelegate,
                                       progressDelegate);
    }
    void StartDownloadBundle(const std::string& bundleName) { bundles_.StartDownloadBundle(*this, bundleName); }
    void CheckDownloadBundleDone(engine::Object* obj, const std::string& bundleName, const ResourceItemPtr& item,
                                 const ResourceArgs& args) {
        bundles_.CheckDownloadBundleDone(obj, bundleName, item, args);
    }
    void TryToUnloadDependBundle(const std::string& bundleName) { bundles_.TryToUnloadDependBundle(bundleName); }
    // The bundle source's queues and tables.
    const BundleResourceLoader& bundleSource() const noexcept { return bundles_; }

    // Background-loading priority.
    LoadPriority AsyncThreadPriority() const noexcept;
    void SetAsyncThreadPriority(LoadPriority priority) noexcept;
    void RevertToOriginalAsyncThreadPriority() noexcept;
    void RevertToPreviousAsyncThreadPriority() noexcept;
    void PriorityDecision() noexcept;
    void ClearInProgressResourceItems() { stepLoader_.Stop(); }

    // --- Tables -------------------------------------------------------------------------------------------------
    bool IsInResourceTable(std::string_view resourceName, EStorageType storageType) const {
        return tables_.Find(resourceName, storageType) != nullptr;
    }
    void AddToResourceTable(const ResourceItemPtr& item, engine::Object* obj) { tables_.Add(item, obj); }
    void AddRefCount(const ResourceItem& item) { tables_.AddRefCount(item); }
    // The entry, or null. Valid until the table changes.
    const ResourceTableItem* GetResourceFromResourceTable(std::string_view resourceName, EStorageType type) const {
        return tables_.Find(resourceName, type);
    }
    // Forgets the entry without counting or unloading (the engine's sweep reclaims the asset).
    void RemoveResourceFromResourceTable(std::string_view resourceName, EStorageType type) {
        tables_.Remove(resourceName, type);
    }
    size_t TableSize(EStorageType type) const { return tables_.Size(type); }

    // --- Release ------------------------------------------------------------------------------------------------
    // True only when the entry was removed (its count reached 0).
    bool UnloadResource(const ResourceItem& item, bool instantUnload) override;
    void ClearResourceTableByType(EStorageType storageType, bool checkRefCount);
    // Not ready again; clears storages 32 down to 1 with the reference-count check.
    void Reset();
    void ClearSceneABTable();
    // Every waiting STORAGE_SCENE request is expired: its completion is dropped and its callbacks forgotten.
    void MarkExpiredSceneResource();
    void DebugCleanStorageSceneResourceTable();

    // --- Callbacks ------------------------------------------------------------------------------------------------
    // A present, valid callback replaces the one stored under the key; so do present arguments.
    static void RegisterEvent(const std::string& eventKey, const LoadingFinishedDelegate& finishDelegate,
                              const LoadingProgressDelegate& progressDelegate, const ResourceArgs& args) {
        ResourceClassTables::Shared().Register(eventKey, finishDelegate, progressDelegate, args);
    }
    static void UnregisterEvent(const std::string& eventKey) { ResourceClassTables::Shared().Unregister(eventKey); }
    // Calls finishCb with (obj, item's name, item, args + processIsCompleted).
    static void callbackAddResultFlag(const LoadingFinishedDelegate& finishCb, engine::Object* obj,
                                      const ResourceItemPtr& item, bool processIsCompleted, const ResourceArgs& args) {
        NotifyFinished(finishCb, obj, item, processIsCompleted, args);
    }

    // --- Paths and debug ------------------------------------------------------------------------------------------
    static std::string getFilePathForLocalLoad(std::string_view fileName);
    static std::string GetFileName(std::string_view filePathWithoutEXT);
    void DebugPrintResourceTable(std::optional<EStorageType> storageType = std::nullopt) const;
    void DebugPrintResourcesPathMapping() const;

    // --- Tracker (each does nothing unless trackerSetting.enableTracker) -------------------------------------------
    void ClearTracker() { loadTracker_.ClearTracker(); }
    void LogTracker() { loadTracker_.LogTracker(); }
    void LogLoadCommand(const std::string& name) { loadTracker_.LogLoadCommand(name); }
    void AddQueueResourceNumber(const std::string& name, const std::string& bundleName, int length) {
        loadTracker_.AddQueueResourceNumber(name, bundleName, length);
    }
    void AddTrackerLoadItem(const std::string& name) { loadTracker_.AddTrackerLoadItem(name); }
    void AddResourceTrackerStart(const std::string& name) { loadTracker_.AddResourceTrackerStart(name); }
    void AddResourceTrackerEnd(const std::string& name) { loadTracker_.AddResourceTrackerEnd(name); }
    void AddBundleTrackerStart(const std::string& name) { loadTracker_.AddBundleTrackerStart(name); }
    void AddBundleTrackerEnd(const std::string& name) { loadTracker_.AddBundleTrackerEnd(name); }
    ResourceTracker& tracker() noexcept { return loadTracker_.tracker(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void ExtendedOnDestroy() override;

private:
    engine::Routine ToStart();
    // The asset that answers the request at once from its storage's table, counted for it; null when the
    // request is refused, queued or loaded instead.
    engine::Object* AnswerFromTable(const ResourceItem& item);
    // Hands a waiting request to the load source in use.
    void StartLoad(const ResourceItemPtr& item);

    ResourceTables tables_;
    ResourceRequests requests_{tables_};
    LocalResourceLoader local_{requests_, [this] { return delayLoading && m_bIsReady; }};
    BundleResourceLoader bundles_{*this, requests_, local_};
    StepLoader stepLoader_{requests_, [this](const ResourceItemPtr& item) { StartLoad(item); },
                           [this] { PriorityDecision(); }};
    ResourcePackageLoader packages_{[this](const ResourceItemPtr& item, const LoadingFinishedDelegate& finish,
                                           const LoadingProgressDelegate& progress, const ResourceArgs& args) {
        return LoadSingleResource(item, finish, progress, args);
    }};
    LoadTracker loadTracker_{trackerSetting};

    std::vector<std::string> resoucesPathMapping_;

    std::optional<ResourceLoadingMode> debugLoadingMode_;
    ResourceLoadingMode loadingMode_ = ResourceLoadingMode::IMMEDIATELY;
    ELoadingSource loadingSource_ = ELoadingSource::LOCAL;
    LoadPriority originalPriority_ = LoadPriority::Normal;
    LoadPriority previousPriority_ = LoadPriority::Normal;

    bool m_bIsReady = false;
    ReadyCallback resourceCenterReadyCallback_;
};

}  // namespace Korvane
