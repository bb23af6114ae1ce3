#include "engine/io/assets.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <span>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/paths.h"

namespace engine {

SpriteAsset::~SpriteAsset() { TouchDrawn(); }

void SpriteAsset::set_border(SpriteBorder b) {
    if (b == border_) return;
    border_ = b;
    TouchDrawn();
}

void SpriteAsset::set_pixelsPerUnit(float p) {
    p = p > 0 ? p : 100.0f;
    if (p == pixelsPerUnit_) return;
    pixelsPerUnit_ = p;
    TouchDrawn();
}
namespace fs = std::filesystem;
namespace {

// The extensions a kind's files may have, in the order tried.
std::span<const char* const> Extensions(AssetKind kind) {
    static constexpr const char* kJson[] = {".json"};
    static constexpr const char* kSprite[] = {".png", ".jpg"};
    static constexpr const char* kFont[] = {".ttf", ".otf"};
    static constexpr const char* kText[] = {".txt", ".bytes", ".json", ".xml"};
    switch (kind) {
        case AssetKind::Data:
        case AssetKind::Template:
            return kJson;
        case AssetKind::Sprite:
            return kSprite;
        case AssetKind::Font:
            return kFont;
        case AssetKind::Text:
            return kText;
    }
    return {};
}

bool IsJsonKind(AssetKind kind) { return kind == AssetKind::Data || kind == AssetKind::Template; }

uint32_t BigEndian32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

// Width and height from a PNG header or a JPEG start-of-frame marker.
std::pair<int, int> ImageSize(const std::string& b) {
    if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && b.compare(12, 4, "IHDR") == 0) {
        const uint32_t w = BigEndian32(b, 16), h = BigEndian32(b, 20);
        if (w <= 0x7fffffff && h <= 0x7fffffff) return {int(w), int(h)};
        return {0, 0};
    }
    if (b.size() >= 4 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8) {
        size_t i = 2;
        while (i + 9 < b.size()) {
            if (uint8_t(b[i]) != 0xFF) return {0, 0};
            const uint8_t marker = uint8_t(b[i + 1]);
            const size_t len = (size_t(uint8_t(b[i + 2])) << 8) | uint8_t(b[i + 3]);
            const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof) {
                const int h = (uint8_t(b[i + 5]) << 8) | uint8_t(b[i + 6]);
                const int w = (uint8_t(b[i + 7]) << 8) | uint8_t(b[i + 8]);
                return {w, h};
            }
            if (len < 2) return {0, 0};
            i += 2 + len;
        }
    }
    return {0, 0};
}

// The sprite's border and scale from the file beside it; what is malformed is logged and left at its default.
void ReadSpriteSettings(SpriteAsset& sprite, const std::string& text, const std::string& file) {
    auto parsed = json::Parse(text);
    if (!parsed || !parsed->is_object()) {
        Log::Error("Sprite settings " + file + " are not a JSON object; the sprite has no border");
        return;
    }
    if (const Json* b = json::Find(*parsed, "border")) {
        float v[4] = {};
        bool ok = b->is_array() && b->size() == 4;
        for (size_t i = 0; ok && i < 4; ++i) {
            const auto d = json::GetDouble((*b)[i]);
            ok = d && *d >= 0 && *d < 1e6;
            if (ok) v[i] = static_cast<float>(*d);
        }
        if (ok)
            sprite.set_border({v[0], v[1], v[2], v[3]});
        else
            Log::Error("Sprite settings " + file + ": \"border\" is not [left, bottom, right, top] in pixels");
    }
    if (const Json* p = json::Find(*parsed, "pixelsPerUnit")) {
        const auto d = json::GetDouble(*p);
        if (d && *d > 0)
            sprite.set_pixelsPerUnit(static_cast<float>(*d));
        else
            Log::Error("Sprite settings " + file + ": \"pixelsPerUnit\" is not a positive number");
    }
}

}  // namespace

