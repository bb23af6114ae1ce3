// The quote platform's group requests: stock categories and the next category of a group, the
// self-selected group paged to, and the self-selected changes it asks the game server for.
#include "bridge_support.h"
#include "flow/stage_model.h"
#include "flow/user.h"
#include "protocol/messages/daily_volume_pay_messages.h"

using namespace Korvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::PrepareBridges();
    const std::string text(fuzz_support::Text(data, size));
    if (!StageModel::StockGroups()) StageModel::PrepareHubData();  // again after each fresh engine
    QuenmarPlatform* bridge = QuenmarPlatform::Instance();
    bridge->GetStockCategorys(text);
    bridge->GetStocks(text);
    bridge->GetNextCategory(text);
    bridge->OnQuenmarRequestSelfSelectedGroup(text);
    (void)QuenmarPlatform::WrapSelfSelectedGroup(text, 5);
    if (auto request = QuenmarPlatform::BuildSelfSelectedChange(text)) (void)request->ToJson();
    bridge->SendSelfSelectedAllGroupsToNative();
    return 0;
}
