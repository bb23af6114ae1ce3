#pragma once
#include "model/user.h"
#include "screens/trading/order.h"
