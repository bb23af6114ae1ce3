#pragma once
// One download of an asset bundle through the engine's HTTP client (certificates always checked), with the
// bundle cache in front of it when a version hash is given. Polled, like every web request: done on a
// later frame, on the main thread.
//
// What arrives is checked before it is used or cached: its size against the expected one (when known), its
// CRC-32 against the expected one (when known; a mismatch is the error "CRC Mismatch"), and its archive
// (bundle_archive.h). A cached copy is checked the same way; one that fails is dropped and the bundle is
// downloaded again. The bundle itself is made only when asked for (assetBundle()). A download that is no
// bundle (archive off) is checked by size and CRC only and kept as its bytes.
//
// Errors: the HTTP client's text ("HTTP/1.1 404 Not Found", a transport failure), "CRC Mismatch",
// "Size Mismatch", or "Bundle refused: " and what is wrong with its archive.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/http_client.h"
#include "resources/bundles/asset_bundle.h"
#include "resources/bundles/bundle_archive.h"
#include "resources/bundles/bundle_records.h"

namespace Korvane {

class BundleCache;

class BundleWebRequest {
public:
    struct Options {
        std::string url;
        std::optional<Hash128> cacheHash;  // through the cache at this version
        std::optional<uint32_t> crc;       // expected CRC-32 of the file as served
        int64_t expectedSize = -1;         // bytes of the file as served, when known
        int32_t version = 0;               // tells the bundle's assets apart from another version's
        bool archive = true;               // a bundle; else any file, kept as bytes (body())
        BundleLimits limits;
    };

    // `cache` is used only with a cache hash; null: the shared one.
    explicit BundleWebRequest(Options options, BundleCache* cache = nullptr);
    ~BundleWebRequest();
    BundleWebRequest(const BundleWebRequest&) = delete;
    BundleWebRequest& operator=(const BundleWebRequest&) = delete;

    // Starts it: a cached copy that passes its checks completes it at once; else the download begins.
    void SendWebRequest();

    const std::string& url() const noexcept { return options_.url; }
    // A finished transfer is checked when it is first asked about, on the main thread.
    bool isDone();
    // The share of the file received, 0 to 1.
    float progress() const noexcept;
    // Empty while running and on success.
    const std::string& error();
    bool fromCache() const noexcept { return fromCache_; }

    // The bundle, made from what arrived on first use; null before success, after an error or once unloaded.
    AssetBundle* assetBundle();
    bool bundleLoaded() const noexcept { return bundle_ != nullptr; }
    // What arrived of a download that is not a bundle.
    const std::string& body() const noexcept { return body_; }
    // Drops the bundle (its assets stay, unless `withAssets`).
    void UnloadBundle(bool withAssets);
    // Abandons the transfer and drops the bundle and what arrived.
    void Dispose();

private:
    void Settle();
    void Finish(std::string body);
    void Fail(std::string error);

    Options options_;
    BundleCache* cache_;
    engine::net::HttpOperationPtr http_;
    std::optional<BundleContents> contents_;  // checked, waiting to become the bundle
    std::unique_ptr<AssetBundle> bundle_;
    std::string body_;
    std::string error_;
    bool done_ = false;
    bool fromCache_ = false;
    bool sent_ = false;
};

using BundleWebRequestPtr = std::shared_ptr<BundleWebRequest>;

}  // namespace Korvane
