/*
 * Expands patterns with numbered placeholders such as "{0:N2}" into text, using the separators and
 * the sign of a culture. NextSegment cuts the pattern into literals, placeholders and malformed
 * pieces, and RunSegment writes each one; AppendFormat does both in one pass, while CompiledFormat
 * keeps the segments and repeats the second step alone. A number becomes a run of decimal digits
 * with an exponent, which is rounded in place and then laid out in fixed, general or hex form.
 * Faults in a pattern are logged and still produce output: the raw text, or the value in its plain
 * form.
 */
#include "engine/text/format.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

// A parsed spec.
struct FormatSpec {
    // None is what an empty spec leaves, and it selects AppendPlain.
    enum class Type { None, Custom, Decimal, Hex, Number } type = Type::None;
    bool upper = true;
    int digits = 0;  // D and X: the least number of digits
    // Custom and N: grouping, the least integer digits, the least and the most decimals.
    bool grouping = false;
    int minInt = 1;
    int minDec = 0;
    int maxDec = 0;
};

namespace {

constexpr int kMaxPrecision = 99;

// Takes a letter and at most two digits, which bounds the precision at 99. s must not be empty.
// The precision stays -1 when no digits follow, so "N" can mean 2 decimals while "N0" means none.
bool ParseStandard(std::string_view s, FormatSpec& spec) {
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
        case 'D':
        case 'd':
            spec.type = FormatSpec::Type::Decimal;
            // A bare "D" or "D0" still asks for one digit, so zero prints as "0".
            spec.digits = std::max(precision, 1);
            return true;
        case 'X':
        case 'x':
            spec.type = FormatSpec::Type::Hex;
            spec.upper = letter == 'X';
            spec.digits = std::max(precision, 1);
            return true;
        case 'N':
        case 'n':
            spec.type = FormatSpec::Type::Number;
            spec.grouping = true;
            spec.minInt = 1;
            spec.minDec = spec.maxDec = precision < 0 ? 2 : precision;
            return true;
        default:
            return false;
    }
}

// Derives the limits from the placeholders in one pass. "#,##0.00" gives grouping, minInt 1 and 2
// for both minDec and maxDec, so 1234.5 becomes "1,234.50" with a comma and a point as separators.
bool ParseCustom(std::string_view s, FormatSpec& spec) {
    spec.type = FormatSpec::Type::Custom;
    // Replaces the default of 1: without a '0' before the point no integer digit is required, and
    // 0.5 under "#.##" has nothing before the point.
    spec.minInt = 0;
    bool point = false, seenZero = false, pendingComma = false;
    int placeholders = 0;
    for (char c : s) {
        if (c == '.') {
            if (point || pendingComma) return false;
            point = true;
        } else if (c == ',') {
            // A comma has to follow an integer placeholder; the next integer placeholder then
            // confirms it as grouping.
            if (point || placeholders == 0) return false;
            pendingComma = true;
        } else if (c == '#' || c == '0') {
            ++placeholders;
            if (point) {
                ++spec.maxDec;
                // A '0' makes every decimal up to its own place required: "0.0#" has a minimum of
                // 1 and a maximum of 2, while "0.#0" requires 2.
                if (c == '0') spec.minDec = spec.maxDec;
            } else {
                if (pendingComma) spec.grouping = true;
                pendingComma = false;
                seenZero = seenZero || c == '0';
                // From the first '0' on, each integer placeholder counts as a required digit, even
                // a '#': "0#" needs two.
                if (seenZero) ++spec.minInt;
            }
        } else {
            return false;
        }
    }
    // A comma right before the point or at the end scales by thousands: not supported.
    return placeholders > 0 && !pendingComma && spec.maxDec <= kMaxPrecision && spec.minInt <= kMaxPrecision;
}

bool ParseSpec(std::string_view s, FormatSpec& spec) {
    // An empty spec, as in "{0:}", is valid and leaves the type None.
    if (s.empty()) return true;
    char c = s[0];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return ParseStandard(s, spec);
    return ParseCustom(s, spec);
}

