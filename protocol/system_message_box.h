#pragma once
// What the request sender needs of the UI, which lives in the layer above: the system message box (the
// UI manager's ShowSystemMessage). The UI defines it.

#include <string>

#include "framework/callback.h"

namespace Korvane::SystemMessageBox {

// One system message as the UI manager's ShowSystemMessage takes it; empty button names keep the
// default captions.
struct Message {
    std::string message{};
    bool isOnlyConfirm = true;
    Callback<> confirmCB{};
    bool isTimeStop = false;
    Callback<> cancelCB{};
    std::string confirmBtnName{};
    std::string cancelBtnName{};
    bool showBlackImg = false;
    bool showBlurMask = false;
    bool attachToOverlay = false;
};

void Show(Message message);

}  // namespace Korvane::SystemMessageBox
