#include "host/host_test_support.h"

#include "engine/native/native_bridge.h"
#include "engine/text/datetime.h"

namespace hosttest {

namespace json = engine::json;
using engine::Json;

std::int64_t MarketMicros(std::string_view text) {
    auto t = engine::DateTime::ParseExact(text, "yyyy-MM-dd HH:mm:ss", engine::kMarketOffsetMinutes);
    EXPECT_TRUE(t.has_value()) << text;
    return t ? t->UnixMicros() : 0;
}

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

void ExpectShape(const Json& value, const Json& shape, const std::string& where) {
    if (shape.is_string()) {
        const std::string kind = shape.get<std::string>();
        const bool ok = kind == "any" || (kind == "string" && value.is_string()) ||
                        (kind == "int" && json::GetInt(value).has_value()) || (kind == "array" && value.is_array()) ||
                        (kind == "object" && value.is_object()) || (kind == "bool" && value.is_boolean());
        EXPECT_TRUE(ok) << where << " should be " << kind << ", is " << value.dump();
        return;
    }
    ASSERT_TRUE(value.is_object()) << where << " should be an object, is " << value.dump();
    std::vector<std::string> keys, expected;
    for (auto it = value.begin(); it != value.end(); ++it) keys.push_back(it.key());
    for (auto it = shape.begin(); it != shape.end(); ++it) expected.push_back(it.key());
    ASSERT_EQ(keys, expected) << where << ": keys or their order differ in " << value.dump();
    for (auto it = shape.begin(); it != shape.end(); ++it)
        ExpectShape(value[it.key()], it.value(), where + "." + it.key());
}

void BridgeTest::SetUp() {
    EngineTest::SetUp();
    engine::native::SetMessageSender([this](std::string_view o, std::string_view m, std::string_view t) {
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
    if (got.size() != 1) return Json();
    EXPECT_EQ(got[0].method, method);
    auto parsed = json::Parse(got[0].text);
    EXPECT_TRUE(parsed.has_value()) << got[0].text;
    return parsed ? *parsed : Json();
}

}  // namespace hosttest
