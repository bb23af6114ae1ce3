/*
 * Does decimal arithmetic on a sign and a 128-bit magnitude, and turns binary floats into short
 * runs of decimal digits. Addition, multiplication, division and modulo first try 128-bit integers
 * and, when an intermediate overflows, work it out on four-limb 256-bit numbers instead. Oversized
 * results pass through ReduceWide and Make, which drop decimals until coefficient and scale fit,
 * or log and give zero. FromFloat builds on ToSignificant, which tries a 64-bit shortcut and falls
 * back to RoundBinary on the binary fields. The power tables are built at compile time, and no
 * mutable state is kept between calls.
 */
#include "engine/text/decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

using Int128 = Decimal::Int128;
using UInt128 = Decimal::UInt128;

// The table stops at 10^38, the largest power of ten below 2^128; one more entry would wrap.
constexpr std::array<UInt128, 39> MakePow10() {
    std::array<UInt128, 39> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}
constexpr std::array<UInt128, 39> kPow10 = MakePow10();
// 38 nines. This is below 2^127, so a magnitude within it can be cast to Int128 and negated
// without overflow.
constexpr UInt128 kMaxMagnitude = kPow10[38] - 1;

// 5^55 is the last power of five that fits 128 bits. RoundBinary takes the table's size as its
// bound on negative exponents.
constexpr std::array<UInt128, 56> MakePow5() {
    std::array<UInt128, 56> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
}
constexpr std::array<UInt128, 56> kPow5 = MakePow5();

int BitWidth(UInt128 v) {
    auto hi = static_cast<std::uint64_t>(v >> 64);
    return hi ? 64 + std::bit_width(hi) : std::bit_width(static_cast<std::uint64_t>(v));
}

int DigitCount(UInt128 v) {
    if (v == 0) return 1;
    // 999 and 1000 are both 10 bits wide, so t is 3 for each; the comparison with 10^3 then gives
    // 3 and 4 digits. At 128 bits t is 38, still inside the table.
    int t = (BitWidth(v) * 1233) >> 12;  // floor(bits x log10(2)), at most one short
    return t + (v >= kPow10[t] ? 1 : 0);
}

// Negates in unsigned arithmetic, which is defined even for the most negative Int128.
UInt128 Magnitude(Int128 v) { return v < 0 ? UInt128(0) - static_cast<UInt128>(v) : static_cast<UInt128>(v); }

// v x 10^n, or nothing when it leaves 128 bits.
std::optional<UInt128> MulPow10(UInt128 v, int n) {
    // Zero stays zero under any power, so it is settled before the range check on n.
    if (v == 0) return UInt128(0);
    if (n < 0 || n > 38) return std::nullopt;
    UInt128 out;
    if (__builtin_mul_overflow(v, kPow10[n], &out)) return std::nullopt;
    return out;
}

// The magnitude of the quotient n / d (d > 0) of a value with the given sign, rounded as asked.
UInt128 RoundedQuotient(UInt128 n, UInt128 d, bool negative, Rounding mode) {
    UInt128 q = n / d;
    UInt128 r = n - q * d;
    // An exact quotient is the same in every mode; the cases below can rely on a nonzero
    // remainder.
    if (r == 0) return q;
    switch (mode) {
        case Rounding::TowardZero:
            return q;
        case Rounding::Floor:
            // q is a magnitude, so going toward minus infinity means growing it for a negative
            // value: -7 / 2 has q = 3 and becomes -4.
            return negative ? q + 1 : q;
        case Rounding::Ceiling:
            return negative ? q : q + 1;
        case Rounding::HalfAwayFromZero:
            // Compares r with d - r because doubling r could overflow. For 125 / 10, q is 12 and r
            // is 5, and 5 >= 5 gives 13.
            return r >= d - r ? q + 1 : q;
    }
    return q;
}

