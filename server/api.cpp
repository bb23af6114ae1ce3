/*
 * Strict readers for request bodies: each one looks the key up through `Member`, checks the JSON
 * type, and ends in `Refuse` when either step fails. A handler therefore needs no error path of
 * its own, because the refusal leaves it as an exception.
 */
#include "server/api.h"

#include <charconv>

namespace server {

namespace json = engine::json;

namespace {
const Json& Member(const Json& body, const char* key) {
    const Json* v = json::Find(body, key);
    if (!v) Refuse(400, codes::kBadRequest, std::string("missing \"") + key + "\"");
    return *v;
}
[[noreturn]] void WrongType(const char* key, const char* expected) {
    Refuse(400, codes::kBadRequest, std::string("\"") + key + "\" must be " + expected);
}
}  // namespace

std::string ReadString(const Json& body, const char* key) {
    auto v = json::GetString(Member(body, key));
    if (!v) WrongType(key, "a string");
    return *v;
}

std::int32_t ReadInt(const Json& body, const char* key) {
    auto v = json::GetInt(Member(body, key));
    if (!v) WrongType(key, "an integer");
    return *v;
}

const Json& ReadArray(const Json& body, const char* key) {
    const Json& v = Member(body, key);
    if (!v.is_array()) WrongType(key, "an array");
    return v;
}

// The text must be consumed whole, so "12x" is refused because parsing stops at the x, and "+5"
// because `from_chars` takes no plus sign. A number too big for 64 bits sets `ec`. Both bounds are
// allowed values.
std::int64_t ReadIntText(const Json& body, const char* key, std::int64_t lo, std::int64_t hi) {
    const std::string text = ReadString(body, key);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
        WrongType(key, "a whole number in range");
    return value;
}

}  // namespace server
