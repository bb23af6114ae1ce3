#pragma once
// The trading screen's open parameters, built from the quote platform's "param" object: "stk" (text) the
// stock, "dealType" (32-bit integer) the deal type; with "from" (a menu page) present, closing the screen
// hands back to the quote platform's page of that number. Absent or mistyped keys leave the stock empty
// and the deal type 0.

#include <cstdint>
#include <string>

#include "engine/text/json.h"
#include "framework/callback.h"
#include "ui/show_ui_params.h"

namespace Korvane {

class SimulateUIParams : public ShowUIParamsBase {
public:
    SimulateUIParams() = default;
    explicit SimulateUIParams(const engine::Json& param);

    std::string stockID;
    int32_t dealType = 0;
    Callback<> onCloseUICB;
};

}  // namespace Korvane
