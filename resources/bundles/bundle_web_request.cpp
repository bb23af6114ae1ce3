/*
 * Runs one file request as a small polled state machine: SendWebRequest either completes from the
 * cache or starts a transfer, and Settle moves a finished transfer on to Finish or Fail. Both the
 * cached and the downloaded path go through Check, which also leaves the parsed archive in
 * contents_ for assetBundle() to turn into a bundle. Nothing advances between polls, so a caller
 * has to keep asking isDone(), error() or assetBundle().
 */
#include "resources/bundles/bundle_web_request.h"

#include "framework/debug.h"
#include "resources/bundles/bundle_cache.h"

namespace Korvane {

BundleWebRequest::BundleWebRequest(Options options, BundleCache* cache) : options_(std::move(options)), cache_(cache) {}

BundleWebRequest::~BundleWebRequest() = default;

namespace {

// The checks a file passes before anything uses it; the reason it fails, or empty.
std::string Check(std::string_view bytes, const BundleWebRequest::Options& o, std::optional<BundleContents>& contents) {
    // A negative size means unknown and skips the test, while 0 is a real expectation that only an
    // empty file meets. The cheap tests run before the archive is parsed.
    if (o.expectedSize >= 0 && static_cast<int64_t>(bytes.size()) != o.expectedSize) return "Size Mismatch";
    if (o.crc && Crc32(bytes) != *o.crc) return "CRC Mismatch";
    if (!o.archive) return {};
    std::string why;
    contents = ReadBundleArchive(bytes, o.limits, why);
    if (!contents) return "Bundle refused: " + why;
    return {};
}

}  // namespace

void BundleWebRequest::SendWebRequest() {
    if (sent_) return;
    sent_ = true;
    if (options_.cacheHash) {
        BundleCache& cache = cache_ ? *cache_ : BundleCache::Shared();
        if (auto cached = cache.Read(options_.url, *options_.cacheHash)) {
            if (Check(*cached, options_, contents_).empty()) {
                if (!options_.archive) body_ = std::move(*cached);
                fromCache_ = true;
                done_ = true;
                return;
            }
            Debug::LogWarning("The cached copy of " + options_.url + " fails its checks; it is downloaded again");
            cache.Remove(options_.url, *options_.cacheHash);
            contents_.reset();
        }
    }
    engine::net::HttpRequest request;
    request.url = options_.url;
    http_ = engine::net::HttpClient::Shared().Send(std::move(request));
}

void BundleWebRequest::Settle() {
    if (done_ || !http_ || !http_->isDone()) return;
    // Moving the handle out leaves http_ null, so a later Settle returns early, while the local
    // one keeps the operation alive until its body is read.
    const engine::net::HttpOperationPtr http = std::move(http_);
    if (!http->error().empty()) {
        Fail(http->error());
        return;
    }
    Finish(http->body());
}

void BundleWebRequest::Finish(std::string body) {
    std::string why = Check(body, options_, contents_);
    if (!why.empty()) {
        Fail(std::move(why));
        return;
    }
    // The store comes after the checks, so a failed body is never cached, and before body is moved
    // away below.
    if (options_.cacheHash) (cache_ ? *cache_ : BundleCache::Shared()).Store(options_.url, *options_.cacheHash, body);
    if (!options_.archive) body_ = std::move(body);
    done_ = true;
}

void BundleWebRequest::Fail(std::string error) {
    contents_.reset();
    error_ = std::move(error);
    done_ = true;
}

bool BundleWebRequest::isDone() {
    Settle();
    return done_;
}

const std::string& BundleWebRequest::error() {
    Settle();
    return error_;
}

// Does not settle, so a transfer that has ended but has not been polled still reports the client's
// own figure.
float BundleWebRequest::progress() const noexcept {
    if (done_) return 1.0f;
    return http_ ? http_->progress() : 0.0f;
}

AssetBundle* BundleWebRequest::assetBundle() {
    Settle();
    if (!bundle_ && contents_) {
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole address becomes
        // the name.
        std::string name = options_.url.substr(options_.url.rfind('/') + 1);
        bundle_ = std::make_unique<AssetBundle>(std::move(name), options_.version, std::move(*contents_));
        // A moved-from optional still counts as holding a value, so it is emptied explicitly.
        contents_.reset();
    }
    return bundle_.get();
}

void BundleWebRequest::UnloadBundle(bool withAssets) {
    // The assets are reached through the bundle, so they must go before it is reset.
    if (bundle_ && withAssets) bundle_->UnloadLoadedAssets();
    bundle_.reset();
    contents_.reset();
}

void BundleWebRequest::Dispose() {
    http_.reset();
    body_.clear();
    UnloadBundle(false);
}

}  // namespace Korvane
