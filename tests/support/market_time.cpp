#include "support/market_time.h"

#include <gtest/gtest.h>

#include "engine/text/datetime.h"

namespace testsupport {

std::int64_t MarketMicros(std::string_view text) {
    auto t = engine::DateTime::ParseExact(text, "yyyy-MM-dd HH:mm:ss", engine::kMarketOffsetMinutes);
    EXPECT_TRUE(t.has_value()) << text;
    return t ? t->UnixMicros() : 0;
}

}  // namespace testsupport