// A value's decimal digits: value = digits x 10^exponent, no leading zeros (none at all for zero). The
// digits are written at the end of the buffer, leaving room in front for a carry.
struct Digits {
    Digits() = default;
    Digits(const Digits&) = delete;  // begin points into buf
    Digits& operator=(const Digits&) = delete;

    // 128 bits need at most 39 digits, so there is room left in front for the carry that RoundTo
    // may write.
    char buf[48];
    char* begin = buf + sizeof(buf);
    int length = 0;
    int exponent = 0;
    bool negative = false;
};

// The two characters for r start at 2 x r, which lets WriteBackward produce two digits with each
// division.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes v's digits backward ending at p, at least minDigits of them; returns the new start.
char* WriteBackward(char* p, std::uint64_t v, int minDigits) {
    // 12345 is written as 45, then 23, then 1. Zero with minDigits 0 writes nothing, which is how
    // an empty run comes to mean zero.
    char* end = p;
    while (v >= 100) {
        auto r = static_cast<size_t>(v % 100) * 2;
        v /= 100;
        p -= 2;
        std::memcpy(p, kPairs + r, 2);
    }
    if (v >= 10) {
        p -= 2;
        std::memcpy(p, kPairs + static_cast<size_t>(v) * 2, 2);
    } else if (v > 0) {
        *--p = static_cast<char>('0' + v);
    }
    while (end - p < minDigits) *--p = '0';
    return p;
}

void SetDigits(Digits& d, std::uint64_t v) {
    char* end = d.buf + sizeof(d.buf);
    d.begin = WriteBackward(end, v, 0);
    d.length = static_cast<int>(end - d.begin);
}

void SetDigits(Digits& d, Decimal::UInt128 v) {
    if (v >> 64 == 0) return SetDigits(d, static_cast<std::uint64_t>(v));
    constexpr std::uint64_t kChunk = 10000000000000000000ULL;  // 10^19
    char* end = d.buf + sizeof(d.buf);
    // A chunk that has digits above it is padded to 19 places, or its inner zeros would be lost:
    // 10^19 is a chunk of nineteen zeros with a 1 in front.
    char* p = WriteBackward(end, static_cast<std::uint64_t>(v % kChunk), 19);
    v /= kChunk;
    if (v >> 64 == 0) {
        p = WriteBackward(p, static_cast<std::uint64_t>(v), 0);
    } else {
        p = WriteBackward(p, static_cast<std::uint64_t>(v % kChunk), 19);
        p = WriteBackward(p, static_cast<std::uint64_t>(v / kChunk), 0);
    }
    d.begin = p;
    d.length = static_cast<int>(end - p);
}

