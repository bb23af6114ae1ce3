/*
 * Loads named assets through the current ResourceSource, keeps them in one reference-counted table
 * per storage and reports each outcome through callbacks. LoadSingleResource answers from a table,
 * queues behind a running load of the same name, or lists a new request, which Load then fetches
 * directly or under the SBSLoad loop. Load stores and counts the asset before HandleResourceLoaded
 * answers the first request and its queued duplicates. Packages sit on top: they load their files
 * one by one and count the answers. Callbacks and waiting lists are keyed by name alone, whatever
 * the storage, so they must be filled before a load starts and emptied before a callback runs.
 */
#include "resources/resource_center.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/reset_registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "framework/delegate_extended.h"
#include "resources/resource_log.h"

namespace Korvane {
namespace {

// The callback, argument and queue tables belong to the class: they outlive any instance (an engine reset
// empties them).
struct ClassTables {
    // Single resources register under their resource name and packages under their package name,
    // so both share one key space in the first three maps.
    std::unordered_map<std::string, LoadingFinishedDelegate> finished;
    std::unordered_map<std::string, LoadingProgressDelegate> progress;
    std::unordered_map<std::string, ResourceArgs> args;
    // Requests that arrived while the same name was already loading, in order of arrival.
    std::unordered_map<std::string, std::vector<QueueItem>> queue;
    // The file names answered so far for each running package, repeats included; the length of
    // this list decides when the package is complete.
    std::unordered_map<std::string, std::vector<std::string>> resourcePackageLoadDone;
};

// The reset hook is registered once, on the first call. A reset assigns empty tables into the same
// object, so references obtained earlier still point at the live tables.
ClassTables& Tables() {
    static ClassTables tables;
    static const bool registered = engine::RegisterReset([] { tables = ClassTables(); });
    (void)registered;
    return tables;
}

// Moves the value out and erases its key in one step, so an entry can be consumed only once. A
// missing key gives an empty value, which spares callers a separate check.
template <class Map>
auto Take(Map& map, const std::string& key) -> typename Map::mapped_type {
    auto it = map.find(key);
    if (it == map.end()) return {};
    // The value has to leave the node before erase destroys it.
    auto value = std::move(it->second);
    map.erase(it);
    return value;
}

bool CheckAllValidity(const auto& callback) { return DelegateExtended::CheckAllValidity(callback); }

// Turns a storage type into an index of tables_. Any type not listed gives -1, which TableOf
// passes on as a null table.
int StorageIndex(EStorageType type) {
    switch (type) {
        case EStorageType::STORAGE_SCENE:
            return 0;
        case EStorageType::STORAGE_PERMANENT:
            return 1;
        case EStorageType::STORAGE_UI_PERMANENT:
            return 2;
        case EStorageType::STORAGE_UI_WEAPON:
            return 3;
        case EStorageType::STORAGE_PURE_DATA:
            return 4;
        case EStorageType::STORAGE_SYSTEM_UI_PERMANENT:
            return 5;
        default:
            return -1;
    }
}

std::string Colorful(std::string_view color, std::string_view text) {
    std::string s = "<color=";
    s.append(color).append(">").append(text).append("</color>");
    return s;
}

// The kind of asset a request loads; kinds without an asset of their own load a template.
AssetKind GetSystemType(const ResourceItem& item) {
    switch (item.resourceType) {
        case EResourceType::RES_GAMEOBJ:
        case EResourceType::RES_TEXTURE2D:
        case EResourceType::RES_TRUETYPE_FONT:
        case EResourceType::RES_TEXT_ASSET:
        case EResourceType::RES_CONTROLLER:
        case EResourceType::RES_MATERIAL:
        case EResourceType::RES_SPRITE:
            return {item.resourceType, std::nullopt};
        case EResourceType::RES_SELF_DEFINE:
            return {item.resourceType, item.selfDefineType};
        default:
            break;
    }
    // An unknown type is not refused: the request goes on as a template load, with an error logged
    // if logging is enabled.
    if (resource_log::LoggerEnabled()) resource_log::Error("Resource Type Error");
    return {EResourceType::RES_GAMEOBJ, std::nullopt};
}

// The flag goes to the back because the front argument of a package file callback is the package
// name, which PackageOf reads.
void AppendFlag(ResourceArgs& args, bool flag) { args.emplace_back(flag); }

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Access

ResourceCenter* ResourceCenter::Instance() {
    // The centre lives on the scene object "ResourceCenter" (found or made); the singleton base adopts it.
    if (!ApplicationIsQuitting() && !CheckHasInstance(true)) {
        engine::SceneObject* named = engine::FindSceneObject("ResourceCenter");
        if (!named) named = engine::SceneObject::Create("ResourceCenter");
        named->AddComponent<ResourceCenter>();
        // Outside play mode the object stays an ordinary scene object; while playing it must
        // survive scene changes together with its tables.
        if (engine::Application::isPlaying()) engine::SceneManager::DontDestroyOnLoad(named);
    }
    return Singleton<ResourceCenter>::Instance();
}

bool ResourceCenter::CheckInstanceExist() { return CheckHasInstance(); }

void ResourceCenter::DestroyInstance() {
    if (!CheckHasInstance()) return;
    // The whole scene object goes, not just the component, and at once rather than at the end of
    // the frame.
    if (ResourceCenter* centre = Singleton<ResourceCenter>::Instance()) engine::DestroyImmediate(centre->gameObject());
}

void ResourceCenter::Awake() {
    // The first centre is the one; a later one removes itself.
    for (ResourceCenter* other : engine::FindObjectsOfType<ResourceCenter>(true)) {
        // Reaching itself first means no earlier centre is alive. One that is already pending
        // destruction does not count, so this one may take its place.
        if (other == this) break;
        if (!other->IsDestroyPending()) {
            engine::Destroy(this);
            return;
        }
    }
    if (CleanCache) {
        // The asset-bundle cache belongs to the dormant bundle source; nothing is cached locally.
    }
    // The source's priority at this moment becomes the one that
    // RevertToOriginalAsyncThreadPriority returns to. Recording it as the previous one too gives
    // the first revert a valid value.
    originalPriority_ = previousPriority_ = CurrentResourceSource().Priority();
}

void ResourceCenter::ExtendedOnDestroy() {
    // Every entry holds one Retain from AddToResourceTable, so each living asset is released once,
    // whatever its reference count.
    for (auto& table : tables_)
        for (auto& [name, entry] : table.entries)
            if (auto* obj = entry.obj.get()) CurrentResourceSource().Release(*obj);
    for (auto& table : tables_) table.entries.clear();
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up

void ResourceCenter::Init(ReadyCallback cb) {
    // Stored before the coroutine starts, because ToStart invokes it in its first step.
    resourceCenterReadyCallback_ = std::move(cb);
    StartCoroutine(ToStart(engine::Ref<ResourceCenter>(this)));
}

engine::Routine ResourceCenter::ToStart(engine::Ref<ResourceCenter> self) {
    loadingSource_ = ELoadingSource::LOCAL;
    // Set before the callback is invoked, so that code run by the callback already finds the
    // centre ready.
    m_bIsReady = true;
    DelegateExtended::SmartInvoke(resourceCenterReadyCallback_);
    co_yield engine::WaitOneFrame;
    (void)self;
}

// ---------------------------------------------------------------------------------------------------------------
// Tables

ResourceCenter::Table* ResourceCenter::TableOf(EStorageType type) {
    // Null means the storage has no table; callers have to test for it before touching entries.
    int i = StorageIndex(type);
    return i < 0 ? nullptr : &tables_[i];
}

const ResourceCenter::Table* ResourceCenter::TableOf(EStorageType type) const {
    int i = StorageIndex(type);
    return i < 0 ? nullptr : &tables_[i];
}

bool ResourceCenter::IsInResourceTable(std::string_view resourceName, EStorageType storageType) const {
    // Tests for an entry, not for a living asset: an entry whose object was unloaded elsewhere
    // still counts as present.
    return GetResourceFromResourceTable(resourceName, storageType) != nullptr;
}

// The returned pointer looks into the table itself, so it must not be used after that entry is
// removed.
const ResourceTableItem* ResourceCenter::GetResourceFromResourceTable(std::string_view resourceName,
                                                                      EStorageType type) const {
    const Table* table = TableOf(type);
    if (!table) return nullptr;
    auto it = table->entries.find(std::string(resourceName));
    return it == table->entries.end() ? nullptr : &it->second;
}

size_t ResourceCenter::TableSize(EStorageType type) const {
    const Table* table = TableOf(type);
    return table ? table->entries.size() : 0;
}

// Creates the entry with a count of zero. The caller must follow with AddRefCount for the request
// being served, or the entry would hold no reference.
void ResourceCenter::AddToResourceTable(const ResourceItemPtr& item, engine::Object* obj) {
    if (!item) return;
    Table* table = TableOf(item->storageType);
    if (!table) {
        resource_log::DebugError("Resource storage has no table : " + item->resourceName);
        return;
    }
    // try_emplace leaves an existing entry untouched, so a duplicate neither replaces the object
    // nor retains it a second time.
    auto [it, added] = table->entries.try_emplace(item->resourceName);
    if (!added) {
        resource_log::DebugError("Duplicate resource : " + item->resourceName);
        return;
    }
    it->second.item = item;
    it->second.obj = obj;
    it->second.refCount = 0;
    // One Retain per table entry, not per reference; it is paired with the Release made when the
    // entry is removed.
    if (obj) CurrentResourceSource().Retain(*obj);
}

void ResourceCenter::AddRefCount(const ResourceItem& item) {
    Table* table = TableOf(item.storageType);
    // Without a table the iterator is only a default-constructed one, so the next test must check
    // the table first and never compare it.
    auto it = table ? table->entries.find(item.resourceName) : decltype(table->entries.end()){};
    if (!table || it == table->entries.end()) {
        resource_log::DebugError("ResourceCenter AddRefCount() error : AddRefCount to a not exist item : " +
                                 item.resourceName);
        return;
    }
    // The count stops at the maximum instead of overflowing, which would be undefined for a signed
    // integer.
    if (it->second.refCount < std::numeric_limits<int32_t>::max()) ++it->second.refCount;
}

// Drops the entry whatever its reference count; UnloadResource is the counted way out.
void ResourceCenter::RemoveResourceFromResourceTable(std::string_view resourceName, EStorageType type) {
    Table* table = TableOf(type);
    if (!table) return;
    auto it = table->entries.find(std::string(resourceName));
    if (it == table->entries.end()) return;
    if (auto* obj = it->second.obj.get()) CurrentResourceSource().Release(*obj);
    table->entries.erase(it);
}

// ---------------------------------------------------------------------------------------------------------------
// Callbacks

void ResourceCenter::RegisterEvent(const std::string& eventKey, const LoadingFinishedDelegate& finishDelegate,
                                   const LoadingProgressDelegate& progressDelegate, const ResourceArgs& args) {
    // Invalid or empty callbacks and empty arguments are not stored. They also do not overwrite
    // what an earlier registration left under the same key.
    auto& t = Tables();
    if (finishDelegate && CheckAllValidity(finishDelegate)) t.finished[eventKey] = finishDelegate;
    if (progressDelegate && CheckAllValidity(progressDelegate)) t.progress[eventKey] = progressDelegate;
    if (!args.empty()) t.args[eventKey] = args;
}

// The queue of duplicates is left alone here; MarkExpiredSceneResource deals with it separately.
void ResourceCenter::UnregisterEvent(const std::string& eventKey) {
    auto& t = Tables();
    t.finished.erase(eventKey);
    t.progress.erase(eventKey);
    t.args.erase(eventKey);
}

void ResourceCenter::callbackAddResultFlag(const LoadingFinishedDelegate& finishCb, engine::Object* obj,
                                           const ResourceItemPtr& item, bool processIsCompleted,
                                           const ResourceArgs& args) {
    if (!finishCb) return;
    // Works on a copy so the caller's arguments stay unchanged. With arguments (package, 7) and a
    // successful load, the callback receives (package, 7, true).
    ResourceArgs withFlag(args);
    AppendFlag(withFlag, processIsCompleted);
    // A refused request may have no item, so the name reference needs an empty string that
    // outlives the call.
    static const std::string kNoName;
    const std::string& name = item ? item->resourceName : kNoName;
    // The item chooses between the notifying helper and a direct invoke; a null item takes the
    // helper.
    if (!item || item->checkDelegateValid) {
        LoadingDelegate::FinishNotify(finishCb, obj, name, item, withFlag);
    } else {
        finishCb.Invoke(obj, name, item, withFlag);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Loading

bool ResourceCenter::LoadSingleResource(std::string resourceName, EStorageType storageType,
                                        LoadingFinishedDelegate finishDelegate,
                                        LoadingProgressDelegate progressDelegate, ResourceArgs args) {
    // The short form asks for a game object with instantLoad on and loadAsync off, so the source
    // is called synchronously.
    return LoadSingleResource(
        ResourceItem::Make(std::move(resourceName), EResourceType::RES_GAMEOBJ, storageType, true, false),
        std::move(finishDelegate), std::move(progressDelegate), std::move(args));
}

bool ResourceCenter::LoadSingleResource(std::string resourceName, EResourceType resourceType, EStorageType storageType,
                                        bool instantLoad, bool loadAsync, LoadingFinishedDelegate finishDelegate,
                                        LoadingProgressDelegate progressDelegate, ResourceArgs args) {
    return LoadSingleResource(
        ResourceItem::Make(std::move(resourceName), resourceType, storageType, instantLoad, loadAsync),
        std::move(finishDelegate), std::move(progressDelegate), std::move(args));
}

// Returns true only when this call listed a new load, even if that load has already finished by
// the time it returns. False does not mean failure: it also covers a request answered from the
// table or queued behind a running load. LoadPackage relies on this difference.
bool ResourceCenter::LoadSingleResource(const ResourceItemPtr& item, LoadingFinishedDelegate finishDelegate,
                                        LoadingProgressDelegate progressDelegate, ResourceArgs args) {
    // A path with no file name is refused as well: "ui/" and "ui/.png" both give an empty name.
    // The callback still runs, with a null object and the flag false.
    if (!item || item->resourceName.empty() || GetFileName(item->resourceName).empty()) {
        callbackAddResultFlag(finishDelegate, nullptr, item, false, args);
        return false;
    }
    const std::string& name = item->resourceName;
    Table* table = TableOf(item->storageType);
    if (!table) {
        // A request without a table could never be counted or released.
        resource_log::DebugError(std::string("Resource request without a storage table : ") + name + " " +
                                 StorageTypeName(item->storageType));
        callbackAddResultFlag(finishDelegate, nullptr, item, false, args);
        return false;
    }

    // Checked before the table and by name only, so a request for another storage also waits for
    // the load in flight instead of starting a second one.
    if (std::find(waitLoadingList_.begin(), waitLoadingList_.end(), name) != waitLoadingList_.end()) {
        if (resource_log::LoggerEnabled()) resource_log::Info("File " + name + " is loading now");
        // A queue item has no place for a progress callback; a queued request hears only the final
        // answer.
        Tables().queue[name].push_back(QueueItem{std::move(finishDelegate), name, std::move(args), item});
        return false;
    }

    if (auto it = table->entries.find(name); it != table->entries.end()) {
        if (engine::Object* obj = it->second.obj.get()) {
            if (resource_log::LoggerEnabled()) resource_log::Info("File " + name + " isInResourceTable");
            // Counted before the callback runs, so a callback that unloads the asset straight away
            // gives back a reference that exists.
            if (it->second.refCount < std::numeric_limits<int32_t>::max()) ++it->second.refCount;
            callbackAddResultFlag(finishDelegate, obj, item, true, args);
            return false;
        }
        // The asset was unloaded behind the table's back: forget the entry and load it again.
        table->entries.erase(it);
    }

    // Both waiting lists are filled and the callbacks registered before the load starts. A
    // synchronous load can finish inside StartLoad, and HandleResourceLoaded must then find all of
    // them.
    waitLoadingList_.push_back(name);
    waitLoadingResourceItemList_.push_back(item);
    RegisterEvent(name, finishDelegate, progressDelegate, args);
    if (LoadingMode() == ResourceLoadingMode::IMMEDIATELY) {
        StartLoad(item);
    } else if (!inSBSLoading_) {
        // One loop serves all step-by-step requests. If it is already running, it reaches this
        // item through the waiting list.
        sbsHandle_ = StartCoroutine(SBSLoad(engine::Ref<ResourceCenter>(this)));
    }
    return true;
}

void ResourceCenter::StartLoad(const ResourceItemPtr& item) {
    StartCoroutine(Load(engine::Ref<ResourceCenter>(this), item));
}

// Takes the item by value so that it stays alive while the coroutine is suspended. The centre may
// be destroyed in that time, so self is tested after each yield before any member is used.
engine::Routine ResourceCenter::Load(engine::Ref<ResourceCenter> self, ResourceItemPtr item) {
    const AssetKind kind = GetSystemType(*item);
    const std::string name = item->resourceName;
    if (m_bIsReady && IsLoadFromAssetBundle()) {
        // The asset-bundle source is not part of this build; an expired request is neither stored nor answered.
        resource_log::DebugError("Asset-bundle source unavailable, cannot load : " + name);
        if (!item->isExpired) HandleResourceLoaded(name, nullptr, item, false);
        co_return;
    }
    // SBSLoad waits on this flag, and RemoveFromWaiting clears it when the request is answered.
    item->inProgress = true;
    if (delayLoading && m_bIsReady) {
        // Holds the load back by five frames.
        for (int i = 0; i < 5; ++i) {
            co_yield engine::WaitOneFrame;
            if (!self) co_return;
        }
    }
    ResourceSource& source = CurrentResourceSource();
    engine::ObjectRef found;
    std::string path;
    // The first hit wins. For "ui/hud" the order is "ResourcesAB/ui/hud", "ui/hud", then
    // "Debug/ui/hud", so a copy in an earlier folder hides the later ones.
    for (const char* prefix : {"ResourcesAB/", "", "Debug/"}) {
        path.assign(prefix).append(name);
        if (!item->loadAsync) {
            found = source.Load(path, kind);
        } else {
            // The source may return no pending load; that counts as not found and the next prefix
            // is tried.
            auto pending = source.LoadAsync(path, kind);
            while (pending && !pending->isDone()) {
                co_yield engine::WaitOneFrame;
                if (!self) co_return;
            }
            found = pending ? pending->asset() : nullptr;
        }
        if (found) break;
    }
    if (engine::Object* obj = found.get()) {
        // The request expired while it was loading. MarkExpiredSceneResource has already taken it
        // off the lists and dealt with its callbacks and duplicates, so the asset is neither
        // stored nor reported.
        if (item->isExpired) co_return;
        // Stored and counted before anyone is told, so that callbacks can find the asset in the
        // table and may release it.
        AddToResourceTable(item, obj);
        AddRefCount(*item);
        HandleResourceLoaded(name, obj, item, true);
    } else {
        if (resource_log::LoggerEnabled()) resource_log::Warning("Load from Resource fail : " + name);
        // A failed load is still answered, with a null object and the flag false; this takes the
        // name off the waiting lists and lets the requests queued behind it finish.
        if (!item->isExpired) HandleResourceLoaded(name, nullptr, item, false);
    }
}

// Removes the item by pointer and one matching name, which keeps the two lists in step. The item
// must not be null. Clearing inProgress last lets SBSLoad move on to the next request.
void ResourceCenter::RemoveFromWaiting(const ResourceItemPtr& item) {
    auto r = std::find(waitLoadingResourceItemList_.begin(), waitLoadingResourceItemList_.end(), item);
    if (r != waitLoadingResourceItemList_.end()) waitLoadingResourceItemList_.erase(r);
    auto n = std::find(waitLoadingList_.begin(), waitLoadingList_.end(), item->resourceName);
    if (n != waitLoadingList_.end()) waitLoadingList_.erase(n);
    item->inProgress = false;
}

void ResourceCenter::HandleResourceLoaded(const std::string& resourceName, engine::Object* obj,
                                          const ResourceItemPtr& item, bool processIsCompleted) {
    if (resourceName.empty() || resource_log::IsQuitting()) return;
    // The name leaves the waiting lists first. Otherwise a callback asking for it again would join
    // a queue that nobody will answer any more.
    RemoveFromWaiting(item);

    // Detach the callbacks and the queue before calling anything: a callback may request the same name again.
    auto& t = Tables();
    LoadingProgressDelegate progress = Take(t.progress, resourceName);
    LoadingFinishedDelegate finish = Take(t.finished, resourceName);
    ResourceArgs args = Take(t.args, resourceName);
    std::vector<QueueItem> queued = Take(t.queue, resourceName);

    // A callback may unload the asset; later callbacks see it only while it lives.
    const engine::ObjectRef asset(obj);
    // Progress is reported as complete before the finish callback, also when the load failed.
    LoadingDelegate::ProgressNotify(progress, 1.0f, resourceName, args);
    callbackAddResultFlag(finish, asset.get(), item, processIsCompleted, args);

    for (QueueItem& q : queued) {
        // A queued request without a callback takes no reference and gets no answer.
        if (!q.doneCB) continue;
        // Read again for each queued request, because the callback before it may have unloaded the
        // asset.
        engine::Object* current = asset.get();
        if (current && q.item) {
            // Counted in the duplicate's own storage, where it will be released.
            if (!IsInResourceTable(resourceName, q.item->storageType)) AddToResourceTable(q.item, current);
            // One reference per request: a first load with two duplicates in the same storage ends
            // at a count of 3. A duplicate from another storage gets an entry of its own there,
            // starting at 1.
            AddRefCount(*q.item);
        }
        ResourceArgs withFlag = std::move(q.args);
        AppendFlag(withFlag, processIsCompleted);
        // Each duplicate is answered with its own item, so its receiver sees the storage it asked
        // for.
        const ResourceItemPtr& answered = q.item ? q.item : item;
        // The setting of the request that did the loading decides here, not that of the duplicate.
        if (item->checkDelegateValid) {
            LoadingDelegate::FinishNotify(q.doneCB, current, resourceName, answered, withFlag);
        } else {
            q.doneCB.Invoke(current, resourceName, answered, withFlag);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Step-by-step loading and priorities

engine::Routine ResourceCenter::SBSLoad(engine::Ref<ResourceCenter> self) {
    // While this is set, LoadSingleResource does not start a second loop.
    inSBSLoading_ = true;
    for (;;) {
        // Loads that were already running, for example ones started in immediate mode, finish
        // first, so that from here on only one request is loaded at a time.
        inProgressResourceItems_.clear();
        for (const auto& r : waitLoadingResourceItemList_)
            if (r->inProgress) inProgressResourceItems_.push_back(r);
        if (inProgressResourceItems_.empty()) break;
        co_yield engine::WaitOneFrame;
        if (!self) co_return;
    }
    // The mode is turned into a source priority once per run of the loop, not for each item.
    PriorityDecision();
    while (!waitLoadingResourceItemList_.empty()) {
        // The front item is looked at but not removed; answering it takes it off the list through
        // RemoveFromWaiting.
        ResourceItemPtr current = waitLoadingResourceItemList_.front();
        inProgressResourceItem_ = current;
        // A synchronous load can finish inside this call, in which case the wait below is skipped
        // and the next item may follow in the same frame.
        if (!current->inProgress) StartLoad(current);
        while (current->inProgress) {
            // ClearInProgressResourceItems empties this member, so it is tested again on each
            // round.
            if (!inProgressResourceItem_) {
                resource_log::DebugError("The Loading resource is null, stop waiting");
                break;
            }
            // An expired item is never answered, so its inProgress flag would stay set and the
            // loop would wait forever.
            if (inProgressResourceItem_->isExpired) {
                resource_log::DebugError("The Loading resource: " + inProgressResourceItem_->resourceName +
                                         " has expired, stop waiting");
                break;
            }
            co_yield engine::WaitOneFrame;
            if (!self) co_return;
        }
        const bool stuck = !waitLoadingResourceItemList_.empty() && waitLoadingResourceItemList_.front() == current;
        if (current->loadAsync || stuck) {
            // A request that could not complete now is retried next frame rather than spun on.
            co_yield engine::WaitOneFrame;
            if (!self) co_return;
        }
    }
    // Cleared once the list is empty, so that the next step-by-step request starts a new loop.
    inSBSLoading_ = false;
    inProgressResourceItem_.reset();
}

// Stops the loop but leaves the waiting lists as they are. With the flag cleared, the next new
// request in a step-by-step mode starts a loop that also picks up the older ones.
void ResourceCenter::ClearInProgressResourceItems() {
    if (sbsHandle_) StopCoroutine(sbsHandle_);
    sbsHandle_ = {};
    inSBSLoading_ = false;
    inProgressResourceItems_.clear();
    inProgressResourceItem_.reset();
}

LoadPriority ResourceCenter::AsyncThreadPriority() const noexcept { return CurrentResourceSource().Priority(); }

void ResourceCenter::SetAsyncThreadPriority(LoadPriority priority) noexcept {
    // The priority being replaced is saved first, which makes a single step back possible.
    previousPriority_ = CurrentResourceSource().Priority();
    CurrentResourceSource().SetPriority(priority);
}

void ResourceCenter::RevertToOriginalAsyncThreadPriority() noexcept {
    // Does not touch previousPriority_, so a later step back still leads to the value saved
    // before.
    CurrentResourceSource().SetPriority(originalPriority_);
}

void ResourceCenter::RevertToPreviousAsyncThreadPriority() noexcept {
    // Swaps the two values, so a second call undoes the first: with High active and Low saved, one
    // call gives Low and the next gives High again.
    LoadPriority replaced = CurrentResourceSource().Priority();
    CurrentResourceSource().SetPriority(previousPriority_);
    previousPriority_ = replaced;
}

// Each case goes through SetAsyncThreadPriority, so starting a step-by-step run also overwrites
// the saved previous priority.
void ResourceCenter::PriorityDecision() noexcept {
    switch (LoadingMode()) {
        case ResourceLoadingMode::IMMEDIATELY:
            SetAsyncThreadPriority(originalPriority_);
            break;
        case ResourceLoadingMode::SBS_LOW:
            SetAsyncThreadPriority(LoadPriority::Low);
            break;
        case ResourceLoadingMode::SBS_BELOW_NORMAL:
            SetAsyncThreadPriority(LoadPriority::BelowNormal);
            break;
        case ResourceLoadingMode::SBS_NORMAL:
            SetAsyncThreadPriority(LoadPriority::Normal);
            break;
        case ResourceLoadingMode::SBS_HIGH:
            SetAsyncThreadPriority(LoadPriority::High);
            break;
    }
}

void ResourceCenter::GetSceneResource(const std::string& sceneName, LoadingDelegate::VoidDelegate finishDelegate) {
    (void)sceneName;  // scene bundles exist only with the asset-bundle source
    // With nothing to load, the callback is answered at once, before the call returns.
    LoadingDelegate::VoidFinishNotify(finishDelegate);
}

// ---------------------------------------------------------------------------------------------------------------
// Packages

void ResourceCenter::LoadMultiResources(const ResourceItem& sampleItem, const std::string& packageName,
                                        const std::vector<std::string>& resourcesList,
                                        LoadingFinishedDelegate packageFinishDelegate,
                                        LoadingProgressDelegate packageProgressDelegate,
                                        LoadingFinishedDelegate oneFileFinishDelegate,
                                        LoadingProgressDelegate oneFileProgressDelegate,
                                        const ResourceArgs& append_args) {
    std::vector<ResourceItemPtr> items;
    items.reserve(resourcesList.size());
    // Every file gets an item of its own made from the sample, because state such as inProgress
    // and isExpired is kept per request.
    for (const auto& name : resourcesList) items.push_back(ResourceItem::Make(sampleItem, name));
    // The package name must be the first argument: PackageOf reads it from there to link a file's
    // answer to its package. The caller's arguments follow it.
    ResourceArgs packageArgs{std::any(packageName)};
    packageArgs.insert(packageArgs.end(), append_args.begin(), append_args.end());
    LoadPackage(packageName, resourcesList, items, packageFinishDelegate, packageProgressDelegate,
                oneFileFinishDelegate, oneFileProgressDelegate, packageArgs, packageArgs);
}

void ResourceCenter::LoadMultiResources(const std::string& packageName,
                                        const std::vector<ResourceItemPtr>& resourceItemList,
                                        LoadingFinishedDelegate packageFinishDelegate,
                                        LoadingProgressDelegate packageProgressDelegate,
                                        LoadingFinishedDelegate oneFileFinishDelegate,
                                        LoadingProgressDelegate oneFileProgressDelegate,
                                        const ResourceArgs& append_args) {
    std::vector<std::string> names;
    names.reserve(resourceItemList.size());
    // A null item still takes a place, with an empty name. Its refusal is answered and counted
    // like any other file, so the number of answers matches the number of names.
    for (const auto& item : resourceItemList) names.push_back(item ? item->resourceName : std::string());
    ResourceArgs packageArgs{std::any(packageName)};
    packageArgs.insert(packageArgs.end(), append_args.begin(), append_args.end());
    LoadPackage(packageName, names, resourceItemList, packageFinishDelegate, packageProgressDelegate,
                oneFileFinishDelegate, oneFileProgressDelegate, packageArgs, packageArgs);
}

void ResourceCenter::LoadMultiResources(const std::string& packageName, const std::vector<std::string>& resourcesList,
                                        LoadingFinishedDelegate packageFinishDelegate,
                                        LoadingProgressDelegate packageProgressDelegate,
                                        LoadingFinishedDelegate oneFileFinishDelegate,
                                        LoadingProgressDelegate oneFileProgressDelegate, EStorageType storageType,
                                        const ResourceArgs& append_args) {
    std::vector<ResourceItemPtr> items;
    items.reserve(resourcesList.size());
    for (const auto& name : resourcesList)
        items.push_back(ResourceItem::Make(name, EResourceType::RES_GAMEOBJ, storageType, true, false));
    // In this form only the file callbacks get the package name in front; the package callbacks
    // receive the caller's arguments unchanged.
    ResourceArgs fileArgs{std::any(packageName)};
    fileArgs.insert(fileArgs.end(), append_args.begin(), append_args.end());
    LoadPackage(packageName, resourcesList, items, packageFinishDelegate, packageProgressDelegate,
                oneFileFinishDelegate, oneFileProgressDelegate, append_args, fileArgs);
}

void ResourceCenter::LoadPackage(const std::string& packageName, const std::vector<std::string>& names,
                                 const std::vector<ResourceItemPtr>& items,
                                 const LoadingFinishedDelegate& packageFinish,
                                 const LoadingProgressDelegate& packageProgress,
                                 const LoadingFinishedDelegate& oneFinish, const LoadingProgressDelegate& oneProgress,
                                 const ResourceArgs& packageArgs, const ResourceArgs& fileArgs) {
    // A package name can run only once at a time. A second request while the first is running is
    // ignored and none of its callbacks is called.
    if (packageTable_.count(packageName)) return;
    packageTable_[packageName] = names;
    // Everything about the package is in place before the first file is requested, because files
    // found in a table answer during the loop below.
    RegisterEvent(packageName, packageFinish, packageProgress, packageArgs);
    Tables().resourcePackageLoadDone[packageName] = {};

    const engine::Ref<ResourceCenter> self(this);
    // The caller's file callback is joined with the centre's own, so each file answer also counts
    // towards the package.
    const LoadingFinishedDelegate fileFinish =
        oneFinish + LoadingFinishedDelegate::Bind(self, &ResourceCenter::OnLoadPackageObjFinish);
    const LoadingProgressDelegate fileProgress =
        oneProgress + LoadingProgressDelegate::Bind(self, &ResourceCenter::OnLoadPackageObjProgress);
    bool anyStarted = false;
    for (const auto& item : items)
        if (LoadSingleResource(item, fileFinish, fileProgress, fileArgs)) anyStarted = true;

    // Nothing left to wait for (every file answered at once, queued elsewhere or refused): complete now,
    // unless the last file's answer already completed the package.
    if (anyStarted || !packageTable_.count(packageName)) return;
    // An empty file list ends here, for example. When all files came from a table, the last answer
    // has already removed the package and this point is not reached. The package is removed before
    // its callbacks run, so they may request the same name again.
    packageTable_.erase(packageName);
    Tables().resourcePackageLoadDone.erase(packageName);
    auto& t = Tables();
    LoadingProgressDelegate progress = Take(t.progress, packageName);
    LoadingFinishedDelegate finish = Take(t.finished, packageName);
    ResourceArgs args = Take(t.args, packageName);
    LoadingDelegate::ProgressNotify(progress, 1.0f, packageName, args);
    callbackAddResultFlag(finish, nullptr, PackageRequest(packageName), true, args);
}

// A package has no asset, so its callback gets an item made just to carry the name. Its storage
// type is not one that StorageIndex lists, so no table entry belongs to it.
ResourceItemPtr ResourceCenter::PackageRequest(const std::string& packageName) {
    return ResourceItem::Make(packageName, EResourceType::RES_GAMEOBJ, EStorageType::STORAGE_ERROR, true, false);
}

namespace {
// The package named by the first argument of a file callback, or empty.
std::string PackageOf(const ResourceArgs& args) {
    if (args.empty()) return {};
    // The pointer form of any_cast gives null for another type instead of throwing, so foreign
    // arguments simply name no package.
    if (const auto* s = std::any_cast<std::string>(&args.front())) return *s;
    return {};
}
}  // namespace

void ResourceCenter::OnLoadPackageObjFinish(engine::Object* /*obj*/, const std::string& name,
                                            const ResourceItemPtr& /*item*/, const ResourceArgs& args) {
    const std::string package = PackageOf(args);
    auto it = packageTable_.find(package);
    // The package may have been completed already, or the arguments may not name one; such an
    // answer is logged and dropped.
    if (it == packageTable_.end()) {
        resource_log::DebugError("Package " + package + " is not exist");
        return;
    }
    auto& done = Tables().resourcePackageLoadDone[package];
    // Failed files are added too, because they are answered as well; a missing asset therefore
    // cannot keep the package open.
    done.push_back(name);
    // Compares counts, not names. With three names requested, the first two answers return here
    // and the third completes the package, even if a name is listed twice.
    if (done.size() < it->second.size()) return;
    // From here on neither the iterator nor the list of finished names may be used, as both
    // entries are erased. The callbacks are taken out before the call, so that the receiver can
    // start the same package again.
    packageTable_.erase(it);
    Tables().resourcePackageLoadDone.erase(package);
    auto& t = Tables();
    LoadingFinishedDelegate finish = Take(t.finished, package);
    ResourceArgs packageArgs = Take(t.args, package);
    t.progress.erase(package);
    callbackAddResultFlag(finish, nullptr, PackageRequest(package), true, packageArgs);
}

void ResourceCenter::OnLoadPackageObjProgress(float /*progress*/, const std::string& /*name*/,
                                              const ResourceArgs& args) {
    const std::string package = PackageOf(args);
    if (package.empty()) return;
    auto it = packageTable_.find(package);
    if (it == packageTable_.end()) {
        resource_log::DebugError("Package " + package + " is not exist");
        return;
    }
    const auto& done = Tables().resourcePackageLoadDone[package];
    size_t total = 0, finished = 0;
    // Empty names are left out of both numbers. With four names, one of them empty, and one of the
    // others finished, the value is 1/3.
    for (const auto& n : it->second) {
        if (n.empty()) continue;
        ++total;
        if (std::find(done.begin(), done.end(), n) != done.end()) ++finished;
    }
    // A package with no named files would divide by zero, so it counts as complete.
    const float value = total == 0 ? 1.0f : static_cast<float>(finished) / static_cast<float>(total);
    auto& t = Tables();
    auto p = t.progress.find(package);
    if (p == t.progress.end()) return;
    // The callback and its arguments are copied because the receiver may change these tables while
    // it runs.
    const LoadingProgressDelegate progress = p->second;
    auto a = t.args.find(package);
    const ResourceArgs packageArgs = a == t.args.end() ? ResourceArgs{} : a->second;
    LoadingDelegate::ProgressNotify(progress, value, package, packageArgs);
}

// ---------------------------------------------------------------------------------------------------------------
// Release

bool ResourceCenter::UnloadResource(const ResourceItem& item, bool instantUnload) {
    const std::string& name = item.resourceName;
    if (resource_log::LoggerEnabled()) resource_log::Error("Unload Asset : " + name);
    Table* table = TableOf(item.storageType);
    auto it = table ? table->entries.find(name) : decltype(table->entries.end()){};
    if (!table || it == table->entries.end()) {
        resource_log::DebugError("Korvane.ResourceCenter UnloadResource error : " + name + " is not in resourceTable " +
                                 StorageTypeName(item.storageType));
        return false;
    }
    int32_t& count = it->second.refCount;
    if (count > std::numeric_limits<int32_t>::min()) --count;
    // A count of 2 drops to 1 and stops here; the next call brings it to 0 and goes on to remove
    // the entry.
    if (count != 0) return false;
    // Copied out because erasing the entry destroys its own reference to the asset.
    const engine::ObjectRef asset = it->second.obj;
    table->entries.erase(it);
    engine::Object* obj = asset.get();
    // The asset is already gone, so only the entry had to be cleaned up.
    if (!obj) return true;
    ResourceSource& source = CurrentResourceSource();
    source.Release(*obj);
    // The entry was erased above, so this search finds only other holders. An asset stored for
    // both the scene and the permanent storage stays in memory until the second one lets go.
    // Templates are never unloaded here.
    if (instantUnload && !source.IsTemplate(*obj) && !HeldByAnyTable(*obj)) source.UnloadNow(*obj);
    return true;
}

// Compares the object itself, not the name, across all storages, since the same asset can have an
// entry in several tables.
bool ResourceCenter::HeldByAnyTable(const engine::Object& obj) const {
    const engine::ObjectRef ref(&obj);
    for (const auto& table : tables_)
        for (const auto& [name, entry] : table.entries)
            if (entry.obj == ref) return true;
    return false;
}

void ResourceCenter::ClearResourceTableByType(EStorageType storageType, bool checkRefCount) {
    Table* table = TableOf(storageType);
    if (!table) return;
    ResourceSource& source = CurrentResourceSource();
    for (auto it = table->entries.begin(); it != table->entries.end();) {
        // With the check on, entries still in use are logged and kept; without it, everything is
        // released regardless of count.
        if (checkRefCount && it->second.refCount != 0) {
            resource_log::DebugError("RefCount of obj in STORAGE_SCENE should be zero when Change Stage : " +
                                     it->first + " -> RefCount = " + std::to_string(it->second.refCount));
            ++it;
            continue;
        }
        if (auto* obj = it->second.obj.get()) source.Release(*obj);
        // erase returns the following entry, which is why the loop header does not advance the
        // iterator.
        it = table->entries.erase(it);
    }
}

void ResourceCenter::Reset() {
    // While this is false, Load skips both the asset-bundle branch and the five-frame delay.
    m_bIsReady = false;
    // Halving visits every storage only because the enum values are powers of two; a value without
    // a table is ignored. Entries that are still referenced survive the reset.
    for (int storage = static_cast<int>(EStorageType::STORAGE_SYSTEM_UI_PERMANENT); storage >= 1; storage /= 2)
        ClearResourceTableByType(static_cast<EStorageType>(storage), true);
}

void ResourceCenter::ClearSceneABTable() {
    // Scene bundles are recorded only by the asset-bundle source; with the local source the table stays empty.
    sceneABTable_.clear();
}

void ResourceCenter::DebugCleanStorageSceneResourceTable() {
    // Reference counts are ignored here, so assets still in use lose their entries too.
    ClearResourceTableByType(EStorageType::STORAGE_SCENE, false);
    resoucesPathMapping_.clear();
}

void ResourceCenter::MarkExpiredSceneResource() {
    std::vector<ResourceItemPtr> expired;
    for (const auto& r : waitLoadingResourceItemList_) {
        if (r->storageType != EStorageType::STORAGE_SCENE) continue;
        // A load already under way is not stopped; it sees this flag when it ends and drops its
        // result.
        r->isExpired = true;
        // The callbacks of the expired request are discarded without being called.
        UnregisterEvent(r->resourceName);
        expired.push_back(r);
    }
    if (expired.empty()) return;
    std::vector<ResourceItemPtr> kept;
    std::vector<std::string> keptNames;
    for (const auto& r : waitLoadingResourceItemList_) {
        if (r->isExpired) continue;
        kept.push_back(r);
        keptNames.push_back(r->resourceName);
    }
    // Both lists are rebuilt from the same pass and replaced together, so names and items stay in
    // the same order.
    waitLoadingResourceItemList_ = std::move(kept);
    waitLoadingList_ = std::move(keptNames);

    // Duplicates queued behind an expired load would wait for an answer that never comes. Those of the scene
    // storage go with their stage; the others are asked again in order, so the first starts a fresh load.
    for (const auto& r : expired) {
        // The queue is taken out first, because asking again may queue the same name anew while
        // this loop is still running.
        std::vector<QueueItem> queued = Take(Tables().queue, r->resourceName);
        for (QueueItem& q : queued) {
            if (!q.item || q.item->storageType == EStorageType::STORAGE_SCENE) continue;
            // With a scene, a permanent and a second permanent request queued, the first is
            // dropped, the second starts a load, and the third queues behind it or, if that load
            // has already finished, is answered from the table.
            LoadSingleResource(q.item, std::move(q.doneCB), {}, std::move(q.args));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Paths and debug

std::string ResourceCenter::getFilePathForLocalLoad(std::string_view fileName) {
    static constexpr std::string_view kMarker = "Resources/";
    std::string_view last;
    size_t pos = 0;
    // The position may equal the length when the path ends with the marker. The last piece is then
    // empty and the one before it is kept.
    while (pos <= fileName.size()) {
        size_t next = fileName.find(kMarker, pos);
        std::string_view piece =
            fileName.substr(pos, next == std::string_view::npos ? std::string_view::npos : next - pos);
        if (!piece.empty()) last = piece;
        if (next == std::string_view::npos) break;
        pos = next + kMarker.size();
    }
    size_t dot = last.rfind('.');
    // A dot in first place is not treated as the start of an extension, so ".cfg" stays whole.
    if (dot != std::string_view::npos && dot > 0) last = last.substr(0, dot);
    return std::string(last);
}

// Cuts at the first dot after the last slash: "ui/hud.prefab.bak" gives "hud". A path ending in a
// slash gives an empty name, which LoadSingleResource refuses.
std::string ResourceCenter::GetFileName(std::string_view filePathWithoutEXT) {
    size_t slash = filePathWithoutEXT.rfind('/');
    std::string_view file = slash == std::string_view::npos ? filePathWithoutEXT : filePathWithoutEXT.substr(slash + 1);
    return std::string(file.substr(0, file.find('.')));
}

void ResourceCenter::DebugPrintResourceTable(std::optional<EStorageType> storageType) const {
    // Without a type, the five storages listed here are printed in turn; the system UI storage is
    // printed only when asked for by name.
    if (!storageType) {
        for (EStorageType s :
             {EStorageType::STORAGE_SCENE, EStorageType::STORAGE_PERMANENT, EStorageType::STORAGE_UI_PERMANENT,
              EStorageType::STORAGE_UI_WEAPON, EStorageType::STORAGE_PURE_DATA})
            DebugPrintResourceTable(s);
        return;
    }
    const Table* table = TableOf(*storageType);
    if (!table || table->entries.empty()) return;
    std::string_view color = "cyan";
    if (*storageType == EStorageType::STORAGE_PERMANENT) color = "red";
    if (*storageType == EStorageType::STORAGE_UI_PERMANENT) color = "yellow";
    if (*storageType == EStorageType::STORAGE_UI_WEAPON) color = "magenta";
    resource_log::DebugInfo(
        Colorful("grey", std::string("===== Start Print: ") + StorageTypeName(*storageType) + " ====="));
    for (const auto& [name, entry] : table->entries) resource_log::DebugInfo(Colorful(color, name));
}

void ResourceCenter::DebugPrintResourcesPathMapping() const {
    if (resoucesPathMapping_.empty()) return;
    resource_log::DebugInfo(Colorful("grey", "===== Start Print: Resources Path Mapping ====="));
    for (const auto& path : resoucesPathMapping_) resource_log::DebugInfo(Colorful("green", path));
}

// ---------------------------------------------------------------------------------------------------------------
// Tracker

void ResourceCenter::ClearTracker() {
    // This and the tracker calls below do nothing unless the tracker is enabled in its settings.
    if (trackerSetting.enableTracker) tracker_.ClearTracker();
}
void ResourceCenter::LogTracker() {
    if (trackerSetting.enableTracker) tracker_.LogResourceTracker();
}
void ResourceCenter::LogLoadCommand(const std::string& name) {
    if (!trackerSetting.enableTracker) return;
    if (trackerSetting.enableTrackerCommandLog) {
        // The old message is cleared first, so that the debug menu shows just the latest command.
        resource_log::ClearDebugMenuMessage();
        resource_log::DebugWarning("Log Load Command name = " + name);
    }
    tracker_.AddLoadCmd(name);
}
void ResourceCenter::AddQueueResourceNumber(const std::string& name, const std::string& bundleName, int length) {
    // The tracker is given one less than the length, so 3 is passed on as 2. The smallest integer
    // is passed unchanged, because subtracting from it would overflow.
    if (trackerSetting.enableTracker)
        tracker_.AddQueueResourceNumber(name, bundleName,
                                        length > std::numeric_limits<int>::min() ? length - 1 : length);
}
void ResourceCenter::AddTrackerLoadItem(const std::string& name) {
    if (trackerSetting.enableTracker) tracker_.AddTrackerLoadItem(name, trackerSetting.enableTrackerLoadLog);
}
void ResourceCenter::AddResourceTrackerStart(const std::string& name) {
    if (trackerSetting.enableTracker) tracker_.AddResourceTrackerStart(name);
}
void ResourceCenter::AddResourceTrackerEnd(const std::string& name) {
    if (trackerSetting.enableTracker) tracker_.AddResourceTrackerEnd(name);
}
void ResourceCenter::AddBundleTrackerStart(const std::string& name) {
    if (trackerSetting.enableTracker) tracker_.AddBundleTrackerStart(name);
}
void ResourceCenter::AddBundleTrackerEnd(const std::string& name) {
    if (trackerSetting.enableTracker) tracker_.AddBundleTrackerEnd(name);
}

}  // namespace Korvane
