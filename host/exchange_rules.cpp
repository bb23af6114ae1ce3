#include "host/exchange_rules.h"

#include <algorithm>

namespace host {
namespace {

using engine::Decimal;
using engine::Rounding;

const Decimal kMinPrice = Decimal::Scaled(1, 2);

// The tick of the band a price at or above `price` rounds into; band bounds are multiples of both
// neighbouring ticks, so snapping with the tick of the candidate's band stays on the grid.
Decimal Snap(bool etf, const Decimal& price, Rounding mode) {
    if (price.Sign() <= 0) return kMinPrice;
    const Decimal tick = ExchangeRules::Tick(etf, price);
    Decimal snapped = price.Divide(tick, 0, mode) * tick;
    // Rounding up across a band bound can land on a price of the next band's grid, which is fine; rounding
    // down below a bound lands on the lower band's grid, whose tick divides the bound.
    return std::max(snapped, kMinPrice);
}

}  // namespace

bool ExchangeRules::IsEtf(std::string_view code) {
    if (code.size() < 3 || code.substr(0, 2) != "00") return false;
    const char last = code.back();
    return last != 'K' && last != 'k' && last != '|';
}

Decimal ExchangeRules::Tick(bool etf, const Decimal& p) {
    if (p.Sign() < 0) return 0;
    if (etf) return p >= 50 ? Decimal::Scaled(5, 2) : Decimal::Scaled(1, 2);
    if (p >= 1000) return 5;
    if (p >= 500) return 1;
    if (p >= 100) return Decimal::Scaled(5, 1);
    if (p >= 50) return Decimal::Scaled(1, 1);
    if (p >= 10) return Decimal::Scaled(5, 2);
    return Decimal::Scaled(1, 2);
}

bool ExchangeRules::OnGrid(bool etf, const Decimal& price) {
    if (price.Sign() <= 0) return false;
    return (price % Tick(etf, price)).IsZero();
}

Decimal ExchangeRules::FloorToGrid(bool etf, const Decimal& price) { return Snap(etf, price, Rounding::Floor); }
Decimal ExchangeRules::CeilToGrid(bool etf, const Decimal& price) { return Snap(etf, price, Rounding::Ceiling); }

Decimal ExchangeRules::LimitUp(std::string_view code, const Decimal& reference) const {
    return FloorToGrid(IsEtf(code), reference * Decimal::Scaled(11, 1));
}

Decimal ExchangeRules::LimitDown(std::string_view code, const Decimal& reference) const {
    return CeilToGrid(IsEtf(code), reference * Decimal::Scaled(9, 1));
}

Decimal ExchangeRules::Nearest(std::string_view code, const Decimal& price) const {
    const bool etf = IsEtf(code);
    const Decimal down = FloorToGrid(etf, price);
    const Decimal up = CeilToGrid(etf, price);
    return (price - down) < (up - price) ? down : up;
}

}  // namespace host
