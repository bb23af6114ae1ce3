// The quote platform's quote and tick-detail answers, handed to stock items as the market model asks for
// them.
#include "bridge_support.h"
#include "model/market/stock_item.h"

using namespace Korvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::PrepareBridges();
    const std::string text(fuzz_support::Text(data, size));
    QuenmarPlatform* bridge = QuenmarPlatform::Instance();

    StockItem item;
    QuenmarPlatform::GetSTKJson("2330",
                                QuenmarPlatform::JsonCallback::Make(
                                    nullptr, [&item](const engine::Json& quote) { item = StockItem(quote); }, 1));
    bridge->OnQuenmarGetSTKJson(text);
    bridge->OnQuenmarGetSTKJson(R"({"code": "2330"})");  // clears a request the text did not answer
    item.UpdateByServerData(engine::json::Parse(text).value_or(engine::Json()));

    StockItem listed(engine::json::Parse(R"({"code": "2330", "preClosePrice": "50"})").value());
    listed.UpdateLastDealInfo({});
    bridge->OnQuenmarGetStockDetail(text);
    (void)listed.LastDealInfoList().size();
    bridge->OnQuenmarShowMessage(text);
    return 0;
}
