#pragma once
// Settings assets are read straight from the built-in resources by name ("GameSettings", "PathConfig").
// The tree handed out is the asset store's own (or the test loader's): read it at once, keep no pointer.

#include <functional>
#include <string>

#include "engine/text/json.h"

namespace Korvane {

// The tree of this name, or nullptr; the tree belongs to the loader and outlives the call.
using BuiltInJsonLoader = std::function<const engine::Json*(const std::string& name)>;

// Replaces the reader (tests); an empty loader restores the default.
void SetBuiltInJsonLoader(BuiltInJsonLoader loader);
// The parsed data asset of this name, or nullptr when there is none.
const engine::Json* LoadBuiltInJson(const std::string& name);

}  // namespace Korvane
