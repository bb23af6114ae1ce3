/*
 * Builds options for the two hosts and routes messages sent through the native bridge into a list,
 * which Take and TakeOneJson empty for the tests.
 */
#include "host/host_test_support.h"

#include "engine/native/native_bridge.h"

namespace hosttest {

namespace json = engine::json;
using engine::Json;

host::QuenmarOptions QuoteOptions(int readyFrames, std::function<std::int64_t()> clock) {
    host::QuenmarOptions o;
    o.readyFrames = readyFrames;
    o.clock = std::move(clock);
    return o;
}

host::YorvexOptions MemberOptions(const std::filesystem::path& configFile, std::string memberId) {
    host::YorvexOptions o;
    o.configFile = configFile;
    o.memberId = std::move(memberId);
    return o;
}

void BridgeTest::SetUp() {
    EngineTest::SetUp();
    engine::native::SetMessageSender([this](std::string_view o, std::string_view m, std::string_view t) {
        // A view does not own its text, so the list keeps copies.
        received.push_back({std::string(o), std::string(m), std::string(t)});
    });
}

std::vector<Sent> BridgeTest::Take() {
    std::vector<Sent> out;
    out.swap(received);
    return out;
}

Json BridgeTest::TakeOneJson(std::string_view method) {
    auto got = Take();
    EXPECT_EQ(got.size(), 1u);
    // EXPECT_EQ records a failure and carries on, so this return keeps got[0] from being read in
    // an empty list.
    if (got.size() != 1) return Json();
    EXPECT_EQ(got[0].method, method);
    auto parsed = json::Parse(got[0].text);
    EXPECT_TRUE(parsed.has_value()) << got[0].text;
    return parsed ? *parsed : Json();
}

}  // namespace hosttest
