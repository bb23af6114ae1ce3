#pragma once
// The trading screen's component types in the engine's component registry, under the names its template
// uses (SimulateUI, SimulateLabelItem, BestFivePriceItem, DealInfoItem, ConfirmOrderDialog,
// SimulateLockTipDialog). Calling again does nothing.

namespace Korvane {

void RegisterTradingComponentTypes();

}  // namespace Korvane
