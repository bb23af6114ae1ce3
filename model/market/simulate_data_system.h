#pragma once
// The price rules of order entry: whether a stock number is an exchange-traded fund, whether a price
// lies on the tick grid of its price band, the tick at a price, and the price one tick up or down.
// Prices come and go as 32-bit floats; every grid test and step is exact decimal arithmetic on the
// float's 7-significant-digit decimal, so the float nearest to 10.05 is 10.05 here.
//
// Stocks: 0.01 below 10, 0.05 from 10, 0.1 from 50, 0.5 from 100, 1 from 500, 5 from 1000.
// Funds: 0.01 below 50, 0.05 from 50. A step down from a band's lower bound takes the tick of the band
// below it (1000 down is 999); a fund at 50 steps down by its own 0.05.

#include <string_view>

#include "engine/text/decimal.h"
#include "framework/singleton.h"

class SimulateDataSystem : public Korvane::Singleton<SimulateDataSystem> {
public:
    static constexpr std::string_view kFullTypeName = "SimulateDataSystem";

    SimulateDataSystem() { set_SingletonType(Korvane::SingletonType::GlobalInstance); }

    // Creating the service is all it takes.
    void Init() {}

    // Starts with "00", has three characters or more, and does not end in "K", "k" or "|".
    static bool CheckIsETF(std::string_view stockNo);
    // On the grid of its band; never for a negative price.
    static bool CheckPriceIsCorrect(bool isETF, float checkPrice);
    // The tick to add (isPlus) or take away at the price.
    static engine::Decimal GetStepPrice(bool isETF, float price, bool isPlus);
    // One step up or down; a price off the grid snaps down to it first (and going down, stops there).
    static float FixPriceToCorrect(bool isETF, float checkPrice, bool isPlus);
};