// 256-bit unsigned numbers, for exact intermediates past 128 bits: four 64-bit limbs, lowest first.
struct U256 {
    std::array<std::uint64_t, 4> limb{};
};

U256 Wide(UInt128 v) {
    U256 w;
    w.limb[0] = static_cast<std::uint64_t>(v);
    w.limb[1] = static_cast<std::uint64_t>(v >> 64);
    return w;
}

// Discards the two upper limbs, so the caller must know that they are zero.
UInt128 Narrow(const U256& w) { return (static_cast<UInt128>(w.limb[1]) << 64) | w.limb[0]; }

U256 Multiply(UInt128 a, UInt128 b) {
    const std::uint64_t x[2] = {static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(a >> 64)};
    const std::uint64_t y[2] = {static_cast<std::uint64_t>(b), static_cast<std::uint64_t>(b >> 64)};
    U256 out;
    for (int i = 0; i < 2; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < 2; ++j) {
            // The largest possible sum, (2^64 - 1)^2 + 2 x (2^64 - 1), is exactly 2^128 - 1, so t
            // cannot overflow.
            UInt128 t = static_cast<UInt128>(x[i]) * y[j] + out.limb[i + j] + carry;
            out.limb[i + j] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        out.limb[i + 2] = carry;
    }
    return out;
}

// w x m; false when it leaves 256 bits.
bool MultiplySmall(U256& w, std::uint64_t m) {
    std::uint64_t carry = 0;
    for (auto& limb : w.limb) {
        UInt128 t = static_cast<UInt128>(limb) * m + carry;
        limb = static_cast<std::uint64_t>(t);
        carry = static_cast<std::uint64_t>(t >> 64);
    }
    // On false, w holds the product modulo 2^256 and has to be discarded.
    return carry == 0;
}

U256 Add(const U256& a, const U256& b) {  // callers keep the sum below 2^256
    U256 out;
    std::uint64_t carry = 0;
    for (size_t i = 0; i < 4; ++i) {
        UInt128 t = static_cast<UInt128>(a.limb[i]) + b.limb[i] + carry;
        out.limb[i] = static_cast<std::uint64_t>(t);
        carry = static_cast<std::uint64_t>(t >> 64);
    }
    return out;
}

U256 Subtract(const U256& a, const U256& b) {  // a >= b
    U256 out;
    std::uint64_t borrow = 0;
    for (size_t i = 0; i < 4; ++i) {
        std::uint64_t d = a.limb[i] - b.limb[i] - borrow;
        // A borrow leaves this limb when a's limb is smaller, or when the limbs are equal and a
        // borrow came in. The wrapped difference d alone would not tell.
        borrow = (a.limb[i] < b.limb[i] || (a.limb[i] == b.limb[i] && borrow)) ? 1 : 0;
        out.limb[i] = d;
    }
    return out;
}

int Compare(const U256& a, const U256& b) {
    for (int i = 3; i >= 0; --i) {
        if (a.limb[static_cast<size_t>(i)] != b.limb[static_cast<size_t>(i)]) {
            return a.limb[static_cast<size_t>(i)] < b.limb[static_cast<size_t>(i)] ? -1 : 1;
        }
    }
    return 0;
}

// w / d in place; returns the remainder.
std::uint64_t DivideSmall(U256& w, std::uint64_t d) {
    UInt128 rem = 0;
    for (int i = 3; i >= 0; --i) {
        // rem is below d, so every partial quotient fits one 64-bit limb.
        UInt128 cur = (rem << 64) | w.limb[static_cast<size_t>(i)];
        w.limb[static_cast<size_t>(i)] = static_cast<std::uint64_t>(cur / d);
        rem = cur % d;
    }
    return static_cast<std::uint64_t>(rem);
}

