#pragma once
// Shared pieces of the host tests: market times, JSON shape checks and a test whose engine hands the
// hosts' messages to a list instead of to scene objects.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/json.h"
#include "host/quenmar_sdk.h"
#include "host/yorvex_sdk.h"
#include "support/engine_fixture.h"
#include "support/json_shape.h"
#include "support/market_time.h"

namespace hosttest {

using testsupport::ExpectShape;
using testsupport::MarketMicros;

host::QuenmarOptions QuoteOptions(int readyFrames, std::function<std::int64_t()> clock = {});
host::YorvexOptions MemberOptions(const std::filesystem::path& configFile, std::string memberId = "");

struct Sent {
    std::string object, method, text;
};

class BridgeTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    // What the hosts sent and the game received so far; emptied by the call.
    std::vector<Sent> Take();
    // The one message received since the last Take, parsed; fails the test otherwise.
    engine::Json TakeOneJson(std::string_view method);

    std::vector<Sent> received;
};

}  // namespace hosttest
