#pragma once
// What the resource centre needs of the app's built-in resources: lookups by path and kind, background
// loads, unloading one asset at once, and the background loader's priority. The centre holds a reference on
// every asset its tables keep (Retain/Release), so the engine's sweep of unused assets leaves those alone.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/async_operation.h"
#include "engine/core/object.h"
#include "engine/io/assets.h"
#include "framework/resource_item.h"

namespace Korvane {

enum class LoadPriority : int32_t { Low = 0, BelowNormal = 1, Normal = 2, High = 3 };

// The asset kind a request resolves to (EResourceType, with the class of a typed data asset).
struct AssetKind {
    EResourceType type = EResourceType::RES_GAMEOBJ;
    std::optional<DataType> selfDefine;
};

// The engine's kind of asset a request's kind loads.
engine::AssetKind EngineAssetKind(EResourceType type) noexcept;

// A background load in flight; done on a later frame, on the main thread.
class PendingAssetLoad {
public:
    virtual ~PendingAssetLoad() = default;
    virtual bool isDone() const = 0;
    // The asset, or null when nothing was found; meaningful once done.
    virtual engine::Object* asset() const = 0;
};

class ResourceSource {
public:
    virtual ~ResourceSource() = default;
    virtual engine::Object* Load(const std::string& path, const AssetKind& kind) = 0;
    virtual std::shared_ptr<PendingAssetLoad> LoadAsync(const std::string& path, const AssetKind& kind) = 0;
    // An asset made of bytes from an asset bundle, kept under `key` (never a resource path) and retained,
    // released and unloaded as a file's asset is; `ext` is the extension it came with, `sidecar` a sprite's
    // settings file. Null when refused.
    virtual engine::Object* Adopt(const std::string& key, const AssetKind& kind, std::string_view ext,
                                  std::string_view bytes, std::string_view sidecar) = 0;
    virtual bool IsTemplate(const engine::Object& asset) const = 0;
    // Frees the asset now (templates are refused by the store).
    virtual void UnloadNow(engine::Object& asset) = 0;
    virtual void Retain(engine::Object& asset) = 0;
    virtual void Release(engine::Object& asset) = 0;
    // Frees every asset nobody retains; done on a later frame.
    virtual engine::AsyncOperationPtr UnloadUnused() = 0;
    virtual LoadPriority Priority() const = 0;
    virtual void SetPriority(LoadPriority priority) = 0;
};

// The source every centre loads from: the engine's shared asset store unless replaced (tests).
ResourceSource& CurrentResourceSource();
void SetResourceSource(std::shared_ptr<ResourceSource> source);
// A source over a given asset store (the shared one is made over the app's resources folder).
std::shared_ptr<ResourceSource> MakeAssetStoreSource(engine::AssetStore& store);

}  // namespace Korvane