// n / d and n % d (d > 0), bit by bit: only for the rare operands past 128 bits.
void DivideWide(const U256& n, const U256& d, U256& q, U256& r) {
    q = U256{};
    r = U256{};
    // Long division in base two: bring down the next bit of n, and where d goes into r, subtract
    // it and set that quotient bit. r is below d at the start of each step.
    for (int bit = 255; bit >= 0; --bit) {
        // The shift pushes this bit out of r. When it is set the true r is at least 2^256 and so
        // above d, which Compare could not see.
        std::uint64_t top = r.limb[3] >> 63;
        for (size_t i = 3; i > 0; --i) r.limb[i] = (r.limb[i] << 1) | (r.limb[i - 1] >> 63);
        r.limb[0] = (r.limb[0] << 1) | ((n.limb[static_cast<size_t>(bit / 64)] >> (bit % 64)) & 1);
        if (top != 0 || Compare(r, d) >= 0) {
            r = Subtract(r, d);  // modulo 2^256, exact because the true value is below 2d
            q.limb[static_cast<size_t>(bit / 64)] |= std::uint64_t(1) << (bit % 64);
        }
    }
}

// v x 10^n (n <= 56) in 256 bits; false when it leaves them.
bool WidePow10(UInt128 v, int n, U256& out) {
    // The first product takes up to 10^38, and the rest is at most 10^18, which fits a 64-bit
    // multiplier. Divide needs 56 at most: 28 decimals asked for plus 28 in the divisor.
    out = Multiply(v, kPow10[static_cast<size_t>(std::min(n, 38))]);
    return n <= 38 || MultiplySmall(out, static_cast<std::uint64_t>(kPow10[static_cast<size_t>(n - 38)]));
}

// Rounds a wide magnitude half away from zero until it fits 38 digits and kMaxScale decimals. False when
// the whole part alone is too large.
bool ReduceWide(U256 m, int& scale, UInt128& out) {
    const U256 limit = Wide(kMaxMagnitude);
    int lastDropped = 0;
    bool dropped = false;
    while (Compare(m, limit) > 0 || scale > Decimal::kMaxScale) {
        // With no decimals left, the next digit to drop would belong to the whole part.
        if (scale == 0) return false;
        lastDropped = static_cast<int>(DivideSmall(m, 10));  // the most significant digit dropped so far
        dropped = true;
        --scale;
    }
    // Half away from zero depends on the first dropped digit alone, so cutting digit by digit and
    // rounding once at the end is exact: 1752 cut by two digits leaves 17 with 5 last dropped,
    // giving 18.
    out = Narrow(m) + (dropped && lastDropped >= 5 ? 1 : 0);  // Make takes a carry to 10^38
    return true;
}

Decimal Zero() { return Decimal(); }

void LogOverflow(const char* operation) { Log::Error(std::string("Decimal overflow in ") + operation); }

}  // namespace

// Brings a result within both limits. The loop may need a second pass, because rounding can carry
// 38 nines to 10^38; that pass drops a zero, so nothing is rounded twice.
Decimal Decimal::Make(bool negative, UInt128 magnitude, int scale, const char* operation) {
    // Digits that do not fit are fractional ones: round them away; a whole part that does not fit fails.
    while (magnitude > kMaxMagnitude || scale > kMaxScale) {
        // The limit exceeded by more digits decides the cut: 12345 at scale 30 loses two digits
        // and becomes 123 at scale 28.
        int drop = std::max(scale - kMaxScale, magnitude > kMaxMagnitude ? DigitCount(magnitude) - kMaxDigits : 0);
        if (drop > scale) {
            LogOverflow(operation);
            return Zero();
        }
        magnitude = RoundedQuotient(magnitude, kPow10[drop], negative, Rounding::HalfAwayFromZero);
        scale -= drop;
    }
    Int128 coef = static_cast<Int128>(magnitude);
    return Decimal(negative ? -coef : coef, scale);
}

Decimal Decimal::Scaled(std::int64_t coefficient, int scale) {
    // A 64-bit coefficient has at most 19 digits, so the scale is the one thing to check and Make
    // is not needed.
    if (scale < 0 || scale > kMaxScale) {
        Log::Error("Decimal scale out of range: " + std::to_string(scale));
        return Zero();
    }
    return Decimal(static_cast<Int128>(coefficient), scale);
}

