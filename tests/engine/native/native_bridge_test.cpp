#include <gtest/gtest.h>

#include <thread>

#include "engine/core/frame_pump.h"
#include "engine/core/log.h"
#include "engine/native/device.h"
#include "engine/native/native_bridge.h"

namespace {

namespace native = engine::native;

struct RecordingHost : native::NativeHost {
    std::vector<std::pair<std::string, std::vector<native::NativeArg>>> calls;
    std::optional<std::string> CallStatic(std::string_view method,
                                          const std::vector<native::NativeArg>& args) override {
        calls.emplace_back(std::string(method), args);
        if (method == "GetSTKJSON") native::SendToGame("QuenmarFinance", "OnQuenmarGetSTKJson", "{\"code\":\"2330\"}");
        if (method == "showFinanceListUI") return std::string("ok");
        return std::nullopt;
    }
};

struct Received {
    std::string object, method, text;
    bool operator==(const Received&) const = default;
};

class NativeBridge : public ::testing::Test {
protected:
    void SetUp() override {
        native::SetMessageSender([this](std::string_view o, std::string_view m, std::string_view t) {
            received.push_back({std::string(o), std::string(m), std::string(t)});
        });
        host = std::make_shared<RecordingHost>();
        native::RegisterHost("com.brenwick.tallyfox.QuenmarSDKInterface", host);
    }
    void TearDown() override {
        native::UnregisterHost("com.brenwick.tallyfox.QuenmarSDKInterface");
        native::DeliverMessages();
        native::SetMessageSender(nullptr);
    }
    std::shared_ptr<RecordingHost> host;
    std::vector<Received> received;
};

TEST_F(NativeBridge, CallsReachTheRegisteredHostWithTheirArguments) {
    native::NativeClass sdk("com.brenwick.tallyfox.QuenmarSDKInterface");
    ASSERT_TRUE(sdk);
    EXPECT_EQ(sdk.CallStatic("showUINative", 2), std::nullopt);
    EXPECT_EQ(sdk.CallStatic("showFinanceListUI", std::vector<std::string>{"2330", "2317"}), "ok");
    EXPECT_EQ(sdk.CallStatic("OpenNativeSearch", ""), std::nullopt);
    ASSERT_EQ(host->calls.size(), 3u);
    EXPECT_EQ(host->calls[0].first, "showUINative");
    EXPECT_EQ(std::get<int32_t>(host->calls[0].second.at(0)), 2);
    EXPECT_EQ(std::get<std::vector<std::string>>(host->calls[1].second.at(0)).size(), 2u);
    EXPECT_EQ(std::get<std::string>(host->calls[2].second.at(0)), "");
}

TEST_F(NativeBridge, NoHostMeansAnAbsentHandleWhoseCallsDoNothing) {
    native::NativeClass missing("com.brenwick.tallyfox.LoginSDKInterface");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.CallStatic("login"), std::nullopt);

    native::NativeClass sdk("com.brenwick.tallyfox.QuenmarSDKInterface");
    native::UnregisterHost("com.brenwick.tallyfox.QuenmarSDKInterface");
    host.reset();
    EXPECT_FALSE(sdk);  // the host went away
    EXPECT_EQ(sdk.CallStatic("showUINative", 1), std::nullopt);
}

TEST_F(NativeBridge, AnswersArriveOnALaterPumpInOrder) {
    native::NativeClass sdk("com.brenwick.tallyfox.QuenmarSDKInterface");
    sdk.CallStatic("GetSTKJSON", "2330");
    EXPECT_TRUE(received.empty()) << "never inside the call";
    std::thread other([] { native::SendToGame("Yorvex", "OnYorvexLogin", "{}"); });
    other.join();
    engine::RunFramePumps();
    const std::vector<Received> expected = {{"QuenmarFinance", "OnQuenmarGetSTKJson", "{\"code\":\"2330\"}"},
                                            {"Yorvex", "OnYorvexLogin", "{}"}};
    EXPECT_EQ(received, expected);
}

TEST(NativeMessages, WithoutAReceiverTheyAreDroppedWithAWarning) {
    native::SetMessageSender(nullptr);
    engine::CaptureLog log;
    native::SendToGame("QuenmarFinance", "OnQuenmarLoginSuccess", "");
    native::DeliverMessages();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "OnQuenmarLoginSuccess"));
}

TEST(Device, DefaultsComeFromTheMachineAndCanBeInjected) {
    engine::ResetDevice();
    const engine::DeviceInfo machine = engine::Device();
    EXPECT_GT(machine.systemMemoryMB, 0);
    EXPECT_FALSE(machine.operatingSystem.empty());
    EXPECT_EQ(machine.deviceId.size(), 32u);

    engine::DeviceInfo phone = machine;
    phone.screenWidth = 1170;
    phone.screenHeight = 2532;
    phone.safeArea = {0, 102, 1170, 2328};
    engine::SetDevice(phone);
    EXPECT_EQ(engine::Device().screenWidth, 1170);
    EXPECT_EQ(engine::Device().safeArea.y, 102);
    engine::ResetDevice();
    EXPECT_EQ(engine::Device().screenWidth, machine.screenWidth);
    EXPECT_EQ(engine::Device().deviceId, machine.deviceId);

    engine::SetClipboard("2330 台積電");
    EXPECT_EQ(engine::GetClipboard(), "2330 台積電");
}

}  // namespace
