// The member platform's bridge and the platform front door's forwarding: the login and its answer, the
// tracking events, and the key that never reaches the log.
#include "flow/yorvex_platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/send_message.h"
#include "flow/platform_callbacks.h"
#include "flow/quenmar_platform.h"
#include "flow/user.h"
#include "flow_fixture.h"
#include "framework/framework_state_fixture.h"

using namespace Korvane;

namespace {

class MemberBridge : public flow_tests::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::native::RegisterHost(std::string(YorvexPlatform::API_CLASS_NAME), sdk);
        bridge = YorvexPlatform::Instance();
        bridge->Init();
        probe = engine::SceneObject::Create("login screen")->AddComponent<framework_tests::Probe>();
    }
    void TearDown() override {
        engine::native::UnregisterHost(YorvexPlatform::API_CLASS_NAME);
        FlowTest::TearDown();
    }
    Callback<> Hit() const { return Callback<>::Bind(probe, &framework_tests::Probe::Hit); }
    static bool Answer(const std::string& json) { return engine::SendMessage("Yorvex", "OnYorvexLogin", json); }

    std::shared_ptr<flow_tests::RecordingHost> sdk = std::make_shared<flow_tests::RecordingHost>();
    YorvexPlatform* bridge = nullptr;
    framework_tests::Probe* probe = nullptr;
};

TEST_F(MemberBridge, TwoLoginsKeepOneCallbackThatRunsOnce) {
    EXPECT_EQ(bridge->gameObject()->name(), "Yorvex");
    PlatformCallbacks::Instance()->Login(Hit(), {});
    PlatformCallbacks::Instance()->Login(Hit(), {});
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"login", "login"}));
    ASSERT_TRUE(Answer(R"({"YorvexUserID": "m1", "YorvexBindType": 1, "YorvexKey": "k-1"})"));
    EXPECT_EQ(probe->hits, 1);
    ASSERT_TRUE(Answer(R"({"YorvexUserID": "m1"})"));  // nobody waits any more
    EXPECT_EQ(probe->hits, 1);
    EXPECT_EQ(PlatformCallbacks::Instance()->OperatorID(), "m1");
    EXPECT_EQ(PlatformCallbacks::Instance()->OperatorToken(), "k-1");
}

TEST_F(MemberBridge, TheAnswersKeysEachSetTheirValueAndTheKeyIsNeverLogged) {
    struct Case {
        const char* json;
        const char* id;
        int32_t bind;
        const char* key;
    };
    const Case cases[] = {
        {R"({"YorvexUserID": "m1", "YorvexBindType": "2", "YorvexKey": "secret-key-1"})", "m1", 2, "secret-key-1"},
        {R"({"YorvexBindType": "two"})", "m1", 2, "secret-key-1"},  // no integer: the kind stays
        {R"({"YorvexBindType": 3, "YorvexKey": "secret-key-2"})", "m1", 3, "secret-key-2"},
        {R"({"YorvexUserID": "m2"})", "m2", 3, "secret-key-2"},
        {R"(["YorvexKey", "secret-key-3"])", "m2", 3, "secret-key-2"},  // no object: nothing changes
        {"secret-key-4", "m2", 3, "secret-key-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        bridge->Login(Hit());
        const int before = probe->hits;
        ASSERT_TRUE(Answer(c.json));
        EXPECT_EQ(probe->hits, before + 1);  // the callback runs whatever the answer held
        EXPECT_EQ(bridge->OperatorID(), c.id);
        EXPECT_EQ(bridge->LoginBindKind(), c.bind);
        EXPECT_EQ(bridge->OperatorToken(), c.key);
    }
    EXPECT_EQ(PlatformCallbacks::Instance()->PlatformBindType(), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the bind kind is no integer: two"));
    for (const auto& entry : log.entries()) EXPECT_EQ(entry.text.find("secret-key"), std::string::npos) << entry.text;
}

TEST_F(MemberBridge, TrackingEventsCarryTheMemberAndTheGamesFigures) {
    bridge->set_OperatorID("m1");
    User::Instance()->UserData().set_SelectedCharacter(2);
    PlatformCallbacks* platform = PlatformCallbacks::Instance();
    for (TrackEventType type : {TrackEventType::APP_LAUNCH, TrackEventType::LOGIN, TrackEventType::CREATE_ROLE,
                                TrackEventType::TUTORIAL_COMPLETE, TrackEventType::LOGOUT})
        platform->SendTrackEvent(type, {"ignored"});
    bridge->TrackEventTutorialComplete();
    bridge->TrackEventLogout(95);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{
                              "trackEventAppLaunch 1.0.0", "trackEventLogin m1 1.0.0", "trackEventCreateRole m1 2",
                              "trackEventTutorialComplete m1 " + std::to_string(User::Instance()->UserData().Level()),
                              "trackEventLogout m1 95"}));
}

TEST_F(MemberBridge, WithoutTheSdkNothingIsCalledAndTheLoginWaits) {
    engine::native::UnregisterHost(YorvexPlatform::API_CLASS_NAME);
    sdk.reset();
    bridge->Init();
    bridge->Login(Hit());
    bridge->TrackEventLogin();
    EXPECT_TRUE(bridge->HasLoginCallback());
    EXPECT_EQ(probe->hits, 0);
}

TEST_F(MemberBridge, TheFrontDoorStartsBothBridgesThenTracksTheLaunchOnce) {
    auto quotes = std::make_shared<flow_tests::RecordingHost>();
    engine::native::RegisterHost(std::string(QuenmarPlatform::API_CLASS_NAME), quotes);
    sdk->calls.clear();
    PlatformCallbacks::Instance()->Init();
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"trackEventAppLaunch 1.0.0"}));
    EXPECT_TRUE(PlatformCallbacks::Instance()->IsPlatformInited());

    PlatformCallbacks::Instance()->ShowFinanceListUI(nullptr);
    PlatformCallbacks::Instance()->ShowDiagramByStockCode("2330");
    EXPECT_EQ(quotes->calls, (std::vector<std::string>{"showFinanceListUI []", "showStockDiagramUIByCode 2330"}));
    EXPECT_TRUE(PlatformCallbacks::Instance()->HideWebView());
    engine::native::UnregisterHost(QuenmarPlatform::API_CLASS_NAME);
}

}  // namespace
