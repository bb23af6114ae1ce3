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

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/scheduler.h"
#include "framework/callback.h"
#include "framework/loading_delegate.h"
#include "framework/resource_item.h"
#include "framework/resource_loader.h"
#include "framework/singleton.h"
#include "resources/resource_source.h"
#include "resources/resource_tracker.h"

namespace Korvane {

// One loaded asset and the number of its users in one storage.
struct ResourceTableItem {
    ResourceItemPtr item;  // the request that loaded it
    engine::ObjectRef obj;
    int32_t refCount = 0;
};

// A duplicate request waiting for a running load of the same name.
struct QueueItem {
    LoadingFinishedDelegate doneCB;
    std::string resourceCode;
    ResourceArgs args;
    ResourceItemPtr item;  // the duplicate request, counted in its own storage when answered
};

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
    // Storages that have a table, in bit order.
    static constexpr EStorageType kStorages[] = {
        EStorageType::STORAGE_SCENE,     EStorageType::STORAGE_PERMANENT, EStorageType::STORAGE_UI_PERMANENT,
        EStorageType::STORAGE_UI_WEAPON, EStorageType::STORAGE_PURE_DATA, EStorageType::STORAGE_SYSTEM_UI_PERMANENT};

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
    bool tryToLoadLocalResourceAB = true;
    std::vector<std::string> exclusions;
    ResourceTrackerSetting trackerSetting;

    // --- State ----------------------------------------------------------------------------------------------
    // Sets the local source, marks the centre ready and calls cb, all inside the call.
    void Init(ReadyCallback cb = {});
    bool IsReady() const noexcept { return m_bIsReady; }
    ELoadingSource LoadingSource() const noexcept { return loadingSource_; }
    void SetLoadingSource(ELoadingSource source) noexcept { loadingSource_ = source; }
    bool IsLoadFromAssetBundle() const noexcept { return loadingSource_ == ELoadingSource::ASSET_BUNDLE; }
    const std::vector<std::string>& WaitLoadingList() const noexcept { return waitLoadingList_; }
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

    // Background-loading priority.
    LoadPriority AsyncThreadPriority() const noexcept;
    void SetAsyncThreadPriority(LoadPriority priority) noexcept;
    void RevertToOriginalAsyncThreadPriority() noexcept;
    void RevertToPreviousAsyncThreadPriority() noexcept;
    void PriorityDecision() noexcept;
    void ClearInProgressResourceItems();

    // --- Tables -------------------------------------------------------------------------------------------------
    bool IsInResourceTable(std::string_view resourceName, EStorageType storageType) const;
    void AddToResourceTable(const ResourceItemPtr& item, engine::Object* obj);
    void AddRefCount(const ResourceItem& item);
    // The entry, or null. Valid until the table changes.
    const ResourceTableItem* GetResourceFromResourceTable(std::string_view resourceName, EStorageType type) const;
    // Forgets the entry without counting or unloading (the engine's sweep reclaims the asset).
    void RemoveResourceFromResourceTable(std::string_view resourceName, EStorageType type);
    size_t TableSize(EStorageType type) const;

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
    static void RegisterEvent(const std::string& eventKey, const LoadingFinishedDelegate& finishDelegate,
                              const LoadingProgressDelegate& progressDelegate, const ResourceArgs& args);
    static void UnregisterEvent(const std::string& eventKey);
    // Calls finishCb with (obj, item's name, item, args + processIsCompleted).
    static void callbackAddResultFlag(const LoadingFinishedDelegate& finishCb, engine::Object* obj,
                                      const ResourceItemPtr& item, bool processIsCompleted, const ResourceArgs& args);

    // --- Paths and debug ------------------------------------------------------------------------------------------
    static std::string getFilePathForLocalLoad(std::string_view fileName);
    static std::string GetFileName(std::string_view filePathWithoutEXT);
    void DebugPrintResourceTable(std::optional<EStorageType> storageType = std::nullopt) const;
    void DebugPrintResourcesPathMapping() const;

    // --- Tracker (each does nothing unless trackerSetting.enableTracker) -------------------------------------------
    void ClearTracker();
    void LogTracker();
    void LogLoadCommand(const std::string& name);
    void AddQueueResourceNumber(const std::string& name, const std::string& bundleName, int length);
    void AddTrackerLoadItem(const std::string& name);
    void AddResourceTrackerStart(const std::string& name);
    void AddResourceTrackerEnd(const std::string& name);
    void AddBundleTrackerStart(const std::string& name);
    void AddBundleTrackerEnd(const std::string& name);
    ResourceTracker& tracker() noexcept { return tracker_; }

protected:
    void Awake() override;
    void ExtendedOnDestroy() override;

private:
    struct Table;
    Table* TableOf(EStorageType type);
    const Table* TableOf(EStorageType type) const;

    engine::Routine ToStart(engine::Ref<ResourceCenter> self);
    engine::Routine Load(engine::Ref<ResourceCenter> self, ResourceItemPtr item);
    engine::Routine SBSLoad(engine::Ref<ResourceCenter> self);
    void StartLoad(const ResourceItemPtr& item);
    void HandleResourceLoaded(const std::string& resourceName, engine::Object* obj, const ResourceItemPtr& item,
                              bool processIsCompleted);
    void RemoveFromWaiting(const ResourceItemPtr& item);
    void StoreLoaded(const ResourceItemPtr& item, engine::Object* obj);
    void LoadPackage(const std::string& packageName, const std::vector<std::string>& names,
                     const std::vector<ResourceItemPtr>& items, const LoadingFinishedDelegate& packageFinish,
                     const LoadingProgressDelegate& packageProgress, const LoadingFinishedDelegate& oneFinish,
                     const LoadingProgressDelegate& oneProgress, const ResourceArgs& packageArgs,
                     const ResourceArgs& fileArgs);
    static ResourceItemPtr PackageRequest(const std::string& packageName);
    bool HeldByAnyTable(const engine::Object& obj) const;
    void OnLoadPackageObjFinish(engine::Object* obj, const std::string& name, const ResourceItemPtr& item,
                                const ResourceArgs& args);
    void OnLoadPackageObjProgress(float progress, const std::string& name, const ResourceArgs& args);

    struct Table {
        std::unordered_map<std::string, ResourceTableItem> entries;
    };
    Table tables_[6];
    std::vector<std::string> waitLoadingList_;
    std::vector<ResourceItemPtr> waitLoadingResourceItemList_;
    std::unordered_map<std::string, std::vector<std::string>> packageTable_;
    std::vector<std::string> resoucesPathMapping_;
    std::unordered_map<std::string, std::string> sceneABTable_;

    bool inSBSLoading_ = false;
    engine::RoutineHandle sbsHandle_;
    ResourceItemPtr inProgressResourceItem_;
    std::vector<ResourceItemPtr> inProgressResourceItems_;
    std::optional<ResourceLoadingMode> debugLoadingMode_;
    ResourceLoadingMode loadingMode_ = ResourceLoadingMode::IMMEDIATELY;
    ELoadingSource loadingSource_ = ELoadingSource::LOCAL;
    LoadPriority originalPriority_ = LoadPriority::Normal;
    LoadPriority previousPriority_ = LoadPriority::Normal;

    bool m_bIsReady = false;
    ReadyCallback resourceCenterReadyCallback_;
    ResourceTracker tracker_;
};

}  // namespace Korvane
