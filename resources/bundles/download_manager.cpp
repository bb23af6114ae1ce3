#include "resources/bundles/download_manager.h"

#include <algorithm>

#include "data/settings/utility_config.h"
#include "engine/core/application.h"
#include "engine/core/reset_registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "engine/routine/scheduler.h"
#include "framework/debug.h"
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
    static const bool registered = engine::RegisterReset([] { s = Statics{}; });
    (void)registered;
    return s;
}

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

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && EqualsIgnoringCase(text.substr(text.size() - end.size()), end);
}

std::string_view FileNameOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "scheme:" at the start.
bool HasScheme(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alpha && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return false;
    }
    return true;
}

// Where the path of an absolute address starts (after "scheme://authority").
size_t PathStart(std::string_view url) {
    const size_t colon = url.find(':');
    if (url.compare(colon + 1, 2, "//") != 0) return colon + 1;
    const size_t slash = url.find('/', colon + 3);
    return slash == std::string_view::npos ? url.size() : slash;
}

// The path with its "." and ".." segments taken out (RFC 3986, 5.2.4).
std::string RemoveDotSegments(std::string_view path) {
    std::vector<std::string_view> out;
    size_t i = 0;
    const bool absolute = !path.empty() && path[0] == '/';
    if (absolute) i = 1;
    bool trailing = false;
    while (i <= path.size()) {
        size_t next = path.find('/', i);
        if (next == std::string_view::npos) next = path.size();
        const std::string_view seg = path.substr(i, next - i);
        trailing = false;
        if (seg == ".") {
            trailing = true;
        } else if (seg == "..") {
            if (!out.empty()) out.pop_back();
            trailing = true;
        } else {
            out.push_back(seg);
        }
        i = next + 1;
    }
    std::string result = absolute ? "/" : "";
    for (size_t k = 0; k < out.size(); ++k) {
        if (k) result += '/';
        result.append(out[k]);
    }
    if (trailing && !out.empty()) result += '/';
    return result;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), to);
}

// The address of a template's expansion: an address as it is, anything else a file path.
std::string AbsoluteForm(const std::string& text) {
    if (HasScheme(text)) return text;
    std::error_code ec;
    return "file://" + std::filesystem::absolute(text, ec).string();
}