// Unsigned negation also covers the minimum, whose magnitude of 2^63 does not fit a signed 64-bit
// integer.
std::uint64_t IntMagnitude(std::int64_t v) {
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// Fills d from any numeric argument and expects a fresh one, since not every case sets all fields.
// NaN and infinities must be handled before this, because ToSignificant turns them into zero.
void DigitsOf(const FormatArg& arg, Digits& d) {
    switch (arg.kind()) {
        case FormatArg::Kind::Int32:
        case FormatArg::Kind::Int64:
            d.negative = arg.AsInt() < 0;
            SetDigits(d, IntMagnitude(arg.AsInt()));
            break;
        case FormatArg::Kind::UInt64:
            SetDigits(d, arg.AsUInt());
            break;
        case FormatArg::Kind::Float:
        case FormatArg::Kind::Double: {
            SignificantDecimal s = arg.kind() == FormatArg::Kind::Float
                                       ? ToSignificant(static_cast<float>(arg.AsDouble()), 7)
                                       : ToSignificant(arg.AsDouble(), 15);
            d.negative = s.negative;
            SetDigits(d, s.coefficient);
            // Zero keeps exponent 0, so no decimals are implied by an empty run.
            d.exponent = s.coefficient == 0 ? 0 : s.exponent;
            break;
        }
        case FormatArg::Kind::Decimal: {
            const Decimal& v = arg.AsDecimal();
            Decimal::Int128 c = v.Coefficient();
            d.negative = c < 0;
            SetDigits(
                d, c < 0 ? Decimal::UInt128(0) - static_cast<Decimal::UInt128>(c) : static_cast<Decimal::UInt128>(c));
            // The scale becomes a negative exponent: 12.50 is the digits 1250 with exponent -2.
            d.exponent = d.length == 0 ? 0 : -v.Scale();
            break;
        }
        case FormatArg::Kind::Text:
            break;
    }
}

// Rounds half away from zero to at most `decimals` places.
void RoundTo(Digits& d, int decimals) {
    if (d.exponent >= -decimals) return;
    // The number of digits beyond the last kept place: 12.345 is 12345 with exponent -3, so two
    // decimals cut one digit, and the 5 rounds it up to 12.35.
    int cut = -decimals - d.exponent;
    d.exponent = -decimals;
    // The value is below a tenth of the last kept unit, so it becomes zero. When cut equals the
    // length, the first digit still decides.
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
    // A negative i means that all kept digits were nines or that none were kept. A 1 then goes in
    // front: 9.99 to one decimal turns 99 into 100, which reads 10.0, and 0.6 to none becomes 1.
    if (i >= 0) {
        ++d.begin[i];
    } else {
        *--d.begin = '1';
        ++d.length;
    }
}

// Places the digits around the decimal point, adds padding and separators, and writes everything
// in a single resize of out. d is rounded in place, so its digits are changed afterwards.
void AppendFixed(std::string& out, Digits& d, bool grouping, int minInt, int minDec, int maxDec,
                 const NumberCulture& culture) {
    RoundTo(d, maxDec);
    // The counts describe the number from left to right. 1234.5 has 4 integer digits and 1
    // fractional digit; 0.05 has none before the point, then one leading zero and one digit.
    int intCount = 0, intTrailing = 0, fracLeading = 0, fracCount = 0;
    if (d.exponent >= 0) {
        intCount = d.length;
        // A positive exponent adds zeros to the integer part: 5 x 10^3 is one digit and three
        // zeros.
        intTrailing = d.length > 0 ? d.exponent : 0;
    } else {
        int places = -d.exponent;
        intCount = std::max(0, d.length - places);
        fracCount = d.length - intCount;
        fracLeading = places - fracCount;
    }
    const char* frac = d.begin + intCount;
    while (fracCount > 0 && fracLeading + fracCount > minDec && frac[fracCount - 1] == '0') --fracCount;
    // With no fractional digit left, the leading zeros are mere padding and are cut to the
    // required decimals. A value rounded to zero at two places shows ".00" after its integer part
    // if minDec is 2, and nothing if it is 0.
    if (fracCount == 0) fracLeading = std::min(fracLeading, minDec);
    const int fracTrailing = std::max(0, minDec - fracLeading - fracCount);
    const int fracTotal = fracLeading + fracCount + fracTrailing;

    // The integer digits in one run: leading zeros, digits, trailing zeros (at most the 309 of a double).
    char whole[320];
    // Pads up to minInt, not on top of the digits, so the run is no longer than the larger of
    // minInt and the number itself and fits the buffer.
    const int leadingZeros = std::max(0, minInt - intCount - intTrailing);
    const int total = leadingZeros + intCount + intTrailing;
    std::memset(whole, '0', static_cast<size_t>(leadingZeros));
    std::memcpy(whole + leadingZeros, d.begin, static_cast<size_t>(intCount));
    std::memset(whole + leadingZeros + intCount, '0', static_cast<size_t>(intTrailing));

    // Digits never start with a zero, so only an empty run is zero and takes no sign.
    const std::string_view sign = d.negative && d.length > 0 ? std::string_view(culture.negativeSign) : "";
    const std::string_view sep = culture.groupSeparator;
    const std::string_view point = culture.decimalSeparator;
    // Without grouping, or with a group size that is not positive, one group exceeds the whole
    // run. That gives no separators and also keeps the division below from dividing by zero.
    const int group = grouping && culture.groupSize > 0 ? culture.groupSize : total + 1;
    // Groups of three are the common case; a constant divisor keeps it cheap.
    const int separators = total <= 0 ? 0 : group == 3 ? (total - 1) / 3 : (total - 1) / group;
    // This must match exactly what is written below, because the text is copied through a raw
    // pointer into the resized string.
    const size_t size = sign.size() + static_cast<size_t>(total) + static_cast<size_t>(separators) * sep.size() +
                        (fracTotal > 0 ? point.size() + static_cast<size_t>(fracTotal) : 0);

    const size_t start = out.size();
    out.resize(start + size);
    char* p = out.data() + start;
    auto put = [&p](const char* from, size_t n) {
        std::memcpy(p, from, n);
        p += n;
    };
    put(sign.data(), sign.size());
    // The first group takes what the full groups leave. Seven digits in threes have 2 separators
    // and start with 1 digit; six have 1 and start with 3, so no separator comes first.
    int first = total - separators * group;
    put(whole, static_cast<size_t>(first));
    // The usual culture, with groups of three and a one-byte separator, gets fixed-size copies.
    if (group == 3 && sep.size() == 1) {
        for (int at = first; at < total; at += 3) {
            *p++ = sep[0];
            std::memcpy(p, whole + at, 3);
            p += 3;
        }
    } else {
        for (int at = first; at < total; at += group) {
            put(sep.data(), sep.size());
            put(whole + at, static_cast<size_t>(group));
        }
    }
    if (fracTotal > 0) {
        put(point.data(), point.size());
        std::memset(p, '0', static_cast<size_t>(fracLeading));
        p += fracLeading;
        put(frac, static_cast<size_t>(fracCount));
        std::memset(p, '0', static_cast<size_t>(fracTrailing));
    }
}

// The general form: fixed notation for decimal exponents from -5 (exclusive) below `precision`, else
// scientific ("1.234568E+07").
void AppendGeneral(std::string& out, Digits& d, int precision, const NumberCulture& culture) {
    // Returning here also prints a negative zero without a sign.
    if (d.length == 0) {
        out += '0';
        return;
    }
    // The power of ten of the first digit. The float 12345678 becomes 1234568 x 10^1, so this is
    // 7, which is not below the precision of 7, and the result is "1.234568E+07" with a point as
    // separator. 0.0001 gives -4 and stays fixed; 0.00001 gives "1E-05".
    int leading = d.exponent + d.length - 1;
    if (leading > -5 && leading < precision) {
        // The maximum equals the decimals already present, so RoundTo changes nothing.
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

// Collects the digits lowest first and writes them out in reverse. 64 bits are at most 16 of them,
// and the loop runs once even for zero, giving "0".
void AppendHex(std::string& out, std::uint64_t v, int minDigits, bool upper) {
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char tmp[16];
    int n = 0;
    do {
        tmp[n++] = alphabet[v & 0xF];
        v >>= 4;
    } while (v != 0);
    // The padding goes straight to out, since minDigits can be 99 and tmp holds 16.
    if (minDigits > n) out.append(static_cast<size_t>(minDigits - n), '0');
    while (n > 0) out += tmp[--n];
}

bool IsWhole(FormatArg::Kind k) {
    return k == FormatArg::Kind::Int32 || k == FormatArg::Kind::Int64 || k == FormatArg::Kind::UInt64;
}

// Returns true when it has written the value, which tells the caller to skip the digit path.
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
        case FormatArg::Kind::Float:
            AppendGeneral(out, d, 7, culture);
            break;
        case FormatArg::Kind::Double:
            AppendGeneral(out, d, 15, culture);
            break;
        case FormatArg::Kind::Decimal:
            // The scale is both the least and the most number of decimals, so 1.50 keeps its last
            // zero.
            AppendFixed(out, d, false, 1, arg.AsDecimal().Scale(), arg.AsDecimal().Scale(), culture);
            break;
        default:
            AppendFixed(out, d, false, 1, 0, 0, culture);
            break;
    }
}

// False when the format specifier does not apply to the value.
bool AppendWithSpec(std::string& out, const FormatArg& arg, const FormatSpec& spec, const NumberCulture& culture) {
    if (spec.type == FormatSpec::Type::None) {
        AppendPlain(out, arg, culture);
        return true;
    }
    if (spec.type == FormatSpec::Type::Decimal || spec.type == FormatSpec::Type::Hex) {
        // This is the one way to return false, and nothing has been appended by then, so
        // RunSegment can write the plain form instead.
        if (!IsWhole(arg.kind())) return false;
        if (spec.type == FormatSpec::Type::Hex) {
            // A negative Int32 is cut to its own 32 bits before widening: -1 prints as 8 hex
            // digits, not 16.
            std::uint64_t bits = arg.kind() == FormatArg::Kind::UInt64 ? arg.AsUInt()
                                 : arg.kind() == FormatArg::Kind::Int32
                                     ? static_cast<std::uint32_t>(static_cast<std::int32_t>(arg.AsInt()))
                                     : static_cast<std::uint64_t>(arg.AsInt());
            AppendHex(out, bits, spec.digits, spec.upper);
            return true;
        }
        Digits d;
        DigitsOf(arg, d);
        // The digit count excludes the sign: -42 under "D5" has the digits 00042 after its sign.
        AppendFixed(out, d, false, spec.digits, 0, 0, culture);
        return true;
    }
    // NaN and infinities ignore the number layout and count as handled.
    if (AppendNonFinite(out, arg, culture)) return true;
    Digits d;
    DigitsOf(arg, d);
    AppendFixed(out, d, spec.grouping, spec.minInt, spec.minDec, spec.maxDec, culture);
    return true;
}

const char* KindName(FormatArg::Kind k) {
    switch (k) {
        case FormatArg::Kind::Int32:
            return "an int";
        case FormatArg::Kind::Int64:
            return "a 64-bit int";
        case FormatArg::Kind::UInt64:
            return "an unsigned int";
        case FormatArg::Kind::Float:
            return "a float";
        case FormatArg::Kind::Double:
            return "a double";
        case FormatArg::Kind::Decimal:
            return "a decimal";
        case FormatArg::Kind::Text:
            return "a text";
    }
    return "a value";
}

}  // namespace

