#pragma once
// Settings assets are read straight from the built-in resources by name ("GameSettings", "PathConfig").

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Korvane {

using BuiltInJsonLoader = std::function<std::optional<nlohmann::ordered_json>(const std::string& name)>;

// Replaces the reader (tests); an empty loader restores the default.
void SetBuiltInJsonLoader(BuiltInJsonLoader loader);
// The parsed data asset of this name, or nothing when there is none.
std::optional<nlohmann::ordered_json> LoadBuiltInJson(const std::string& name);

}  // namespace Korvane
