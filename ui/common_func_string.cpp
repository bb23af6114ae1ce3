/*
 * Joins and fills strings, cleans up numbers, and reads or writes single bits in hexadecimal text.
 * The multi-bit functions are loops over the single-bit ones, so padding and the treatment of bad
 * digits are decided in one place. Bits are counted from the right end of the text, which lets it
 * grow on the left without moving existing bits. The setters take the text by value and return the
 * changed copy.
 */
#include "ui/common_func_string.h"

#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "engine/text/ascii.h"
#include "engine/text/culture.h"
#include "engine/text/format.h"
#include "engine/text/number_parse.h"
#include "framework/logger.h"

namespace CommonFunc {
namespace {

using engine::HexDigit;

}  // namespace

bool BuildString(const std::vector<std::string>& list, std::string& text) {
    // Cleared before the empty check, so a false result also leaves the caller's string empty.
    text.clear();
    if (list.empty()) return false;
    for (const std::string& s : list) text += s;
    return true;
}

std::optional<std::string> BuildString(const std::vector<std::string>& list) {
    std::string text;
    if (!BuildString(list, text)) return std::nullopt;
    return text;
}

std::optional<std::string> BuildString(std::string_view templateText, const std::vector<std::string>& arguments) {
    if (templateText.empty() || arguments.empty()) return std::nullopt;
    std::vector<engine::FormatArg> args(arguments.begin(), arguments.end());
    std::string out;
    engine::AppendFormat(out, engine::NumberCulture::Current(), templateText, args);
    return out;
}

int32_t GetInt32FromUTF8(std::string_view text) {
    unsigned char bytes[4] = {0, 0, 0, 0};
    // At most four bytes are copied over a zeroed buffer, so shorter text is not read past its
    // end. "AB" gives 0x41 + 0x42 * 256 = 16961.
    std::memcpy(bytes, text.data(), std::min<size_t>(4, text.size()));
    const uint32_t v =
        uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    const auto result = static_cast<int32_t>(v);
    if (Korvane::Logger::IsEnabled())
        Korvane::Logger::Log(Korvane::Logger::LogType::Network,
                             fmt::format("Original UTF string: {}, After transform: {}", text, result));
    return result;
}

std::optional<std::string> CreateGuid() { return std::nullopt; }

float Correct(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

std::vector<float>& Correct(std::vector<float>& values, float fallback) {
    for (float& v : values) v = Correct(v, fallback);
    return values;
}

int ToInt(double value, double threshold) {
    const double shifted = value < 0 ? value - threshold : value + threshold;
    // Written as a negated comparison so that a value that is not a number lands here too, giving
    // INT32_MAX. Values beyond the int range are clamped, because casting them would be undefined.
    // With a threshold of 0.5, 2.5 gives 3 and -2.5 gives -3.
    if (!(std::fabs(shifted) < 2147483648.0)) return shifted < 0 ? INT32_MIN : INT32_MAX;
    return static_cast<int>(std::trunc(shifted));
}

bool IsNumeric(std::string_view text) { return engine::ParseDouble(text).has_value(); }

int GetBitValueFromHex(std::string_view hex, int bit) {
    if (bit < 0) return 0;
    const size_t digit = static_cast<size_t>(bit / 4);
    if (digit >= hex.size()) return 0;
    // For "1a" and bit 4, the digit index is 1, which picks the "1" on the left; its lowest bit is
    // the answer, 1.
    const int v = HexDigit(hex[hex.size() - 1 - digit]);
    return v < 0 ? 0 : (v >> (bit % 4)) & 1;
}

int GetMultiBitFromHex(std::string_view hex, int order, int width) {
    int result = 0;
    // Stopping at 31 bits keeps the sign bit clear, so the result is never negative. "a5" with
    // order 1 and width 4 reads bits 4 to 7 and gives 10.
    for (int i = 0; i < width && i < 31; ++i) result |= GetBitValueFromHex(hex, order * width + i) << i;
    return result;
}

std::string SetBitValueFromHex(std::string hex, int bit, int value) {
    if (bit < 0) return hex;
    const size_t digit = static_cast<size_t>(bit / 4);
    // Setting bit 9 of "f" needs digit 2, so the text grows to "00f" and then becomes "20f". Empty
    // text is padded the same way.
    if (hex.size() < digit + 1) hex.insert(0, digit + 1 - hex.size(), '0');
    char& c = hex[hex.size() - 1 - digit];
    int v = HexDigit(c);
    // A character that is not a hex digit counts as 0 and is overwritten.
    if (v < 0) v = 0;
    const int mask = 1 << (bit % 4);
    v = value == 1 ? (v | mask) : (v & ~mask & 0xF);
    c = "0123456789abcdef"[v];
    return hex;
}

std::string SetMultiBitFromHex(std::string hex, int order, int width, int value) {
    // Bits of value above the width are ignored: "00" with order 1, width 4 and value 10 becomes
    // "a0".
    for (int i = 0; i < width && i < 31; ++i)
        hex = SetBitValueFromHex(std::move(hex), order * width + i, (value >> i) & 1);
    return hex;
}

int HexDec(std::string_view text) {
    int64_t v = 0;
    if (text.empty()) return 0;
    for (char c : text) {
        const int d = HexDigit(c);
        if (d < 0) return 0;
        // The mask keeps the last eight digits of longer text. "ffffffff" comes back as -1, the
        // counterpart of DecHex(-1).
        v = (v << 4 | d) & 0xFFFFFFFF;
    }
    return static_cast<int>(static_cast<uint32_t>(v));
}

std::string DecHex(int value) { return fmt::format("{:x}", static_cast<uint32_t>(value)); }

}  // namespace CommonFunc
