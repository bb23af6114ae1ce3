// The simulated order, the three order changes and sell-all.
#include "fuzz_support.h"
#include "protocol/messages/order_messages.h"

using namespace Korvane;

// Tries one body against five order decoders. Each call builds its own response object, so a reply
// left half filled by one decoder is not handed to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::World::Prepare();
    const std::string_view body = fuzz_support::Text(data, size);
    fuzz_support::Decode<SimulateOrderResponse>(body);
    fuzz_support::Decode<AcctOrderDeleteResponse>(body);
    fuzz_support::Decode<AcctOrderFixAmountResponse>(body);
    fuzz_support::Decode<AcctOrderFixPriceResponse>(body);
    fuzz_support::Decode<SellAllStockResponse>(body);
    return 0;
}
