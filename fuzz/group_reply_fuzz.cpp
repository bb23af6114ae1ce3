// The settlement reply and the self-selected group replies into the player's groups, then a group change
// prepared from them.
#include "flow/user.h"
#include "fuzz_support.h"
#include "protocol/messages/daily_volume_pay_messages.h"

using namespace Korvane;

// Decodes one body as four replies, then builds change requests by two routes: one edits the first
// group the player holds, the other refreshes from the body parsed as plain JSON. The second needs
// no groups, so it runs even when decoding yields none.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::World::Prepare();
    const std::string_view body = fuzz_support::Text(data, size);
    fuzz_support::Decode<DailyVolumePayResponse>(body);
    fuzz_support::Decode<SelfSelectedGetAllReponse>(body);
    fuzz_support::Decode<SelfSelectedGetResponse>(body);
    fuzz_support::Decode<SelfSelectedSetResponse>(body);
    UserData& user = User::Instance()->UserData();
    // The pointer may be null and begin() needs an element, so both are checked before the first
    // id is read.
    if (const auto* groups = user.GetSelfSelectedAllGroups(); groups && !groups->empty()) {
        SelfSelectedSetRequest change;
        const int32_t id = groups->begin()->first;
        change.ChangeStockCodeList(id, "2330", true);
        change.ChangeStockCodeList(id, "2330", false);
        (void)change.ToJson();
    }
    // Malformed text gives no value and skips the refresh.
    if (auto parsed = engine::json::Parse(body)) {
        SelfSelectedSetRequest refresh;
        refresh.RefreshAll(1, &*parsed);
        (void)refresh.ToJson();
    }
    return 0;
}
