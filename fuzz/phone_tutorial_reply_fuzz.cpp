// The phone-binding and tutorial replies.
#include "fuzz_support.h"
#include "protocol/messages/phone_tutorial_messages.h"

using namespace Korvane;

// Puts one body through three phone decoders and two tutorial decoders, after Prepare has created
// the tutorial runtime data. A reply that reports failure does not stop the later ones.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::World::Prepare();
    const std::string_view body = fuzz_support::Text(data, size);
    fuzz_support::Decode<PhoneStatusResponse>(body);
    fuzz_support::Decode<PhoneVerifyResponse>(body);
    fuzz_support::Decode<PhoneSendCodeResponse>(body);
    fuzz_support::Decode<TutorialGetResponse>(body);
    fuzz_support::Decode<TutorialSetResponse>(body);
    return 0;
}
