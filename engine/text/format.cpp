#include "engine/text/format.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Spec {
    enum class Type { None, Custom, Decimal, Hex, Number } type = Type::None;
    bool upper = true;
    int digits = 0;  // D and X: the least number of digits
    // Custom and N: grouping, the least integer digits, the least and the most decimals.
    bool grouping = false;
    int minInt = 1;
    int minDec = 0;
    int maxDec = 0;
};

constexpr int kMaxPrecision = 99;

bool ParseStandard(std::string_view s, Spec& spec) {
    char letter = s[0];
    int precision = -1;
    if (s.size() > 1) {
        if (s.size() > 3) return false;
        precision = 0;
        for (char c : s.substr(1)) {
            if (c < '0' || c > '9') return false;
            precision = precision * 10 + (c - '0');
        }
    }
    switch (letter) {
        case 'D': case 'd':
            spec.type = Spec::Type::Decimal;
            spec.digits = std::max(precision, 1);
            return true;
        case 'X': case 'x':
            spec.type = Spec::Type::Hex;
            spec.upper = letter == 'X';
            spec.digits = std::max(precision, 1);
            return true;
        case 'N': case 'n':
            spec.type = Spec::Type::Number;
            spec.grouping = true;
            spec.minInt = 1;
            spec.minDec = spec.maxDec = precision < 0 ? 2 : precision;
            return true;
        default: return false;
    }
}

bool ParseCustom(std::string_view s, Spec& spec) {
    spec.type = Spec::Type::Custom;
    spec.minInt = 0;
    bool point = false, seenZero = false, pendingComma = false;
    int placeholders = 0;
    for (char c : s) {
        if (c == '.') {
            if (point || pendingComma) return false;
            point = true;
        } else if (c == ',') {
            if (point || placeholders == 0) return false;
            pendingComma = true;
        } else if (c == '#' || c == '0') {
            ++placeholders;
            if (point) {
                ++spec.maxDec;
                if (c == '0') spec.minDec = spec.maxDec;
            } else {
                if (pendingComma) spec.grouping = true;
                pendingComma = false;
                seenZero = seenZero || c == '0';
                if (seenZero) ++spec.minInt;
            }
        } else {
            return false;
        }
    }
    // A comma right before the point or at the end scales by thousands: not supported.
    return placeholders > 0 && !pendingComma && spec.maxDec <= kMaxPrecision && spec.minInt <= kMaxPrecision;
}

bool ParseSpec(std::string_view s, Spec& spec) {
    if (s.empty()) return true;
    char c = s[0];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return ParseStandard(s, spec);
    return ParseCustom(s, spec);
}

// A value's decimal digits: value = digits x 10^exponent, no leading zeros (none at all for zero).
struct Digits {
    char buf[48];
    char* begin = buf + 8;  // room in front for a carry
    int length = 0;
    int exponent = 0;
    bool negative = false;
};

