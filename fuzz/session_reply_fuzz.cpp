// Login, register and player-info replies, with the player-data updates the sender makes from them.
#include "flow/user.h"
#include "fuzz_support.h"
#include "protocol/messages/file_messages.h"
#include "protocol/messages/session_messages.h"

using namespace Korvane;

// Decodes one body as four replies, then applies the player-info reply to the shared player data
// and reads back values from it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::World::Prepare();
    const std::string_view body = fuzz_support::Text(data, size);
    auto login = fuzz_support::Decode<LoginResponse>(body);
    // The token can be absent, so it is tested before its size is read.
    if (login->Token()) (void)login->Token()->size();
    fuzz_support::Decode<RegisterResponse>(body);
    fuzz_support::Decode<FileResponse>(body);
    auto info = fuzz_support::Decode<PlayerInfoResponse>(body);
    UserData& user = User::Instance()->UserData();
    // Runs whether or not the decode succeeded, so both updates must cope with a blank or partly
    // filled reply.
    user.UpdatePlayerInfo(info->ProfileData());
    user.UpdateDailyVolumePayInfo(info->DVPData());
    (void)user.NetAssets();
    (void)user.SettlementDay1();
    (void)user.DailyQuota();
    return 0;
}
