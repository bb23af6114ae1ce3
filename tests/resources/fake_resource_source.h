/*
 * Lookups, background loads and adoption all go through one map keyed by path and kind, so a path
 * can hold one asset per kind. The map owns the assets, and the raw pointers handed out end when
 * UnloadNow drops the entry or Add replaces it. A background load finds its asset at the moment of
 * the request and then only waits for the frame count, so no other thread takes part.
 */
#pragma once
// An in-memory stand-in for the built-in resources: assets by (path, kind), background loads that finish
// after a set number of frames, and counters of what the centre asked of it.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/time.h"
#include "resources/center/resource_source.h"

namespace resources_test {

// Carries its kind so that IsTemplate can answer from the object alone, without its key.
struct FakeAsset final : engine::Object {
    explicit FakeAsset(std::string n, Korvane::EResourceType k) : kind(k) { set_name(std::move(n)); }
    Korvane::EResourceType kind;
};

class FakeResourceSource final : public Korvane::ResourceSource {
public:
    // Adds an asset at `path` (no extension) of `kind`.
    FakeAsset* Add(const std::string& path, Korvane::EResourceType kind = Korvane::EResourceType::RES_GAMEOBJ) {
        auto& slot = assets_[{path, kind}];
        // Adding the same path and kind again destroys the earlier asset, so pointers to it must
        // not be used afterwards.
        slot = std::make_unique<FakeAsset>(path, kind);
        return slot.get();
    }

    // Read when a load is requested, so a change affects later loads only. With 2, a load asked
    // for in frame 10 is done from frame 12.
    int asyncFrames = 2;  // frames a background load takes
    int loads = 0;        // lookups asked for, sync and async
    int unloadedNow = 0;

    // Gives 0 for an asset never retained or already unloaded, and adds no entry by asking.
    int Retains(const engine::Object* asset) const {
        auto it = retains_.find(asset);
        return it == retains_.end() ? 0 : it->second;
    }

    engine::Object* Load(const std::string& path, const Korvane::AssetKind& kind) override {
        ++loads;
        return Find(path, kind.type);
    }

    std::shared_ptr<Korvane::PendingAssetLoad> LoadAsync(const std::string& path,
                                                         const Korvane::AssetKind& kind) override {
        ++loads;
        // A missing asset still gives a pending load that becomes done, but with nothing in it.
        return std::make_shared<Pending>(engine::ObjectRef(Find(path, kind.type)),
                                         engine::Time::frameCount() + asyncFrames);
    }

    // Bytes handed over are not kept: the fake only tells assets apart by key.
    engine::Object* Adopt(const std::string& key, const Korvane::AssetKind& kind, std::string_view, std::string_view,
                          std::string_view) override {
        // An asset already under this key wins over the new bytes, so adopting a key twice gives
        // the same object. Adoption does not count in loads.
        if (engine::Object* loaded = Find(key, kind.type)) return loaded;
        return Add(key, kind.type);
    }

    bool IsTemplate(const engine::Object& asset) const override {
        // An object of another type casts to null and so counts as no template.
        auto* a = dynamic_cast<const FakeAsset*>(&asset);
        return a && a->kind == Korvane::EResourceType::RES_GAMEOBJ;
    }
    void UnloadNow(engine::Object& asset) override {
        ++unloadedNow;
        for (auto it = assets_.begin(); it != assets_.end(); ++it)
            if (it->second.get() == &asset) {
                // The count goes first, while the asset still exists. Left behind, it could be
                // taken over by a later asset at the same address.
                retains_.erase(&asset);
                assets_.erase(it);
                return;
            }
    }
    void Retain(engine::Object& asset) override { ++retains_[&asset]; }
    // A release without a retain drives the count below zero, which Retains then shows.
    void Release(engine::Object& asset) override { --retains_[&asset]; }
    engine::AsyncOperationPtr UnloadUnused() override {
        // Removes no asset; it counts the request and keeps the operation where a test can reach
        // it.
        ++sweeps;
        lastSweep = std::make_shared<engine::AsyncOperation>();
        return lastSweep;
    }
    int sweeps = 0;
    engine::AsyncOperationPtr lastSweep;
    Korvane::LoadPriority Priority() const override { return priority_; }
    void SetPriority(Korvane::LoadPriority p) override { priority_ = p; }

private:
    struct Pending final : Korvane::PendingAssetLoad {
        Pending(engine::ObjectRef a, int frame) : asset_(a), doneFrame_(frame) {}
        bool isDone() const override { return engine::Time::frameCount() >= doneFrame_; }
        engine::Object* asset() const override { return asset_.get(); }
        engine::ObjectRef asset_;
        int doneFrame_;
    };

    engine::Object* Find(const std::string& path, Korvane::EResourceType kind) {
        auto it = assets_.find({path, kind});
        return it == assets_.end() ? nullptr : it->second.get();
    }

    std::map<std::pair<std::string, Korvane::EResourceType>, std::unique_ptr<FakeAsset>> assets_;
    std::map<const engine::Object*, int> retains_;
    Korvane::LoadPriority priority_ = Korvane::LoadPriority::Normal;
};

}  // namespace resources_test
