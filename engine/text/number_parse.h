#pragma once
// Locale-independent parsing of numbers in text. Machine data (protocol values, table cells) is never
// parsed with the process locale: "100.5" must mean the same on every device.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/culture.h"

namespace engine {

// Optional surrounding white space, an optional sign, decimal digits; nothing else. Out of range fails.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);

// Optional surrounding white space, an optional sign, digits with the culture's group separators
// between them, an optional decimal separator and fraction, an optional exponent. NaN, infinity, hex
// and results out of the double range fail. The result is the correctly rounded nearest double.
std::optional<double> ParseDouble(std::string_view text, const NumberCulture& culture = NumberCulture::Invariant());

// "true" or "false" in any letter case, surrounding white space ignored.
std::optional<bool> ParseBool(std::string_view text);

// The shortest text that reads back as the same double: "52.3", "100", "1e+20".
std::string ShortestText(double value);

}  // namespace engine
