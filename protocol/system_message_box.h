#pragma once
// What the request sender needs of the UI, which lives in the layer above: the system message box (the
// UI manager's ShowSystemMessage). The UI defines it.

#include <string>

#include "framework/callback.h"

namespace Korvane::SystemMessageBox {

void Show(std::string message, bool isOnlyConfirm, Callback<> confirmCB, bool isTimeStop, Callback<> cancelCB,
          std::string confirmBtnName, std::string cancelBtnName, bool showBlackImg, bool showBlurMask,
          bool attachToOverlay);

}  // namespace Korvane::SystemMessageBox