const char* AssetKindName(AssetKind kind) noexcept {
    switch (kind) {
        case AssetKind::Data:
            return "data";
        case AssetKind::Template:
            return "template";
        case AssetKind::Sprite:
            return "sprite";
        case AssetKind::Font:
            return "font";
        case AssetKind::Text:
            return "text";
    }
    return "?";
}

namespace detail {

// A file read and parsed (on the worker thread, or on the main thread for a synchronous load).
struct AssetRead {
    bool found = false;
    bool refused = false;  // the name leads out of the folder (through a link)
    std::string error;     // found but unusable
    const char* ext = "";  // the extension of the file found
    std::string bytes;
    Json json;
    std::string sidecar;  // a sprite's "<file>.json", when there is one
};

// Where the files are: the folder, and a descriptor of it to open files beneath.
struct AssetRoot {
    const fs::path& path;
    int fd;
};

enum class OpenResult { Opened, Missing, Escapes };

// Opens `rel` for reading only if it resolves inside the root, links included. The kernel checks that in
// the same call (openat2 with RESOLVE_BENEATH); where it cannot, the resolved path is compared instead.
OpenResult OpenBeneath(const AssetRoot& root, const std::string& rel, int& fd) {
    static std::atomic<bool> kernelCheck{true};
    if (root.fd >= 0 && kernelCheck.load(std::memory_order_relaxed)) {
        open_how how{};
        how.flags = O_RDONLY | O_CLOEXEC;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        fd = static_cast<int>(::syscall(SYS_openat2, root.fd, rel.c_str(), &how, sizeof how));
        if (fd >= 0) return OpenResult::Opened;
        if (errno == EXDEV || errno == ELOOP) return OpenResult::Escapes;
        if (errno != ENOSYS && errno != EPERM) return OpenResult::Missing;
        kernelCheck.store(false, std::memory_order_relaxed);
    }
    const fs::path joined = root.path / rel;
    std::error_code ec;
    if (!fs::exists(joined, ec)) return OpenResult::Missing;
    if (!ResolveUnder(root.path, rel)) return OpenResult::Escapes;
    fd = ::open(joined.c_str(), O_RDONLY | O_CLOEXEC);
    return fd >= 0 ? OpenResult::Opened : OpenResult::Missing;
}

// The whole of a regular file; false for anything else or a failed read.
bool ReadWhole(int fd, std::string& out, bool& regular) {
    struct stat st {};
    regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!regular) return false;
    const size_t size = static_cast<size_t>(st.st_size);
    // One byte of room past the size: a read that returns what fstat promised and leaves that byte
    // unfilled has met the end, so a file takes one read, not a second one that returns nothing.
    out.resize(size + 1);
    size_t got = 0;
    for (;;) {
        if (got == out.size()) out.resize(out.size() * 2);  // the file has grown since fstat
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
        if (got >= size && got < out.size()) break;
    }
    out.resize(got);
    return true;
}

