#include "engine/ui/widgets/style.h"

#include <string>

#include "engine/core/log.h"
#include "engine/io/assets.h"

namespace engine::ui {

std::optional<Color> FindStyleColor(std::string_view token, AssetStore& store) {
    // The store keeps the asset once loaded, so a lookup after the first is a map search.
    const auto* asset = dynamic_cast<const JsonAsset*>(store.Load("UI/Style", AssetKind::Data, "Style"));
    if (!asset) return std::nullopt;
    const Json* colors = json::Find(asset->json(), "colors");
    const Json* value = colors ? json::Find(*colors, token) : nullptr;
    const auto text = value ? json::GetString(*value) : std::nullopt;
    return text ? ParseHtmlColor(*text) : std::nullopt;
}

Color StyleColor(std::string_view token) {
    if (auto c = FindStyleColor(token, AssetStore::Shared())) return *c;
    Log::Error("Style: no colour '" + std::string(token) + "'");
    return Color::white();
}

}  // namespace engine::ui
