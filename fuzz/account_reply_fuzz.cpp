// The account queries into their sheets, the sell check and the holdings totals.
#include "flow/user.h"
#include "fuzz_support.h"
#include "protocol/messages/account_messages.h"

using namespace Korvane;

// Passes one body to eight account decoders in turn. Most results are dropped, but the storage
// reply goes on to the sell check and the unrealised-profit reply to the player's totals. Success
// is never tested, so both steps also run on a reply that failed to decode.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::World::Prepare();
    const std::string_view body = fuzz_support::Text(data, size);
    fuzz_support::Decode<AcctOrderCheckResponse>(body);
    fuzz_support::Decode<AcctOrderCheckDetailResponse>(body);
    fuzz_support::Decode<AcctDealDetailResponse>(body);
    fuzz_support::Decode<AcctUnrealProfitDetailResponse>(body);
    fuzz_support::Decode<AcctRealProfitResponse>(body);
    fuzz_support::Decode<AcctRealProfitDetailResponse>(body);
    auto holdings = fuzz_support::Decode<AcctStorageCheckResponse>(body);
    // Fifteen calls: an empty code and lot counts of -1, 0 and 2147483647 join the ordinary
    // values.
    for (const char* stock : {"2330", "", "1101"}) {
        for (int32_t lots : {-1, 0, 1, 2, 2147483647}) (void)holdings->CheckStockCanSaleByStorageCount(stock, lots);
    }
    auto unrealised = fuzz_support::Decode<AcctUnrealProfitResponse>(body);
    UserData& user = User::Instance()->UserData();
    user.UpdateUnrealProfitToUserData(unrealised->Data());
    (void)user.TotalProfitRate();
    return 0;
}
