#pragma once
// Checks that a JSON reply has the agreed shape, key order included.

#include <string>

#include "engine/text/json.h"

namespace testsupport {

// `value` has exactly the keys of `shape` in its order, each of the named JSON kind ("string", "int"
// (32 bits), "long", "number", "bool", "null", "object", "array", "any"); a nested object shape is
// checked the same way; a one-element array shape checks every element against it.
void ExpectShape(const engine::Json& value, const engine::Json& shape, const std::string& where = "json");

}  // namespace testsupport
