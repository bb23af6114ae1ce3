#pragma once
// Text helpers: text to enumeration, text to integer, and display-name styling of identifiers.
// Enumerations are those with an engine enum table (engine/core/enum_traits.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_traits.h"
#include "engine/text/number_parse.h"
#include "framework/logger.h"

namespace Korvane::StringExtended {

inline constexpr std::string_view ZERO = "0";
inline constexpr std::string_view ONE = "1";

namespace detail {
void LogUntranslatable(std::string_view value, std::string_view typeName, bool asError);

template <engine::Enumerated T>
std::optional<T> ByNameOrDefinedNumber(std::string_view value) {
    if (auto e = engine::EnumFromName<T>(value)) return e;
    if (auto n = engine::ParseInt32(value); n && engine::IsEnumDefined<T>(static_cast<int64_t>(*n)))
        return static_cast<T>(*n);
    return std::nullopt;
}
}  // namespace detail

// The member named exactly `value`; otherwise an error is logged (when the logger is on) and the
// result is the value 0.
template <engine::Enumerated T>
T ToEnum(std::string_view value) {
    if (auto e = engine::EnumFromName<T>(value)) return *e;
    detail::LogUntranslatable(value, engine::EnumTypeName<T>(), true);
    return static_cast<T>(0);
}

// By name, else by a defined number; otherwise a warning (when the logger is on) and `defaultValue`.
template <engine::Enumerated T>
T ToEnum(std::string_view value, T defaultValue) {
    if (auto e = detail::ByNameOrDefinedNumber<T>(value)) return *e;
    detail::LogUntranslatable(value, engine::EnumTypeName<T>(), false);
    return defaultValue;
}

// By name only; `e` is 0 on failure. Logs nothing.
template <engine::Enumerated T>
bool TryToEnum(std::string_view value, T& e) {
    auto found = engine::EnumFromName<T>(value);
    e = found.value_or(static_cast<T>(0));
    return found.has_value();
}

// By name, else by a defined number; `e` is `defaultValue` on failure. Logs nothing.
template <engine::Enumerated T>
bool TryToEnum(std::string_view value, T& e, T defaultValue) {
    auto found = detail::ByNameOrDefinedNumber<T>(value);
    e = found.value_or(defaultValue);
    return found.has_value();
}

// The first member carrying this string value, else the member of this name. The text must be one of
// them; anything else gives the value 0.
template <engine::Enumerated T>
T StringValueToEnum(std::string_view stringValue) {
    return engine::EnumFromStringValue<T>(stringValue).value_or(static_cast<T>(0));
}

// An optional leading '-' and decimal digits, accumulated with 32-bit wrap-around; anything else (and the
// empty text) gives `failedValue`. A lone '-' gives 0.
int32_t ToInt(std::string_view s, int32_t failedValue);
// The same accumulation without any check: every character but a leading '-' adds its code minus '0'.
int32_t ToInt(std::string_view s);
std::vector<int32_t> ToInt(const std::vector<std::string>& s, int32_t failedValue);
std::vector<int32_t> ToInt(const std::vector<std::string>& s);

// Lower-cases the text, then upper-cases every occurrence of its first character ("abba" -> "AbbA").
std::string ToTitleCase(std::string_view s);
// Alternating runs of non-digits and digits: "abc12de3" -> abc, 12, de, 3.
std::vector<std::string> StringSpiltWithLetterAndNumber(std::string_view str);
// An identifier as a spaced, capitalised name: "m_maxHealth" -> "Max Health", "MyUIRoot" -> "My UIRoot".
std::string ToDisplayStyle(std::string_view str);

}  // namespace Korvane::StringExtended
