#pragma once
// The server counts days on the simulated market's calendar, the one the quote platform uses.

#include "host/market_calendar.h"

namespace server {

using host::DayNumber;
using host::MarketCalendar;
using host::ParseClock;
using host::SessionHours;

}  // namespace server
