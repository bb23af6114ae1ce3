#pragma once
// Exact decimal numbers for money and price arithmetic: a signed coefficient of up to 38 digits and a
// power-of-ten scale (value = coefficient x 10^-scale). Prices arrive as 32-bit floats and enter through
// their 7-significant-digit decimal, so the float nearest to 10.05 is exactly 10.05 here; nothing in
// between goes through binary floating point.
//
// Every operation works from the exact result: addition, subtraction, multiplication and modulo keep it,
// division rounds it to the scale the caller states. A result with more than 38 digits or kMaxScale
// decimals gives up decimals, rounded half away from zero. Faults never crash: a division by zero, or a
// whole part beyond 38 digits, logs an error and gives 0.

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Rounding {
    TowardZero,        // truncation: drops the fraction
    Floor,             // toward minus infinity
    Ceiling,           // toward plus infinity (a negative value moves toward zero)
    HalfAwayFromZero,  // 0.125 -> 0.13, -0.125 -> -0.13
};

class Decimal {
public:
    __extension__ typedef __int128 Int128;
    __extension__ typedef unsigned __int128 UInt128;

    static constexpr int kMaxDigits = 38;
    static constexpr int kMaxScale = 28;
    // The scale of operator/; use Divide to state another.
    static constexpr int kDivisionScale = 18;

    constexpr Decimal() = default;
    // Whole numbers are exact and convert implicitly; floats never do (use FromFloat).
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Decimal(T value)
        : coef_(static_cast<Int128>(value)) {}  // NOLINT(google-explicit-constructor)
    template <std::floating_point T>
    Decimal(T) = delete;

    // coefficient x 10^-scale, e.g. Scaled(5, 2) is 0.05. A scale outside 0..kMaxScale logs and gives 0.
    static Decimal Scaled(std::int64_t coefficient, int scale);
    // Plain decimal text: an optional sign, digits, an optional point and digits ("-12.50", "0.05").
    // Nothing for anything else, or for more than 38 digits or kMaxScale decimals.
    static std::optional<Decimal> Parse(std::string_view text);
    // The float's value rounded half away from zero to 7 significant digits (never binary arithmetic).
    // NaN, infinities and magnitudes beyond 38 digits log an error and give 0.
    static Decimal FromFloat(float value);

    // The nearest float / double of the exact value.
    float ToFloat() const;
    double ToDouble() const;
    // The whole part (truncated toward zero); outside the 64-bit range: a logged error and 0.
    std::int64_t ToInt64() const;
    // Invariant text with every digit of the scale: "1.50", "-0.05", "100".
    std::string ToString() const;

    int Sign() const { return coef_ > 0 ? 1 : (coef_ < 0 ? -1 : 0); }
    bool IsZero() const { return coef_ == 0; }
    int Scale() const { return scale_; }
    Int128 Coefficient() const { return coef_; }

    // Rounded to `decimals` places (0..kMaxScale); never gains digits.
    Decimal Round(int decimals, Rounding mode = Rounding::HalfAwayFromZero) const;
    Decimal Truncate() const { return Round(0, Rounding::TowardZero); }
    Decimal Ceiling() const { return Round(0, Rounding::Ceiling); }
    Decimal Floor() const { return Round(0, Rounding::Floor); }

    // The quotient rounded to `scale` decimals (0..kMaxScale) as `mode` says, from its exact value: so
    // Divide(x, 0, Ceiling) is the exact ceiling of the quotient.
    Decimal Divide(const Decimal& divisor, int scale, Rounding mode = Rounding::HalfAwayFromZero) const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b) { return a.Divide(b, kDivisionScale); }
    // The remainder of truncated division; it takes the dividend's sign (-7 % 5 is -2).
    friend Decimal operator%(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
    Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

    // By value: 1.50 equals 1.5.
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

private:
    constexpr Decimal(Int128 coef, int scale) : coef_(coef), scale_(scale) {}
    static Decimal Make(bool negative, UInt128 magnitude, int scale, const char* operation);

    Int128 coef_ = 0;
    int scale_ = 0;
};

// A binary floating-point value rounded half away from zero to a number of significant decimal digits,
// from its exact binary value: value = coefficient x 10^exponent, with trailing zeros stripped
// (0 is coefficient 0, exponent 0). Only for finite values.
struct SignificantDecimal {
    std::uint64_t coefficient = 0;
    int exponent = 0;
    bool negative = false;
};
SignificantDecimal ToSignificant(float value, int digits = 7);    // digits 1..9
SignificantDecimal ToSignificant(double value, int digits = 15);  // digits 1..17

}  // namespace engine
