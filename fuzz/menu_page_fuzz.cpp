// The quote platform's menu pages: the game screens they open and the trading screen's parameters built
// from their "param".
#include "bridge_support.h"
#include "screens/trading/simulate_ui_params.h"
#include "ui/ui_manager.h"

using namespace Korvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::PrepareBridges();
    const std::string text(fuzz_support::Text(data, size));
    QuenmarPlatform::Instance()->ShowEngineMenuPage(text);
    if (auto parsed = engine::json::Parse(text)) {
        SimulateUIParams params(*parsed);
        (void)params.stockID.size();
    }
    UIManager::Instance()->CleanAllUI({});
    return 0;
}