// One piece of a pattern, stored as offsets rather than views. RunSegment must therefore be given
// the same pattern text that NextSegment read.
struct FormatSegment {
    enum class Kind { Literal, Placeholder, Malformed } kind = Kind::Literal;
    size_t begin = 0;  // the literal text, or the whole placeholder, in the pattern
    size_t length = 0;
    size_t index = 0;
    size_t specBegin = 0;
    size_t specLength = 0;
    // A bad spec is recorded, not reported, while parsing. Whether it matters depends on the
    // argument, because text ignores its spec.
    bool specValid = true;
    FormatSpec spec;
};

namespace {

// Reads the segment that starts at pos and returns the position after it.
size_t NextSegment(std::string_view pattern, size_t pos, FormatSegment& seg) {
    // Callers reuse one segment in their loops, so every field is reset; index in particular is
    // built up from 0.
    seg = FormatSegment{};
    seg.begin = pos;
    size_t special = pattern.find_first_of("{}", pos);
    // Plain text up to the next brace, or to the end of the pattern when there is none. The result
    // is at least one character, as every branch must advance for the callers' loops to end.
    if (special != pos) {
        seg.length = (special == std::string_view::npos ? pattern.size() : special) - pos;
        return pos + seg.length;
    }
    // The literal covers the first brace alone, while the position moves past both.
    if (pos + 1 < pattern.size() && pattern[pos + 1] == pattern[pos]) {  // "{{" or "}}"
        seg.length = 1;
        return pos + 2;
    }
    size_t close = pattern[pos] == '{' ? pattern.find('}', pos) : std::string_view::npos;
    // A lone '}' or a '{' that is not closed: one character is consumed, and reading resumes right
    // after it.
    if (close == std::string_view::npos) {
        seg.kind = FormatSegment::Kind::Malformed;
        seg.length = 1;
        return pos + 1;
    }
    seg.length = close - pos + 1;
    // Inside: an index of digits, then optionally ':' and the format specifier.
    std::string_view inside = pattern.substr(pos + 1, close - pos - 1);
    size_t colon = inside.find(':');
    std::string_view index = inside.substr(0, colon);
    // Six digits at most keep the index below a million, so building it cannot overflow.
    bool digits = !index.empty() && index.size() <= 6 &&
                  std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        seg.kind = FormatSegment::Kind::Malformed;
        return close + 1;
    }
    seg.kind = FormatSegment::Kind::Placeholder;
    for (char c : index) seg.index = seg.index * 10 + static_cast<size_t>(c - '0');
    if (colon != std::string_view::npos) {
        // For "{0:N2}" at position 0 the colon is at 1 within the inside, so the spec begins at 3,
        // and with the closing brace at 5 its length is 2.
        seg.specBegin = pos + 1 + colon + 1;
        seg.specLength = close - seg.specBegin;
        seg.specValid = ParseSpec(pattern.substr(seg.specBegin, seg.specLength), seg.spec);
    }
    return close + 1;
}

