#pragma once
// The built-in resources: read-only files under the resources folder, found by a path without
// extension plus an asset kind.
//
//   kind       files tried, in order
//   Data       <path>.json   (JSON object with a "$type" text; a load may require a type)
//   Template   <path>.json   (JSON object: a scene-object tree the UI layer instantiates)
//   Sprite     <path>.png, <path>.jpg   (beside it, optionally, <file>.json: {"border": [left, bottom,
//                                        right, top], "pixelsPerUnit": 100}, the nine-slice border in pixels)
//   Font       <path>.ttf, <path>.otf
//   Text       <path>.txt, <path>.bytes, <path>.json, <path>.xml
//
// A path is relative with "/" separators; one that is empty, absolute, holds ".." or "." or a
// backslash, or leads out of the folder through a link is refused with a logged error. A missing file
// is not logged (callers try several paths); unreadable files, malformed JSON and a wrong "$type" are.
//
// Ownership: the store owns every loaded asset; callers keep Ref<> handles, which read as empty once
// the asset is unloaded. A second load of the same (path, kind) while it is loaded gives the same
// object. Holders that need an asset to stay call Retain and later Release; UnloadUnused() frees every
// asset whose retain count is 0. Unload(asset) frees one at once (refused for templates, which
// instances may still be made from, and for an asset a finished background load holds; both go with
// UnloadUnused).
//
// Assets can also be made of bytes read elsewhere (an archive member): LoadFromBytes keeps them under a key
// no file path can be, and from then on they are held, retained, unloaded and swept like any other.
//
// Background loads read and parse on a worker thread and complete on the main thread inside the
// store's frame pump, never in the frame they were started in. A finished load holds its asset until
// its requester takes it (the first asset() read) or lets the operation go: until then no sweep and no
// Unload frees it, so the requester never finds empty what was found for it.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/frame_pump.h"
#include "engine/core/object.h"
#include "engine/text/json.h"

namespace engine {

namespace detail {
struct AssetRead;
class AssetReader;
}  // namespace detail

enum class AssetKind { Data, Template, Sprite, Font, Text };
const char* AssetKindName(AssetKind kind) noexcept;

class Asset : public Object {
public:
    AssetKind kind() const noexcept { return kind_; }
    // The resource path it was loaded by ("TextTable/Localization_Global"); name() is its last part.
    const std::string& path() const noexcept { return path_; }
    // The file it was read from (composed when asked: only messages need it).
    std::string file() const { return (folder_ ? *folder_ : std::string()) + path_ + ext_; }
    // The file's content (a UTF-8 byte-order mark removed from text and JSON).
    const std::string& bytes() const noexcept { return bytes_; }
    int retainCount() const noexcept { return retain_; }

private:
    friend class AssetStore;
    friend class AssetLoadOperation;
    AssetKind kind_ = AssetKind::Text;
    std::string path_;
    const std::string* folder_ = nullptr;  // the store's folder, with a final "/"
    const char* ext_ = "";
    std::string bytes_;
    int retain_ = 0;
    int heldByLoads_ = 0;  // finished background loads not yet taken

protected:
    Asset() = default;
};

// Data and template assets.
class JsonAsset : public Asset {
public:
    const Json& json() const noexcept { return json_; }
    // The "$type" text of a data asset; empty for templates.
    const std::string& dataType() const noexcept { return dataType_; }

private:
    friend class AssetStore;
    Json json_;
    std::string dataType_;
};

// Edge widths in pixels of the image (a sliced image keeps them unstretched).
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

class SpriteAsset : public Asset {
public:
    // An image showing a sprite that goes draws without it.
    ~SpriteAsset() override;
    // From the image header; 0 when it cannot be read. Decoding is the renderer's.
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    const SpriteBorder& border() const noexcept { return border_; }
    void set_border(SpriteBorder b);
    float pixelsPerUnit() const noexcept { return pixelsPerUnit_; }
    void set_pixelsPerUnit(float p);

private:
    friend class AssetStore;
    int width_ = 0;
    int height_ = 0;
    SpriteBorder border_;
    float pixelsPerUnit_ = 100;
};

class PlainAsset : public Asset {};  // fonts and text

class AssetLoadOperation : public AsyncOperation {
public:
    ~AssetLoadOperation() override { Let(); }

