#pragma once
// The shared style: named colours (background, surface, text, accent, rise, fall, ...) that every
// template and screen takes from one data asset, "UI/Style" ({"$type": "Style", "colors": {name:
// "#RRGGBB"}}), so the theme lives in one place. Templates write a colour as "@name".

#include <optional>
#include <string_view>

#include "engine/ui/widgets/color.h"

namespace engine {
class AssetStore;
}

namespace engine::ui {

// The colour of that token in the store's style asset; nothing when the asset or the token is missing
// or its value is not a colour.
std::optional<Color> FindStyleColor(std::string_view token, AssetStore& store);
// The shared store's; an unknown token is logged and reads as white, so a mistake shows but draws.
Color StyleColor(std::string_view token);

}  // namespace engine::ui
