/*
 * Writes a file so that readers see either the old or the new contents, and makes folders and
 * database files accessible to their owner alone. Each function returns false on failure and
 * describes it in *error, which may be null.
 */
#include "server/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/paths.h"

namespace server {
namespace fs = std::filesystem;

bool WriteFileAtomically(const fs::path& path, const std::string& text, mode_t mode, std::string* error) {
    // The temporary file sits beside the target because rename cannot cross file systems.
    const fs::path tmp = path.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        if (error) *error = "cannot create " + tmp.string();
        return false;
    }
    // The umask can narrow the mode given to open, and a leftover temporary file keeps its old
    // mode, so the mode is set again before any text is written.
    bool ok = ::fchmod(fd, mode) == 0;
    size_t done = 0;
    // write may take only part of the text, so the loop goes on from where it stopped.
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    // Flushed before the rename, so that a crash cannot leave the final name on data that never
    // reached the disk.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs even after an earlier failure.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        if (error) *error = "cannot write " + path.string();
    }
    return ok;
}

bool MakePrivateFolder(const fs::path& dir, std::string* error) {
    if (!engine::EnsurePrivateDir(dir, error)) return false;
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (error) *error = "cannot read the folder " + dir.string() + ": " + std::strerror(errno);
        return false;
    }
    // chmod is skipped when the mode already fits, as only the owner or root may call it.
    if ((st.st_mode & 0777) != 0700 && ::chmod(dir.c_str(), 0700) != 0) {
        if (error)
            *error = "the folder " + dir.string() + " is readable by others and cannot be made owner-only: " +
                     std::strerror(errno);
        return false;
    }
    return true;
}

bool MakePrivateDatabaseFiles(const fs::path& db, std::string* error) {
    // Creates an empty file when there is none, which SQLite takes as a new database. O_NOFOLLOW
    // refuses a symbolic link in its place.
    const int fd = ::open(db.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error) *error = "cannot open " + db.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!ok) {
        if (error) *error = "cannot make " + db.string() + " owner-only: " + std::strerror(errno);
        return false;
    }
    // The companions come and go with SQLite's journal mode, so a missing one is no error.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path companion = db.string() + suffix;
        if (::chmod(companion.c_str(), 0600) != 0 && errno != ENOENT) {
            if (error) *error = "cannot make " + companion.string() + " owner-only: " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

}  // namespace server
