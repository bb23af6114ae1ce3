/*
 * Turns text into integers, doubles and booleans, and doubles back into text. Each parser trims
 * white space first and then has to account for all that remains, so trailing junk gives an empty
 * optional, not a partial value. The integer parsers share one template that works on an unsigned
 * magnitude, while ParseDouble rewrites culture-specific text into the plain form std::from_chars
 * reads. No state is kept between calls.
 */
#include "engine/text/number_parse.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/text/ascii.h"

namespace engine {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The sign is handled here because std::from_chars takes no leading plus, and no minus for an
// unsigned target. A second sign, as in "+-5", then fails the digit check.
template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (!IsDigit(c)) return std::nullopt;
    // Parse the magnitude as unsigned so the most negative value is reachable.
    uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    using U = std::make_unsigned_t<T>;
    // The negative side reaches one further: for int32_t the limit is 2147483648 after a minus
    // sign, 2147483647 otherwise.
    const uint64_t limit =
        negative ? uint64_t(U(std::numeric_limits<T>::max()) + 1u) : uint64_t(std::numeric_limits<T>::max());
    if (magnitude > limit) return std::nullopt;
    // Subtracting 1 before the negation and again after it keeps each step within int64_t, even
    // for a magnitude of 2^63. Zero is excluded because magnitude - 1 would wrap.
    if (negative && magnitude > 0) return static_cast<T>(-static_cast<int64_t>(magnitude - 1) - 1);
    return static_cast<T>(magnitude);
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }

// With "," as group and "." as decimal separator, " 1,234.5e+2" becomes "1234.5e+2" and yields
// 123450.
std::optional<double> ParseDouble(std::string_view text, const NumberCulture& culture) {
    text = Trim(text);
    // Rebuild a plain "[-]digits[.digits][e[-]digits]" form, then let from_chars round it.
    std::string plain;
    plain.reserve(text.size());
    size_t i = 0;
    // An empty token must not match: an empty group separator would not advance i, and the digit
    // loop would never end.
    auto starts = [&](const std::string& token) { return !token.empty() && text.substr(i, token.size()) == token; };
    if (i < text.size() && text[i] == '+') {
        ++i;
    } else if (starts(culture.negativeSign)) {
        plain += '-';
        i += culture.negativeSign.size();
    } else if (i < text.size() && text[i] == '-') {
        plain += '-';
        ++i;
    }
    size_t intDigits = 0;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            plain += text[i++];
            // Skipped only between two digits; group widths are not checked, so with a comma
            // separator "1,2,3" reads as 123.
            ++intDigits;
        } else if (intDigits > 0 && starts(culture.groupSeparator) && i + culture.groupSeparator.size() < text.size() &&
                   IsDigit(text[i + culture.groupSeparator.size()])) {
            i += culture.groupSeparator.size();
        } else {
            break;
        }
    }
    size_t fracDigits = 0;
    if (starts(culture.decimalSeparator)) {
        i += culture.decimalSeparator.size();
        plain += '.';
        while (i < text.size() && IsDigit(text[i])) {
            plain += text[i++];
            ++fracDigits;
        }
    }
    // A digit on either side is enough: "5." and ".5" pass, a lone sign or separator fails.
    if (intDigits + fracDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        size_t expDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            plain += text[i++];
            ++expDigits;
        }
        if (expDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

std::string ShortestText(double value) {
    char buf[64];
    // to_chars writes no terminating zero, so end marks where the text stops.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return {};
    return std::string(buf, end);
}

}  // namespace engine
