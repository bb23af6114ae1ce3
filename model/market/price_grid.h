#pragma once
// The tick grid in two forms that give the same answers: the general one in engine::Decimal, and a
// fixed-point one in whole billionths for prices the order screens meet (0.001 up to 9 x 10^9, where the
// 7-significant-digit decimal has at most 9 decimals), which SimulateDataSystem uses when it can.

namespace price_grid {

bool CheckDecimal(bool isETF, float price);
float FixDecimal(bool isETF, float price, bool isPlus);

// False when the price is outside the fixed-point range (the out value is then untouched).
bool CheckFixed(bool isETF, float price, bool& onGrid);
bool FixFixed(bool isETF, float price, bool isPlus, float& fixed);

}  // namespace price_grid
