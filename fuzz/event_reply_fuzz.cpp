// The event list, vote information, vote, peek purchase and peeked holdings.
#include "fuzz_support.h"
#include "protocol/messages/event_messages.h"

using namespace Korvane;

// Offers the same body to five independent decoders, so an input shaped like any one of the
// replies reaches its parser without a selector byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Comes first because it creates the event runtime data before anything is decoded.
    fuzz_support::World::Prepare();
    const std::string_view body = fuzz_support::Text(data, size);
    fuzz_support::Decode<GetEventResponse>(body);
    fuzz_support::Decode<GetBossEventInfoResponse>(body);
    fuzz_support::Decode<VoteBossResponse>(body);
    fuzz_support::Decode<PayVotePeekResponse>(body);
    fuzz_support::Decode<VoteGetProfitResponse>(body);
    return 0;
}
