#include "host/quote_host.h"
#include "server/game_server.h"
#include "screens/trading/order.h"
