// The profit, rich and tag rank replies.
#include "fuzz_support.h"
#include "protocol/messages/rank_messages.h"

using namespace Korvane;

// Reads one body as three kinds of rank reply; only a crash or sanitizer report marks an input as
// bad, since results are discarded.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::World::Prepare();
    const std::string_view body = fuzz_support::Text(data, size);
    fuzz_support::Decode<RankGetInfoResponse>(body);
    fuzz_support::Decode<RichRankGetInfoResponse>(body);
    fuzz_support::Decode<ForumRankResponse>(body);
    return 0;
}
