#pragma once
// The exchange's price rules: the tick grid of each price band (funds have their own), the daily price
// limits of 10% either side of the reference price, and the trading lot. The simulated quote platform
// lists its prices on them and the local server checks orders against them. Prices are exact decimals;
// a price is valid only on its band's grid.

#include <cstdint>
#include <string_view>

#include "engine/text/decimal.h"
#include "host/price_walk.h"

namespace host {

inline constexpr std::int64_t kSharesPerLot = 1000;
inline constexpr int kMaxLotsPerOrder = 99999;

class ExchangeRules : public PriceGrid {
public:
    // Exchange-traded funds: numbers starting "00" with at least three characters whose last one is not
    // "K", "k" or "|".
    static bool IsEtf(std::string_view code);
    // The tick of the band `price` lies in (0 below zero).
    static engine::Decimal Tick(bool etf, const engine::Decimal& price);
    static bool OnGrid(bool etf, const engine::Decimal& price);
    static engine::Decimal FloorToGrid(bool etf, const engine::Decimal& price);
    static engine::Decimal CeilToGrid(bool etf, const engine::Decimal& price);

    // 10% above the reference, down to the grid; 10% below it, up to the grid (never below one tick).
    engine::Decimal LimitUp(std::string_view code, const engine::Decimal& reference) const override;
    engine::Decimal LimitDown(std::string_view code, const engine::Decimal& reference) const override;
    engine::Decimal Nearest(std::string_view code, const engine::Decimal& price) const override;
};

}  // namespace host
