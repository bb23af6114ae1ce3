/*
 * Takes each asset request to one of four ends: refused, queued behind a load of the same name,
 * answered from a counted table, or handed to a load source. The overloads and the packages lead
 * into the item form of LoadSingleResource, which checks requests_ and then tables_, so the order
 * of those checks decides the outcome. StartLoad, called at once or by the step loader, picks the
 * source. m_bIsReady, set by the start routine and cleared by Reset, gates both the bundle source
 * there and its LateUpdate. The rest finds or makes the single centre, switches the background
 * priority and clears storages.
 */
#include "resources/center/resource_center.h"

#include <any>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/reset_registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "framework/delegate_extended.h"
#include "resources/bundles/bundle_cache.h"
#include "resources/center/resource_load_source.h"
#include "resources/center/resource_log.h"

namespace Korvane {
namespace {

// The text between the last "/" and the first ".".
std::string_view FileName(std::string_view path) {
    // "UI/Icon.big.png" gives "Icon", as the cut is at the first dot. Without a slash the whole
    // path is the file, and without a dot find returns npos, so substr keeps everything.
    const size_t slash = path.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return file.substr(0, file.find('.'));
}

// FileName(path).empty(), without looking for the dot.
bool NoFileName(std::string_view path) {
    const size_t slash = path.rfind('/');
    const size_t first = slash == std::string_view::npos ? 0 : slash + 1;
    // The size test must come first: for "" or "UI/" there is no character at `first` to read.
    // "UI/.png" is caught by the second test, its name being empty before the dot.
    return first == path.size() || path[first] == '.';
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Access

namespace {
// The centre Instance last answered. Every load asks for the centre, so while that one lives the
// singleton's locked lookup is skipped; the destruction of any centre, which clears the singleton's own
// reference too, forgets it.
engine::Ref<ResourceCenter>& Known() {
    // A function-local static is built on first use, so no other file's start-up order matters.
    // The lambda can name it without a capture for the same reason.
    static engine::Ref<ResourceCenter> known;
    // Initialised once, so the reset hook is registered a single time however often Known is
    // called.
    static const bool registered = engine::RegisterReset([] { known.reset(); });
    (void)registered;
    return known;
}
}  // namespace

ResourceCenter* ResourceCenter::Instance() {
    // Asked before the remembered centre, so that a caller during shutdown gets the singleton's
    // answer even while the old centre still exists.
    if (ApplicationIsQuitting()) return Singleton<ResourceCenter>::Instance();  // none, and the warning
    if (ResourceCenter* known = Known().get()) return known;
    // The centre lives on the scene object "ResourceCenter" (found or made); the singleton base adopts it.
    if (!CheckHasInstance(true)) {
        engine::SceneObject* named = engine::FindSceneObject("ResourceCenter");
        if (!named) named = engine::SceneObject::Create("ResourceCenter");
        named->AddComponent<ResourceCenter>();
        // Applies to a found object as well as a created one, and only in play.
        if (engine::Application::isPlaying()) engine::SceneManager::DontDestroyOnLoad(named);
    }
    ResourceCenter* centre = Singleton<ResourceCenter>::Instance();
    // The base's answer is what gets remembered, not the component added above, since that one may
    // have given way to an earlier centre in Awake.
    Known() = centre;
    return centre;
}

bool ResourceCenter::CheckInstanceExist() { return CheckHasInstance(); }

void ResourceCenter::DestroyInstance() {
    // Without this check, asking for the instance below could create a centre just to destroy it.
    if (!CheckHasInstance()) return;
    // The whole scene object goes, with whatever other components it carries. The immediate form
    // runs ExtendedOnDestroy before this returns, so the next Instance call does not meet the old
    // centre.
    if (ResourceCenter* centre = Singleton<ResourceCenter>::Instance()) engine::DestroyImmediate(centre->gameObject());
}

// Walks the centres in the order found and stops at itself: reaching itself first means no live
// centre stands before it. One already pending destruction does not count, so a replacement can
// take over in the same frame. A centre that removes itself returns before the cache and priority
// steps, leaving both untouched.
void ResourceCenter::Awake() {
    // The first centre is the one; a later one removes itself.
    for (ResourceCenter* other : engine::FindObjectsOfType<ResourceCenter>(true)) {
        if (other == this) break;
        if (!other->IsDestroyPending()) {
            engine::Destroy(this);
            return;
        }
    }
    if (CleanCache) BundleCache::Shared().ClearCache();
    // The priority found here is the one RevertToOriginalAsyncThreadPriority and the immediate
    // loading mode go back to, so it has to be read before anything in this class changes it.
    originalPriority_ = previousPriority_ = CurrentResourceSource().Priority();
}

void ResourceCenter::ExtendedOnDestroy() {
    // Forgotten before the tables are released, so that an Instance call made during the release
    // is not handed this dying centre from Known.
    Known().reset();
    tables_.ReleaseAll();
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up

void ResourceCenter::Init(ReadyCallback cb) {
    // Stored before the routine starts, because the routine's first step already invokes it.
    resourceCenterReadyCallback_ = std::move(cb);
    StartCoroutine(ToStart());
}

void ResourceCenter::LateUpdate() {
    // Until the start routine has run, and again after Reset, the bundle source gets no per-frame
    // turn.
    if (m_bIsReady) bundles_.LateUpdate(*this);
}

engine::Routine ResourceCenter::ToStart() {
    loadingSource_ = startLoadingSource;
    // Source and flag are both set before the callback, so a load requested from inside it already
    // goes to the selected source. Nothing may be yielded before the callback, or Init would
    // return with the centre not ready.
    m_bIsReady = true;
    DelegateExtended::SmartInvoke(resourceCenterReadyCallback_);
    // Nothing is left to do after this frame; the yield is what makes the function a routine.
    co_yield engine::WaitOneFrame;
}

// ---------------------------------------------------------------------------------------------------------------
// Loading

bool ResourceCenter::LoadSingleResource(std::string resourceName, EStorageType storageType,
                                        LoadingFinishedDelegate finishDelegate,
                                        LoadingProgressDelegate progressDelegate, ResourceArgs args) {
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

bool ResourceCenter::LoadSingleResource(const ResourceItemPtr& item, LoadingFinishedDelegate finishDelegate,
                                        LoadingProgressDelegate progressDelegate, ResourceArgs args) {
    // A refusal still calls the finish callback, with null and false, so a caller that counts
    // answers is never left waiting. The null test comes first because the others read the item.
    if (!item || item->resourceName.empty() || NoFileName(item->resourceName)) {
        NotifyFinished(finishDelegate, nullptr, item, false, args);
        return false;
    }
    const std::string& name = item->resourceName;
    if (!ResourceTables::HasTable(item->storageType)) {
        // A request without a table could never be counted or released.
        resource_log::DebugError(std::string("Resource request without a storage table : ") + name + " " +
                                 StorageTypeName(item->storageType));
        NotifyFinished(finishDelegate, nullptr, item, false, args);
        return false;
    }

    // The test is by name alone: a request for "UI/Icon" in one storage also waits when the load
    // under way is for another storage. It precedes the table lookup, so a name in flight is
    // queued even if some table already holds it.
    if (requests_.IsLoading(name)) {
        if (resource_log::LoggerEnabled()) resource_log::Info("File " + name + " is loading now");
        // Only the finish callback and its arguments go into the queue; the progress callback
        // stays with the request that started the load.
        requests_.Queue(item, std::move(finishDelegate), std::move(args));
        return false;
    }

    if (ResourceTableItem* entry = tables_.Find(name, item->storageType)) {
        if (engine::Object* obj = entry->obj.get()) {
            if (resource_log::LoggerEnabled()) resource_log::Info("File " + name + " isInResourceTable");
            // Counted before the callback runs, so a callback that releases the asset at once
            // gives back its own reference and not another user's. `entry` is not touched after
            // the callback, which may change the table.
            ResourceTables::AddRefCount(*entry);
            NotifyFinished(finishDelegate, obj, item, true, args);
            return false;
        }
        // The asset was unloaded behind the table's back: forget the entry and load it again.
        tables_.Remove(name, item->storageType);
    }

    // Registered before the load starts, since a synchronous load can finish inside StartLoad and
    // its callbacks must be on record by then. In the step modes the request just waits here until
    // the step loader passes it to StartLoad.
    requests_.Add(item, finishDelegate, progressDelegate, args);
    if (LoadingMode() == ResourceLoadingMode::IMMEDIATELY) {
        StartLoad(item);
    } else {
        stepLoader_.Start(*this);
    }
    return true;
}

// Makes the same checks as LoadSingleResource in the same order, but without callbacks or
// removals: null sends the caller there, where the refusal, queueing or reload takes place. A
// check added to one belongs in the other, or the two would answer the same request differently.
engine::Object* ResourceCenter::AnswerFromTable(const ResourceItem& item) {
    if (item.resourceName.empty() || NoFileName(item.resourceName)) return nullptr;
    if (!ResourceTables::HasTable(item.storageType) || requests_.IsLoading(item.resourceName)) return nullptr;
    ResourceTableItem* entry = tables_.Find(item.resourceName, item.storageType);
    engine::Object* obj = entry ? entry->obj.get() : nullptr;
    if (!obj) return nullptr;
    if (resource_log::LoggerEnabled()) resource_log::Info("File " + item.resourceName + " isInResourceTable");
    ResourceTables::AddRefCount(*entry);
    return obj;
}

bool ResourceCenter::LoadSingleResourceRecorded(const ResourceItemPtr& item, const LoadingFinishedDelegate& record,
                                                LoadingFinishedDelegate&& finishDelegate,
                                                LoadingProgressDelegate&& progressDelegate, ResourceArgs&& args) {
    engine::Object* obj = item ? AnswerFromTable(*item) : nullptr;
    // A null answer has counted nothing, so the full path can count the request without doing it
    // twice. The joined callback is built only here.
    if (!obj) return LoadSingleResource(item, record + finishDelegate, std::move(progressDelegate), std::move(args));
    NotifyFinished(record, finishDelegate, obj, item, true, args);
    return false;
}

void ResourceCenter::StartLoad(const ResourceItemPtr& item) {
    const AssetKind kind = GetSystemType(*item);
    // A centre that is not ready loads from the built-in resources even if the bundle source is
    // already selected.
    if (m_bIsReady && IsLoadFromAssetBundle()) {
        bundles_.Load(*this, item, kind);
        return;
    }
    local_.Load(*this, item, kind);
}

void ResourceCenter::GetSceneResource(const std::string& sceneName, LoadingDelegate::VoidDelegate finishDelegate) {
    bundles_.GetSceneResource(*this, sceneName, finishDelegate);
}

// ---------------------------------------------------------------------------------------------------------------
// Priorities

LoadPriority ResourceCenter::AsyncThreadPriority() const noexcept { return CurrentResourceSource().Priority(); }

void ResourceCenter::SetAsyncThreadPriority(LoadPriority priority) noexcept {
    // Read before the change, so one revert can undo it. Only the latest replaced value is kept:
    // Normal, then Low, then High leaves Low to return to.
    previousPriority_ = CurrentResourceSource().Priority();
    CurrentResourceSource().SetPriority(priority);
}

void ResourceCenter::RevertToOriginalAsyncThreadPriority() noexcept {
    // previousPriority_ is left as it was, so a later revert to previous still goes to the value
    // stored by the last set or swap.
    CurrentResourceSource().SetPriority(originalPriority_);
}

void ResourceCenter::RevertToPreviousAsyncThreadPriority() noexcept {
    // Swaps the two, so calling it twice changes nothing in the end: with High in use and Normal
    // stored, the first call gives Normal and stores High, the second gives High again.
    LoadPriority replaced = CurrentResourceSource().Priority();
    CurrentResourceSource().SetPriority(previousPriority_);
    previousPriority_ = replaced;
}

void ResourceCenter::PriorityDecision() noexcept {
    // Follows LoadingMode, so a debug mode overrides the set one. Each case goes through
    // SetAsyncThreadPriority and therefore also replaces the stored previous priority.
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
    // One item per name, in the same order, each taking its settings from the sample.
    for (const auto& name : resourcesList) items.push_back(ResourceItem::Make(sampleItem, name));
    ResourceArgs packageArgs{std::any(packageName)};
    packageArgs.insert(packageArgs.end(), append_args.begin(), append_args.end());
    // The last two arguments are the package's own and those of its files; here both start with
    // the package name. For package "hud" and an appended 7, both get ("hud", 7).
    packages_.Load(engine::Ref<engine::Component>(this), packageName, resourcesList, items, packageFinishDelegate,
                   packageProgressDelegate, oneFileFinishDelegate, oneFileProgressDelegate, packageArgs, packageArgs);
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
    // A null item gets an empty name so that names and items still match by index.
    // LoadSingleResource answers a null item as failed.
    for (const auto& item : resourceItemList) names.push_back(item ? item->resourceName : std::string());
    ResourceArgs packageArgs{std::any(packageName)};
    packageArgs.insert(packageArgs.end(), append_args.begin(), append_args.end());
    packages_.Load(engine::Ref<engine::Component>(this), packageName, names, resourceItemList, packageFinishDelegate,
                   packageProgressDelegate, oneFileFinishDelegate, oneFileProgressDelegate, packageArgs, packageArgs);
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
    ResourceArgs fileArgs{std::any(packageName)};
    fileArgs.insert(fileArgs.end(), append_args.begin(), append_args.end());
    // Unlike the other two overloads, the package callback gets the appended arguments alone: for
    // "hud" and 7 the files get ("hud", 7) and the package gets (7).
    packages_.Load(engine::Ref<engine::Component>(this), packageName, resourcesList, items, packageFinishDelegate,
                   packageProgressDelegate, oneFileFinishDelegate, oneFileProgressDelegate, append_args, fileArgs);
}

// ---------------------------------------------------------------------------------------------------------------
// Release

bool ResourceCenter::UnloadResource(const ResourceItem& item, bool instantUnload) {
    if (resource_log::LoggerEnabled()) resource_log::Error("Unload Asset : " + item.resourceName);
    return tables_.Release(item, instantUnload);
}

void ResourceCenter::ClearResourceTableByType(EStorageType storageType, bool checkRefCount) {
    tables_.Clear(storageType, checkRefCount);
}

void ResourceCenter::Reset() {
    // Requests made from here on go to the built-in resources until Init runs again;
    // loadingSource_ itself keeps its value.
    m_bIsReady = false;
    // Relies on the storage values being single bits with this one the highest: 32, 16, 8, 4, 2,
    // 1, and then 1 / 2 = 0 ends the loop. A storage with a higher value would not be reached.
    for (int storage = static_cast<int>(EStorageType::STORAGE_SYSTEM_UI_PERMANENT); storage >= 1; storage /= 2)
        tables_.Clear(static_cast<EStorageType>(storage), true);
}

void ResourceCenter::ClearSceneABTable() { bundles_.ClearSceneABTable(unloadAssetBundleAfterDone); }

void ResourceCenter::DebugCleanStorageSceneResourceTable() {
    tables_.Clear(EStorageType::STORAGE_SCENE, false);
    resoucesPathMapping_.clear();
}

void ResourceCenter::MarkExpiredSceneResource() {
    // Duplicates of other storages queued behind an expired load are asked again in order, so the first
    // starts a fresh load.
    std::vector<QueueItem> again = requests_.ExpireScene();
    // Has to come before the requests are asked again, so that the bundle source holds no expired
    // entries when the fresh loads reach it.
    bundles_.DropExpired();
    // `again` is a local list, so callbacks that request more assets while it is walked cannot
    // disturb it. A synchronous load may finish within its own turn, in which case a later
    // duplicate is answered from the table instead of being queued.
    for (QueueItem& q : again) LoadSingleResource(q.item, std::move(q.doneCB), {}, std::move(q.args));
}

// ---------------------------------------------------------------------------------------------------------------
// Paths and debug

std::string ResourceCenter::getFilePathForLocalLoad(std::string_view fileName) {
    // Splits the path at each "Resources/", keeps the last piece that is not empty and drops its
    // extension: "Assets/Resources/UI/Icon.png" gives the pieces "Assets/" and "UI/Icon.png", and
    // so "UI/Icon". A path without the marker is one piece.
    static constexpr std::string_view kMarker = "Resources/";
    std::string_view last;
    size_t pos = 0;
    // `<=` lets an empty path, or one ending in the marker, take a last turn with an empty piece,
    // which is skipped: "Assets/Resources/" gives "Assets/".
    while (pos <= fileName.size()) {
        size_t next = fileName.find(kMarker, pos);
        std::string_view piece =
            fileName.substr(pos, next == std::string_view::npos ? std::string_view::npos : next - pos);
        if (!piece.empty()) last = piece;
        if (next == std::string_view::npos) break;
        pos = next + kMarker.size();
    }
    // The last dot counts here, not the first as in GetFileName: "Icon.big.png" becomes
    // "Icon.big". A dot at position 0 is kept, so ".png" does not turn into an empty path.
    size_t dot = last.rfind('.');
    if (dot != std::string_view::npos && dot > 0) last = last.substr(0, dot);
    return std::string(last);
}

std::string ResourceCenter::GetFileName(std::string_view filePathWithoutEXT) {
    return std::string(FileName(filePathWithoutEXT));
}

void ResourceCenter::DebugPrintResourceTable(std::optional<EStorageType> storageType) const {
    if (storageType) {
        tables_.DebugPrint(*storageType);
        return;
    }
    for (EStorageType s :
         {EStorageType::STORAGE_SCENE, EStorageType::STORAGE_PERMANENT, EStorageType::STORAGE_UI_PERMANENT,
          EStorageType::STORAGE_UI_WEAPON, EStorageType::STORAGE_PURE_DATA})
        tables_.DebugPrint(s);
}

void ResourceCenter::DebugPrintResourcesPathMapping() const {
    if (resoucesPathMapping_.empty()) return;
    resource_log::DebugInfo(resource_log::Colorful("grey", "===== Start Print: Resources Path Mapping ====="));
    for (const auto& path : resoucesPathMapping_) resource_log::DebugInfo(resource_log::Colorful("green", path));
}

}  // namespace Korvane
