#pragma once
// Market times (UTC+8) written as text in tests.

#include <cstdint>
#include <string_view>

namespace testsupport {

// Unix microseconds of a market-time "yyyy-MM-dd HH:mm:ss"; fails the test for another form.
std::int64_t MarketMicros(std::string_view text);

}  // namespace testsupport
