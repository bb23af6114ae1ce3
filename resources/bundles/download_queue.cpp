// The download queue of the manager: requests waiting (by priority) and in flight (within the thread
// limit), retries, the finished and failed downloads kept until disposed, their progress and sizes, and
// their release.
#include "resources/bundles/download_manager.h"

#include <algorithm>

#include "engine/net/url.h"
#include "engine/routine/scheduler.h"
#include "framework/debug.h"
#include "resources/bundles/bundle_address.h"
#include "resources/center/resource_center.h"

namespace Korvane {

namespace {

// Returns a borrowed pointer, or null when the address is absent. The map keeps ownership, so the
// pointer must not be held once that entry may have been erased.
template <class Map>
const WWWRequest* FindIn(const Map& map, const std::string& url) {
    auto it = map.find(url);
    return it == map.end() ? nullptr : it->second.get();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// The queue

bool DownloadManager::IsWaiting(const std::string& url) const {
    // Compares exact strings, so callers pass the form that ResolveUrl gives. The same goes for
    // IsInFlight.
    return std::any_of(waitingRequests_.begin(), waitingRequests_.end(),
                       [&](const WWWRequestPtr& r) { return r->url == url; });
}

// A transfer that has ended still counts as in flight until Pump moves it to the finished or
// failed map.
bool DownloadManager::IsInFlight(const std::string& url) const {
    return std::any_of(processingRequest_.begin(), processingRequest_.end(),
                       [&](const WWWRequestPtr& r) { return r->url == url; });
}

const WWWRequest* DownloadManager::FinishedRequest(const std::string& url) const {
    return FindIn(succeedRequest_, url);
}
const WWWRequest* DownloadManager::FailedRequest(const std::string& url) const { return FindIn(failedRequest_, url); }

// Before configuration the request is just held, with its address unresolved. A second call for
// the same url is then dropped, so the priority of the first call stands.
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

// Queues a bundle's dependencies by recursion and then the request itself. A refused address or an
// unknown bundle is logged and dropped without entering a list or map, so a routine waiting for it
// in WaitFor ends at once.
void DownloadManager::Queue(WWWRequestPtr request) {
    // A description whose dependencies go round in a circle would otherwise queue them without end.
    const auto queuing = [this](const std::string& url) {
        return std::find(queuing_.begin(), queuing_.end(), url) != queuing_.end();
    };
    // Resolved before the duplicate checks, because the lists and result maps are compared by
    // resolved address. A dependency arrives resolved and passes through here again, so ResolveUrl
    // has to leave such an address unchanged.
    request->url = ResolveUrl(request->url);
    const std::string url = request->url;
    if (IsWaiting(url) || IsInFlight(url) || IsFinished(url) || queuing(url)) return;
    // A name may be an address of its own (a caller's, or a dependency the description names).
    if (const std::string reason = engine::net::RefusalReason(url); !reason.empty()) {
        Debug::LogError("Refused download address (" + reason + "): " + url);
        return;
    }
    if (IsBundleUrl(url)) {
        // The name comes from requestString, not from the resolved address, so that string has to
        // end in the bundle's file name.
        const std::string name = StripSuffix(FileNameOf(request->requestString));
        const BundleBuildState* state = StateOf(name);
        if (!state) {
            Debug::LogError("Cannot download bundle [" + name + "]. It's not in the bundle config.");
            return;
        }
        // queuing_ is the chain of bundles being expanded, pushed before the loop and popped after
        // it. If A needs B and B needs A, it reads A, B when B reaches A, and A is skipped there.
        queuing_.push_back(url);
        const std::vector<std::string> deps = getDependList(name).value_or(std::vector<std::string>{});
        for (const std::string& dep : deps) {
            const std::string depUrl = ResolveUrl(dep + bundleExtName());
            if (queuing(depUrl)) {
                Debug::LogError("Bundle [" + name + "] depends on [" + dep + "], which depends on it");
                continue;
            }
            // A dependency that is still waiting is not tested here; the recursive call drops it.
            if (IsInFlight(depUrl) || IsFinished(depUrl)) continue;
            auto depRequest = std::make_shared<WWWRequest>();
            depRequest->requestString = dep + bundleExtName();
            depRequest->url = depUrl;
            // Dependencies queued here wait at 0. A bundle asked for with -1 or 0 lands behind
            // them, while one above 0 goes ahead of them.
            depRequest->priority = 0;
            Queue(std::move(depRequest));
        }
        queuing_.pop_back();
        // CreatWWW takes the checksum, size and version from this state, and GetRequest the list
        // of dependencies.
        request->bundleBuildState = *StateOf(name);
    } else if (request->priority == -1) {
        // -1 serves to put a bundle behind its dependencies. Other files have none, so they are
        // raised to 0.
        request->priority = 0;
    }
    AddRequestToWaitingList(request);
}

// Keeps the list sorted from highest priority to lowest, first come first served among equals, and
// Pump relies on that when it takes the front. Adding 3 to 5, 3, 0 puts the new request third,
// after the older 3.
void DownloadManager::AddRequestToWaitingList(const WWWRequestPtr& request) {
    if (IsFinished(request->url) || IsWaiting(request->url)) return;
    auto at = std::find_if(waitingRequests_.begin(), waitingRequests_.end(),
                           [&](const WWWRequestPtr& r) { return r->priority < request->priority; });
    waitingRequests_.insert(at, request);
}

// Starts one attempt, be it the first or a retry. The count goes up with each, and Pump reads it
// to decide whether to try again. The new web request replaces the one of the attempt before.
void DownloadManager::CreatWWW(WWWRequest& request) {
    ++request.triedTimes;
    BundleWebRequest::Options options;
    options.url = request.url;
    options.archive = IsBundleUrl(request.url);
    // Files other than bundles carry no build state, so they are sent without checksum, expected
    // size or version.
    if (const auto& state = request.bundleBuildState) {
        // Checked whether or not it goes through the cache: nothing unchecked is used.
        if (vodraConfiger.useCache) options.cacheHash = GetHash(state->version);
        options.crc = state->crc;
        // A size of zero or less is not passed on, and the option keeps its default.
        if (state->size > 0) options.expectedSize = state->size;
        options.version = state->version;
    }
    request.request = std::make_shared<BundleWebRequest>(std::move(options));
    request.request->SendWebRequest();
}

// One step of the queue: ended transfers are retried or filed as finished or failed, then free
// slots are filled from the waiting list. A retried request stays in processingRequest_ and so
// keeps its slot.
void DownloadManager::Pump() {
    // Gathered first and removed after the loop, since erasing from processingRequest_ while
    // iterating over it would invalidate the iteration.
    std::vector<WWWRequestPtr> finished, failed;
    for (const WWWRequestPtr& r : processingRequest_) {
        if (!r->request || !r->request->isDone()) continue;
        const std::string error = r->request->error();
        if (error.empty()) {
            finished.push_back(r);
            continue;
        }
        Debug::LogError("Download assetbundle fail : " + error);
        // The setting counts retries after the first try. With 2, and the count at 1 after the
        // first attempt, 0 < 2 and 1 < 2 allow two more; 2 < 2 fails, so the third failure is
        // final.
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
        // An existing entry is left in place, so GetError goes on reporting the earlier failure of
        // the address.
        failedRequest_.try_emplace(r->url, r);
    }
    // At least one slot, so a setting of zero or less cannot stall the queue. The clamp comes
    // before the cast, which would turn a negative number into a huge one.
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

// Ends when the address is in neither list, whether it finished, failed, was stopped or was
// refused, so the caller has to ask GetRequest or GetError for the outcome. self is tested after
// each wait because the manager may be gone by then.
engine::Routine DownloadManager::WaitFor(engine::Ref<DownloadManager> self, std::string url, int32_t priority) {
    while (self && !self->ConfigLoaded()) co_yield engine::WaitOneFrame;
    if (!self) co_return;
    self->StartDownload(url, priority);
    const std::string resolved = self->ResolveUrl(url);
    while (self && (self->IsWaiting(resolved) || self->IsInFlight(resolved))) co_yield engine::WaitOneFrame;
}

// Runs WaitFor as a routine of the manager and waits on its handle, so the inner wait belongs to
// the manager and not to the caller's routine.
engine::Routine DownloadManager::WaitForOwned(engine::Ref<DownloadManager> self, std::string url) {
    if (!self) co_return;
    const engine::RoutineHandle inner = self->StartCoroutine(WaitFor(self, std::move(url), -1));
    while (self && engine::Scheduler::Global().IsRunning(inner)) co_yield engine::WaitOneFrame;
}

// Held requests are compared by the address as given, later ones by the resolved address. A failed
// address counts as requested too.
bool DownloadManager::IsUrlRequested(const std::string& url) const {
    if (!configured_) {
        return std::any_of(requestedBeforeInit_.begin(), requestedBeforeInit_.end(),
                           [&](const WWWRequestPtr& r) { return r->url == url; });
    }
    const std::string resolved = ResolveUrl(url);
    return IsWaiting(resolved) || IsInFlight(resolved) || IsFinished(resolved) || failedRequest_.count(resolved);
}

// Null unless the download has succeeded. The pointer is borrowed from the entry in
// succeedRequest_, so it must not be used after DisposeWWW for that address.
BundleWebRequest* DownloadManager::GetRequest(const std::string& url) {
    if (!configured_) return nullptr;
    auto it = succeedRequest_.find(ResolveUrl(url));
    if (it == succeedRequest_.end()) return nullptr;
    const WWWRequestPtr request = it->second;
    if (request->bundleBuildState) {
        // Dependencies come first, in the order the build state lists them.
        for (const std::string& dep : request->bundleBuildState->dependBundleList) {
            auto d = succeedRequest_.find(ResolveUrl(dep + bundleExtName()));
            // Called for its effect; the result is dropped. A dependency that has not finished is
            // passed over and does not hold back the bundle.
            if (d != succeedRequest_.end() && d->second->request) d->second->request->assetBundle();
        }
    }
    return request->request.get();
}

// No value means no recorded failure, which is not the same as success: the address may be
// waiting, in flight or unknown.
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
        // A dependency queued again keeps its old failure on record until it succeeds, so that
        // record is ignored while the new try is under way.
        if (IsWaiting(depUrl) || IsInFlight(depUrl)) continue;
        if (auto error = GetError(depUrl)) return "dependency " + dep + ": " + *error;
    }
    return std::nullopt;
}

std::vector<std::string> DownloadManager::BundleSet(const std::vector<std::string>& files, bool skipEmpty) const {
    return description_.BundlesOfFiles(files, bundleExtName(), skipEmpty);
}

// Counts what is still to be fetched: cached bundles add nothing, and unknown ones are logged and
// left out. For bundles of 100 and 300 with the first cached, the result is 300.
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

// Weights each bundle by its size. One of 100 finished and one of 300 at half give (100 + 150) /
// 400 = 0.625. A waiting bundle counts in the total alone, and a total of zero gives 0 instead of
// a division by zero.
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
    for (const BundleBuildState& s : description_.buildStates()) {
        if (!BundleFilter::FilterCheck(s.bundleName) || isCached(s.bundleName)) continue;
        out.push_back(withExtName ? s.bundleName + bundleExtName() : s.bundleName);
    }
    return out;
}

// Without a resource centre this returns without calling either delegate. An empty list still
// starts the package.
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
    // Once the address is out of both lists, a routine waiting for it in WaitFor ends at its next
    // step.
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
        // Built on first use and then kept: the file name of each bundle that some build state
        // lists as a dependency, once each. The test that follows compares url as given, so it
        // matches a file name and not a full address.
        if (!shareBundleList_) {
            shareBundleList_.emplace();
            for (const BundleBuildState& s : description_.buildStates())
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

// The entry stays in succeedRequest_, unlike with DisposeWWW, so GetRequest still finds it.
void DownloadManager::UnloadBundle(const std::string& url) {
    auto it = succeedRequest_.find(ResolveUrl(url));
    if (it != succeedRequest_.end() && it->second->request) it->second->request->UnloadBundle(false);
}

// In-flight requests are disposed of, while finished ones have their bundle unloaded.
// failedRequest_ is left as it is; ResetFailRequest deals with it.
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
    // Copied first, because DisposeWWW erases from failedRequest_ and would break a loop running
    // over that map.
    for (const auto& [url, r] : failedRequest_) urls.push_back(url);
    for (const std::string& url : urls) DisposeWWW(url);
}

}  // namespace Korvane
