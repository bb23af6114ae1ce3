#pragma once
// The trading and account screens' component types in the engine's component registry, under the names
// their templates use (SimulateUI, SimulateLabelItem, BestFivePriceItem, DealInfoItem, ConfirmOrderDialog,
// SimulateLockTipDialog, AccountUI). Calling again does nothing.

namespace Korvane {

void RegisterTradingComponentTypes();

}  // namespace Korvane
