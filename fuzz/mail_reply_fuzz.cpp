// The mailbox, receive, notification-list and flag replies, with the red points set from the flags.
#include "fuzz_support.h"
#include "model/notify/notify_red_point_system.h"
#include "protocol/messages/mail_messages.h"

using namespace Korvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::World::Prepare();
    const std::string_view body = fuzz_support::Text(data, size);
    fuzz_support::Decode<MailGetAllResponse>(body);
    fuzz_support::Decode<MailReceiveResponse>(body);
    fuzz_support::Decode<NotificationResponse>(body);
    fuzz_support::Decode<SetNotifyResponse>(body);
    fuzz_support::Decode<SetNotifyBatchResponse>(body);
    auto flags = fuzz_support::Decode<GetNotifyResponse>(body);
    NotifyRedPointSystem::Instance()->UpdateDataByServer(flags->Data());
    return 0;
}
