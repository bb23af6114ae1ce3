#pragma once
// The server checks orders against the simulated market's price rules, the ones the quote platform
// prices on.

#include "host/exchange_rules.h"

namespace server {

using host::ExchangeRules;
using host::kMaxLotsPerOrder;
using host::kSharesPerLot;

}  // namespace server
