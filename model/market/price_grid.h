#pragma once
// The tick grid in three forms that give the same answers: the general one in engine::Decimal; a
// fixed-point one in whole billionths for prices the order screens meet (0.001 up to 9 x 10^9, where the
// 7-significant-digit decimal has at most 9 decimals); and one in whole cents for the usual price, whose
// decimal is a whole number of cents below 10^5. SimulateDataSystem takes the narrowest that serves.

namespace price_grid {

bool CheckDecimal(bool isETF, float price);
float FixDecimal(bool isETF, float price, bool isPlus);

// False when the price is outside the form's range (the out value is then untouched).
bool CheckFixed(bool isETF, float price, bool& onGrid);
bool FixFixed(bool isETF, float price, bool isPlus, float& fixed);
bool CheckCents(bool isETF, float price, bool& onGrid);
bool FixCents(bool isETF, float price, bool isPlus, float& fixed);

}  // namespace price_grid
