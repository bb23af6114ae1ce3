/*
 * Turns text into a JSON tree and back, and reads typed values out of it. Parse runs a linear scan
 * for depth and NUL bytes before the recursive-descent work of building a tree begins, so text
 * over the limit never gets that far. KindOf maps the library's storage types to JsonKind by value
 * range, and GetInt, GetLong and TextForm rely on its answer before they convert. The functions
 * share no mutable state; the getters return copies, while Find returns a pointer into the tree it
 * was given.
 */
#include "engine/text/json.h"

#include <limits>

#include "engine/text/number_parse.h"

namespace engine::json {
namespace {

// Whether the text is free of NUL bytes and nests no deeper than kMaxDepth. Brackets inside strings do
// not count; for text that is not JSON the answer does not matter, as the parser refuses it anyway.
bool WithinLimits(std::string_view text) noexcept {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0, n = text.size(); i < n; ++i) {
        const char c = text[i];
        if (c == '\0') return false;
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character so that \" does not end the string. The skipped
                // byte needs its own NUL test, as the loop will not see it again.
                ++i;
                if (i < n && text[i] == '\0') return false;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                // The 256th open bracket still passes; the 257th is refused.
                if (++depth > kMaxDepth) return false;
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace

std::optional<Json> Parse(std::string_view text) {
    if (!WithinLimits(text)) return std::nullopt;
    // With exceptions off, a syntax error comes back as a discarded value, which must be caught
    // before the tree is used.
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string Write(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

JsonKind KindOf(const Json& value) noexcept {
    switch (value.type()) {
        case Json::value_t::object:
            return JsonKind::Object;
        case Json::value_t::array:
            return JsonKind::Array;
        case Json::value_t::string:
            return JsonKind::String;
        case Json::value_t::boolean:
            return JsonKind::Bool;
        case Json::value_t::number_float:
            return JsonKind::Double;
        // The parser stores negative integers here and the others as unsigned, but a tree built in
        // code can hold positive signed values too, so both bounds are tested.
        case Json::value_t::number_integer: {
            const int64_t v = value.get<int64_t>();
            const bool fits = v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
            return fits ? JsonKind::Int : JsonKind::Long;
        }
        case Json::value_t::number_unsigned: {
            const uint64_t v = value.get<uint64_t>();
            // 2147483647 is an Int, 2147483648 a Long and 9223372036854775808 a Double.
            if (v <= uint64_t(std::numeric_limits<int32_t>::max())) return JsonKind::Int;
            if (v <= uint64_t(std::numeric_limits<int64_t>::max())) return JsonKind::Long;
            return JsonKind::Double;
        }
        default:
            return JsonKind::None;  // null, discarded, binary
    }
}

const char* KindName(JsonKind kind) noexcept {
    switch (kind) {
        case JsonKind::None:
            return "None";
        case JsonKind::Object:
            return "Object";
        case JsonKind::Array:
            return "Array";
        case JsonKind::String:
            return "String";
        case JsonKind::Int:
            return "Int";
        case JsonKind::Long:
            return "Long";
        case JsonKind::Double:
            return "Double";
        case JsonKind::Bool:
            return "Bool";
    }
    return "None";
}

// The pointer is borrowed: adding or erasing members of the object can invalidate it, since they
// live in one vector.
const Json* Find(const Json& value, std::string_view key) noexcept {
    if (!value.is_object()) return nullptr;
    auto it = value.find(key);
    return it == value.end() ? nullptr : &*it;
}

std::optional<int32_t> GetInt(const Json& value) noexcept {
    if (KindOf(value) != JsonKind::Int) return std::nullopt;
    // KindOf has already bounded the value to 32 bits, so the narrowing loses nothing.
    return static_cast<int32_t>(value.get<int64_t>());
}

std::optional<int64_t> GetLong(const Json& value) noexcept {
    const JsonKind k = KindOf(value);
    if (k != JsonKind::Int && k != JsonKind::Long) return std::nullopt;
    if (value.is_number_unsigned()) return static_cast<int64_t>(value.get<uint64_t>());
    return value.get<int64_t>();
}

std::optional<double> GetDouble(const Json& value) noexcept {
    // Accepts integers as well; beyond 2^53 they may round, so 9007199254740993 reads as
    // 9007199254740992.
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}

std::optional<std::string> GetString(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

std::optional<bool> GetBool(const Json& value) noexcept {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

std::string TextForm(const Json& value) {
    switch (KindOf(value)) {
        case JsonKind::String:
            return value.get<std::string>();
        case JsonKind::Int:
        case JsonKind::Long:
            // GetLong accepts both kinds, so the optional is never empty here.
            return std::to_string(*GetLong(value));
        case JsonKind::Double:
            // Also reached by unsigned integers above the int64 range, which are converted to
            // double first and may lose digits.
            return ShortestText(value.get<double>());
        case JsonKind::Bool:
            return value.get<bool>() ? "True" : "False";
        case JsonKind::Object:
            return "JsonData object";
        case JsonKind::Array:
            return "JsonData array";
        case JsonKind::None:
            return {};
    }
    return {};
}

}  // namespace engine::json
