/*
 * Stateless checks that depend on their arguments alone, so they can be called in any order. The
 * name check decodes UTF-8 by hand to count UTF-16 units, the phone and code checks compare length
 * and ASCII digits, and the countdown and payment checks work on plain numbers.
 */
#include "screens/role/role_checks.h"

#include <cmath>

namespace Korvane::role {

std::optional<size_t> Utf16Length(std::string_view s) {
    size_t units = 0;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            len = 1;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07u;
        } else {
            return std::nullopt;
        }
        // Tested before the continuation bytes are read, so text cut off in mid-character gives
        // none instead of a read past its end.
        if (i + len > s.size()) return std::nullopt;
        for (size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // kMin is indexed by byte length: C1 81 decodes to 0x41, below the 0x80 that two bytes
        // need, and is refused.
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        units += cp >= 0x10000 ? 2 : 1;
        i += len;
    }
    return units;
}

NameCheck CheckRoleName(std::string_view name, int32_t maxNameLimit) {
    if (name.empty()) return NameCheck::Empty;
    const std::optional<size_t> units = Utf16Length(name);
    // The negative test must precede the cast, which would turn -1 into a huge limit.
    if (!units || maxNameLimit < 0 || *units > static_cast<size_t>(maxNameLimit)) return NameCheck::TooLong;
    return NameCheck::Ok;
}

namespace {
bool AllDigits(std::string_view s) {
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
}  // namespace

bool IsPhoneNumber(std::string_view text) { return text.size() == 10 && text.substr(0, 2) == "09" && AllDigits(text); }

bool IsVerifyCode(std::string_view text) { return text.size() == 6 && AllDigits(text); }

int CountdownSecondsLeft(double elapsed, double lifetime) {
    const double left = lifetime - elapsed;
    // The negated form also sends NaN to 0. With 0.5 s left the floor below gives 0 too.
    if (!(left > 0)) return 0;
    return static_cast<int>(std::floor(left));
}

bool CanPay(int64_t cashCost, int64_t peekCost, int64_t cash, int64_t peek) {
    if (cashCost != 0 && cash < cashCost) return false;
    if (peekCost != 0 && peek < peekCost) return false;
    return true;
}

}  // namespace Korvane::role