void SetDigits(Digits& d, std::uint64_t v) {
    char tmp[24];
    int n = 0;
    while (v != 0) {
        tmp[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    for (int i = 0; i < n; ++i) d.begin[i] = tmp[n - 1 - i];
    d.length = n;
}

void SetDigits(Digits& d, Decimal::UInt128 v) {
    if (v >> 64 == 0) return SetDigits(d, static_cast<std::uint64_t>(v));
    constexpr std::uint64_t kChunk = 10000000000000000000ULL;  // 10^19
    std::uint64_t low = static_cast<std::uint64_t>(v % kChunk);
    v /= kChunk;
    std::uint64_t mid = static_cast<std::uint64_t>(v % kChunk);
    auto high = static_cast<std::uint64_t>(v / kChunk);
    SetDigits(d, high != 0 ? high : mid);
    auto pad = [&d](std::uint64_t part) {
        for (int i = 18; i >= 0; --i) {
            d.begin[d.length + i] = static_cast<char>('0' + part % 10);
            part /= 10;
        }
        d.length += 19;
    };
    if (high != 0) pad(mid);
    pad(low);
}

std::uint64_t IntMagnitude(std::int64_t v) {
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

void DigitsOf(const FormatArg& arg, Digits& d) {
    switch (arg.kind()) {
        case FormatArg::Kind::Int32:
        case FormatArg::Kind::Int64:
            d.negative = arg.AsInt() < 0;
            SetDigits(d, IntMagnitude(arg.AsInt()));
            break;
        case FormatArg::Kind::UInt64: SetDigits(d, arg.AsUInt()); break;
        case FormatArg::Kind::Float:
        case FormatArg::Kind::Double: {
            SignificantDecimal s = arg.kind() == FormatArg::Kind::Float
                                       ? ToSignificant(static_cast<float>(arg.AsDouble()), 7)
                                       : ToSignificant(arg.AsDouble(), 15);
            d.negative = s.negative;
            SetDigits(d, s.coefficient);
            d.exponent = s.coefficient == 0 ? 0 : s.exponent;
            break;
        }
        case FormatArg::Kind::Decimal: {
            const Decimal& v = arg.AsDecimal();
            Decimal::Int128 c = v.Coefficient();
            d.negative = c < 0;
            SetDigits(d, c < 0 ? Decimal::UInt128(0) - static_cast<Decimal::UInt128>(c)
                               : static_cast<Decimal::UInt128>(c));
            d.exponent = d.length == 0 ? 0 : -v.Scale();
            break;
        }
        case FormatArg::Kind::Text: break;
    }
}

// Rounds half away from zero to at most `decimals` places.
void RoundTo(Digits& d, int decimals) {
    if (d.exponent >= -decimals) return;
    int cut = -decimals - d.exponent;
    d.exponent = -decimals;
    if (cut > d.length) {
        d.length = 0;
        return;
    }
    bool up = d.begin[d.length - cut] >= '5';
    d.length -= cut;
    if (!up) {
        // Digits cut from the end may leave trailing zeros; they are harmless.
        return;
    }
    int i = d.length - 1;
    while (i >= 0 && d.begin[i] == '9') d.begin[i--] = '0';
    if (i >= 0) {
        ++d.begin[i];
    } else {
        *--d.begin = '1';
        ++d.length;
    }
}

void AppendGrouped(std::string& out, const char* digits, int count, int leadingZeros, int trailingZeros,
                   bool grouping, const NumberCulture& culture) {
    int total = leadingZeros + count + trailingZeros;
    int group = grouping ? culture.groupSize : 0;
    for (int i = 0; i < total; ++i) {
        if (group > 0 && i > 0 && (total - i) % group == 0) out += culture.groupSeparator;
        if (i < leadingZeros || i >= leadingZeros + count) {
            out += '0';
        } else {
            out += digits[i - leadingZeros];
        }
    }
}

void AppendFixed(std::string& out, Digits& d, bool grouping, int minInt, int minDec, int maxDec,
                 const NumberCulture& culture) {
    RoundTo(d, maxDec);
    int intCount = 0, intTrailing = 0, fracLeading = 0, fracCount = 0;
    if (d.exponent >= 0) {
        intCount = d.length;
        intTrailing = d.length > 0 ? d.exponent : 0;
    } else {
        int places = -d.exponent;
        intCount = std::max(0, d.length - places);
        fracCount = d.length - intCount;
        fracLeading = places - fracCount;
    }
    const char* frac = d.begin + intCount;
    while (fracCount > 0 && fracLeading + fracCount > minDec && frac[fracCount - 1] == '0') --fracCount;
    if (fracCount == 0) fracLeading = std::min(fracLeading, minDec);
    int fracTrailing = std::max(0, minDec - fracLeading - fracCount);

    bool zero = true;
    for (int i = 0; i < d.length && zero; ++i) zero = d.begin[i] == '0';
    if (d.negative && !zero) out += culture.negativeSign;
    int intDigits = intCount + intTrailing;
    AppendGrouped(out, d.begin, intCount, std::max(0, minInt - intDigits), intTrailing, grouping, culture);
    if (fracLeading + fracCount + fracTrailing > 0) {
        out += culture.decimalSeparator;
        out.append(static_cast<size_t>(fracLeading), '0');
        out.append(frac, static_cast<size_t>(fracCount));
        out.append(static_cast<size_t>(fracTrailing), '0');
    }
}

// The general form: fixed notation for decimal exponents from -5 (exclusive) below `precision`, else
// scientific ("1.234568E+07").
void AppendGeneral(std::string& out, Digits& d, int precision, const NumberCulture& culture) {
    if (d.length == 0) {
        out += '0';
        return;
    }
    int leading = d.exponent + d.length - 1;
    if (leading > -5 && leading < precision) {
        AppendFixed(out, d, false, 1, 0, std::max(0, -d.exponent), culture);
        return;
    }
    if (d.negative) out += culture.negativeSign;
    out += d.begin[0];
    if (d.length > 1) {
        out += culture.decimalSeparator;
        out.append(d.begin + 1, static_cast<size_t>(d.length - 1));
    }
    out += 'E';
    out += leading < 0 ? '-' : '+';
    int magnitude = std::abs(leading);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
}

void AppendHex(std::string& out, std::uint64_t v, int minDigits, bool upper) {
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char tmp[16];
    int n = 0;
    do {
        tmp[n++] = alphabet[v & 0xF];
        v >>= 4;
    } while (v != 0);
    if (minDigits > n) out.append(static_cast<size_t>(minDigits - n), '0');
    while (n > 0) out += tmp[--n];
}

bool IsWhole(FormatArg::Kind k) {
    return k == FormatArg::Kind::Int32 || k == FormatArg::Kind::Int64 || k == FormatArg::Kind::UInt64;
}

bool AppendNonFinite(std::string& out, const FormatArg& arg, const NumberCulture& culture) {
    if (arg.kind() != FormatArg::Kind::Float && arg.kind() != FormatArg::Kind::Double) return false;
    double v = arg.AsDouble();
    if (std::isnan(v)) {
        out += "NaN";
    } else if (std::isinf(v)) {
        if (v < 0) out += culture.negativeSign;
        out += "Infinity";
    } else {
        return false;
    }
    return true;
}

void AppendPlain(std::string& out, const FormatArg& arg, const NumberCulture& culture) {
    if (arg.kind() == FormatArg::Kind::Text) {
        out += arg.AsText();
        return;
    }
    if (AppendNonFinite(out, arg, culture)) return;
    Digits d;
    DigitsOf(arg, d);
    switch (arg.kind()) {
        case FormatArg::Kind::Float: AppendGeneral(out, d, 7, culture); break;
        case FormatArg::Kind::Double: AppendGeneral(out, d, 15, culture); break;
        case FormatArg::Kind::Decimal:
            AppendFixed(out, d, false, 1, arg.AsDecimal().Scale(), arg.AsDecimal().Scale(), culture);
            break;
        default: AppendFixed(out, d, false, 1, 0, 0, culture); break;
    }
}

// False when the spec does not apply to the value.
bool AppendWithSpec(std::string& out, const FormatArg& arg, const Spec& spec, const NumberCulture& culture) {
    if (spec.type == Spec::Type::None) {
        AppendPlain(out, arg, culture);
        return true;
    }
    if (spec.type == Spec::Type::Decimal || spec.type == Spec::Type::Hex) {
        if (!IsWhole(arg.kind())) return false;
        if (spec.type == Spec::Type::Hex) {
            std::uint64_t bits = arg.kind() == FormatArg::Kind::UInt64 ? arg.AsUInt()
                                 : arg.kind() == FormatArg::Kind::Int32
                                     ? static_cast<std::uint32_t>(static_cast<std::int32_t>(arg.AsInt()))
                                     : static_cast<std::uint64_t>(arg.AsInt());
            AppendHex(out, bits, spec.digits, spec.upper);
            return true;
        }
        Digits d;
        DigitsOf(arg, d);
        AppendFixed(out, d, false, spec.digits, 0, 0, culture);
        return true;
    }
    if (AppendNonFinite(out, arg, culture)) return true;
    Digits d;
    DigitsOf(arg, d);
    AppendFixed(out, d, spec.grouping, spec.minInt, spec.minDec, spec.maxDec, culture);
    return true;
}

const char* KindName(FormatArg::Kind k) {
    switch (k) {
        case FormatArg::Kind::Int32: return "an int";
        case FormatArg::Kind::Int64: return "a 64-bit int";
        case FormatArg::Kind::UInt64: return "an unsigned int";
        case FormatArg::Kind::Float: return "a float";
        case FormatArg::Kind::Double: return "a double";
        case FormatArg::Kind::Decimal: return "a decimal";
        case FormatArg::Kind::Text: return "a text";
    }
    return "a value";
}

}  // namespace

void AppendFormat(std::string& out, const NumberCulture& culture, std::string_view pattern,
                  std::span<const FormatArg> args) {
    size_t i = 0;
    const size_t n = pattern.size();
    while (i < n) {
        size_t special = pattern.find_first_of("{}", i);
        if (special == std::string_view::npos) {
            out.append(pattern.substr(i));
            return;
        }
        out.append(pattern.substr(i, special - i));
        i = special;
        if (i + 1 < n && pattern[i + 1] == pattern[i]) {  // "{{" or "}}"
            out += pattern[i];
            i += 2;
            continue;
        }
        size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
        std::string_view placeholder = pattern.substr(i, close == std::string_view::npos ? 1 : close - i + 1);
        // Inside: an index of digits, then optionally ':' and the spec.
        std::string_view inside = placeholder.size() >= 2 ? placeholder.substr(1, placeholder.size() - 2) : "";
        size_t colon = inside.find(':');
        std::string_view index = inside.substr(0, colon);
        std::string_view specText = colon == std::string_view::npos ? "" : inside.substr(colon + 1);
        size_t argIndex = 0;
        bool valid = close != std::string_view::npos && !index.empty() && index.size() <= 6 &&
                     std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (valid) {
            for (char c : index) argIndex = argIndex * 10 + static_cast<size_t>(c - '0');
        }
        i += placeholder.size();
        if (!valid) {
            Log::Error("Format: malformed placeholder '" + std::string(placeholder) + "' in \"" +
                       std::string(pattern) + "\"");
            out.append(placeholder);
            continue;
        }
        if (argIndex >= args.size()) {
            Log::Error("Format: no argument for '" + std::string(placeholder) + "' in \"" + std::string(pattern) +
                       "\"");
            out.append(placeholder);
            continue;
        }
        const FormatArg& arg = args[argIndex];
        if (arg.kind() == FormatArg::Kind::Text) {  // text takes no spec
            out += arg.AsText();
            continue;
        }
        Spec spec;
        if (!ParseSpec(specText, spec) || !AppendWithSpec(out, arg, spec, culture)) {
            Log::Error("Format: spec '" + std::string(specText) + "' does not apply to " + KindName(arg.kind()) +
                       " in \"" + std::string(pattern) + "\"");
            AppendPlain(out, arg, culture);
        }
    }
}

}  // namespace engine
