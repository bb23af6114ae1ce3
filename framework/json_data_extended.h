#pragma once
// Typed try-get reads of one member of a JSON object. Each read sets its out value to the fallback first,
// and gives false with the fallback when the object is missing, the key is empty or the member is absent
// or of a kind the read does not accept. What each read accepts decides which payloads its callers
// understand: prices arrive as JSON strings, so the double read accepts only strings. A member holding
// JSON null is present with no value: the typed reads fail on it, TryGetJsonData finds it with no node.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/json.h"

namespace Korvane::JsonDataExtended {

// Any kind, as its text form (a number in decimal, a boolean "True" / "False", an object or array a
// fixed descriptive text, never its JSON).
bool TryGetString(const engine::Json* data, std::string_view key, std::string& value);
// A 32-bit integer, or a string that parses as one. A long does not fit and fails.
bool TryGetInt(const engine::Json* data, std::string_view key, int32_t& value);
// An integer of either width; strings are not read.
bool TryGetLong(const engine::Json* data, std::string_view key, int64_t& value);
// Only a string that parses as a number under the current culture; JSON numbers fail.
bool TryGetDouble(const engine::Json* data, std::string_view key, double& value);
bool TryGetBool(const engine::Json* data, std::string_view key, bool& value);
// The member's node of any kind; null (and true) for a member holding JSON null.
bool TryGetJsonData(const engine::Json* data, std::string_view key, const engine::Json*& value);

}  // namespace Korvane::JsonDataExtended
