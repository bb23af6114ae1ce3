#include "model/market/simulate_data_system.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <utility>

#include "framework/logger.h"
#include "model/market/price_grid.h"

using engine::Decimal;

namespace {

// ---- the bands, shared by both forms

enum class Grid { Modulo, Decimals, None };

// A band: its grid and, in units of 10^-2 (hundredths), its modulo tick; or the decimals it keeps.
struct Band {
    Grid grid;
    int64_t tickHundredths;  // Modulo
    int decimals;            // Decimals: 0, 1 or 2
};

// The band of a value given as hundredths compared with the bounds (value >= bound x 100).
template <class GreaterEqual>
Band BandOf(bool isETF, GreaterEqual atLeast) {
    if (isETF) {
        if (atLeast(5000)) return {Grid::Modulo, 5, 0};
        if (atLeast(0)) return {Grid::Decimals, 0, 2};
        return {Grid::None, 0, 0};
    }
    if (atLeast(100000)) return {Grid::Modulo, 500, 0};
    if (atLeast(50000)) return {Grid::Decimals, 0, 0};
    if (atLeast(10000)) return {Grid::Modulo, 50, 0};
    if (atLeast(5000)) return {Grid::Decimals, 0, 1};
    if (atLeast(1000)) return {Grid::Modulo, 5, 0};
    if (atLeast(0)) return {Grid::Decimals, 0, 2};
    return {Grid::None, 0, 0};
}

// The tick in hundredths; the float price is compared with the bounds (going down from a band's lower
// bound, the band below decides).
int64_t StepHundredths(bool isETF, float price, bool isPlus) {
    if (isETF) return price >= 50 ? 5 : 1;
    static constexpr std::array<int64_t, 6> kTicks = {1, 5, 10, 50, 100, 500};
    const int index = isPlus ? (price >= 10) + (price >= 50) + (price >= 100) + (price >= 500) + (price >= 1000)
                             : (price > 10) + (price > 50) + (price > 100) + (price > 500) + (price > 1000);
    return kTicks[static_cast<size_t>(index)];
}

void LogCheck(const Band& band, const std::string& value, const std::string& remainder, const std::string& onGridLine,
              bool onGrid) {
    if (band.grid == Grid::Modulo && band.tickHundredths == 5) {
        Korvane::Logger::Log(Korvane::Logger::LogType::General, value + " % 0.05m = " + remainder);
    } else if (band.grid == Grid::Decimals) {
        Korvane::Logger::Log(Korvane::Logger::LogType::General,
                             onGridLine + " isEquals " + value + " => " + (onGrid ? "True" : "False"));
    }
}

// ---- the general form

Band DecimalBand(bool isETF, const Decimal& d) {
    return BandOf(isETF, [&](int64_t hundredths) { return d >= Decimal::Scaled(hundredths, 2); });
}

Decimal DecimalRemainder(const Band& band, const Decimal& d) {
    switch (band.grid) {
        case Grid::Modulo:
            return d % Decimal::Scaled(band.tickHundredths, 2);
        case Grid::Decimals:
            return d - d.Round(band.decimals, engine::Rounding::TowardZero);
        case Grid::None:
            return 0;
    }
    return 0;
}

// ---- the fixed-point form: whole billionths, with tables in place of branches

constexpr int kScale = 9;
constexpr std::array<float, 10> kPow10f = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f};

