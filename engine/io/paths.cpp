/*
 * Finds the resource and data folders, creates private folders and checks relative paths before
 * they are joined to a root. Both folder lookups try their override first and read it under one
 * mutex shared with the setters; without an override, the environment or the disk is consulted on
 * each call and nothing is cached. ResolveUnder first checks the text of a path, then compares
 * what the links on disk resolve to.
 */
#include "engine/io/paths.h"
#include "source_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::mutex& pathsMutex() {
    static std::mutex m;
    return m;
}
std::optional<fs::path>& dataOverride() {
    static std::optional<fs::path> p;
    return p;
}
std::optional<fs::path>& resourcesOverride() {
    static std::optional<fs::path> p;
    return p;
}

fs::path ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// Compares whole components, so /data/app2 is not under /data/app although the text begins the
// same; a path is under itself. It does not touch the disk, so ResolveUnder passes resolved paths.
bool IsUnder(const fs::path& root, const fs::path& p) {
    auto r = root.begin(), q = p.begin();
    for (; r != root.end(); ++r, ++q) {
        if (q == p.end() || *q != *r) return false;
    }
    return true;
}

}  // namespace

fs::path AppDataDir() {
    {
        std::lock_guard lock(pathsMutex());
        if (dataOverride()) return *dataOverride();
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return fs::path(xdg) / "stockgame";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return fs::path(home) / ".local" / "share" / "stockgame";
    return fs::temp_directory_path() / "stockgame";
}

void SetAppDataDir(std::optional<fs::path> dir) {
    std::lock_guard lock(pathsMutex());
    dataOverride() = std::move(dir);
}

fs::path ResourcesDir() {
    {
        std::lock_guard lock(pathsMutex());
        if (resourcesOverride()) return *resourcesOverride();
    }
    std::error_code ec;
    for (fs::path dir = ExecutableDir(); !dir.empty(); dir = dir.parent_path()) {
        const fs::path candidate = dir / "assets" / "Resources";
        if (fs::is_directory(candidate, ec)) return candidate;
        // The parent of "/" is "/" again, so without this stop the loop would never end.
        if (dir == dir.root_path()) break;
    }
    return fs::path(STOCKGAME_SOURCE_DIR) / "assets" / "Resources";
}

void SetResourcesDir(std::optional<fs::path> dir) {
    std::lock_guard lock(pathsMutex());
    resourcesOverride() = std::move(dir);
}

bool EnsurePrivateDir(const fs::path& dir, std::string* error) {
    std::error_code ec;
    // A folder that already exists keeps the mode it has.
    if (fs::is_directory(dir, ec)) return true;
    fs::path built;
    for (const auto& part : dir) {
        built /= part;
        if (fs::is_directory(built, ec)) continue;
        // EEXIST from a race with another creator is fine; a file in the way is not.
        if (::mkdir(built.c_str(), 0700) != 0 && !(errno == EEXIST && fs::is_directory(built, ec))) {
            // EEXIST here means that something other than a folder has the name, which ENOTDIR
            // tells the reader better.
            const int err = errno == EEXIST ? ENOTDIR : errno;
            const std::string reason = "Cannot create folder " + built.string() + ": " + std::strerror(err);
            if (error)
                *error = reason;
            else
                Log::Error(reason);
            return false;
        }
    }
    return true;
}

bool IsSafeRelativePath(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    if (relative.find('\\') != std::string_view::npos || relative.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // With <= a trailing slash is caught: in "a/" the start reaches 2, the size, and the empty
    // last part is rejected; after "a/b" it is 4 and the loop ends.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string_view part = relative.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> ResolveUnder(const fs::path& root, std::string_view relative) {
    if (!IsSafeRelativePath(relative)) return std::nullopt;
    const fs::path joined = root / fs::path(std::string(relative));
    // A link inside the folder may point out of it; what it resolves to must stay under the root.
    std::error_code ec;
    // The weak form accepts a tail that does not exist yet, so a file about to be created can be
    // checked too.
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) return std::nullopt;
    const fs::path realJoined = fs::weakly_canonical(joined, ec);
    if (ec || !IsUnder(realRoot, realJoined)) return std::nullopt;
    return joined;
}

}  // namespace engine
