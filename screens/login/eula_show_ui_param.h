#pragma once
// The terms screen's open parameters: what its confirm button runs (when set and alive) before the screen
// hides.

#include "framework/callback.h"
#include "ui/show_ui_params.h"

namespace Korvane {

class EULAShowUIParam : public ShowUIParamsBase {
public:
    Callback<> confirmCB;
};

}  // namespace Korvane