    // The loaded asset; empty when the load failed or the asset has been unloaded since. Reading it
    // takes it: from then on it stays only while someone retains it.
    Asset* asset() const noexcept {
        Asset* a = asset_.get();
        Let();
        return a;
    }

private:
    friend class AssetStore;
    // The store hands the found asset over, held until taken.
    void Hand(Asset* asset) noexcept {
        asset_ = asset;
        if (asset) {
            ++asset->heldByLoads_;
            held_ = true;
        }
    }
    void Let() const noexcept {
        if (!held_) return;
        held_ = false;
        if (Asset* a = asset_.get()) --a->heldByLoads_;
    }

    Ref<Asset> asset_;
    mutable bool held_ = false;
};

using AssetLoadOperationPtr = std::shared_ptr<AssetLoadOperation>;

class AssetStore {
public:
    explicit AssetStore(std::filesystem::path root);
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // The game's store over ResourcesDir(), made on first use.
    static AssetStore& Shared();

    const std::filesystem::path& root() const noexcept { return root_; }

    // The asset, or nullptr. For Data, a non-empty `dataType` must equal the file's "$type".
    Asset* Load(std::string_view path, AssetKind kind, std::string_view dataType = {});
    AssetLoadOperationPtr LoadAsync(std::string_view path, AssetKind kind, std::string_view dataType = {});

    // An asset made of `bytes` (`ext`, the extension they came with, must be one of the kind's), kept under
    // `key`, which must not be a resource path (it holds a "//", say), so that it can never stand for a file.
    // A key already loaded gives that object and the bytes are not read. Null, logged, when refused.
    // A sprite's `sidecar` is what its "<file>.json" would hold.
    Asset* LoadFromBytes(std::string_view key, AssetKind kind, std::string_view ext, std::string_view bytes,
                         std::string_view dataType = {}, std::string_view sidecar = {});

    // True when a file for (path, kind) exists (without loading it).
    bool Exists(std::string_view path, AssetKind kind) const;

    bool Unload(Asset* asset);
    AsyncOperationPtr UnloadUnused();

    void Retain(Asset* asset);
    void Release(Asset* asset);

    size_t LoadedCount() const noexcept { return loaded_.size(); }

private:
    // A loaded asset's key; the path views the asset's own.
    struct LoadedKey {
        AssetKind kind;
        std::string_view path;
        bool operator==(const LoadedKey&) const = default;
    };
    // Not noexcept, so the table keeps each entry's hash and a lookup hashes no other path.
    struct LoadedKeyHash {
        size_t operator()(const LoadedKey& key) const;
    };
    struct Pending {
        AssetLoadOperationPtr op;
        AssetKind kind;
        std::string path;
        std::string dataType;
        uint64_t startedFrame;
        bool refused = false;
        bool queued = false;  // a read was handed to the worker
    };

    Asset* Loaded(AssetKind kind, std::string_view path) const;
    // The loaded asset of (kind, path), else one made of the read (null when it found nothing usable).
    Asset* Adopt(AssetKind kind, std::string_view path, detail::AssetRead&& read, std::string_view dataType);
    // An asset made of the read, for a (kind, path) not loaded.
    Asset* Create(AssetKind kind, std::string_view path, detail::AssetRead&& read, std::string_view dataType,
                  bool fromBytes = false);
    Asset* Check(Asset* asset, std::string_view dataType) const;
    void Enqueue(uint64_t id, Pending& pending);
    void Pump();

    std::filesystem::path root_;
    std::string folder_;  // the root as text, with a final "/"
    int rootFd_ = -1;     // reads open files beneath it, so no link can lead out of the folder
    std::unordered_map<LoadedKey, std::unique_ptr<Asset>, LoadedKeyHash> loaded_;
    std::map<uint64_t, Pending> pending_;
    std::vector<std::pair<AsyncOperationPtr, uint64_t>> unloads_;  // with the frame they were asked in
    std::unique_ptr<detail::AssetReader> reader_;
    FramePumpId pump_ = 0;
    uint64_t frame_ = 0;
    uint64_t nextId_ = 0;
};

}  // namespace engine
