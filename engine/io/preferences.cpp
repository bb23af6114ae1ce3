/*
 * Keeps typed values in a map, loads them from a JSON file when the store is made and writes the
 * whole map back when something changed. Setters only touch memory and set dirty_; the frame pump
 * and the destructor call Save, which calls Write and clears the flag once that succeeds. A failed
 * write leaves dirty_ set, so the next frame tries again, while failed_ keeps the log to one line
 * per streak. No member takes a lock, so a store and its frame pump belong on one thread.
 */
#include "engine/io/preferences.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/io/paths.h"
#include "engine/text/json.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The reset callback is registered once, on first use, and destroys the store, whose destructor
// saves; the holder stays empty until Shared fills it again.
std::unique_ptr<Preferences>& shared() {
    static std::unique_ptr<Preferences> p;
    static const bool registered = RegisterReset([] { p.reset(); });
    (void)registered;
    return p;
}

// write may take fewer bytes than asked: if 4096 of 10000 go out, the next call starts at offset
// 4096 with 5904 left. An interrupted call is repeated.
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// JSON has no number for NaN or the infinities, so those floats are written as {"float": "NaN"},
// {"float": "Infinity"} or {"float": "-Infinity"}; every other float stays a plain number.
constexpr const char* kFloatMember = "float";

Json NonFiniteFloat(float f) {
    const char* text = std::isnan(f) ? "NaN" : (f > 0 ? "Infinity" : "-Infinity");
    Json o = Json::object();
    o[kFloatMember] = text;
    return o;
}

std::optional<float> ReadNonFiniteFloat(const Json& value) {
    // An object with further members is no float, and Load then counts it as skipped.
    if (value.size() != 1) return std::nullopt;
    const Json* text = json::Find(value, kFloatMember);
    const auto s = text ? json::GetString(*text) : std::nullopt;
    if (!s) return std::nullopt;
    if (*s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (*s == "Infinity") return std::numeric_limits<float>::infinity();
    if (*s == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

}  // namespace

Preferences::Preferences(fs::path file) : file_(std::move(file)) {
    (void)Log::ConsoleEcho();  // the log must outlive a store that saves as it goes
    Load();
    // Registered after Load, and removed first in the destructor, since the callback holds a bare
    // pointer to this store.
    pump_ = AddFramePump([this] { Save(); });
}

Preferences::~Preferences() {
    RemoveFramePump(pump_);
    Save();
}

Preferences& Preferences::Shared() {
    auto& p = shared();
    if (!p) p = std::make_unique<Preferences>(AppDataDir() / "prefs.json");
    return *p;
}

void Preferences::Load() {
    std::error_code ec;
    // A missing file is a normal first start and is not logged.
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        Log::Error("Preferences file " + file_.string() + " cannot be read; starting empty");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto root = json::Parse(text.str());
    if (!root || !root->is_object()) {
        Log::Error("Preferences file " + file_.string() + " is corrupt; starting empty");
        return;
    }
    size_t skipped = 0;
    for (const auto& [key, value] : root->items()) {
        switch (json::KindOf(value)) {
            case JsonKind::Int:
                values_[key] = *json::GetInt(value);
                break;
            case JsonKind::Double:
                values_[key] = static_cast<float>(value.get<double>());
                break;
            case JsonKind::String:
                values_[key] = value.get<std::string>();
                break;
            case JsonKind::Object:
                if (const auto f = ReadNonFiniteFloat(value)) {
                    values_[key] = *f;
                    break;
                }
                // Skipped entries never reach values_, so the next successful save leaves them out
                // of the file.
                ++skipped;
                break;
            default:
                ++skipped;
                break;
        }
    }
    if (skipped > 0)
        Log::Warning("Preferences file " + file_.string() + ": " + std::to_string(skipped) +
                     " entries of an unknown type ignored");
}

int32_t Preferences::GetInt(std::string_view key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Nothing is converted between types: a stored float 5 read here gives the fallback, not 5.
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    // Replaces the type along with the value, and marks the store dirty even when both are
    // unchanged.
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void Preferences::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    dirty_ = true;
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key changes nothing and causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool Preferences::Save() {
    if (!dirty_) return true;
    if (!Write()) {
        failed_ = true;
        return false;
    }
    dirty_ = failed_ = false;
    return true;
}

bool Preferences::Write() {
    Json root = Json::object();
    // A float widens to double without loss, and Load narrows it back.
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<int32_t>(&value))
            root[key] = *i;
        else if (const auto* f = std::get_if<float>(&value))
            root[key] = std::isfinite(*f) ? Json(static_cast<double>(*f)) : NonFiniteFloat(*f);
        else
            root[key] = std::get<std::string>(value);
    }
    const std::string text = json::Write(root);

    const fs::path dir = file_.parent_path();
    std::string problem;
    // A bare file name has an empty parent, so there is no folder to create.
    if (!dir.empty() && !EnsurePrivateDir(dir, &problem)) {
        if (!failed_) Log::Error("Preferences: " + problem);
        return false;
    }
    // The temporary file sits in the same folder because rename replaces a file atomically only
    // within one file system.
    const fs::path temp = fs::path(file_.string() + ".tmp");
    auto fail = [&](const char* what) {
        // Once per failure streak: the pump retries every frame.
        if (!failed_)
            Log::Error("Preferences: cannot " + std::string(what) + " " + temp.string() + ": " + std::strerror(errno));
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("create");
    // An old temporary file may have other permissions; the new content must not be readable by others.
    if (::fchmod(fd, 0600) != 0 || !WriteAll(fd, text) || ::fsync(fd) != 0) {
        // close and unlink may overwrite errno, so the cause of the failure is kept for the
        // message.
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = err;
        return fail("write");
    }
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return fail("close");
    }
    // By now the content is synced, so the final name cannot come to point at a file whose data is
    // still missing after a crash.
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        errno = err;
        return fail("rename");
    }
    // The rename itself is durable only once the folder is synced.
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open or sync the folder is not reported: the new file is already in place.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
