#include "model/market/simulate_data_system.h"

#include <string>

#include "framework/logger.h"

using engine::Decimal;

namespace {

// The grid of a band: a modulo tick or a number of decimals kept by truncation.
struct Band {
    enum class Kind { Modulo, Decimals, None } kind;
    Decimal tick;  // Modulo
    int decimals;  // Decimals: 0, 1 or 2
};

const Decimal k1000 = 1000, k500 = 500, k100 = 100, k50 = 50, k10 = 10, k0 = 0;
const Decimal k5 = 5, kHalf = Decimal::Scaled(5, 1), kTwentieth = Decimal::Scaled(5, 2);

Band BandOf(bool isETF, const Decimal& d) {
    if (isETF) {
        if (d >= k50) return {Band::Kind::Modulo, kTwentieth, 0};
        if (d >= k0) return {Band::Kind::Decimals, {}, 2};
        return {Band::Kind::None, {}, 0};
    }
    if (d >= k1000) return {Band::Kind::Modulo, k5, 0};
    if (d >= k500) return {Band::Kind::Decimals, {}, 0};
    if (d >= k100) return {Band::Kind::Modulo, kHalf, 0};
    if (d >= k50) return {Band::Kind::Decimals, {}, 1};
    if (d >= k10) return {Band::Kind::Modulo, kTwentieth, 0};
    if (d >= k0) return {Band::Kind::Decimals, {}, 2};
    return {Band::Kind::None, {}, 0};
}

// d's distance above the grid line at or below it.
Decimal Remainder(const Band& band, const Decimal& d) {
    switch (band.kind) {
        case Band::Kind::Modulo:
            return d % band.tick;
        case Band::Kind::Decimals:
            return d - d.Round(band.decimals, engine::Rounding::TowardZero);
        case Band::Kind::None:
            return 0;
    }
    return 0;
}

void LogCheck(const Band& band, const Decimal& d, const Decimal& remainder, bool onGrid) {
    if (!Korvane::Logger::IsEnabled()) return;
    if (band.kind == Band::Kind::Modulo && band.tick == kTwentieth) {
        Korvane::Logger::Log(Korvane::Logger::LogType::General, d.ToString() + " % 0.05m = " + remainder.ToString());
    } else if (band.kind == Band::Kind::Decimals) {
        Korvane::Logger::Log(
            Korvane::Logger::LogType::General,
            (d - remainder).ToString() + " isEquals " + d.ToString() + " => " + (onGrid ? "True" : "False"));
    }
}

}  // namespace

bool SimulateDataSystem::CheckIsETF(std::string_view stockNo) {
    const bool isETF = stockNo.size() >= 3 && stockNo.substr(0, 2) == "00" && stockNo.back() != 'K' &&
                       stockNo.back() != 'k' && stockNo.back() != '|';
    if (Korvane::Logger::IsEnabled())
        Korvane::Logger::Log(Korvane::Logger::LogType::General,
                             std::string(stockNo) + " is ETF? " + (isETF ? "True" : "False"));
    return isETF;
}

bool SimulateDataSystem::CheckPriceIsCorrect(bool isETF, float checkPrice) {
    const Decimal d = Decimal::FromFloat(checkPrice);
    const Band band = BandOf(isETF, d);
    if (band.kind == Band::Kind::None) return false;
    const Decimal remainder = Remainder(band, d);
    const bool onGrid = remainder.IsZero();
    LogCheck(band, d, remainder, onGrid);
    return onGrid;
}

Decimal SimulateDataSystem::GetStepPrice(bool isETF, float price, bool isPlus) {
    if (isETF) return price >= 50 ? kTwentieth : Decimal::Scaled(1, 2);
    // Going down from a band's lower bound, the band below decides.
    auto from = [&](float bound) { return isPlus ? price >= bound : price > bound; };
    if (from(1000)) return k5;
    if (from(500)) return 1;
    if (from(100)) return kHalf;
    if (from(50)) return Decimal::Scaled(1, 1);
    if (from(10)) return kTwentieth;
    return Decimal::Scaled(1, 2);
}

float SimulateDataSystem::FixPriceToCorrect(bool isETF, float checkPrice, bool isPlus) {
    const Decimal d = Decimal::FromFloat(checkPrice);
    const Decimal r = Remainder(BandOf(isETF, d), d);
    const Decimal s = GetStepPrice(isETF, checkPrice, isPlus);
    if (r.IsZero()) return (isPlus ? d + s : d - s).ToFloat();
    const Decimal onGrid = d - r;
    return (isPlus ? onGrid + s : onGrid).ToFloat();
}
