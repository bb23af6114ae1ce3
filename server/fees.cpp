/*
 * Works out a deal's value, fee and tax in decimal arithmetic, turning to an integer only after
 * rounding up.
 */
#include "server/fees.h"

namespace server {

using engine::Decimal;

std::int64_t TradeValue(const Decimal& price, std::int64_t shares) { return (price * shares).Ceiling().ToInt64(); }

// Value 100000 at dealFee 1425 is 142.5, so 143.
std::int64_t Fee(const FeeRates& rates, std::int64_t value) {
    if (rates.dealFee < 1) return 0;
    return (Decimal(value) * rates.dealFee * Decimal::Scaled(1, 6)).Ceiling().ToInt64();
}

std::int64_t Tax(const FeeRates& rates, std::int64_t value) {
    if (rates.tradeTax < 1) return 0;
    return (Decimal(value) * rates.tradeTax * Decimal::Scaled(1, 3)).Ceiling().ToInt64();
}

}  // namespace server
