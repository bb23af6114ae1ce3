#pragma once
// The phone-binding screen's open parameters: what to run after a successful binding.

#include "framework/callback.h"
#include "ui/show_ui_params.h"

namespace Korvane {

class BindingUIParam : public ShowUIParamsBase {
public:
    Callback<> updatePhoneBindingCB;
};

}  // namespace Korvane
