#include <gtest/gtest.h>

#include <fstream>

#include "engine/native/native_bridge.h"
#include "host/host_test_support.h"
#include "host/yorvex_sdk.h"
#include "support/temp_dir.h"

namespace {

using engine::Json;
using engine::native::NativeArg;
using engine::native::NativeClass;
using host::YorvexSdk;
namespace json = engine::json;

const std::string kClass(YorvexSdk::kClassName);
const char* kConfig =
    R"({"password":"1234","members":[{"id":"yv1","key":"k-secret-1"},{"id":"yv2","key":"k-secret-2"}]})";

class YorvexSdkTest : public hosttest::BridgeTest {
protected:
    void Write(const std::string& text) { std::ofstream(dir / "config.json") << text; }
    std::optional<std::string> CallSdk(std::string_view method, std::vector<NativeArg> args = {}) {
        return NativeClass(kClass).Call(method, args);
    }
    testsupport::TempDir dir;
};

TEST_F(YorvexSdkTest, LoginAnswersTheConfiguredMemberWithoutLoggingTheKey) {
    Write(kConfig);
    struct Case {
        std::string member;
        std::string memberKey;  // given in the options: the configuration is not read
        const char* id;
        const char* key;
    };
    for (const Case& c : {Case{"", "", "yv1", "k-secret-1"}, Case{"yv2", "", "yv2", "k-secret-2"},
                          Case{"yv3", "k-secret-3", "yv3", "k-secret-3"}}) {
        host::YorvexOptions options = hosttest::MemberOptions(dir / "config.json", c.member);
        options.memberKey = c.memberKey;
        YorvexSdk sdk(options);
        sdk.Start();
        EXPECT_EQ(CallSdk("login"), std::nullopt);
        EXPECT_TRUE(received.empty()) << "never inside the call";
        Frame();
        auto got = Take();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].object, "Yorvex");
        EXPECT_EQ(got[0].method, "OnYorvexLogin");
        auto answer = json::Parse(got[0].text);
        ASSERT_TRUE(answer);
        hosttest::ExpectShape(*answer,
                              {{"YorvexUserID", "string"}, {"YorvexBindType", "int"}, {"YorvexKey", "string"}});
        EXPECT_EQ((*answer)["YorvexUserID"], c.id);
        EXPECT_EQ((*answer)["YorvexKey"], c.key);
        EXPECT_EQ(sdk.logins(), 1);
        EXPECT_TRUE(log.Contains(c.id));
    }
    EXPECT_FALSE(log.Contains("k-secret")) << log.Dump();
}

TEST_F(YorvexSdkTest, ABadConfigurationRefusesTheLoginWithAnErrorAndNoAnswer) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file
        const char* member;
        const char* logged;
    };
    const Case cases[] = {
        {"missing file", nullptr, "", "cannot read the member configuration"},
        {"not JSON", "{\"members\": [", "", "is malformed"},
        {"no member list", R"({"password":"1234"})", "", "is malformed"},
        {"empty list", R"({"members":[]})", "", "lists no member"},
        {"members without keys", R"({"members":[{"id":"yv1"},{"id":"yv2","key":""},{"id":3,"key":"k"}]})", "",
         "lists no member"},
        {"unknown member", kConfig, "yv9", "has no member yv9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir / "config.json");
        if (c.file) Write(c.file);
        YorvexSdk sdk(hosttest::MemberOptions(dir / "config.json", c.member));
        sdk.Start();
        log.Clear();
        CallSdk("login");
        Frame(3);
        EXPECT_TRUE(Take().empty());
        EXPECT_EQ(sdk.refusedLogins(), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << log.Dump();
    }
    EXPECT_FALSE(log.Contains("k-secret"));
}

TEST_F(YorvexSdkTest, TrackingEventsAreRecordedAndMalformedCallsRefused) {
    YorvexSdk sdk(hosttest::MemberOptions(dir / "config.json"));
    sdk.Start();
    const std::vector<YorvexSdk::Event> good = {
        {"trackEventAppLaunch", {std::string("1.0.0")}},
        {"trackEventLogin", {std::string("yv1"), std::string("1.0.0")}},
        {"trackEventCreateRole", {std::string("yv1"), std::int32_t{2}}},
        {"trackEventTutorialComplete", {std::string("yv1"), std::int32_t{5}}},
        {"trackEventLogout", {std::string("yv1"), std::int32_t{600}}},
    };
    for (const auto& e : good) CallSdk(e.method, e.args);
    ASSERT_EQ(sdk.events().size(), good.size());
    for (size_t i = 0; i < good.size(); ++i) {
        EXPECT_EQ(sdk.events()[i].method, good[i].method);
        EXPECT_EQ(sdk.events()[i].args, good[i].args);
    }

    const std::vector<YorvexSdk::Event> bad = {
        {"trackEventAppLaunch", {}},
        {"trackEventLogin", {std::string("yv1")}},
        {"trackEventCreateRole", {std::string("yv1"), std::string("2")}},
        {"trackEventLogout", {std::int32_t{600}, std::string("yv1")}},
        {"login", {std::string("now")}},
        {"logout", {}},
    };
    for (const auto& e : bad) {
        log.Clear();
        CallSdk(e.method, e.args);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, e.method)) << e.method;
    }
    EXPECT_EQ(sdk.events().size(), good.size());
    EXPECT_EQ(sdk.logins() + sdk.refusedLogins(), 0);
    Frame();
    EXPECT_TRUE(Take().empty());

    sdk.Stop();
    EXPECT_FALSE(NativeClass(kClass));
}

}  // namespace
