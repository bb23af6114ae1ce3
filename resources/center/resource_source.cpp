/*
 * Translates the resource centre's request kinds into the engine's asset kinds and forwards
 * loading, retaining and unloading to an engine asset store. Callers reach the active source
 * through CurrentResourceSource, which reads one static slot shared by the whole program.
 * SetResourceSource swaps what the slot holds, and passing null puts back a source over the shared
 * store. Background loads come back wrapped in an object that is polled until it is done.
 */
#include "resources/center/resource_source.h"

#include "engine/io/assets.h"

namespace Korvane {
// Several request types share one engine kind, and a type not listed falls to Template. A
// RES_GAMEOBJ request therefore loads a template, which ResourceTables::Release does not unload at
// once.
engine::AssetKind EngineAssetKind(EResourceType type) noexcept {
    switch (type) {
        case EResourceType::RES_TEXTURE2D:
        case EResourceType::RES_SPRITE:
            return engine::AssetKind::Sprite;
        case EResourceType::RES_TRUETYPE_FONT:
            return engine::AssetKind::Font;
        case EResourceType::RES_TEXT_ASSET:
            return engine::AssetKind::Text;
        case EResourceType::RES_CONTROLLER:
        case EResourceType::RES_MATERIAL:
        case EResourceType::RES_SELF_DEFINE:
            return engine::AssetKind::Data;
        default:
            return engine::AssetKind::Template;
    }
}

namespace {

// The view points into the kind's own name, so it must not outlive that kind. It is empty when the
// request carries no data class.
std::string_view DataTypeOf(const AssetKind& kind) {
    return kind.selfDefine ? std::string_view(kind.selfDefine->name) : std::string_view();
}

class StorePending final : public PendingAssetLoad {
public:
    explicit StorePending(engine::AssetLoadOperationPtr op) : op_(std::move(op)) {}
    // A null operation counts as done with a null asset, so a caller polling it stops waiting and
    // sees nothing found.
    bool isDone() const override { return !op_ || op_->isDone(); }
    engine::Object* asset() const override { return op_ ? op_->asset() : nullptr; }

private:
    engine::AssetLoadOperationPtr op_;
};

// The app's built-in resources (the engine's shared asset store). The store has no loader priority, so
// the level is only recorded.
class EngineStoreSource final : public ResourceSource {
public:
    explicit EngineStoreSource(engine::AssetStore* store) : store_(store) {}

    engine::Object* Load(const std::string& path, const AssetKind& kind) override {
        return Store().Load(path, EngineAssetKind(kind.type), DataTypeOf(kind));
    }
    std::shared_ptr<PendingAssetLoad> LoadAsync(const std::string& path, const AssetKind& kind) override {
        return std::make_shared<StorePending>(Store().LoadAsync(path, EngineAssetKind(kind.type), DataTypeOf(kind)));
    }
    engine::Object* Adopt(const std::string& key, const AssetKind& kind, std::string_view ext, std::string_view bytes,
                          std::string_view sidecar) override {
        return Store().LoadFromBytes(key, EngineAssetKind(kind.type), ext, bytes, DataTypeOf(kind), sidecar);
    }
    bool IsTemplate(const engine::Object& asset) const override {
        auto* a = dynamic_cast<const engine::Asset*>(&asset);
        return a && a->kind() == engine::AssetKind::Template;
    }
    void UnloadNow(engine::Object& asset) override {
        // An object that is not an engine asset is passed over without a message, as in Retain and
        // Release.
        if (auto* a = dynamic_cast<engine::Asset*>(&asset)) Store().Unload(a);
    }
    void Retain(engine::Object& asset) override {
        if (auto* a = dynamic_cast<engine::Asset*>(&asset)) Store().Retain(a);
    }
    void Release(engine::Object& asset) override {
        if (auto* a = dynamic_cast<engine::Asset*>(&asset)) Store().Release(a);
    }
    engine::AsyncOperationPtr UnloadUnused() override { return Store().UnloadUnused(); }
    LoadPriority Priority() const override { return priority_; }
    void SetPriority(LoadPriority p) override { priority_ = p; }

private:
    // The store is resolved on each call, so a source built with null does not touch the shared
    // store until it is first used.
    engine::AssetStore& Store() const { return store_ ? *store_ : engine::AssetStore::Shared(); }
    engine::AssetStore* store_;
    LoadPriority priority_ = LoadPriority::Normal;
};

std::shared_ptr<ResourceSource>& Slot() {
    static std::shared_ptr<ResourceSource> source = std::make_shared<EngineStoreSource>(nullptr);
    return source;
}

}  // namespace

// The reference is to the object the slot holds now, so do not keep it across a call to
// SetResourceSource, which may destroy that object.
ResourceSource& CurrentResourceSource() { return *Slot(); }

void SetResourceSource(std::shared_ptr<ResourceSource> source) {
    Slot() = source ? std::move(source) : std::make_shared<EngineStoreSource>(nullptr);
}

std::shared_ptr<ResourceSource> MakeAssetStoreSource(engine::AssetStore& store) {
    // Only the address is kept, so the store must outlive the source.
    return std::make_shared<EngineStoreSource>(&store);
}

}  // namespace Korvane
