#pragma once
// The local cache of downloaded asset bundles, in the app data folder's "BundleCache": one file per bundle
// address and version hash, holding the bundle as it was served (and checked), with its last use as the
// file's modification time. Storing a bundle first evicts the least recently used ones until everything
// fits the size limit; a bundle larger than the limit is not stored.
//
//     BundleCache/<first 128 bits of SHA-256(address), hex>/<version hash, hex>
//
// With compression on (the default) an entry is kept deflated (zlib) under its name + ".z"; reading takes
// either form, so switching compression leaves what is cached readable.
//
// Folders are made mode 0700 and files 0600, written to a temporary file and renamed into place, so a
// crash never leaves half a bundle under a real name. Failures are logged and leave the cache as it was.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "resources/bundles/bundle_records.h"

namespace Korvane {

class BundleCache {
public:
    explicit BundleCache(std::filesystem::path folder);

    // The game's cache, in the app data folder; made anew by the engine's reset.
    static BundleCache& Shared();

    const std::filesystem::path& folder() const noexcept { return folder_; }
    int64_t maximumAvailableStorageSpace() const noexcept { return maximum_; }
    void set_maximumAvailableStorageSpace(int64_t bytes) noexcept { maximum_ = bytes; }
    bool compressionEnabled() const noexcept { return compression_; }
    void set_compressionEnabled(bool on) noexcept { compression_ = on; }
    // Bytes the cached bundles take.
    int64_t spaceOccupied() const;

    bool IsVersionCached(std::string_view url, const Hash128& hash) const;
    // Records a use now (the eviction order); false when not cached.
    bool MarkAsUsed(std::string_view url, const Hash128& hash);
    // The cached bytes, marked as used; nothing when not cached or unreadable.
    std::optional<std::string> Read(std::string_view url, const Hash128& hash);
    bool Store(std::string_view url, const Hash128& hash, std::string_view bytes);
    void Remove(std::string_view url, const Hash128& hash);
    // Every cached bundle removed.
    bool ClearCache();

private:
    std::filesystem::path EntryPath(std::string_view url, const Hash128& hash) const;
    // The entry's file in whichever form it is kept; empty when not cached.
    std::filesystem::path ExistingPath(std::string_view url, const Hash128& hash) const;
    // Removes the least recently used entries (never `keep`) until `incoming` more bytes fit.
    void Evict(int64_t incoming, const std::filesystem::path& keep);
    void Touch(const std::filesystem::path& file);

    std::filesystem::path folder_;
    int64_t maximum_ = int64_t{4} << 30;
    bool compression_ = true;
};

}  // namespace Korvane
