#include "data/settings/builtin_json.h"

#include "engine/io/assets.h"

namespace Korvane {
namespace {
BuiltInJsonLoader& Loader() {
    static BuiltInJsonLoader loader;
    return loader;
}
}  // namespace

void SetBuiltInJsonLoader(BuiltInJsonLoader loader) { Loader() = std::move(loader); }

const engine::Json* LoadBuiltInJson(const std::string& name) {
    if (Loader()) return Loader()(name);
    // A missing file is no error here; the store logs unreadable and malformed ones.
    auto* asset = dynamic_cast<engine::JsonAsset*>(engine::AssetStore::Shared().Load(name, engine::AssetKind::Data));
    return asset ? &asset->json() : nullptr;
}

}  // namespace Korvane
