/*
 * Keeps downloaded bundles as files in a two-level folder tree, where the file system itself is
 * the index: no list of entries is held in memory. Lookups go through ExistingPath, which finds an
 * entry in its plain or compressed form. Read and MarkAsUsed stamp the file's modification time
 * through Touch, and Evict sorts by that time when Store needs room. Store writes under a
 * temporary name and renames at the end, and the scans tell such files apart by their mark.
 */
#include "resources/bundles/bundle_cache.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/reset_registry.h"
#include "engine/io/paths.h"
#include "framework/debug.h"

namespace Korvane {
namespace fs = std::filesystem;

namespace {

// spaceOccupied and Evict recognise unfinished files by this mark, so it must not occur in a real
// entry's name; those are hex digits with at most ".z" added.
constexpr std::string_view kTempMark = ".part-";
constexpr std::string_view kCompressedMark = ".z";

bool IsRegularFile(const fs::path& path) {
    struct stat st {};
    // lstat does not follow links, so a symbolic link in an entry's place counts as not cached.
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A compressed entry: the original size (8 bytes, little-endian), then the deflated bytes.
std::optional<std::string> Deflate(std::string_view bytes) {
    // compressBound gives the largest size the result can have; compress2 then sets `length` to
    // the real one, and the string is cut to it.
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(8 + length, '\0');
    const uint64_t size = bytes.size();
    // The lowest byte goes first: a size of 300 (0x12c) is stored as 2c 01 and six zero bytes.
    // Shifting makes the layout independent of the machine's byte order.
    for (int i = 0; i < 8; ++i) out[static_cast<size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xff);
    if (compress2(reinterpret_cast<Bytef*>(out.data() + 8), &length, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_BEST_SPEED) != Z_OK)
        return std::nullopt;
    out.resize(8 + length);
    return out;
}

// Nothing for a damaged entry, or one claiming more than `limit` bytes.
std::optional<std::string> Inflate(std::string_view stored, int64_t limit) {
    if (stored.size() < 8) return std::nullopt;
    uint64_t size = 0;
    for (int i = 0; i < 8; ++i)
        size |= static_cast<uint64_t>(static_cast<unsigned char>(stored[static_cast<size_t>(i)])) << (8 * i);
    // The size comes from the file, so it is held against the limit before that much memory is
    // allocated.
    if (size > static_cast<uint64_t>(std::max<int64_t>(limit, 0))) return std::nullopt;
    std::string out(static_cast<size_t>(size), '\0');
    uLongf length = static_cast<uLongf>(size);
    // A stream that unpacks to more than `size` bytes fails in uncompress; one that gives fewer is
    // caught by comparing `length`.
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(stored.data() + 8),
                   static_cast<uLong>(stored.size() - 8)) != Z_OK ||
        length != size)
        return std::nullopt;
    return out;
}

// Hashing gives a folder name of fixed length without slashes or other awkward characters,
// whatever the address holds. Sixteen digest bytes become 32 hex digits, the high half of each
// byte first.
std::string AddressFolder(std::string_view url) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(url.data(), url.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < 16 && i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

// Use times that only grow within a run, so two uses in one clock tick still come in order.
timespec NextUseTime() {
    static std::atomic<int64_t> last{0};
    int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    int64_t seen = last.load();
    do {
        // If the last time given out was 100 and the clock still says 100, this returns 101. When
        // another thread gets in first, the failed exchange reloads `seen` and the test runs
        // again.
        if (now <= seen) now = seen + 1;
    } while (!last.compare_exchange_weak(seen, now));
    return timespec{static_cast<time_t>(now / 1'000'000'000), static_cast<long>(now % 1'000'000'000)};
}

struct Entry {
    fs::path path;
    int64_t size = 0;
    int64_t used = 0;  // nanoseconds
};

// Lists the regular files exactly one folder below `folder`, temporary ones included, so callers
// filter those themselves. A cache folder that does not exist yet gives an empty list.
std::vector<Entry> Entries(const fs::path& folder) {
    std::vector<Entry> out;
    std::error_code ec;
    for (fs::directory_iterator address(folder, ec), end; !ec && address != end; address.increment(ec)) {
        if (!address->is_directory(ec)) continue;
        std::error_code inner;
        for (fs::directory_iterator file(address->path(), inner); !inner && file != end; file.increment(inner)) {
            struct stat st {};
            if (::lstat(file->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            out.push_back({file->path(), static_cast<int64_t>(st.st_size),
                           static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec});
        }
    }
    return out;
}

// write may take only part of the data or be interrupted by a signal, so it is repeated from where
// it stopped.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

BundleCache::BundleCache(fs::path folder) : folder_(std::move(folder)) {}

BundleCache& BundleCache::Shared() {
    static std::unique_ptr<BundleCache> cache;
    // The static makes the registration happen once, while the cache itself can be dropped and
    // made again. A reference from Shared must not be kept across a reset.
    static const bool registered = engine::RegisterReset([] { cache.reset(); });
    (void)registered;
    if (!cache) cache = std::make_unique<BundleCache>(engine::AppDataDir() / "BundleCache");
    return *cache;
}

fs::path BundleCache::EntryPath(std::string_view url, const Hash128& hash) const {
    return folder_ / AddressFolder(url) / hash.ToString();
}

int64_t BundleCache::spaceOccupied() const {
    int64_t total = 0;
    // Counts sizes on disk, so a compressed entry counts with its deflated size.
    for (const Entry& e : Entries(folder_))
        if (e.path.filename().native().find(kTempMark) == std::string::npos) total += e.size;
    return total;
}

fs::path BundleCache::ExistingPath(std::string_view url, const Hash128& hash) const {
    fs::path path = EntryPath(url, hash);
    // The plain form wins when both exist, which is why Store removes the other form.
    if (IsRegularFile(path)) return path;
    path += kCompressedMark;
    return IsRegularFile(path) ? path : fs::path();
}

// Unlike MarkAsUsed and Read, this leaves the use time alone, so asking does not protect an entry
// from eviction.
bool BundleCache::IsVersionCached(std::string_view url, const Hash128& hash) const {
    return !ExistingPath(url, hash).empty();
}

void BundleCache::Touch(const fs::path& file) {
    // The first element is the access time, left as it is; only the modification time carries the
    // last use.
    const timespec times[2] = {{0, UTIME_OMIT}, NextUseTime()};
    ::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

bool BundleCache::MarkAsUsed(std::string_view url, const Hash128& hash) {
    const fs::path path = ExistingPath(url, hash);
    if (path.empty()) return false;
    Touch(path);
    return true;
}

std::optional<std::string> BundleCache::Read(std::string_view url, const Hash128& hash) {
    const fs::path path = ExistingPath(url, hash);
    if (path.empty()) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> out;
    // Checks the opened file rather than the path, so the type and size belong to the very file
    // that is read.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string bytes(static_cast<size_t>(st.st_size), '\0');
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        // If the file ended early or a read failed, `out` stays empty and the entry counts as
        // unreadable.
        if (got == bytes.size()) out = std::move(bytes);
    }
    ::close(fd);
    if (out && path.extension() == kCompressedMark) {
        out = Inflate(*out, maximum_);
        if (!out) Debug::LogError("The bundle cache's entry is damaged: " + path.string());
    }
    if (out) Touch(path);
    return out;
}

void BundleCache::Evict(int64_t incoming, const fs::path& keep) {
    std::vector<Entry> entries = Entries(folder_);
    int64_t total = 0;
    std::error_code ec;
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->path.filename().native().find(kTempMark) != std::string::npos) {
            fs::remove(it->path, ec);  // left by an interrupted store
            it = entries.erase(it);
            continue;
        }
        // The entry being replaced is not counted, because the rename will overwrite it and free
        // its space.
        if (it->path == keep) {
            it = entries.erase(it);
            continue;
        }
        total += it->size;
        ++it;
    }
    // Oldest use first; the path settles equal times so that the order is definite.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.used != b.used ? a.used < b.used : a.path < b.path; });
    for (const Entry& e : entries) {
        // With a limit of 100, entries of 40, 30 and 30 (oldest first) and 50 incoming, the 40
        // goes (110 still needed), then a 30 (80 needed), and the last one stays.
        if (total + incoming <= maximum_) break;
        if (fs::remove(e.path, ec)) total -= e.size;
        fs::remove(e.path.parent_path(), ec);  // only when empty
    }
}

bool BundleCache::Store(std::string_view url, const Hash128& hash, std::string_view bytes) {
    const int64_t size = static_cast<int64_t>(bytes.size());
    // This compares the size before compression, so a bundle over the limit is refused even if it
    // would deflate to less.
    if (size > maximum_) {
        Debug::LogWarning("A bundle of " + std::to_string(size) + " bytes is larger than the bundle cache and is not " +
                          "cached: " + std::string(url));
        return false;
    }
    const fs::path raw = EntryPath(url, hash);
    fs::path path = raw;
    std::optional<std::string> deflated;
    if (compression_) {
        deflated = Deflate(bytes);
        if (!deflated) {
            Debug::LogError("The bundle cache cannot compress " + std::string(url));
            return false;
        }
        // From here on `bytes` looks into `deflated`, which is why that is declared outside this
        // block.
        bytes = *deflated;
        path += kCompressedMark;
    }
    std::string error;
    if (!engine::EnsurePrivateDir(path.parent_path(), &error)) {
        Debug::LogError("The bundle cache cannot make its folder: " + error);
        return false;
    }
    {
        // The other form of the same entry goes: one file per entry.
        std::error_code ec;
        fs::remove(compression_ ? raw : fs::path(raw.string() + std::string(kCompressedMark)), ec);
    }
    Evict(static_cast<int64_t>(bytes.size()), path);
    static std::atomic<unsigned> counter{0};
    // The process id and the counter keep two stores from sharing a temporary file. It lies in the
    // entry's own folder, so the rename stays within one file system and replaces the entry in one
    // step.
    const fs::path temp = path.string() + std::string(kTempMark) + std::to_string(::getpid()) + "-" +
                          std::to_string(counter.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        Debug::LogError("The bundle cache cannot write " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    // The data is flushed to disk before the rename, so that the real name does not appear ahead
    // of its contents after a crash.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ec;
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        Debug::LogError("The bundle cache cannot store " + path.string());
        fs::remove(temp, ec);
        return false;
    }
    Touch(path);
    return true;
}

void BundleCache::Remove(std::string_view url, const Hash128& hash) {
    const fs::path path = EntryPath(url, hash);
    std::error_code ec;
    // Both forms are tried, since removing a file that does not exist is no error. The address
    // folder goes only if no other version is left in it.
    fs::remove(path, ec);
    fs::remove(fs::path(path.string() + std::string(kCompressedMark)), ec);
    fs::remove(path.parent_path(), ec);
}

bool BundleCache::ClearCache() {
    std::error_code ec;
    // The folder itself goes too, and one that never existed counts as cleared; Store asks for its
    // folder again each time.
    fs::remove_all(folder_, ec);
    if (ec) Debug::LogError("The bundle cache cannot be cleared: " + ec.message());
    return !ec;
}

}  // namespace Korvane
