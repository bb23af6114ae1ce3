#pragma once
// The shop's open parameters: the tab to show (0 cash goods, 1 peek goods) and what to run when it closes.

#include "framework/callback.h"
#include "ui/show_ui_params.h"

namespace Korvane {

class RechargeUIParam : public ShowUIParamsBase {
public:
    int page = 0;
    Callback<> onCloseCB;
};

}  // namespace Korvane
