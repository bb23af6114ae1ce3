/*
 * Fills the open parameters from a JSON object; the members' defaults stand for keys that cannot
 * be read.
 */
#include "screens/trading/simulate_ui_params.h"

#include "flow/quenmar_platform.h"
#include "framework/json_data_extended.h"

namespace Korvane {

SimulateUIParams::SimulateUIParams(const engine::Json& param) {
    JsonDataExtended::TryGetString(&param, "stk", stockID);
    JsonDataExtended::TryGetInt(&param, "dealType", dealType);
    int32_t from = 0;
    if (JsonDataExtended::TryGetInt(&param, "from", from)) {
        // Captures from by value, since the callback runs after this constructor's local is gone.
        onCloseUICB = Callback<>::Make(
            nullptr, [from] { QuenmarPlatform::ShowNativeUI(from); }, &SimulateUIParams::onCloseUICB);
    }
}

}  // namespace Korvane
