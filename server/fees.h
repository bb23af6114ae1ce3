#pragma once
// Trading fees and the securities transaction tax, computed exactly as the game's account sheets and
// order screen compute them: the fee rate is `dealFee` millionths and the tax rate `tradeTax`
// thousandths of the traded value (no fee or tax when the setting is below 1), each rounded up to a whole
// unit in exact decimal arithmetic. Sums are 64-bit, so no amount the game can trade overflows.

#include <cstdint>

#include "engine/text/decimal.h"

namespace server {

struct FeeRates {
    int dealFee = 0;   // millionths
    int tradeTax = 0;  // thousandths
};

// ceiling(price x shares): the traded value of a deal.
std::int64_t TradeValue(const engine::Decimal& price, std::int64_t shares);
std::int64_t Fee(const FeeRates& rates, std::int64_t value);
std::int64_t Tax(const FeeRates& rates, std::int64_t value);
inline std::int64_t CostWithFee(const FeeRates& rates, std::int64_t cost) { return cost + Fee(rates, cost); }
// What a buy of `value` costs, and what a sale of `value` brings in.
inline std::int64_t Payable(const FeeRates& rates, std::int64_t value) { return CostWithFee(rates, value); }
inline std::int64_t Receivable(const FeeRates& rates, std::int64_t value) {
    return value - Fee(rates, value) - Tax(rates, value);
}

}  // namespace server
