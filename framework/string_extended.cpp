/*
 * Converts text to 32-bit integers, splits and restyles identifiers, and logs failed enumeration
 * lookups. The scalar ToInt forms gather the magnitude unsigned and leave the sign to Wrap; the
 * vector forms call them once per element. LogUntranslatable serves the ToEnum templates, which
 * still return a value after it.
 */
#include "framework/string_extended.h"

#include <regex>

#include "engine/text/ascii.h"

namespace Korvane::StringExtended {
namespace {

// Accumulates in unsigned arithmetic, which wraps where the 32-bit sum overflows.
int32_t Wrap(uint32_t magnitude, bool negative) { return static_cast<int32_t>(negative ? 0u - magnitude : magnitude); }

}  // namespace

void detail::LogUntranslatable(std::string_view value, std::string_view typeName, bool asError) {
    if (!Logger::IsEnabled()) return;
    const std::string text = std::string(value) + " can't translate to " + std::string(typeName);
    if (asError) {
        Logger::LogError(Logger::LogType::General, text);
    } else {
        Logger::LogWarning(Logger::LogType::General, text);
    }
}

int32_t ToInt(std::string_view s, int32_t failedValue) {
    // The front() call below needs at least one character, and empty text must give failedValue,
    // not the 0 of a loop that never runs.
    if (s.empty()) return failedValue;
    const bool negative = s.front() == '-';
    uint32_t value = 0;
    for (size_t i = negative ? 1 : 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c < '0' || c > '9') return failedValue;
        // Wraps modulo 2^32, so "4294967295" reaches Wrap with all bits set and comes back as -1.
        value = value * 10u + static_cast<uint32_t>(c - '0');
    }
    return Wrap(value, negative);
}

int32_t ToInt(std::string_view s) {
    const bool negative = !s.empty() && s.front() == '-';
    uint32_t value = 0;
    // With no digit check, "1a" gives 1 * 10 + (97 - 48) = 59, and empty text gives 0.
    for (size_t i = negative ? 1 : 0; i < s.size(); ++i)
        value = value * 10u + static_cast<uint32_t>(static_cast<int32_t>(s[i]) - '0');
    return Wrap(value, negative);
}

std::vector<int32_t> ToInt(const std::vector<std::string>& s, int32_t failedValue) {
    std::vector<int32_t> out;
    out.reserve(s.size());
    for (const std::string& t : s) out.push_back(ToInt(t, failedValue));
    return out;
}

std::vector<int32_t> ToInt(const std::vector<std::string>& s) {
    std::vector<int32_t> out;
    out.reserve(s.size());
    for (const std::string& t : s) out.push_back(ToInt(t));
    return out;
}

std::string ToTitleCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = engine::AsciiLower(c);
    if (out.empty()) return out;
    // Kept as a copy because the loop below overwrites out.front() first and must go on comparing
    // with the lower-case letter.
    const char first = out.front();
    const char upper = engine::AsciiUpper(first);
    for (char& c : out)
        if (c == first) c = upper;
    return out;
}

std::vector<std::string> StringSpiltWithLetterAndNumber(std::string_view str) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < str.size()) {
        const bool digit = str[i] >= '0' && str[i] <= '9';
        size_t j = i + 1;
        while (j < str.size() && (str[j] >= '0' && str[j] <= '9') == digit) ++j;
        out.emplace_back(str.substr(i, j - i));
        i = j;
    }
    return out;
}

std::string ToDisplayStyle(std::string_view str) {
    static const std::regex separators("[\\W_]+");
    static const std::regex humps("[\\w][A-Z]+");
    std::string s = std::regex_replace(std::string(str), separators, " ");
    // Separators are spaces by now, so "m_maxHealth" arrives as "m maxHealth" and loses its first
    // two characters.
    if (s.size() >= 2 && (s[0] == 'm' || s[0] == 'M') && s[1] == ' ') s.erase(0, 2);
    for (size_t i = 0; i < s.size(); ++i)
        if (i == 0 || s[i - 1] == ' ') s[i] = engine::AsciiUpper(s[i]);
    std::string out;
    out.reserve(s.size() + 8);
    size_t copied = 0;
    // A match is one word character followed by capitals, and the space goes in after that
    // character. In "MaxHealth" the match "xH" sits at 2, so at is 3 and the text splits into
    // "Max" and "Health".
    for (auto it = std::sregex_iterator(s.begin(), s.end(), humps); it != std::sregex_iterator(); ++it) {
        const size_t at = static_cast<size_t>(it->position()) + 1;
        out.append(s, copied, at - copied);
        out.push_back(' ');
        copied = at;
    }
    out.append(s, copied, std::string::npos);
    return out;
}

}  // namespace Korvane::StringExtended
