#pragma once
// The JSON tree. Object members keep their order (replies are iterated in member order) and are found
// by hashing, parsing never throws, and numbers are told apart the way the game's readers need: a
// literal with '.', 'e' or 'E' is a double; any other is an int when it fits 32 bits and a long
// otherwise. Integers above the int64 range read as doubles.
//
// Parsed text nests at most kMaxDepth arrays and objects deep: writing, copying and comparing a tree
// recurse once per level, so deeper text is refused as malformed instead of exhausting the stack.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/text/json_object.h"

namespace engine {

using Json = nlohmann::basic_json<json_detail::ObjectMap>;

enum class JsonKind { None, Object, Array, String, Int, Long, Double, Bool };

namespace json {

inline constexpr int kMaxDepth = 256;

// The tree, or nothing for malformed, truncated or empty text, text nested deeper than kMaxDepth, or
// text holding a NUL byte (never valid JSON, and no end of it). Logs nothing: the caller knows what the
// text was and says so.
std::optional<Json> Parse(std::string_view text);

// Compact text, members in insertion order, "{}" for an empty object. Invalid UTF-8 in strings is
// replaced (U+FFFD) instead of failing.
std::string Write(const Json& value);

JsonKind KindOf(const Json& value) noexcept;
const char* KindName(JsonKind kind) noexcept;

// The member `key` of an object; nullptr when `value` is not an object or has no such member.
// A member holding null is found (it is present with no value).
const Json* Find(const Json& value, std::string_view key) noexcept;

// Exact-kind reads: nothing when the value is of another kind.
std::optional<int32_t> GetInt(const Json& value) noexcept;    // Int
std::optional<int64_t> GetLong(const Json& value) noexcept;   // Int or Long
std::optional<double> GetDouble(const Json& value) noexcept;  // Double, Int or Long
std::optional<std::string> GetString(const Json& value);      // String
std::optional<bool> GetBool(const Json& value) noexcept;      // Bool

// Text form: a string unchanged; an integer in decimal; a double in its shortest round-trip form;
// a bool "True" or "False"; null the empty text; an object or array the fixed texts
// "JsonData object" and "JsonData array" (never its JSON).
std::string TextForm(const Json& value);

}  // namespace json
}  // namespace engine
