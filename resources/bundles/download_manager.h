#pragma once
// The asset-bundle download manager: fetches the game's asset bundles from the bundle server into the local
// bundle cache.
//
// At its start it reads the "Urls" resource (the server's address per platform), resolves the root address
// and fetches the bundle-set description "Vodra.data" (every bundle with its version, CRC-32, sizes and
// dependencies, and the bundle holding each resource key); until then it is unconfigured and collects the
// downloads asked for. Once configured it queues downloads by priority (the highest first, first come
// first served among equals), queues a bundle's dependencies ahead of it, runs at most downloadThreadsCount
// at once, retries a failed one downloadRetryTime times, and keeps finished and failed downloads until they
// are disposed. Everything runs on the main thread; the queue is pumped once per frame.
//
// Safe forms: the root address and every address fetched must pass the engine's address rule (https, or
// plain http to loopback in a development build; bundle_address.h), since the CRCs the description
// carries are worth only what its transport is; every bundle is checked by size and CRC-32
// against its build state before anything uses or caches it (bundle_web_request.h); an unknown
// placeholder in an address template is logged and replaced by nothing.
//
// Callers name bundles by file name relative to the root ("ui.assetBundle"); an absolute address is used as
// it is. Map keys and the queue hold absolute addresses.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "framework/loading_delegate.h"
#include "resources/bundles/bundle_address.h"
#include "resources/bundles/bundle_records.h"
#include "resources/bundles/bundle_set_index.h"
#include "resources/bundles/bundle_web_request.h"

namespace Korvane {

enum class filterOperation : int32_t { OR = 0, AND = 1 };

// The tag filter of the not-cached list: a bundle name's parts after the first, split at "__", are its tags.
class BundleFilter {
public:
    static void Set(std::optional<std::vector<std::string>> tags, filterOperation op, bool noTagPass);
    static bool FilterCheck(std::string_view bundleName);
    static constexpr std::string_view filterSeparate = "__";
};

// One queued download.
struct WWWRequest {
    std::string requestString;  // the name as the caller gave it
    std::string url;            // absolute address
    int32_t triedTimes = 0;     // web requests made so far
    int32_t priority = 0;
    std::optional<BundleBuildState> bundleBuildState;
    BundleWebRequestPtr request;
};
using WWWRequestPtr = std::shared_ptr<WWWRequest>;

class DownloadManager final : public engine::Component {
public:
    static constexpr std::string_view kFullTypeName = "DownloadManager";
    static constexpr std::string_view SaveDirName = "DownloadAB/";
    static constexpr std::string_view packageName = "TotalAssetBundlePackageName";
    static constexpr std::string_view kDescriptionName = "Vodra.data";

    // The live manager; else one made on a scene object "Download Manager" kept across scene loads. Null
    // once the application quits.
    static DownloadManager* Instance();
    // The live manager, or null; never makes one.
    static DownloadManager* Existing();

    // A template that replaces the "Urls" ones; refused (logged) once the instance exists.
    static void SetManualUrl(std::string url);
    static void SetResourceFilter(std::optional<std::vector<std::string>> tags, filterOperation op, bool noTagPass) {
        BundleFilter::Set(std::move(tags), op, noTagPass);
    }
    static void SetDebugABServer();
    // "." + the configured bundle suffix; empty until configured.
    static const std::string& bundleExtName();

    void SetDoNotUnloadShareBundle(bool keep) { doNotUnloadShareBundle = keep; }

    // --- Configuration -------------------------------------------------------------------------------------
    bool ConfigLoaded() const noexcept { return configured_; }
    std::optional<std::vector<BundleData>> BuiltBundles() const;
    std::optional<std::vector<BundleBuildState>> BuildStates() const;
    int32_t GetSerialNumber() const noexcept { return vodraConfiger.serial_number; }
    const std::string& downloadRootUrl() const noexcept { return downloadRootUrl_; }
    BuildPlatform curPlatform() const noexcept { return curPlatform_; }

