#pragma once
// The server as the exchange: working orders are matched against the simulated quote platform's price
// walk, step by step from where each order was last looked at up to "now", lazily, whenever the owner's
// account is touched. A buy fills when a step's price is at or below its limit, a sell when at or above;
// the whole working quantity fills at that step's price (a market order at its first step). An IOC or
// FOK order that does not fill at once is cancelled; a working order still open at the close of its
// session is cancelled. Fills move shares and cost, book the deal with its fee and tax, add to the
// settlement row of the trading day and leave a deal notification.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/decimal.h"
#include "engine/text/json.h"
#include "server/market_calendar.h"

namespace server {

struct RequestContext;
class Database;
struct StaticData;

// Matches the player's working orders up to ctx.now, then pays the settlements that have fallen due.
// False when there was neither a working order nor a settlement due: nothing was read to change then,
// and until the orders or settlement rows change it stays so for the rest of the day.
bool SettleAccount(RequestContext& ctx, std::string_view player);
// Matches one order now (right after it was placed or changed).
void MatchOrder(RequestContext& ctx, std::int64_t orderId);

// Shares of `stock` the player may still sell in the session of `sessionDay`: held shares not bought in
// that session or later, less those in working sell orders.
std::int64_t SellableShares(RequestContext& ctx, std::string_view player, std::string_view stock, DayNumber sessionDay);

// The order-list row of an order.
engine::Json OrderRow(RequestContext& ctx, std::int64_t orderId);

// The row codes of the order kinds: the request sends "1", "3", "4" or "9".
int OrderTypeRowCode(std::string_view requestCode);

}  // namespace server