// Reads all digits as one integer and counts those after the point as the scale: "-12.50" gives
// 1250, scale 2. Text that is too long is refused, not rounded.
std::optional<Decimal> Decimal::Parse(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    UInt128 magnitude = 0;
    int digits = 0, significant = 0, scale = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        ++digits;
        if (point) ++scale;
        // Leading zeros count as digits and as decimals but not toward the 38: "0.05" ends with 3
        // digits, scale 2 and 1 significant digit.
        if (magnitude == 0 && c == '0') continue;
        if (++significant > kMaxDigits) return std::nullopt;
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    }
    // The digit test refuses an empty text, a lone sign and a lone point, while "5." and ".5"
    // pass.
    if (digits == 0 || scale > kMaxScale) return std::nullopt;
    Int128 coef = static_cast<Int128>(magnitude);
    return Decimal(negative ? -coef : coef, scale);
}

Decimal Decimal::FromFloat(float value) {
    if (!std::isfinite(value)) {
        Log::Error("Decimal from a float that is not finite");
        return Zero();
    }
    SignificantDecimal s = ToSignificant(value, 7);
    if (s.exponent >= 0) {
        // A scale cannot be negative, so a positive exponent is written into the coefficient: 1 x
        // 10^10 becomes 10000000000 at scale 0. Products from 10^38 up to 2^128 get past this
        // check and are refused by Make.
        auto magnitude = MulPow10(s.coefficient, s.exponent);
        if (!magnitude) {
            LogOverflow("FromFloat");
            return Zero();
        }
        return Make(s.negative, *magnitude, 0, "FromFloat");
    }
    return Make(s.negative, s.coefficient, -s.exponent, "FromFloat");
}