void RunSegment(std::string& out, const NumberCulture& culture, std::string_view pattern, const FormatSegment& seg,
                std::span<const FormatArg> args) {
    std::string_view text = pattern.substr(seg.begin, seg.length);
    // Writes one segment. In each failing case the error is logged and the reader still sees
    // something in its place, so the segments after it are unaffected.
    switch (seg.kind) {
        case FormatSegment::Kind::Literal:
            out.append(text);
            return;
        case FormatSegment::Kind::Malformed:
            Log::Error("Format: malformed placeholder '" + std::string(text) + "' in \"" + std::string(pattern) + "\"");
            out.append(text);
            return;
        case FormatSegment::Kind::Placeholder:
            break;
    }
    // The index comes from the pattern and can name an argument that was not passed; the
    // placeholder is then kept as text.
    if (seg.index >= args.size()) {
        Log::Error("Format: no argument for '" + std::string(text) + "' in \"" + std::string(pattern) + "\"");
        out.append(text);
        return;
    }
    const FormatArg& arg = args[seg.index];
    if (arg.kind() == FormatArg::Kind::Text) {  // text takes no spec
        out += arg.AsText();
        return;
    }
    // Covers a spec that did not parse as well as a valid one of the wrong kind, such as "D3" for
    // a float. Both fall back to the plain form.
    if (!seg.specValid || !AppendWithSpec(out, arg, seg.spec, culture)) {
        Log::Error("Format: spec '" + std::string(pattern.substr(seg.specBegin, seg.specLength)) +
                   "' does not apply to " + KindName(arg.kind()) + " in \"" + std::string(pattern) + "\"");
        AppendPlain(out, arg, culture);
    }
}

}  // namespace

// Parses and writes segment by segment, appending to whatever out already holds.
void AppendFormat(std::string& out, const NumberCulture& culture, std::string_view pattern,
                  std::span<const FormatArg> args) {
    FormatSegment seg;
    for (size_t pos = 0; pos < pattern.size();) {
        pos = NextSegment(pattern, pos, seg);
        RunSegment(out, culture, pattern, seg, args);
    }
}

// Splits the pattern once. Faults found here are logged when AppendTo runs, and again on each run.
CompiledFormat::CompiledFormat(std::string_view pattern) : pattern_(pattern) {
    FormatSegment seg;
    for (size_t pos = 0; pos < pattern_.size();) {
        pos = NextSegment(pattern_, pos, seg);
        segments_.push_back(seg);
    }
}

// Destroying segments_ needs the complete FormatSegment type, which is defined above.
CompiledFormat::~CompiledFormat() = default;

// Reads the stored segments without changing them, resolving their offsets against pattern_, the
// text they were cut from.
void CompiledFormat::AppendTo(std::string& out, const NumberCulture& culture, std::span<const FormatArg> args) const {
    for (const FormatSegment& seg : segments_) RunSegment(out, culture, pattern_, seg, args);
}

}  // namespace engine
