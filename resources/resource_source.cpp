/*
 * Holds the one asset source that callers reach through CurrentResourceSource and replace through
 * SetResourceSource. The slot starts with an EmptySource and is never left null, so it is
 * dereferenced without a check.
 */
#include "resources/resource_source.h"

namespace Korvane {
namespace {

// Finds nothing: the state before the engine's asset store is attached.
class EmptySource final : public ResourceSource {
public:
    engine::Object* Load(const std::string&, const AssetKind&) override { return nullptr; }
    std::shared_ptr<PendingAssetLoad> LoadAsync(const std::string&, const AssetKind&) override { return nullptr; }
    bool IsTemplate(const engine::Object&) const override { return false; }
    void UnloadNow(engine::Object&) override {}
    void Retain(engine::Object&) override {}
    void Release(engine::Object&) override {}
    LoadPriority Priority() const override { return priority_; }
    void SetPriority(LoadPriority p) override { priority_ = p; }

private:
    LoadPriority priority_ = LoadPriority::Normal;
};

std::shared_ptr<ResourceSource>& Slot() {
    static std::shared_ptr<ResourceSource> source = std::make_shared<EmptySource>();
    return source;
}

}  // namespace

ResourceSource& CurrentResourceSource() { return *Slot(); }

// Null puts an EmptySource back. The slot gives up the old source here, so a reference from
// CurrentResourceSource must not be kept across this call unless something else owns that source.
void SetResourceSource(std::shared_ptr<ResourceSource> source) {
    Slot() = source ? std::move(source) : std::make_shared<EmptySource>();
}

}  // namespace Korvane