template <class Map>
const WWWRequest* FindIn(const Map& map, const std::string& url) {
    auto it = map.find(url);
    return it == map.end() ? nullptr : it->second.get();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Free functions

UrlFolders CurrentUrlFolders() {
    const std::filesystem::path data = engine::ResourcesDir().parent_path();
    return UrlFolders{data.string(), engine::AppDataDir().string(), (data / "StreamingAssets").string()};
}

BuildPlatform CurrentBuildPlatform(const VodraUrls& urls) {
    switch (UtilityConfig::CurrentBundlePlatform()) {
        case UtilityConfig::BundlePlatform::Android:
            return BuildPlatform::Android;
        case UtilityConfig::BundlePlatform::IPhone:
            return BuildPlatform::IOS;
        case UtilityConfig::BundlePlatform::MacEditor:
            if (urls.bundleTarget >= 0 && urls.bundleTarget <= static_cast<int32_t>(BuildPlatform::WP8))
                return static_cast<BuildPlatform>(urls.bundleTarget);
            return BuildPlatform::Standalones;
        case UtilityConfig::BundlePlatform::MacDesktop:
        case UtilityConfig::BundlePlatform::OtherDesktop:
            break;
    }
    return BuildPlatform::Standalones;
}

bool IsTrustedBundleRoot(std::string_view url) {
    if (url.substr(0, 8) == "https://") return url.size() > 8;
    if (url.substr(0, 7) != "http://") return false;
    std::string_view host = url.substr(7, PathStart(url) - 7);
    if (const size_t at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
    if (!host.empty() && host[0] == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else if (const size_t colon = host.find(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// ---------------------------------------------------------------------------------------------------------------
// Tag filter

void BundleFilter::Set(std::optional<std::vector<std::string>> tags, filterOperation op, bool noTagPass) {
    FilterState& f = Filter();
    f.filterTags = std::move(tags);
    f.filterOP = op;
    f.noTagPass = noTagPass;
}

bool BundleFilter::FilterCheck(std::string_view bundleName) {
    const FilterState& f = Filter();
    if (!f.filterTags) return true;
    std::vector<std::string_view> parts;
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
    return m && !m->IsDestroyPending() ? m : nullptr;
}

DownloadManager* DownloadManager::Instance() {
    if (DownloadManager* m = Existing()) return m;
    if (resource_log::IsQuitting()) return nullptr;
    engine::SceneObject* go = engine::SceneObject::Create("Download Manager");
    DownloadManager* m = go->AddComponent<DownloadManager>();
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
        engine::Destroy(this);
        return;
    }
    Shared().instance = this;
}

void DownloadManager::Start() { StartCoroutine(StartRoutine()); }

void DownloadManager::OnDestroy() {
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
    auto* urlsText = dynamic_cast<engine::Asset*>(CurrentResourceSource().Load("Urls", textKind));
    if (urlsText) {
        vodraUrl = VodraUrls::FromText(urlsText->bytes());
    } else {
        Debug::LogError("There is no Urls resource; the bundle server has no address");
    }
    curPlatform_ = CurrentBuildPlatform(vodraUrl);
    const std::string platform = BuildPlatformName(curPlatform_);
    std::string root = Shared().manualUrl;
    if (root.empty())
        root = VodraUrls::Template(vodraUrl.downloadFromOutput ? vodraUrl.outputs : vodraUrl.downloadUrls, platform);
    downloadRootUrl_ = AbsoluteForm(ExpandUrlTemplate(root, CurrentUrlFolders(), curPlatform_));
    if (!IsTrustedBundleRoot(downloadRootUrl_)) {
        Debug::LogError("The bundle server address must be https (plain http only on a loopback address): " +
                        downloadRootUrl_);
        co_return;
    }

    // The bundle-set description.
    const std::string url = ResolveUrl(kDescriptionName);
    engine::Preferences& prefs = engine::Preferences::Shared();
    const int32_t stored = prefs.GetInt("VodraDataVersion", 0);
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
        request = fetch(Hash128::OfVersion(next));
        while (!request->isDone()) co_yield engine::WaitOneFrame;
        if (request->error().empty()) {
            prefs.SetInt("VodraDataVersion", next);
        } else {
            request->Dispose();
            Debug::Log("Cannot load VodraData from target url. Try load it from cache.");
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
    std::string error = mainAsset ? "its main asset is not JSON" : "it has no main asset";
    if (!parsed || !BundleInfo::FromJson(*parsed, info, error)) {
        Debug::LogError("Download VodraData failed. Error: " + error + "\n" + url);
        request->Dispose();
        co_return;
    }
    Configure(info);
    request->UnloadBundle(true);
    request->Dispose();
    std::vector<WWWRequestPtr> early = std::move(requestedBeforeInit_);
    requestedBeforeInit_.clear();
    for (auto& r : early) Queue(std::move(r));
}

void DownloadManager::Configure(const BundleInfo& info) {
    bundles.clear();
    bundleDict_.clear();
    for (const BundleData& d : info.bundleDatas) {
        if (bundleDict_.count(d.name)) {
            Debug::LogError("BundleData same key : " + d.name);
            continue;
        }
        bundleDict_.emplace(d.name, bundles.size());
        bundles.push_back(d);
    }
    buildStates.clear();
    buildStatesDict_.clear();
    for (const BundleBuildState& s : info.bundleState) {
        if (buildStatesDict_.count(s.bundleName)) {
            Debug::LogError("BundleState same key : " + s.bundleName);
            continue;
        }
        buildStatesDict_.emplace(s.bundleName, buildStates.size());
        buildStates.push_back(s);
    }
    vodraConfiger = info.vodraConfiger;
    if (vodraConfiger.downloadThreadsCount < 1) {
        // No download could ever start.
        Debug::LogError("The bundle-set description allows " + std::to_string(vodraConfiger.downloadThreadsCount) +
                        " downloads at once; one runs at a time");
        vodraConfiger.downloadThreadsCount = 1;
    }
    Shared().bundleExtName = "." + vodraConfiger.bundleSuffix;
    // The extension goes back to the built-in one with the engine's reset, as everything configured here.
    static const std::string builtIn = UtilityConfig::ASSETBUNDLE_FILE_TYPE;
    static const bool registered = engine::RegisterReset([] { UtilityConfig::ASSETBUNDLE_FILE_TYPE = builtIn; });
    (void)registered;
    UtilityConfig::ASSETBUNDLE_FILE_TYPE = Shared().bundleExtName;
    bundlePathCacheDic_.clear();
    for (const BundlePathCache& c : info.bundlePathCache) {
        BundlePathCache entry = c;
        entry.key = UpperAscii(c.key);
        if (bundlePathCacheDic_.count(entry.key)) {
            Debug::LogError("Same Key to add bundlePathCacheDIc : " + entry.key);
            continue;
        }
        std::string key = entry.key;
        bundlePathCacheDic_.emplace(std::move(key), std::move(entry));
    }
    configured_ = true;
}

std::optional<std::vector<BundleData>> DownloadManager::BuiltBundles() const {
    if (!configured_) return std::nullopt;
    return bundles;
}

std::optional<std::vector<BundleBuildState>> DownloadManager::BuildStates() const {
    if (!configured_) return std::nullopt;
    return buildStates;
}

// ---------------------------------------------------------------------------------------------------------------
// Addresses and bundles

std::string DownloadManager::ResolveUrl(std::string_view name) const {
    std::string out;
    if (HasScheme(name)) {
        out = name;
    } else if (!name.empty() && name[0] == '/') {
        out = downloadRootUrl_.substr(0, PathStart(downloadRootUrl_));
        out += RemoveDotSegments(name);
    } else {
        const size_t pathAt = PathStart(downloadRootUrl_);
        std::string base = downloadRootUrl_.substr(pathAt);
        if (base.empty() || base.back() != '/') base += '/';
        out = downloadRootUrl_.substr(0, pathAt) + RemoveDotSegments(base + std::string(name));
    }
    ReplaceAll(out, "///", "//");
    return out;
}

bool DownloadManager::IsBundleUrl(std::string_view url) const {
    const std::string& ext = Shared().bundleExtName;
    return !ext.empty() && EndsWithIgnoringCase(url, ext);
}

std::string DownloadManager::StripSuffix(std::string_view name) const {
    const size_t cut = vodraConfiger.bundleSuffix.size() + 1;
    return std::string(name.substr(0, name.size() >= cut ? name.size() - cut : 0));
}

const BundleBuildState* DownloadManager::StateOf(std::string_view bundleName) const {
    auto it = buildStatesDict_.find(std::string(bundleName));
    return it == buildStatesDict_.end() ? nullptr : &buildStates[it->second];
}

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

bool DownloadManager::isBundleDependenciesReady(const std::string& bundleName) const {
    auto deps = getDependList(bundleName);
    if (!deps) return false;
    for (const auto& d : *deps)
        if (!IsFinished(ResolveUrl(d + bundleExtName()))) return false;
    return true;
}

int32_t DownloadManager::GetVersion(const std::string& bundleName) const {
    const BundleBuildState* s = StateOf(bundleName);
    return s ? s->version : -1;
}

bool DownloadManager::isCached(const std::string& bundleName) const {
    const int32_t version = GetVersion(bundleName);
    if (version < 0) {
        Debug::LogError("Bundle [" + bundleName + "] Version error");
        return false;
    }
    return BundleCache::Shared().MarkAsUsed(ResolveUrl(bundleName + bundleExtName()), GetHash(version));
}

std::string DownloadManager::GetBundleName(std::string_view key) const {
    auto it = bundlePathCacheDic_.find(UpperAscii(key));
    return it == bundlePathCacheDic_.end() ? std::string() : it->second.bundleName;
}

std::string DownloadManager::GetFileNameWithoutEXT(std::string_view key) const {
    const std::string upper = UpperAscii(key);
    auto it = bundlePathCacheDic_.find(upper);
    if (it == bundlePathCacheDic_.end()) {
        Debug::LogError("Bundle GetFileNameWithoutEXT failed : Key.ToUpper() = " + upper);
        return {};
    }
    return it->second.fileNameWithoutExt;
}

std::string DownloadManager::GetDevicePath() const {
    return engine::AppDataDir().string() + "/" + std::string(SaveDirName) + GetPlatformName() + "/";
}

// ---------------------------------------------------------------------------------------------------------------
// The queue

bool DownloadManager::IsWaiting(const std::string& url) const {
    return std::any_of(waitingRequests_.begin(), waitingRequests_.end(),
                       [&](const WWWRequestPtr& r) { return r->url == url; });
}

bool DownloadManager::IsInFlight(const std::string& url) const {
    return std::any_of(processingRequest_.begin(), processingRequest_.end(),
                       [&](const WWWRequestPtr& r) { return r->url == url; });
}

const WWWRequest* DownloadManager::FinishedRequest(const std::string& url) const {
    return FindIn(succeedRequest_, url);
}
const WWWRequest* DownloadManager::FailedRequest(const std::string& url) const { return FindIn(failedRequest_, url); }

void DownloadManager::StartDownload(const std::string& url, int32_t priority) {
    auto request = std::make_shared<WWWRequest>();
    request->requestString = url;
    request->url = url;
    request->priority = priority;
    if (configured_) {
        Queue(std::move(request));
        return;
    }
    const bool known = std::any_of(requestedBeforeInit_.begin(), requestedBeforeInit_.end(),
                                   [&](const WWWRequestPtr& r) { return r->url == url; });
    if (!known) requestedBeforeInit_.push_back(std::move(request));
}

void DownloadManager::Queue(WWWRequestPtr request) {
    // A description whose dependencies go round in a circle would otherwise queue them without end.
    const auto queuing = [this](const std::string& url) {
        return std::find(queuing_.begin(), queuing_.end(), url) != queuing_.end();
    };
    request->url = ResolveUrl(request->url);
    const std::string url = request->url;
    if (IsWaiting(url) || IsInFlight(url) || IsFinished(url) || queuing(url)) return;
    if (IsBundleUrl(url)) {
        const std::string name = StripSuffix(FileNameOf(request->requestString));
        const BundleBuildState* state = StateOf(name);
        if (!state) {
            Debug::LogError("Cannot download bundle [" + name + "]. It's not in the bundle config.");
            return;
        }
        queuing_.push_back(url);
        const std::vector<std::string> deps = getDependList(name).value_or(std::vector<std::string>{});
        for (const std::string& dep : deps) {
            const std::string depUrl = ResolveUrl(dep + bundleExtName());
            if (queuing(depUrl)) {
                Debug::LogError("Bundle [" + name + "] depends on [" + dep + "], which depends on it");
                continue;
            }
            if (IsInFlight(depUrl) || IsFinished(depUrl)) continue;
            auto depRequest = std::make_shared<WWWRequest>();
            depRequest->requestString = dep + bundleExtName();
            depRequest->url = depUrl;
            depRequest->priority = 0;
            Queue(std::move(depRequest));
        }
        queuing_.pop_back();
        request->bundleBuildState = *StateOf(name);
    } else if (request->priority == -1) {
        request->priority = 0;
    }
    AddRequestToWaitingList(request);
}

void DownloadManager::AddRequestToWaitingList(const WWWRequestPtr& request) {
    if (IsFinished(request->url) || IsWaiting(request->url)) return;
    auto at = std::find_if(waitingRequests_.begin(), waitingRequests_.end(),
                           [&](const WWWRequestPtr& r) { return r->priority < request->priority; });
    waitingRequests_.insert(at, request);
}

void DownloadManager::CreatWWW(WWWRequest& request) {
    ++request.triedTimes;
    BundleWebRequest::Options options;
    options.url = request.url;
    options.archive = IsBundleUrl(request.url);
    if (const auto& state = request.bundleBuildState) {
        // Checked whether or not it goes through the cache: nothing unchecked is used.
        if (vodraConfiger.useCache) options.cacheHash = GetHash(state->version);
        options.crc = state->crc;
        if (state->size > 0) options.expectedSize = state->size;
        options.version = state->version;
    }
    request.request = std::make_shared<BundleWebRequest>(std::move(options));
    request.request->SendWebRequest();
}

void DownloadManager::Pump() {
    std::vector<WWWRequestPtr> finished, failed;
    for (const WWWRequestPtr& r : processingRequest_) {
        if (!r->request || !r->request->isDone()) continue;
        const std::string error = r->request->error();
        if (error.empty()) {
            finished.push_back(r);
            continue;
        }
        Debug::LogError("Download assetbundle fail : " + error);
        if (r->triedTimes - 1 < vodraConfiger.downloadRetryTime) {
            CreatWWW(*r);
        } else {
            Debug::LogError("Download " + r->url + " failed for " + std::to_string(r->triedTimes) +
                            " times.\nError: " + error);
            failed.push_back(r);
        }
    }
    for (const WWWRequestPtr& r : finished) {
        std::erase(processingRequest_, r);
        failedRequest_.erase(r->url);  // an earlier failure of the address is over
        succeedRequest_[r->url] = r;
    }
    for (const WWWRequestPtr& r : failed) {
        std::erase(processingRequest_, r);
        failedRequest_.try_emplace(r->url, r);
    }
    const size_t threads = static_cast<size_t>(std::max(1, vodraConfiger.downloadThreadsCount));
    while (processingRequest_.size() < threads && !waitingRequests_.empty()) {
        WWWRequestPtr next = waitingRequests_.front();
        waitingRequests_.erase(waitingRequests_.begin());
        CreatWWW(*next);
        processingRequest_.push_back(std::move(next));
    }
}

engine::Routine DownloadManager::WaitDownload(std::string url, int32_t priority) {
    return WaitFor(engine::Ref<DownloadManager>(this), std::move(url), priority);
}

engine::Routine DownloadManager::WaitDownload(std::string url) {
    return WaitForOwned(engine::Ref<DownloadManager>(this), std::move(url));
}

engine::Routine DownloadManager::WaitFor(engine::Ref<DownloadManager> self, std::string url, int32_t priority) {
    while (self && !self->ConfigLoaded()) co_yield engine::WaitOneFrame;
    if (!self) co_return;
    self->StartDownload(url, priority);
    const std::string resolved = self->ResolveUrl(url);
    while (self && (self->IsWaiting(resolved) || self->IsInFlight(resolved))) co_yield engine::WaitOneFrame;
}

engine::Routine DownloadManager::WaitForOwned(engine::Ref<DownloadManager> self, std::string url) {
    if (!self) co_return;
    const engine::RoutineHandle inner = self->StartCoroutine(WaitFor(self, std::move(url), -1));
    while (self && engine::Scheduler::Global().IsRunning(inner)) co_yield engine::WaitOneFrame;
}

bool DownloadManager::IsUrlRequested(const std::string& url) const {
    if (!configured_) {
        return std::any_of(requestedBeforeInit_.begin(), requestedBeforeInit_.end(),
                           [&](const WWWRequestPtr& r) { return r->url == url; });
    }
    const std::string resolved = ResolveUrl(url);
    return IsWaiting(resolved) || IsInFlight(resolved) || IsFinished(resolved) || failedRequest_.count(resolved);
}

BundleWebRequest* DownloadManager::GetRequest(const std::string& url) {
    if (!configured_) return nullptr;
    auto it = succeedRequest_.find(ResolveUrl(url));
    if (it == succeedRequest_.end()) return nullptr;
    const WWWRequestPtr request = it->second;
    if (request->bundleBuildState) {
        // Dependencies come first, in the order the build state lists them.
        for (const std::string& dep : request->bundleBuildState->dependBundleList) {
            auto d = succeedRequest_.find(ResolveUrl(dep + bundleExtName()));
            if (d != succeedRequest_.end() && d->second->request) d->second->request->assetBundle();
        }
    }
    return request->request.get();
}

std::optional<std::string> DownloadManager::GetError(const std::string& url) const {
    if (!configured_) return std::nullopt;
    const WWWRequest* failed = FindIn(failedRequest_, ResolveUrl(url));
    if (!failed || !failed->request) return std::nullopt;
    return failed->request->error();
}

std::optional<std::string> DownloadManager::GetErrorWithDependencies(const std::string& url) const {
    if (auto error = GetError(url)) return error;
    if (!configured_ || !IsBundleUrl(url)) return std::nullopt;
    const BundleBuildState* state = StateOf(StripSuffix(FileNameOf(url)));
    if (!state) return std::nullopt;
    for (const std::string& dep : state->dependBundleList) {
        const std::string depUrl = ResolveUrl(dep + bundleExtName());
        if (IsWaiting(depUrl) || IsInFlight(depUrl)) continue;
        if (auto error = GetError(depUrl)) return "dependency " + dep + ": " + *error;
    }
    return std::nullopt;
}

std::vector<std::string> DownloadManager::BundleSet(const std::vector<std::string>& files, bool skipEmpty) const {
    std::vector<std::string> set;
    const auto add = [&set](const std::string& name) {
        if (std::find(set.begin(), set.end(), name) == set.end()) set.push_back(name);
    };
    const std::string& ext = bundleExtName();
    for (const std::string& file : files) {
        if (skipEmpty && file.empty()) continue;
        if (ext.empty() || !EndsWithIgnoringCase(file, ext)) {
            Debug::LogWarning("ProgressOfBundles only accept bundle files. " + file + " is not a bundle file.");
            continue;
        }
        const std::string_view base = FileNameOf(file);
        const std::string name(base.substr(0, base.size() - ext.size()));
        if (const BundleBuildState* s = StateOf(name))
            for (const std::string& dep : s->dependBundleList) add(dep);
        add(name);
    }
    return set;
}

int64_t DownloadManager::TotalSizeOfBundles(const std::vector<std::string>& bundlefiles, bool compressed) const {
    if (!configured_) return 0;
    int64_t total = 0;
    for (const std::string& name : BundleSet(bundlefiles, true)) {
        const BundleBuildState* s = StateOf(name);
        if (!s) {
            Debug::LogError("Cannot get progress of [" + name + "]. It's not such bundle in bundle build states list.");
            continue;
        }
        if (!isCached(name)) total += compressed ? s->size : s->uncompressedSize;
    }
    return total;
}

float DownloadManager::ProgressOfBundles(const std::vector<std::string>& bundlefiles) const {
    if (!configured_) return 0.0f;
    int64_t total = 0, done = 0;
    for (const std::string& name : BundleSet(bundlefiles, false)) {
        const BundleBuildState* s = StateOf(name);
        if (!s) continue;
        total += s->size;
        const std::string url = ResolveUrl(name + bundleExtName());
        if (IsFinished(url)) {
            done += s->size;
            continue;
        }
        for (const WWWRequestPtr& r : processingRequest_)
            if (r->url == url && r->request)
                done += static_cast<int64_t>(r->request->progress() * static_cast<double>(s->size));
    }
    return total > 0 ? static_cast<float>(static_cast<double>(done) / static_cast<double>(total)) : 0.0f;
}

std::vector<std::string> DownloadManager::GetNotCachedList(bool withExtName) const {
    std::vector<std::string> out;
    if (!configured_) return out;
    for (const BundleBuildState& s : buildStates) {
        if (!BundleFilter::FilterCheck(s.bundleName) || isCached(s.bundleName)) continue;
        out.push_back(withExtName ? s.bundleName + bundleExtName() : s.bundleName);
    }
    return out;
}

void DownloadManager::DownloadAllAssetBundle(const LoadingFinishedDelegate& packageFinishDelegate,
                                             const LoadingFinishedDelegate& oneFileFinishDelegate) {
    ResourceCenter* centre = ResourceCenter::Instance();
    if (!centre) return;
    const std::string package(packageName);
    for (const std::string& name : GetNotCachedList(false)) centre->AddToBundlePackage(name, package);
    centre->DownloadBundlePackage(package, packageFinishDelegate, oneFileFinishDelegate, {});
}

// ---------------------------------------------------------------------------------------------------------------
// Release

void DownloadManager::StopDownload(const std::string& url) {
    if (!configured_) {
        std::erase_if(requestedBeforeInit_, [&](const WWWRequestPtr& r) { return r->url == url; });
        return;
    }
    const std::string resolved = ResolveUrl(url);
    std::erase_if(waitingRequests_, [&](const WWWRequestPtr& r) { return r->url == resolved; });
    std::erase_if(processingRequest_, [&](const WWWRequestPtr& r) {
        if (r->url != resolved) return false;
        if (r->request) r->request->Dispose();
        return true;
    });
}

void DownloadManager::DisposeWWW(const std::string& url) {
    if (doNotUnloadShareBundle) {
        if (!shareBundleList_) {
            shareBundleList_.emplace();
            for (const BundleBuildState& s : buildStates)
                for (const std::string& dep : s.dependBundleList) {
                    const std::string file = dep + bundleExtName();
                    if (std::find(shareBundleList_->begin(), shareBundleList_->end(), file) == shareBundleList_->end())
                        shareBundleList_->push_back(file);
                }
        }
        if (std::find(shareBundleList_->begin(), shareBundleList_->end(), url) != shareBundleList_->end()) return;
    }
    const std::string resolved = ResolveUrl(url);
    StopDownload(url);
    for (auto* map : {&succeedRequest_, &failedRequest_}) {
        auto it = map->find(resolved);
        if (it == map->end()) continue;
        if (it->second->request) it->second->request->Dispose();
        map->erase(it);
    }
}

void DownloadManager::UnloadBundle(const std::string& url) {
    auto it = succeedRequest_.find(ResolveUrl(url));
    if (it != succeedRequest_.end() && it->second->request) it->second->request->UnloadBundle(false);
}

void DownloadManager::StopAll() {
    requestedBeforeInit_.clear();
    waitingRequests_.clear();
    for (const WWWRequestPtr& r : processingRequest_)
        if (r->request) r->request->Dispose();
    processingRequest_.clear();
    for (auto& [url, r] : succeedRequest_)
        if (r->request) r->request->UnloadBundle(false);
    succeedRequest_.clear();
}

void DownloadManager::ResetFailRequest() {
    std::vector<std::string> urls;
    for (const auto& [url, r] : failedRequest_) urls.push_back(url);
    for (const std::string& url : urls) DisposeWWW(url);
}

}  // namespace Korvane
