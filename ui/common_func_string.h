#pragma once
// CommonFunc's string and number helpers: building strings, the first four UTF-8 bytes as an int,
// number clean-up and checks, and a bit field stored as hexadecimal text (the rightmost digit holds bits
// 0-3, the next bits 4-7, and so on).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CommonFunc {

// False for an empty list; else the concatenation and true.
bool BuildString(const std::vector<std::string>& list, std::string& text);
// The concatenation; none for an empty list.
std::optional<std::string> BuildString(const std::vector<std::string>& list);
// The template with "{n}" filled from the arguments; none for an empty template or no arguments.
std::optional<std::string> BuildString(std::string_view templateText, const std::vector<std::string>& arguments);

// The first four bytes of the text's UTF-8 form as a little-endian int (missing bytes count 0).
int32_t GetInt32FromUTF8(std::string_view text);
// Answers none.
std::optional<std::string> CreateGuid();

// value, or fallback when it is not a number or infinite.
float Correct(float value, float fallback);
std::vector<float>& Correct(std::vector<float>& values, float fallback);
// value - threshold below 0, value + threshold otherwise, truncated toward zero.
int ToInt(double value, double threshold);
// Whether the text reads as a number in the invariant culture.
bool IsNumeric(std::string_view text);

// Bit n of the hexadecimal text; 0 when the text has no digit for it (or the digit is not hex).
int GetBitValueFromHex(std::string_view hex, int bit);
// The `width` bits from bit order * width, lowest first.
int GetMultiBitFromHex(std::string_view hex, int order, int width);
// The text with bit n set (value 1) or cleared (any other value), padded on the left with "0" up to the
// digit needed; the changed digit is written in lower case.
std::string SetBitValueFromHex(std::string hex, int bit, int value);
std::string SetMultiBitFromHex(std::string hex, int order, int width, int value);
// Hexadecimal text to int (0 for text that is not hex); int to lower-case hex text.
int HexDec(std::string_view text);
std::string DecHex(int value);

}  // namespace CommonFunc
