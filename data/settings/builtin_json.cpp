#include "data/settings/builtin_json.h"

#include "engine/core/log.h"

namespace Korvane {
namespace {
BuiltInJsonLoader& Loader() {
    static BuiltInJsonLoader loader;
    return loader;
}
}  // namespace

void SetBuiltInJsonLoader(BuiltInJsonLoader loader) { Loader() = std::move(loader); }

std::optional<nlohmann::ordered_json> LoadBuiltInJson(const std::string& name) {
    if (Loader()) return Loader()(name);
    // Wired to the engine's built-in resources once they are available.
    engine::Log::Error("Built-in asset " + name + " can not be read yet");
    return std::nullopt;
}

}  // namespace Korvane
