/*
 * Brings the download manager to life and answers questions about the bundle set. Instance or
 * Awake registers the single manager, Start launches StartRoutine, and that routine works out the
 * root address, fetches the description and passes it to Configure. Configure fills the index and
 * sets configured_, which lets Update pump the queue; the downloads collected until then are
 * queued right after. The lookups join bundle names, the configured extension and the root
 * address, so their answers depend on that start-up having succeeded. Process-wide state sits in
 * two function-local statics that the engine's reset puts back to their defaults.
 */
#include "resources/bundles/download_manager.h"

#include <algorithm>

#include "data/settings/utility_config.h"
#include "engine/core/application.h"
#include "engine/core/reset_registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "engine/net/url.h"
#include "engine/routine/scheduler.h"
#include "framework/debug.h"
#include "resources/bundles/bundle_address.h"
#include "resources/bundles/bundle_cache.h"
#include "resources/center/resource_center.h"
#include "resources/center/resource_log.h"
#include "resources/center/resource_source.h"

namespace Korvane {

namespace {

struct Statics {
    engine::Ref<DownloadManager> instance;
    std::string manualUrl;
    std::string bundleExtName;
};

Statics& Shared() {
    static Statics s;
    // A static initializer runs once, so the reset is registered on first use and not on each
    // call. The lambda needs no capture because s has static storage.
    static const bool registered = engine::RegisterReset([] { s = Statics{}; });
    (void)registered;
    return s;
}

// With the defaults filterTags holds no list, which means no filtering at all; that differs from
// an empty list.
struct FilterState {
    std::optional<std::vector<std::string>> filterTags;
    filterOperation filterOP = filterOperation::OR;
    bool noTagPass = true;
};

FilterState& Filter() {
    static FilterState s;
    static const bool registered = engine::RegisterReset([] { s = FilterState{}; });
    (void)registered;
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Free functions

BuildPlatform CurrentBuildPlatform(const VodraUrls& urls) {
    switch (UtilityConfig::CurrentBundlePlatform()) {
        case UtilityConfig::BundlePlatform::Android:
            return BuildPlatform::Android;
        case UtilityConfig::BundlePlatform::IPhone:
            return BuildPlatform::IOS;
        case UtilityConfig::BundlePlatform::MacEditor:
            // The editor can stand in for another target, so the number from the Urls text is
            // used, but only after a range check: outside 0 to WP8 the cast would give a value
            // with no platform behind it.
            if (urls.bundleTarget >= 0 && urls.bundleTarget <= static_cast<int32_t>(BuildPlatform::WP8))
                return static_cast<BuildPlatform>(urls.bundleTarget);
            return BuildPlatform::Standalones;
        case UtilityConfig::BundlePlatform::MacDesktop:
        case UtilityConfig::BundlePlatform::OtherDesktop:
            break;
    }
    return BuildPlatform::Standalones;
}

// ---------------------------------------------------------------------------------------------------------------
// Tag filter

void BundleFilter::Set(std::optional<std::vector<std::string>> tags, filterOperation op, bool noTagPass) {
    FilterState& f = Filter();
    f.filterTags = std::move(tags);
    f.filterOP = op;
    f.noTagPass = noTagPass;
}

// With "ui__hd__en" the parts are "ui", "hd" and "en", and the tags are the last two. Against the
// filter tags "hd" and "fr", OR passes and AND fails. Tags must match exactly, including case. An
// empty filter list rejects tagged names under OR and accepts them under AND, as any_of and all_of
// do on an empty range.
bool BundleFilter::FilterCheck(std::string_view bundleName) {
    const FilterState& f = Filter();
    if (!f.filterTags) return true;
    std::vector<std::string_view> parts;
    // The bound includes size() itself, and the last step jumps past it to end the loop. Empty
    // pieces are dropped, so "ui__" has one part and counts as untagged.
    for (size_t i = 0; i <= bundleName.size();) {
        size_t next = bundleName.find(filterSeparate, i);
        if (next == std::string_view::npos) next = bundleName.size();
        if (next > i) parts.push_back(bundleName.substr(i, next - i));
        i = next + filterSeparate.size();
    }
    if (parts.size() < 2) return f.noTagPass;
    const auto hasTag = [&](const std::string& tag) {
        return std::find(parts.begin() + 1, parts.end(), tag) != parts.end();
    };
    switch (f.filterOP) {
        case filterOperation::OR:
            return std::any_of(f.filterTags->begin(), f.filterTags->end(), hasTag);
        case filterOperation::AND:
            return std::all_of(f.filterTags->begin(), f.filterTags->end(), hasTag);
    }
    return f.noTagPass;
}

// ---------------------------------------------------------------------------------------------------------------
// Access

DownloadManager* DownloadManager::Existing() {
    DownloadManager* m = Shared().instance.get();
    // A manager already marked for destruction counts as gone, so Instance can make a new one in
    // the same frame.
    return m && !m->IsDestroyPending() ? m : nullptr;
}

DownloadManager* DownloadManager::Instance() {
    if (DownloadManager* m = Existing()) return m;
    if (resource_log::IsQuitting()) return nullptr;
    engine::SceneObject* go = engine::SceneObject::Create("Download Manager");
    DownloadManager* m = go->AddComponent<DownloadManager>();
    // Set here as well as in Awake, so the next call finds this manager whether or not Awake has
    // run by now.
    Shared().instance = m;
    if (engine::Application::isPlaying()) engine::SceneManager::DontDestroyOnLoad(go);
    return m;
}

void DownloadManager::SetManualUrl(std::string url) {
    if (Existing()) {
        Debug::LogError(
            "Cannot use SetManualUrl after accessed DownloadManager.Instance. Make sure call SetManualUrl before "
            "access to DownloadManager.Instance.");
        return;
    }
    Shared().manualUrl = std::move(url);
}

void DownloadManager::SetDebugABServer() { (void)engine::Preferences::Shared().GetInt("AssetBundleServerIndex", -1); }

const std::string& DownloadManager::bundleExtName() { return Shared().bundleExtName; }

void DownloadManager::Awake() {
    if (DownloadManager* other = Existing(); other && other != this) {
        // The first live manager wins; a second one removes itself and leaves the shared reference
        // alone.
        engine::Destroy(this);
        return;
    }
    Shared().instance = this;
}

void DownloadManager::Start() { StartCoroutine(StartRoutine()); }

void DownloadManager::OnDestroy() {
    // The test matters for a duplicate that destroyed itself in Awake: its end must not clear the
    // reference to the manager in use.
    if (Shared().instance.get() == this) Shared().instance = nullptr;
}

void DownloadManager::Update() {
    if (configured_) Pump();
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up

engine::Routine DownloadManager::StartRoutine() {
    // The address of the bundle server.
    AssetKind textKind{EResourceType::RES_TEXT_ASSET, std::nullopt};
    // The cast gives null both for a missing resource and for one of another type, so the two
    // cases share the error below.
    auto* urlsText = dynamic_cast<engine::Asset*>(CurrentResourceSource().Load("Urls", textKind));
    if (urlsText) {
        vodraUrl = VodraUrls::FromText(urlsText->bytes());
    } else {
        Debug::LogError("There is no Urls resource; the bundle server has no address");
    }
    // Comes after the Urls text is read, because in the editor the platform depends on its
    // bundleTarget.
    curPlatform_ = CurrentBuildPlatform(vodraUrl);
    const std::string platform = BuildPlatformName(curPlatform_);
    // A manual address takes precedence over both templates, yet its placeholders are expanded
    // like theirs.
    std::string root = Shared().manualUrl;
    if (root.empty())
        root = VodraUrls::Template(vodraUrl.downloadFromOutput ? vodraUrl.outputs : vodraUrl.downloadUrls, platform);
    downloadRootUrl_ = AbsoluteForm(ExpandUrlTemplate(root, CurrentUrlFolders(), curPlatform_));
    // An empty reason means the address is accepted. On a refusal the routine ends with
    // configured_ still false, so Update never pumps the queue.
    if (const std::string reason = engine::net::RefusalReason(downloadRootUrl_); !reason.empty()) {
        Debug::LogError("The bundle server address must be https (plain http only on a loopback address): " +
                        downloadRootUrl_ + " (" + reason + ")");
        co_return;
    }

    // The bundle-set description.
    const std::string url = ResolveUrl(kDescriptionName);
    engine::Preferences& prefs = engine::Preferences::Shared();
    const int32_t stored = prefs.GetInt("VodraDataVersion", 0);
    // Capturing url by reference works across the waits because it lives in the coroutine's frame.
    // No size or CRC is given, as those figures exist only for the bundles the description lists;
    // the file is still checked as an archive.
    const auto fetch = [&url](std::optional<Hash128> hash) {
        BundleWebRequest::Options options;
        options.url = url;
        options.cacheHash = hash;
        auto request = std::make_shared<BundleWebRequest>(std::move(options));
        request->SendWebRequest();
        return request;
    };
    BundleWebRequestPtr request;
    if (vodraUrl.offlineCache) {
        // The version rises on every start, so the file is fetched anew and the last copy serves offline.
        const int32_t next = stored < INT32_MAX ? stored + 1 : stored;
        // With 4 stored, this asks for version 5, and a successful download is cached under 5. If
        // it fails, the fallback below asks for version 4, the last one known to have arrived.
        request = fetch(Hash128::OfVersion(next));
        while (!request->isDone()) co_yield engine::WaitOneFrame;
        if (request->error().empty()) {
            // Raised only after success; otherwise the next offline start would look for a version
            // that was never cached.
            prefs.SetInt("VodraDataVersion", next);
        } else {
            request->Dispose();
            Debug::Log("Cannot load VodraData from target url. Try load it from cache.");
            // This is an ordinary request too: if the cache has no usable copy at the stored
            // version, it tries the network once more, and the error logged is from that second
            // try.
            request = fetch(Hash128::OfVersion(stored));
            while (!request->isDone()) co_yield engine::WaitOneFrame;
            if (!request->error().empty()) {
                Debug::LogError("Download VodraData failed.\nError: " + request->error());
                co_return;
            }
        }
    } else {
        request = fetch(std::nullopt);
        while (!request->isDone()) co_yield engine::WaitOneFrame;
        if (!request->error().empty()) {
            Debug::LogError("Download VodraData failed. Error: " + request->error() + "\n" + url);
            co_return;
        }
    }

    AssetBundle* description = request->assetBundle();
    const std::string* mainAsset = description ? description->MainAssetBytes() : nullptr;
    auto parsed = mainAsset ? engine::json::Parse(*mainAsset) : std::nullopt;
    BundleInfo info;
    // Preset for the two failures that stop before FromJson runs; the condition below
    // short-circuits, so FromJson only sees parsed JSON.
    std::string error = mainAsset ? "its main asset is not JSON" : "it has no main asset";
    if (!parsed || !BundleInfo::FromJson(*parsed, info, error)) {
        Debug::LogError("Download VodraData failed. Error: " + error + "\n" + url);
        request->Dispose();
        co_return;
    }
    Configure(info);
    // Unloading with assets has to come first, since Dispose alone would drop the bundle and leave
    // its loaded assets behind. By now info holds everything needed from it.
    request->UnloadBundle(true);
    request->Dispose();
    // The list is moved to a local before the loop, so the loop does not depend on what happens to
    // the member while requests are being queued.
    std::vector<WWWRequestPtr> early = std::move(requestedBeforeInit_);
    requestedBeforeInit_.clear();
    for (auto& r : early) Queue(std::move(r));
}

// Must finish before any request is queued, since resolving dependencies and recognising bundle
// files rely on the index and the extension set here.
void DownloadManager::Configure(const BundleInfo& info) {
    description_.Build(info);
    vodraConfiger = info.vodraConfiger;
    // A count of 0 or -3 becomes 1; larger values are taken as they are.
    if (vodraConfiger.downloadThreadsCount < 1) {
        // No download could ever start.
        Debug::LogError("The bundle-set description allows " + std::to_string(vodraConfiger.downloadThreadsCount) +
                        " downloads at once; one runs at a time");
        vodraConfiger.downloadThreadsCount = 1;
    }
    // The suffix is configured without its dot: "assetBundle" becomes ".assetBundle".
    Shared().bundleExtName = "." + vodraConfiger.bundleSuffix;
    // The extension goes back to the built-in one with the engine's reset, as everything configured here.
    static const std::string builtIn = UtilityConfig::ASSETBUNDLE_FILE_TYPE;
    static const bool registered = engine::RegisterReset([] { UtilityConfig::ASSETBUNDLE_FILE_TYPE = builtIn; });
    (void)registered;
    // The built-in value has to be copied before this overwrite, or the reset would restore the
    // configured extension instead.
    UtilityConfig::ASSETBUNDLE_FILE_TYPE = Shared().bundleExtName;
    // Set last, because this flag opens the getters and lets Update pump.
    configured_ = true;
}

// No value means not configured yet, which callers can tell apart from a description that lists no
// bundles. The vector is a copy, so it outlives a later Build.
std::optional<std::vector<BundleData>> DownloadManager::BuiltBundles() const {
    if (!configured_) return std::nullopt;
    return description_.bundles();
}

std::optional<std::vector<BundleBuildState>> DownloadManager::BuildStates() const {
    if (!configured_) return std::nullopt;
    return description_.buildStates();
}

// ---------------------------------------------------------------------------------------------------------------
// Addresses and bundles

std::string DownloadManager::ResolveUrl(std::string_view name) const { return ResolveAgainst(downloadRootUrl_, name); }

bool DownloadManager::IsBundleUrl(std::string_view url) const {
    const std::string& ext = Shared().bundleExtName;
    // Before configuration the extension is empty, and every string ends with an empty one; the
    // first test makes the answer no instead.
    return !ext.empty() && EndsWithIgnoringCase(url, ext);
}

std::string DownloadManager::StripSuffix(std::string_view name) const {
    // The extra 1 is the dot. For "ui.assetBundle" the cut is 12 of 14 characters, which leaves
    // "ui". The ending itself is not compared, so the caller must know it is there; a name shorter
    // than the cut gives an empty string.
    const size_t cut = vodraConfiger.bundleSuffix.size() + 1;
    return std::string(name.substr(0, name.size() >= cut ? name.size() - cut : 0));
}

const BundleBuildState* DownloadManager::StateOf(std::string_view bundleName) const {
    return description_.StateOf(bundleName);
}

// A list of "a", "b", "c" comes back as "c", "b", "a". No value is returned only before
// configuration; an unknown bundle is logged and gives an empty list.
std::optional<std::vector<std::string>> DownloadManager::getDependList(const std::string& bundleName) const {
    if (!configured_) {
        Debug::LogError("getDependList() should be call after download manger inited");
        return std::nullopt;
    }
    std::vector<std::string> list;
    if (const BundleBuildState* s = StateOf(bundleName)) {
        list = s->dependBundleList;
    } else {
        Debug::LogError("Can not find bundle state [" + bundleName + "], Please check your bundle config.");
    }
    std::reverse(list.begin(), list.end());
    return list;
}

// Ready means every dependency's download is among the finished ones, which are keyed by absolute
// address; hence the extension and ResolveUrl. A bundle with no dependencies is ready at once.
bool DownloadManager::isBundleDependenciesReady(const std::string& bundleName) const {
    auto deps = getDependList(bundleName);
    if (!deps) return false;
    for (const auto& d : *deps)
        if (!IsFinished(ResolveUrl(d + bundleExtName()))) return false;
    return true;
}

// Returns -1 for a name without a build state, which is also the answer for every name before
// configuration.
int32_t DownloadManager::GetVersion(const std::string& bundleName) const {
    const BundleBuildState* s = StateOf(bundleName);
    return s ? s->version : -1;
}

bool DownloadManager::isCached(const std::string& bundleName) const {
    const int32_t version = GetVersion(bundleName);
    // Stops the -1 of an unknown bundle from being hashed and looked up as if it were a version.
    if (version < 0) {
        Debug::LogError("Bundle [" + bundleName + "] Version error");
        return false;
    }
    // The cache is asked for this address together with this version's hash, so a new version in
    // the description asks about a different entry.
    return BundleCache::Shared().MarkAsUsed(ResolveUrl(bundleName + bundleExtName()), GetHash(version));
}

// An unknown key is an ordinary answer here and gives an empty string without a log, unlike
// GetFileNameWithoutEXT, which reports it.
std::string DownloadManager::GetBundleName(std::string_view key) const {
    const BundlePathCache* entry = description_.PathOf(key);
    return entry ? entry->bundleName : std::string();
}

std::string DownloadManager::GetFileNameWithoutEXT(std::string_view key) const {
    const BundlePathCache* entry = description_.PathOf(key);
    if (!entry) {
        Debug::LogError("Bundle GetFileNameWithoutEXT failed : Key.ToUpper() = " + BundleSetIndex::UpperAscii(key));
        return {};
    }
    return entry->fileNameWithoutExt;
}

std::string DownloadManager::GetDevicePath() const {
    // SaveDirName brings its own trailing slash, so the path ends in "/DownloadAB/Android/". The
    // platform part is the fixed GetPlatformName, not curPlatform_.
    return engine::AppDataDir().string() + "/" + std::string(SaveDirName) + GetPlatformName() + "/";
}

}  // namespace Korvane