// The byte-order mark off text, and JSON parsed, for a read whose bytes are in.
void ParseRead(AssetKind kind, AssetRead& r) {
    if ((IsJsonKind(kind) || kind == AssetKind::Text) && r.bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        r.bytes.erase(0, 3);
    if (IsJsonKind(kind)) {
        auto parsed = json::Parse(r.bytes);
        if (!parsed || !parsed->is_object()) {
            r.error = parsed ? "is not a JSON object" : "holds malformed JSON";
            return;
        }
        r.json = std::move(*parsed);
    }
}

AssetRead ReadAssetFile(const AssetRoot& root, AssetKind kind, std::string_view path) {
    AssetRead r;
    std::string rel;
    rel.reserve(path.size() + 8);
    for (const char* ext : Extensions(kind)) {
        rel.assign(path).append(ext);
        int fd = -1;
        const OpenResult opened = OpenBeneath(root, rel, fd);
        if (opened == OpenResult::Missing) continue;
        r.ext = ext;
        if (opened == OpenResult::Escapes) {
            r.found = r.refused = true;
            return r;
        }
        bool regular = false;
        const bool ok = ReadWhole(fd, r.bytes, regular);
        ::close(fd);
        if (!regular) continue;  // a folder of that name
        r.found = true;
        if (!ok) {
            r.error = "cannot be read";
            return r;
        }
        ParseRead(kind, r);
        if (!r.error.empty()) return r;
        if (kind == AssetKind::Sprite) {
            int side = -1;
            if (OpenBeneath(root, rel + ".json", side) == OpenResult::Opened) {
                bool sideRegular = false;
                if (!ReadWhole(side, r.sidecar, sideRegular)) r.sidecar.clear();
                ::close(side);
            }
        }
        return r;
    }
    return r;
}

// The background loader: one worker thread reading files in the order asked.
class AssetReader {
public:
    ~AssetReader() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    explicit AssetReader(AssetRoot root) : root_(root) {}

    void Submit(uint64_t id, AssetKind kind, std::string path) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(Job{id, kind, std::move(path)});
            if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
        }
        wake_.notify_one();
    }

    // The finished read, or nullptr while it is not done.
    std::unique_ptr<AssetRead> Take(uint64_t id) {
        std::lock_guard lock(mutex_);
        auto it = results_.find(id);
        if (it == results_.end()) return nullptr;
        auto read = std::move(it->second);
        results_.erase(it);
        return read;
    }

    // Drops queued jobs and finished reads nobody waits for any more.
    template <class Keep>
    void ForgetUnless(Keep keep) {
        std::lock_guard lock(mutex_);
        std::erase_if(jobs_, [&](const Job& j) { return !keep(j.id); });
        std::erase_if(results_, [&](const auto& r) { return !keep(r.first); });
    }

private:
    struct Job {
        uint64_t id;
        AssetKind kind;
        std::string path;
    };

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (stop_) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            auto read = std::make_unique<AssetRead>(ReadAssetFile(root_, job.kind, job.path));
            lock.lock();
            results_[job.id] = std::move(read);
        }
    }

    AssetRoot root_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::map<uint64_t, std::unique_ptr<AssetRead>> results_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace detail

using detail::AssetRead;