float Decimal::ToFloat() const {
    std::string text = ToString();
    float out = 0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

double Decimal::ToDouble() const {
    std::string text = ToString();
    double out = 0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

std::int64_t Decimal::ToInt64() const {
    UInt128 whole = Magnitude(coef_) / kPow10[scale_];
    // The negative side reaches one further: 2^63 against 2^63 - 1.
    auto limit = static_cast<UInt128>(std::numeric_limits<std::int64_t>::max()) + (coef_ < 0 ? 1 : 0);
    if (whole > limit) {
        LogOverflow("ToInt64");
        return 0;
    }
    auto bits = static_cast<std::uint64_t>(whole);
    // Negated while unsigned, so a magnitude of 2^63 becomes the minimum without signed overflow.
    return coef_ < 0 ? static_cast<std::int64_t>(0 - bits) : static_cast<std::int64_t>(bits);
}

std::string Decimal::ToString() const {
    char buf[48];
    char* end = buf + sizeof(buf);
    char* p = end;
    UInt128 m = Magnitude(coef_);
    int written = 0;
    // Digits are written backward until at least one stands before the point. For -5 at scale 2
    // that is 5, 0, the point, 0, and the sign then completes "-0.05".
    do {
        *--p = static_cast<char>('0' + static_cast<int>(m % 10));
        m /= 10;
        if (++written == scale_) *--p = '.';
    } while (m != 0 || written <= scale_);
    if (*p == '.') *--p = '0';
    if (coef_ < 0) *--p = '-';
    return std::string(p, end);
}

Decimal Decimal::Round(int decimals, Rounding mode) const {
    decimals = std::clamp(decimals, 0, kMaxScale);
    if (scale_ <= decimals) return *this;
    // Dividing by ten to the number of dropped decimals leaves the new coefficient: 1.25 to one
    // decimal is 125 / 10, which is 12 remainder 5, so 13 and 1.3.
    UInt128 q = RoundedQuotient(Magnitude(coef_), kPow10[scale_ - decimals], coef_ < 0, mode);
    return Make(coef_ < 0, q, decimals, "Round");
}

// Reduces the division to integers by moving all the scales into one power of ten. 10.05 / 0.5 to
// 2 decimals has n = 1005, d = 5 and shift = 2 + 1 - 2 = 1, so 10050 / 5 = 2010, which is 20.10.
Decimal Decimal::Divide(const Decimal& divisor, int scale, Rounding mode) const {
    if (divisor.coef_ == 0) {
        Log::Error("Decimal division by zero");
        return Zero();
    }
    scale = std::clamp(scale, 0, kMaxScale);
    bool negative = (coef_ < 0) != (divisor.coef_ < 0);
    UInt128 n = Magnitude(coef_);
    UInt128 d = Magnitude(divisor.coef_);
    int divisorScale = divisor.scale_;
    // Trailing zeros of the divisor only widen the numerator.
    while (divisorScale > 0 && d % 10 == 0) {
        d /= 10;
        --divisorScale;
    }
    // quotient x 10^scale = n x 10^(scale + divisorScale - scale_) / d
    int shift = scale + divisorScale - scale_;
    // A negative shift moves to the divisor: 1.2345 / 1 to 2 decimals is 12345 / 100, giving 123
    // and 1.23.
    if (shift < 0) {
        auto widened = MulPow10(d, -shift);
        if (!widened) {
            // The divisor outweighs the dividend: the quotient is below one unit of the last place.
            d = kMaxMagnitude;
            // The true divisor passed 2^128 while n is below 10^38, so the quotient is under one
            // half. One over kMaxMagnitude rounds the same way in every mode: to 0, or to one unit
            // where Floor or Ceiling moves away from zero.
            n = n == 0 ? 0 : 1;
        } else {
            d = *widened;
        }
        return Make(negative, RoundedQuotient(n, d, negative, mode), scale, "Divide");
    }
    if (auto widened = MulPow10(n, shift)) {
        return Make(negative, RoundedQuotient(*widened, d, negative, mode), scale, "Divide");
    }
    // Past 128 bits: divide exactly in 256 bits, giving up decimals only if even that is too narrow.
    U256 wide;
    // Each retry lowers scale and shift together, so the equation above still holds for the
    // smaller scale.
    while (!WidePow10(n, shift, wide)) {
        if (scale == 0) {
            LogOverflow("Divide");
            return Zero();
        }
        --scale;
        --shift;
    }
    U256 q, r;
    const U256 wd = Wide(d);
    DivideWide(wide, wd, q, r);
    bool remainder = Compare(r, U256{}) != 0;
    bool up = false;
    switch (mode) {
        case Rounding::TowardZero:
            break;
        case Rounding::Floor:
            up = remainder && negative;
            break;
        case Rounding::Ceiling:
            up = remainder && !negative;
            break;
        case Rounding::HalfAwayFromZero:
            // The same test as in RoundedQuotient; r is below wd, as Subtract requires.
            up = Compare(r, Subtract(wd, r)) >= 0;
            break;
    }
    // The increment cannot overflow: a divisor of 1 leaves no remainder, and any larger one keeps
    // q below 2^255.
    if (up) q = Add(q, Wide(1));
    UInt128 magnitude;
    if (!ReduceWide(q, scale, magnitude)) {
        LogOverflow("Divide");
        return Zero();
    }
    return Make(negative, magnitude, scale, "Divide");
}

Decimal Decimal::operator-() const { return Decimal(-coef_, scale_); }

// Works on magnitudes: equal signs add, and different signs subtract the smaller from the larger
// and take the larger one's sign. 1.5 + -0.25 aligns to 150 and 25, giving 125 at scale 2. This is
// tried in 128 bits first.
Decimal operator+(const Decimal& a, const Decimal& b) {
    using UInt128 = Decimal::UInt128;
    bool negA = a.coef_ < 0, negB = b.coef_ < 0;
    UInt128 ma = Magnitude(a.coef_), mb = Magnitude(b.coef_);
    int scale = std::max(a.scale_, b.scale_);
    auto alignedA = MulPow10(ma, scale - a.scale_);
    auto alignedB = MulPow10(mb, scale - b.scale_);
    if (alignedA && alignedB) {
        if (negA != negB) {
            if (*alignedA >= *alignedB) return Decimal::Make(negA, *alignedA - *alignedB, scale, "Add");
            return Decimal::Make(negB, *alignedB - *alignedA, scale, "Add");
        }
        UInt128 sum;
        if (!__builtin_add_overflow(*alignedA, *alignedB, &sum)) return Decimal::Make(negA, sum, scale, "Add");
    }
    // Past 128 bits: the exact sum in 256 bits, then rounded to 38 digits.
    U256 wa = Multiply(ma, kPow10[static_cast<size_t>(scale - a.scale_)]);
    U256 wb = Multiply(mb, kPow10[static_cast<size_t>(scale - b.scale_)]);
    bool negative = negA;
    U256 result;
    if (negA == negB) {
        result = Add(wa, wb);
    } else if (Compare(wa, wb) >= 0) {
        result = Subtract(wa, wb);
    } else {
        result = Subtract(wb, wa);
        negative = negB;
    }
    UInt128 magnitude;
    if (!ReduceWide(result, scale, magnitude)) {
        LogOverflow("Add");
        return Zero();
    }
    return Decimal::Make(negative, magnitude, scale, "Add");
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
    using UInt128 = Decimal::UInt128;
    bool negative = (a.coef_ < 0) != (b.coef_ < 0);
    UInt128 ma = Magnitude(a.coef_), mb = Magnitude(b.coef_);
    int scale = a.scale_ + b.scale_;
    UInt128 product;
    // The summed scale can reach 56; Make rounds it back to kMaxScale.
    if (!__builtin_mul_overflow(ma, mb, &product)) return Decimal::Make(negative, product, scale, "Multiply");
    // Past 128 bits: the exact product in 256 bits, then rounded to 38 digits.
    if (!ReduceWide(Multiply(ma, mb), scale, product)) {
        LogOverflow("Multiply");
        return Zero();
    }
    return Decimal::Make(negative, product, scale, "Multiply");
}

Decimal operator%(const Decimal& a, const Decimal& b) {
    if (b.coef_ == 0) {
        Log::Error("Decimal division by zero");
        return Zero();
    }
    // At a common scale the remainder of the coefficients is the remainder of the values: 5.5 % 2
    // is 55 % 20 = 15 at scale 1, so 1.5.
    int scale = std::max(a.scale_, b.scale_);
    Decimal::UInt128 ma = Magnitude(a.coef_), mb = Magnitude(b.coef_);
    auto alignedA = MulPow10(ma, scale - a.scale_);
    auto alignedB = MulPow10(mb, scale - b.scale_);
    if (alignedA && alignedB) return Decimal::Make(a.coef_ < 0, *alignedA % *alignedB, scale, "Modulo");
    // Past 128 bits. The remainder is below both the divisor and the dividend, so it fits.
    U256 q, r;
    DivideWide(Multiply(ma, kPow10[static_cast<size_t>(scale - a.scale_)]),
               Multiply(mb, kPow10[static_cast<size_t>(scale - b.scale_)]), q, r);
    // One of the operands was multiplied by 10^0 and is still below 10^38. The remainder does not
    // exceed it, so Narrow loses nothing.
    return Decimal::Make(a.coef_ < 0, Narrow(r), scale, "Modulo");
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    int sa = a.Sign(), sb = b.Sign();
    // Two zeros are equal here whatever their scales.
    if (sa != sb || sa == 0) return sa <=> sb;
    // The operand with fewer decimals is scaled up and the other keeps its coefficient: 1.50
    // against 1.5 compares 150 with 15 x 10.
    auto ma = MulPow10(Magnitude(a.coef_), std::max(0, b.scale_ - a.scale_));
    auto mb = MulPow10(Magnitude(b.coef_), std::max(0, a.scale_ - b.scale_));
    // Only the side scaled up can leave 128 bits, and then it is the larger.
    std::strong_ordering byMagnitude = !ma   ? std::strong_ordering::greater
                                       : !mb ? std::strong_ordering::less
                                             : *ma <=> *mb;
    // Between two negative values the larger magnitude is the smaller number, so the order is
    // flipped.
    return sa > 0 ? byMagnitude : 0 <=> byMagnitude;
}

namespace {

// A rounded coefficient of `digits` digits, stored without trailing zeros: a rounding that carried into
// one more digit (999 -> 1000) gives up that digit to the exponent.
void Normalise(std::uint64_t q, int exponent, int digits, SignificantDecimal& out) {
    if (q == static_cast<std::uint64_t>(kPow10[static_cast<size_t>(digits)])) {
        q /= 10;
        ++exponent;
    }
    // The test for zero is what ends the loop when q is 0, since 0 % 10 stays 0.
    while (q != 0 && q % 10 == 0) {
        q /= 10;
        ++exponent;
    }
    out.coefficient = q;
    out.exponent = exponent;
}

// m x 2^e rounded to `digits` significant digits (digits <= 19).
SignificantDecimal RoundBinary(std::uint64_t m, int e, bool negative, int digits, double exactValue) {
    SignificantDecimal out;
    out.negative = negative;
    if (m == 0) return out;
    // Removing factors of two keeps m small, so more values take the exact 128-bit route. The
    // float 0.125 arrives as 2^23 x 2^-26, becomes 1 x 2^-3, and then 5^3 = 125 with exponent -3.
    int tz = std::countr_zero(m);
    m >>= tz;
    e += tz;
    UInt128 n = 0;
    int exponent = 0;
    bool exact = false;
    if (e >= 0) {
        if (std::bit_width(m) + e <= 128) {
            n = static_cast<UInt128>(m) << e;
            exact = true;
        }
    } else if (-e < static_cast<int>(kPow5.size()) && !__builtin_mul_overflow(static_cast<UInt128>(m), kPow5[-e], &n)) {
        exponent = e;  // m x 2^e = m x 5^-e x 10^e
        exact = true;
    }
    std::uint64_t q = 0;
    if (exact) {
        int count = DigitCount(n);
        if (count <= digits) {
            q = static_cast<std::uint64_t>(n);
        } else {
            int drop = count - digits;
            UInt128 p = kPow10[drop];
            UInt128 whole = n / p;
            // p is at least 10 here and therefore even, so p / 2 is the exact half.
            bool up = n - whole * p >= p / 2;
            q = static_cast<std::uint64_t>(whole) + (up ? 1 : 0);
            exponent += drop;
        }
    } else {
        // Very small or very large values: the exact expansion, written out in full.
        char buf[1200];
        // A double's exact expansion has fewer than 800 significant digits, so 1100 decimals leave
        // nothing rounded and the buffer has room for all of them.
        auto res = std::to_chars(buf, buf + sizeof(buf), std::fabs(exactValue), std::chars_format::scientific, 1100);
        const char* p = buf;
        const char* e10 = std::find(buf, res.ptr, 'e');
        int taken = 0;
        for (; p < e10 && taken < digits; ++p) {
            if (*p == '.') continue;
            q = q * 10 + static_cast<std::uint64_t>(*p - '0');
            ++taken;
        }
        while (p < e10 && *p == '.') ++p;
        // The first digit not taken decides, because the digits are exact. With digits = 1 the
        // loop stops at the point, which is why it is skipped first.
        if (p < e10 && *p >= '5') ++q;
        int leading = 0;
        // from_chars accepts a minus sign but no plus sign, so the plus is stepped over.
        std::from_chars(e10 + 1 + (e10[1] == '+' ? 1 : 0), res.ptr, leading);
        // q is read as a whole number, so its exponent is that of its last digit: 15 digits with a
        // leading exponent of 300 give 286.
        exponent = leading - (taken - 1);
    }
    Normalise(q, exponent, digits, out);
    return out;
}

}  // namespace

namespace {

constexpr std::array<std::uint64_t, 20> MakePow10U64() {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}
constexpr std::array<std::uint64_t, 20> kPow10U64 = MakePow10U64();

// Gives 0 for zero, unlike DigitCount; SignificantFast passes at least 10^6.
int DigitCount64(std::uint64_t v) {
    int t = (std::bit_width(v) * 1233) >> 12;
    return t + (v >= kPow10U64[static_cast<size_t>(t)] ? 1 : 0);
}

// The common case of prices: |value| x 10^12 is exact in a double (24 bits times 5^12 needs 52), and for
// |value| from 10^-6 to about 1.8 x 10^7 its whole part has 7 to 19 digits, so the rounding runs on one
// 64-bit integer.
bool SignificantFast(float value, int digits, SignificantDecimal& out) {
    double scaled = std::fabs(static_cast<double>(value)) * 1e12;
    // The upper bound is below 2^64, which keeps the cast defined. Zero fails the lower bound and
    // is left to RoundBinary.
    if (!(scaled >= 1e6 && scaled < 1.8e19)) return false;
    auto whole = static_cast<std::uint64_t>(scaled);
    int count = DigitCount64(whole);
    std::uint64_t q = whole;
    int exponent = -12;
    if (count <= digits) {
        if (count < digits) return false;  // the fraction would hold significant digits
        // All the wanted digits are whole here, so the fraction alone decides the rounding.
        q += scaled - static_cast<double>(whole) >= 0.5 ? 1 : 0;
    } else {
        int drop = count - digits;
        std::uint64_t p = kPow10U64[static_cast<size_t>(drop)];
        // The float nearest to 10.05 gives whole = 10050000190734, 14 digits. For 7 digits p is
        // 10^7, q is 1005000 and the rest is below half; the exponent is -5, and Normalise turns
        // that into 1005 x 10^-2.
        q = whole / p;
        q += whole - q * p >= p / 2 ? 1 : 0;
        exponent += drop;
    }
    out.negative = std::signbit(value);
    Normalise(q, exponent, digits, out);
    return true;
}

}  // namespace

SignificantDecimal ToSignificant(float value, int digits) {
    // NaN and infinities come back as a plain zero, so a caller that must tell them apart tests
    // first, as FromFloat does.
    if (!std::isfinite(value)) return {};
    digits = std::clamp(digits, 1, 9);
    SignificantDecimal fast;
    if (SignificantFast(value, digits, fast)) return fast;
    auto bits = std::bit_cast<std::uint32_t>(value);
    int biased = static_cast<int>((bits >> 23) & 0xFF);
    std::uint64_t m = bits & 0x7FFFFF;
    int e = -149;
    // A biased exponent of 0 marks zero or a subnormal, which has no implicit leading bit and the
    // fixed exponent -149. For 1.0 the field is 127, so m = 2^23 and e = -23.
    if (biased != 0) {
        m |= 0x800000;
        e = biased - 150;
    }
    return RoundBinary(m, e, (bits >> 31) != 0, digits, static_cast<double>(value));
}

SignificantDecimal ToSignificant(double value, int digits) {
    if (!std::isfinite(value)) return {};
    auto bits = std::bit_cast<std::uint64_t>(value);
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t(1) << 52) - 1);
    // The same split as for float, with 52 stored bits: 1.0 has the field 1023, so m = 2^52 and e
    // = -52.
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t(1) << 52;
        e = biased - 1075;
    }
    return RoundBinary(m, e, (bits >> 63) != 0, std::clamp(digits, 1, 17), value);
}

}  // namespace engine
