// The member platform's login answer: the member id, bind kind and key it carries, and the success
// callback it runs.
#include "bridge_support.h"

using namespace Korvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::PrepareBridges();
    YorvexPlatform* bridge = YorvexPlatform::Instance();
    int logins = 0;
    bridge->Login(Callback<>::Make(
        nullptr, [&logins] { ++logins; }, 1));
    bridge->OnYorvexLogin(std::string(fuzz_support::Text(data, size)));
    if (logins != 1) __builtin_trap();  // the callback runs whatever the answer held
    (void)bridge->OperatorID().size();
    (void)bridge->OperatorToken().size();
    return 0;
}