AssetStore::AssetStore(fs::path root)
    : root_(std::move(root)),
      folder_(root_.native()),
      rootFd_(::open(root_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
      reader_(std::make_unique<detail::AssetReader>(detail::AssetRoot{root_, rootFd_})) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
    loaded_.reserve(256);  // a stage loads hundreds of assets; growing from nothing rehashes each few loads
    // The object registry must outlive the store, which frees assets when it goes.
    (void)Object::LiveCount();
    pump_ = AddFramePump([this] { Pump(); });
}

AssetStore::~AssetStore() {
    RemoveFramePump(pump_);
    reader_.reset();  // joins the worker before the assets go
    if (rootFd_ >= 0) ::close(rootFd_);
}

AssetStore& AssetStore::Shared() {
    static AssetStore store(ResourcesDir());
    return store;
}

size_t AssetStore::LoadedKeyHash::operator()(const LoadedKey& key) const {
    return std::hash<std::string_view>{}(key.path) ^ (static_cast<size_t>(key.kind) * 0x9e3779b97f4a7c15ull);
}

Asset* AssetStore::Loaded(AssetKind kind, std::string_view path) const {
    auto it = loaded_.find(LoadedKey{kind, path});
    return it == loaded_.end() ? nullptr : it->second.get();
}

Asset* AssetStore::Check(Asset* asset, std::string_view dataType) const {
    if (!asset || asset->kind() != AssetKind::Data || dataType.empty()) return asset;
    const auto* data = static_cast<JsonAsset*>(asset);
    if (data->dataType() == dataType) return asset;
    Log::Error("Asset " + asset->file() + " is of type \"" + data->dataType() + "\", not \"" + std::string(dataType) +
               "\"");
    return nullptr;
}

Asset* AssetStore::Adopt(AssetKind kind, std::string_view path, AssetRead&& read, std::string_view dataType) {
    if (Asset* loaded = Loaded(kind, path)) return Check(loaded, dataType);
    return Create(kind, path, std::move(read), dataType);
}

Asset* AssetStore::Create(AssetKind kind, std::string_view path, AssetRead&& read, std::string_view dataType,
                          bool fromBytes) {
    if (!read.found) return nullptr;
    const auto file = [&] { return (fromBytes ? std::string() : folder_) + std::string(path) + read.ext; };
    if (read.refused) {
        Log::Error("Asset path refused: \"" + std::string(path) + "\" leads out of the resources folder");
        return nullptr;
    }
    if (!read.error.empty()) {
        Log::Error("Asset " + file() + " " + read.error);
        return nullptr;
    }
    std::unique_ptr<Asset> asset;
    if (IsJsonKind(kind)) {
        auto j = std::make_unique<JsonAsset>();
        if (kind == AssetKind::Data) {
            const Json* type = json::Find(read.json, "$type");
            if (!type || !type->is_string() || type->get_ref<const std::string&>().empty()) {
                Log::Error("Asset " + file() + " has no \"$type\"");
                return nullptr;
            }
            j->dataType_ = type->get_ref<const std::string&>();
        }
        j->json_ = std::move(read.json);
        asset = std::move(j);
    } else if (kind == AssetKind::Sprite) {
        auto s = std::make_unique<SpriteAsset>();
        std::tie(s->width_, s->height_) = ImageSize(read.bytes);
        if (!read.sidecar.empty()) ReadSpriteSettings(*s, read.sidecar, file() + ".json");
        asset = std::move(s);
    } else {
        asset = std::make_unique<PlainAsset>();
    }
    asset->kind_ = kind;
    asset->path_ = path;
    asset->folder_ = fromBytes ? nullptr : &folder_;
    asset->ext_ = read.ext;
    asset->bytes_ = std::move(read.bytes);
    const size_t slash = path.rfind('/');
    asset->set_name(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    if (!Check(asset.get(), dataType)) return nullptr;
    Asset* raw = asset.get();
    // The key views the asset's own path, which lives as long as the entry.
    loaded_.emplace(LoadedKey{kind, raw->path_}, std::move(asset));
    return raw;
}

Asset* AssetStore::Load(std::string_view path, AssetKind kind, std::string_view dataType) {
    if (Asset* loaded = Loaded(kind, path)) return Check(loaded, dataType);
    // Judged before an extension could hide a "..".
    if (!IsSafeRelativePath(path)) {
        Log::Error("Asset path refused: \"" + std::string(path) + "\"");
        return nullptr;
    }
    return Create(kind, path, detail::ReadAssetFile(detail::AssetRoot{root_, rootFd_}, kind, path), dataType);
}

AssetLoadOperationPtr AssetStore::LoadAsync(std::string_view path, AssetKind kind, std::string_view dataType) {
    auto op = std::make_shared<AssetLoadOperation>();
    const uint64_t id = ++nextId_;
    Pending pending{op, kind, std::string(path), std::string(dataType), frame_};
    if (!IsSafeRelativePath(path)) {
        Log::Error("Asset path refused: \"" + std::string(path) + "\"");
        pending.refused = true;
    } else if (!Loaded(kind, path)) {
        Enqueue(id, pending);
    }
    pending_.emplace(id, std::move(pending));
    return op;
}

void AssetStore::Enqueue(uint64_t id, Pending& pending) {
    pending.queued = true;
    reader_->Submit(id, pending.kind, pending.path);
}

void AssetStore::Pump() {
    ++frame_;
    std::vector<AssetLoadOperationPtr> loads;
    for (auto it = pending_.begin(); it != pending_.end();) {
        const uint64_t id = it->first;
        Pending& p = it->second;
        if (p.startedFrame >= frame_) {
            ++it;
            continue;
        }
        if (!p.refused && Loaded(p.kind, p.path)) {
            // Loaded meanwhile (by a synchronous load): that object is the answer.
            p.op->Hand(Adopt(p.kind, p.path, AssetRead{}, p.dataType));
        } else if (!p.refused) {
            if (!p.queued) {  // it was loaded when asked for, and has been unloaded since
                Enqueue(id, p);
                ++it;
                continue;
            }
            auto read = reader_->Take(id);
            if (!read) {
                ++it;
                continue;
            }
            p.op->Hand(Create(p.kind, p.path, std::move(*read), p.dataType));
        }
        loads.push_back(p.op);
        it = pending_.erase(it);
    }
    // Reads for loads answered otherwise (loaded meanwhile) are of no use. Only a load answered here
    // can leave one behind.
    if (!loads.empty()) reader_->ForgetUnless([this](uint64_t id) { return pending_.count(id) > 0; });
    // Sweeps asked for in an earlier frame, so releases made meanwhile count.
    std::vector<AsyncOperationPtr> sweeps;
    for (auto it = unloads_.begin(); it != unloads_.end();) {
        if (it->second >= frame_) {
            ++it;
            continue;
        }
        std::erase_if(loaded_,
                      [](const auto& entry) { return entry.second->retain_ <= 0 && entry.second->heldByLoads_ <= 0; });
        sweeps.push_back(it->first);
        it = unloads_.erase(it);
    }
    for (auto& op : loads) op->Complete();
    for (auto& op : sweeps) op->Complete();
}

Asset* AssetStore::LoadFromBytes(std::string_view key, AssetKind kind, std::string_view ext, std::string_view bytes,
                                 std::string_view dataType, std::string_view sidecar) {
    if (Asset* loaded = Loaded(kind, key)) return Check(loaded, dataType);
    if (key.empty() || IsSafeRelativePath(key)) {
        // A key that could be a resource path would answer later loads of that file.
        Log::Error("Asset key refused: \"" + std::string(key) + "\" could stand for a file of the resources");
        return nullptr;
    }
    AssetRead read;
    for (const char* known : Extensions(kind))
        if (ext == known) read.ext = known;
    if (!*read.ext) {
        Log::Error("Asset " + std::string(key) + std::string(ext) + " cannot be a " + AssetKindName(kind));
        return nullptr;
    }
    read.found = true;
    read.bytes.assign(bytes);
    if (kind == AssetKind::Sprite) read.sidecar.assign(sidecar);
    detail::ParseRead(kind, read);
    return Create(kind, key, std::move(read), dataType, true);
}

bool AssetStore::Exists(std::string_view path, AssetKind kind) const {
    if (!IsSafeRelativePath(path)) return false;
    std::error_code ec;
    for (const char* ext : Extensions(kind)) {
        const std::string rel = std::string(path) + ext;
        if (ResolveUnder(root_, rel) && fs::is_regular_file(root_ / rel, ec)) return true;
    }
    return false;
}

bool AssetStore::Unload(Asset* asset) {
    if (!asset) return false;
    if (asset->kind() == AssetKind::Template) {
        Log::Warning("Template asset " + asset->path() + " is not unloaded at once; UnloadUnused frees it");
        return false;
    }
    // A finished background load is about to hand it to its requester.
    if (asset->heldByLoads_ > 0) return false;
    auto it = loaded_.find(LoadedKey{asset->kind(), asset->path()});
    if (it == loaded_.end() || it->second.get() != asset) return false;
    loaded_.erase(it);
    return true;
}

AsyncOperationPtr AssetStore::UnloadUnused() {
    auto op = std::make_shared<AsyncOperation>();
    unloads_.emplace_back(op, frame_);
    return op;
}

void AssetStore::Retain(Asset* asset) {
    if (asset) ++asset->retain_;
}

void AssetStore::Release(Asset* asset) {
    if (!asset) return;
    if (asset->retain_ <= 0) {
        Log::Warning("Asset " + asset->path() + " released more often than retained");
        return;
    }
    --asset->retain_;
}

}  // namespace engine