    // --- Downloads -----------------------------------------------------------------------------------------
    void StartDownload(const std::string& url, int32_t priority = -1);
    // Waits until configured, queues `url`, then waits while it is waiting or in flight.
    engine::Routine WaitDownload(std::string url, int32_t priority);
    // WaitDownload(url, -1) run as a routine of the manager, and waited for (it ends with the manager).
    engine::Routine WaitDownload(std::string url);
    bool IsUrlRequested(const std::string& url) const;
    // The finished download (its dependencies' bundles made first), or null.
    BundleWebRequest* GetRequest(const std::string& url);
    std::optional<std::string> GetError(const std::string& url) const;
    // The error of a bundle file or, failing that, of a dependency that failed and is not being fetched
    // again: a bundle whose dependency failed can never be complete.
    std::optional<std::string> GetErrorWithDependencies(const std::string& url) const;
    float ProgressOfBundles(const std::vector<std::string>& bundlefiles) const;
    int64_t TotalSizeOfBundles(const std::vector<std::string>& bundlefiles, bool compressed) const;
    std::vector<std::string> GetNotCachedList(bool withExtName) const;
    int32_t GetNotCahcedBundleListCount() const { return static_cast<int32_t>(GetNotCachedList(true).size()); }
    float GetNotCachedCompressedBundleSize() const {
        return static_cast<float>(TotalSizeOfBundles(GetNotCachedList(true), true));
    }
    float GetNotCachedUncompressedBundleSize() const {
        return static_cast<float>(TotalSizeOfBundles(GetNotCachedList(true), false));
    }
    // Every bundle not cached joins the resource centre's bundle package packageName, which it downloads
    // with the two callbacks: one per bundle (args: [package name, success]) and one for the package.
    void DownloadAllAssetBundle(const LoadingFinishedDelegate& packageFinishDelegate,
                                const LoadingFinishedDelegate& oneFileFinishDelegate);

    // --- Release -------------------------------------------------------------------------------------------
    void StopDownload(const std::string& url);
    void DisposeWWW(const std::string& url);
    void UnloadBundle(const std::string& url);
    // Drops the waiting downloads, abandons those in flight and unloads every finished one; failed ones stay.
    void StopAll();
    void ResetFailRequest();

    // --- Bundles -------------------------------------------------------------------------------------------
    // Dependencies in reverse order of the build state's list; nothing before configuration.
    std::optional<std::vector<std::string>> getDependList(const std::string& bundleName) const;
    bool isBundleDependenciesReady(const std::string& bundleName) const;
    bool isCached(const std::string& bundleName) const;
    int32_t GetVersion(const std::string& bundleName) const;
    static Hash128 GetHash(int32_t version) noexcept { return Hash128::OfVersion(version); }
    Hash128 GetHash(const std::string& bundleName) const { return GetHash(GetVersion(bundleName)); }
    // The bundle and the asset name of a resource key (compared upper-cased); empty when unknown.
    std::string GetBundleName(std::string_view key) const;
    std::string GetFileNameWithoutEXT(std::string_view key) const;
    static std::string GetPlatformName() { return "Android"; }
    std::string GetDevicePath() const;

    // The absolute address of a name (formatUrl).
    std::string ResolveUrl(std::string_view name) const;

    // --- State ---------------------------------------------------------------------------------------------
    const std::vector<WWWRequestPtr>& waitingRequests() const noexcept { return waitingRequests_; }
    const std::vector<WWWRequestPtr>& processingRequest() const noexcept { return processingRequest_; }
    const std::vector<WWWRequestPtr>& requestedBeforeInit() const noexcept { return requestedBeforeInit_; }
    const WWWRequest* FinishedRequest(const std::string& url) const;
    const WWWRequest* FailedRequest(const std::string& url) const;

    const BundleSetIndex& description() const noexcept { return description_; }
    VodraConfiger vodraConfiger;
    VodraUrls vodraUrl;
    bool doNotUnloadShareBundle = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine StartRoutine();
    static engine::Routine WaitFor(engine::Ref<DownloadManager> self, std::string url, int32_t priority);
    static engine::Routine WaitForOwned(engine::Ref<DownloadManager> self, std::string url);

    void Configure(const BundleInfo& info);
    void Queue(WWWRequestPtr request);  // download
    void AddRequestToWaitingList(const WWWRequestPtr& request);
    void CreatWWW(WWWRequest& request);
    void Pump();

    bool IsBundleUrl(std::string_view url) const;
    std::string StripSuffix(std::string_view name) const;
    const BundleBuildState* StateOf(std::string_view bundleName) const;
    bool IsWaiting(const std::string& url) const;
    bool IsInFlight(const std::string& url) const;
    bool IsFinished(const std::string& url) const { return succeedRequest_.count(url) > 0; }
    // The kept bundle names of files: those ending in the extension, without folder and extension (others
    // warned about), each with its dependencies first, once.
    std::vector<std::string> BundleSet(const std::vector<std::string>& files, bool skipEmpty) const;

    bool configured_ = false;
    std::string downloadRootUrl_;
    BuildPlatform curPlatform_ = BuildPlatform::Standalones;
    BundleSetIndex description_;
    std::vector<WWWRequestPtr> waitingRequests_;
    std::vector<WWWRequestPtr> processingRequest_;
    std::unordered_map<std::string, WWWRequestPtr> succeedRequest_;
    std::unordered_map<std::string, WWWRequestPtr> failedRequest_;
    std::vector<WWWRequestPtr> requestedBeforeInit_;
    std::optional<std::vector<std::string>> shareBundleList_;
    std::vector<std::string> queuing_;  // bundles whose dependencies are being queued
};

// The platform whose address template is used: a desktop player is a standalone one.
BuildPlatform CurrentBuildPlatform(const VodraUrls& urls);

}  // namespace Korvane