constexpr std::array<uint64_t, 20> kPow10U = [] {
    std::array<uint64_t, 20> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// The band's index: how many lower bounds the value reaches (0: negative). Stocks: 0, 10, 50, 100,
// 500, 1000; funds: 0, 50.
int FixedBandIndex(bool isETF, int64_t v) {
    constexpr int64_t B = 1'000'000'000;
    if (isETF) return (v >= 0) + (v >= 50 * B);
    return (v >= 0) + (v >= 10 * B) + (v >= 50 * B) + (v >= 100 * B) + (v >= 500 * B) + (v >= 1000 * B);
}

// The grid of each band in billionths: a tick, or the unit its kept decimals leave, the same modulus
// either way (one decimal: 0.1, none: 1).
constexpr std::array<int64_t, 7> kStockGrid = {1,           10'000'000,    50'000'000,   100'000'000,
                                               500'000'000, 1'000'000'000, 5'000'000'000};

// v modulo its band's grid; 0 for no band. A fund's two bands have the grids of a stock's first two.
int64_t FixedRemainder(int index, int64_t v) { return index == 0 ? 0 : v % kStockGrid[static_cast<size_t>(index)]; }

// Decimal digits of v >= 1: log10 from the bit length, corrected by one comparison.
int DigitCount(uint64_t v) {
    const int t = ((64 - __builtin_clzll(v)) * 1233) >> 12;
    return t + (v >= kPow10U[static_cast<size_t>(t)] ? 1 : 0);
}

// The price's 7-significant-digit decimal in billionths, rounded the way engine::ToSignificant rounds
// (from the exact binary value, halves up). False outside 0.001 .. 9 x 10^9, where the billionths would
// not hold the decimal. |price| x 10^9 is exact in a double (a 24-bit mantissa times 5^9 needs 45 bits),
// so its whole part and the digits below the seventh are exact too.
bool ToFixed(float price, int64_t& out) {
    if (price == 0) {
        out = 0;
        return true;
    }
    const double x = std::fabs(static_cast<double>(price)) * 1e9;
    if (!(x >= 1e6 && x < 9e18)) return false;
    const auto whole = static_cast<uint64_t>(static_cast<int64_t>(x));
    const int drop = DigitCount(whole) - 7;
    uint64_t v;
    if (drop <= 0) {
        if (drop < 0) return false;
        v = whole + (x - static_cast<double>(whole) >= 0.5 ? 1 : 0);
    } else {
        const uint64_t unit = kPow10U[static_cast<size_t>(drop)];
        const uint64_t q = whole / unit;
        v = (q + (whole - q * unit >= unit / 2 ? 1 : 0)) * unit;
    }
    out = std::signbit(price) ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
    return true;
}

// The nearest float of n billionths. A whole number below 2^24 and a power of ten up to 10^9 are exact
// floats, and one IEEE division rounds their quotient correctly: whole cents over 100 is the usual case.
// Anything else goes through the decimal.
float FromFixed(int64_t n) {
    const uint64_t m = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    float f;
    if (m % 10'000'000 == 0 && m / 10'000'000 < (uint64_t{1} << 24)) {
        f = static_cast<float>(m / 10'000'000) / 100.0f;
    } else {
        uint64_t c = m;
        int decimals = kScale;
        while (decimals > 0 && c % 10 == 0) {
            c /= 10;
            --decimals;
        }
        if (c >= (uint64_t{1} << 24)) return Decimal::Scaled(n, kScale).ToFloat();
        f = static_cast<float>(c) / kPow10f[static_cast<size_t>(decimals)];
    }
    return n < 0 ? -f : f;
}

// The value without trailing zeros: "10.05", "1000".
std::string FixedText(int64_t v) {
    std::string text = Decimal::Scaled(v, kScale).ToString();
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

void LogFixed(bool isETF, int64_t v, int64_t r, bool onGrid) {
    const Band band = BandOf(isETF, [&](int64_t hundredths) { return v >= hundredths * 10'000'000; });
    LogCheck(band, FixedText(v), FixedText(r), FixedText(v - r), onGrid);
}

// ---- whole cents: the usual price, in 32-bit integers and without a division by a variable

// The price's 7-significant-digit decimal in whole cents, when it is one and below 10^5 in size. There a
// float's spacing (ulp) is finer than the 7-digit step (at most 0.98 of it) and every cent is a multiple of
// that step, so a price within half an ulp of c/100 has c/100 as its 7-digit decimal; price x 100 is exact
// in a double (24 bits times 7), so the test is exact.
inline bool ToCents(float price, int32_t& out) {
    const double hundredths = static_cast<double>(price) * 100;
    if (!(hundredths > -1e7 && hundredths < 1e7)) return false;
    const auto c = static_cast<int32_t>(hundredths < 0 ? hundredths - 0.5 : hundredths + 0.5);
    const auto biased = static_cast<int>((std::bit_cast<uint32_t>(price) >> 23) & 0xFF);
    // The ulp, 2^(exponent - 23), as a double built from its bits.
    const double ulp = std::bit_cast<double>(static_cast<uint64_t>(std::max(biased, 1) - 150 + 1023) << 52);
    out = c;
    return std::fabs(hundredths - static_cast<double>(c)) <= 50 * ulp;
}

// The band's index as FixedBandIndex counts it, from cents.
inline int CentsBandIndex(bool isETF, int32_t c) {
    if (isETF) return (c >= 0) + (c >= 5000);
    return (c >= 0) + (c >= 1000) + (c >= 5000) + (c >= 10000) + (c >= 50000) + (c >= 100000);
}

// kStockGrid in cents, and for each grid g the multiplier ceil(2^40 / g): for 0 <= c < 2^24, c x it / 2^40
// exceeds c / g by less than 2^-16, too little to reach the next whole number (c / g falls at least 1/g
// short of it), so it gives the quotient exactly.
constexpr std::array<uint32_t, 7> kCentsGrid = {1, 1, 5, 10, 50, 100, 500};
constexpr std::array<uint64_t, 7> kCentsReciprocal = [] {
    std::array<uint64_t, 7> m{};
    for (size_t i = 0; i < m.size(); ++i) m[i] = ((uint64_t{1} << 40) + kCentsGrid[i] - 1) / kCentsGrid[i];
    return m;
}();

inline int32_t CentsRemainder(int index, int32_t c) {
    if (index == 0) return 0;
    const auto u = static_cast<uint64_t>(c);
    const auto i = static_cast<size_t>(index);
    return static_cast<int32_t>(u - ((u * kCentsReciprocal[i]) >> 40) * kCentsGrid[i]);
}

}  // namespace

namespace price_grid {

bool CheckDecimal(bool isETF, float price) {
    const Decimal d = Decimal::FromFloat(price);
    const Band band = DecimalBand(isETF, d);
    if (band.grid == Grid::None) return false;
    const Decimal r = DecimalRemainder(band, d);
    if (Korvane::Logger::IsEnabled()) LogCheck(band, d.ToString(), r.ToString(), (d - r).ToString(), r.IsZero());
    return r.IsZero();
}

float FixDecimal(bool isETF, float price, bool isPlus) {
    const Decimal d = Decimal::FromFloat(price);
    const Decimal r = DecimalRemainder(DecimalBand(isETF, d), d);
    const Decimal s = Decimal::Scaled(StepHundredths(isETF, price, isPlus), 2);
    if (r.IsZero()) return (isPlus ? d + s : d - s).ToFloat();
    const Decimal onGrid = d - r;
    return (isPlus ? onGrid + s : onGrid).ToFloat();
}

bool CheckCents(bool isETF, float price, bool& onGrid) {
    int32_t c;
    if (!ToCents(price, c)) return false;
    const int index = CentsBandIndex(isETF, c);
    const int32_t r = CentsRemainder(index, c);
    onGrid = index > 0 && r == 0;
    if (index > 0 && Korvane::Logger::IsEnabled())
        LogFixed(isETF, c * int64_t{10'000'000}, r * int64_t{10'000'000}, onGrid);
    return true;
}

bool FixCents(bool isETF, float price, bool isPlus, float& fixed) {
    int32_t c;
    if (!ToCents(price, c)) return false;
    const int32_t r = CentsRemainder(CentsBandIndex(isETF, c), c);
    const auto s = static_cast<int32_t>(StepHundredths(isETF, price, isPlus));
    const int32_t base = c - r;
    // Below 2^24 in size, so the float conversion is exact and the one division rounds correctly.
    fixed = static_cast<float>(r == 0 ? (isPlus ? c + s : c - s) : (isPlus ? base + s : base)) / 100.0f;
    return true;
}

bool CheckFixed(bool isETF, float price, bool& onGrid) {
    int64_t v;
    if (!ToFixed(price, v)) return false;
    const int index = FixedBandIndex(isETF, v);
    const int64_t r = FixedRemainder(index, v);
    onGrid = index > 0 && r == 0;
    if (index > 0 && Korvane::Logger::IsEnabled()) LogFixed(isETF, v, r, onGrid);
    return true;
}

bool FixFixed(bool isETF, float price, bool isPlus, float& fixed) {
    int64_t v;
    if (!ToFixed(price, v)) return false;
    const int64_t r = FixedRemainder(FixedBandIndex(isETF, v), v);
    const int64_t s = StepHundredths(isETF, price, isPlus) * 10'000'000;
    // On the grid: one step either way. Off it: down to the grid, and a step up from there.
    const int64_t base = v - r;
    fixed = FromFixed(r == 0 ? (isPlus ? v + s : v - s) : (isPlus ? base + s : base));
    return true;
}

}  // namespace price_grid

bool SimulateDataSystem::CheckIsETF(std::string_view stockNo) {
    const bool isETF = stockNo.size() >= 3 && stockNo.substr(0, 2) == "00" && stockNo.back() != 'K' &&
                       stockNo.back() != 'k' && stockNo.back() != '|';
    if (Korvane::Logger::IsEnabled())
        Korvane::Logger::Log(Korvane::Logger::LogType::General,
                             std::string(stockNo) + " is ETF? " + (isETF ? "True" : "False"));
    return isETF;
}

bool SimulateDataSystem::CheckPriceIsCorrect(bool isETF, float checkPrice) {
    bool onGrid;
    if (price_grid::CheckCents(isETF, checkPrice, onGrid) || price_grid::CheckFixed(isETF, checkPrice, onGrid))
        return onGrid;
    return price_grid::CheckDecimal(isETF, checkPrice);
}

Decimal SimulateDataSystem::GetStepPrice(bool isETF, float price, bool isPlus) {
    return Decimal::Scaled(StepHundredths(isETF, price, isPlus), 2);
}

float SimulateDataSystem::FixPriceToCorrect(bool isETF, float checkPrice, bool isPlus) {
    float fixed;
    if (price_grid::FixCents(isETF, checkPrice, isPlus, fixed) ||
        price_grid::FixFixed(isETF, checkPrice, isPlus, fixed))
        return fixed;
    return price_grid::FixDecimal(isETF, checkPrice, isPlus);
}
