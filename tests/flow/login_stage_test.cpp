// The login stage against the local server and the simulated member platform: the chain for a player
// with a role and for a new player (with and without the terms), HTTP 200 refusals, failures that go on,
// and a login started twice.
#include "flow/login_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/text/text_table.h"
#include "flow/platform_callbacks.h"
#include "flow/user.h"
#include "flow/yorvex_platform.h"
#include "flow_fixture.h"
#include "screens/login/eula_show_ui_param.h"

using namespace Korvane;

namespace {

// The login stage under test is the real one, between a local game server and a simulated member
// platform. The hub is a recorder, so reaching it ends a test's chain without loading the hub.
class Login : public flow_tests::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        StartServer();
        // The member platform has to be running before a test calls LoginGame, because the login
        // passes through it before the game server is asked.
        members = std::make_unique<host::YorvexSdk>();
        members->Start();
        PlatformCallbacks::Instance()->Init();
        Stages()->Init();
        Stages()->AddStage(StageType::STAGE_HUB, std::make_unique<flow_tests::RecordingStage>("Hub", &events));
        login = dynamic_cast<LoginStage*>(Stages()->GetStage(StageType::STAGE_LOGIN));
        // The cast gives null if the registered stage is of another type; stopping here keeps the
        // tests from calling through that pointer.
        ASSERT_NE(login, nullptr);
    }
    bool HubRequested() const { return std::find(events.begin(), events.end(), "Hub PreEnter") != events.end(); }
    // The chain's callback lines of the log, in order.
    std::vector<std::string> Chain() const {
        // The filter takes any line holding "Response" or "Fail", which also covers "LoginFail"
        // and "GetTutorialFailed". A new log line with either word anywhere in it would show up
        // here and break the exact comparisons.
        std::vector<std::string> lines;
        for (const auto& e : log.entries())
            if (e.text.find("Response") != std::string::npos || e.text.find("Fail") != std::string::npos)
                lines.push_back(e.text);
        return lines;
    }
    // The platform's event list keeps growing through a test, so reading starts at trackedBefore.
    // That leaves out the events of the player's set-up.
    std::vector<std::string> Tracked() const {
        std::vector<std::string> methods;
        const auto& all = members->events();
        for (size_t i = trackedBefore; i < all.size(); ++i) methods.push_back(all[i].method);
        return methods;
    }
    // Logs in and registers a new player with a role, then starts over from a clean log.
    void MakePlayerWithRole() {
        // With the terms off, role creation opens directly and Register can follow.
        PlatformCallbacks::Instance()->set_ShowEULA(false);
        login->LoginGame();
        ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_CREATE_ROLE); }));
        login->Register({"老玩家", 2});
        ASSERT_TRUE(Until([&] { return HubRequested(); }));
        // The hub is requested before the change to it has ended. A second login begun in between
        // would run into the unfinished change.
        ASSERT_TRUE(Until([] { return !Stages()->IsChanging(); }));
        events.clear();
        log.Clear();
        // Only the records are cleared. The server keeps the account with role 2, so the next
        // login finds a player who already has a role.
        trackedBefore = members->events().size();
    }

    std::vector<std::string> events;
    size_t trackedBefore = 0;
    LoginStage* login = nullptr;
};

// The longest path of a new player. The terms hold the chain until their confirm callback runs,
// then role creation holds it until Register, and only then do the rename, the role request and
// the hub follow.
TEST_F(Login, ANewPlayerAcceptsTheTermsThenCreatesARole) {
    PlatformCallbacks::Instance()->set_ShowEULA(true);
    UI()->ShowUI(UIType::UI_LOADING);
    login->LoginGame();
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_EULA); }));
    EXPECT_TRUE(PlatformCallbacks::Instance()->IsLoginGameServer());
    // A negative character means that no role has been chosen yet; this is what sends the player
    // to role creation.
    EXPECT_LT(User::Instance()->UserData().SelectedCharacter(), 0);
    EXPECT_FALSE(IsShowing(UIType::UI_LOADING));  // it would lie over the terms

    auto terms = std::dynamic_pointer_cast<EULAShowUIParam>(ShownParams(UIType::UI_EULA));
    ASSERT_NE(terms, nullptr);
    // Invoked through the shown parameters, as the screen's own accept button would do it.
    terms->confirmCB.Invoke();
    EXPECT_TRUE(Until([] { return IsShowing(UIType::UI_CREATE_ROLE); }));
    EXPECT_FALSE(IsShowing(UIType::UI_LOADING));

    // Role 1 differs from the negative one reported so far, so the rename is followed by a role
    // request. That gives the fourth reply in the chain and the trackEventCreateRole event.
    login->Register({"新手一號", 1});
    ASSERT_TRUE(Until([&] { return HubRequested(); }));
    EXPECT_EQ(Chain(), (std::vector<std::string>{"LoginResponse 200", "PlayerInfoResponse 200",
                                                 "ChangeNameResponse 200", "ChangeCharacterResponse 200"}));
    EXPECT_EQ(User::Instance()->UserData().Name(), "新手一號");
    EXPECT_EQ(User::Instance()->UserData().SelectedCharacter(), 1);
    EXPECT_EQ(Tracked(), (std::vector<std::string>{"trackEventAppLaunch", "trackEventLogin", "trackEventCreateRole"}));
    EXPECT_TRUE(IsShowing(UIType::UI_LOADING));  // shown again for the change to the hub
}

TEST_F(Login, WithoutTheTermsRoleCreationOpensAtOnceAndTheReportedRoleNeedsNoChange) {
    PlatformCallbacks::Instance()->set_ShowEULA(false);
    UI()->ShowUI(UIType::UI_LOADING);
    login->LoginGame();
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_CREATE_ROLE); }));
    EXPECT_FALSE(IsShowing(UIType::UI_EULA));
    EXPECT_TRUE(Until([] { return !IsShowing(UIType::UI_LOADING); }));

    // The role the rename reply reports (none yet) is kept: no role request, no role event.
    login->Register({"新手二號", User::Instance()->UserData().SelectedCharacter()});
    ASSERT_TRUE(Until([&] { return HubRequested(); }));
    // One reply fewer than for the new player who picks a role: the chain ends at the rename and
    // goes straight to the hub.
    EXPECT_EQ(Chain(),
              (std::vector<std::string>{"LoginResponse 200", "PlayerInfoResponse 200", "ChangeNameResponse 200"}));
    EXPECT_EQ(Tracked(), (std::vector<std::string>{"trackEventAppLaunch", "trackEventLogin"}));
}

// With a role on the account, role creation is skipped. The chain loads the self-selected groups,
// the phone status and the tutorial state in that order before it asks for the hub.
TEST_F(Login, APlayerWithARoleLoadsTheRestAndGoesToTheHub) {
    MakePlayerWithRole();
    login->LoginGame();
    ASSERT_TRUE(Until([&] { return HubRequested(); }));
    EXPECT_EQ(Chain(),
              (std::vector<std::string>{"LoginResponse 200", "PlayerInfoResponse 200", "SelfSelectedGetAllResponse 200",
                                        "OnPhoneStatusResponse 200", "GetTutorialResponse 200"}));
    EXPECT_EQ(User::Instance()->UserData().SelectedCharacter(), 2);
    EXPECT_NE(User::Instance()->UserData().GetSelfSelectedAllGroups(), nullptr);
    // The launch event belongs to the first login in MakePlayerWithRole and is not sent again by
    // the second.
    EXPECT_EQ(Tracked(), (std::vector<std::string>{"trackEventLogin"}));
    EXPECT_FALSE(IsShowing(UIType::UI_CREATE_ROLE));
    // The watch groups are listed as information (a line a group, then one of its stocks), not as errors.
    const auto& entries = log.entries();
    // Without this flag the loop would pass when no group line was logged at all.
    bool listed = false;
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        // rfind with position 0 matches at the start of the text alone. The loop stops one entry
        // early so that the entry after a group line can be read.
        if (entries[i].text.rfind("group ", 0) != 0) continue;
        listed = true;
        EXPECT_EQ(entries[i].level, engine::LogLevel::Info) << entries[i].text;
        EXPECT_EQ(entries[i + 1].level, engine::LogLevel::Info) << entries[i + 1].text;
    }
    EXPECT_TRUE(listed);
}

// A refusal arrives with HTTP status 200 and a result code of 1001, so it reaches the success
// callback and must be told apart there. It is tried at the login itself and at the player info
// that follows.
TEST_F(Login, AnHttp200RefusalShowsItsMessageAndTheLoginCanBeRetried) {
    for (const char* api : {"auth/login", "profile/getInfo"}) {
        SCOPED_TRACE(api);
        // The first pass ends logged in; the flag is taken back so that the second pass logs in
        // from the beginning.
        PlatformCallbacks::Instance()->set_IsLoginGameServer(false);
        log.Clear();
        server->faults().Set(api, {server::Fault::Kind::Status, 200, 1001, 0, 1});
        login->LoginGame();
        ASSERT_TRUE(Until([] { return Shown().has_value(); }));
        EXPECT_EQ(Shown()->message, "injected fault");
        // This holds for the player info too: although the login reply was accepted before it, the
        // player does not count as logged in.
        EXPECT_FALSE(PlatformCallbacks::Instance()->IsLoginGameServer());
        EXPECT_FALSE(IsShowing(UIType::UI_EULA));
        // The extra frames give a wrongly continued chain time to show itself; the last reply must
        // still be that of the refused step.
        Frame(10);
        EXPECT_EQ(Chain().back(), std::string(api) == "auth/login" ? "LoginResponse 200" : "PlayerInfoResponse 200");
        UI()->ConfirmSystemMessage();  // tries again
        // Either screen proves that the retry got through, since this test does not set whether
        // the terms are shown.
        ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_EULA) || IsShowing(UIType::UI_CREATE_ROLE); }));
        EXPECT_TRUE(PlatformCallbacks::Instance()->IsLoginGameServer());
        // A screen left over from the first pass would satisfy the wait above at once in the
        // second.
        UI()->CleanAllUI({});
    }
    // A reply that is no JSON at all reads as a refusal too, shown with the connection-failure text.
    TextTable::AddOverrideString("Ret_400", "connection failed");
    server->faults().Set("auth/login", {server::Fault::Kind::Malformed, 200, 0, 0, 1});
    login->LoginGame();
    ASSERT_TRUE(Until([] { return Shown().has_value(); }));
    EXPECT_EQ(Shown()->message, "connection failed");
}

// Both the phone status and the tutorial request fail here, and neither stops the chain: the phone
// failure leads on to the tutorial step, and the tutorial failure to the hub.
TEST_F(Login, TheTutorialStepFailingStillLeadsToTheHub) {
    MakePlayerWithRole();
    server->faults().Set("phone/phoneStatus", {server::Fault::Kind::Status, 400, 4001, 0, 1});
    server->faults().Set("tutorial/get", {server::Fault::Kind::Status, 400, 4001, 0, 1});
    login->LoginGame();
    ASSERT_TRUE(Until([&] { return HubRequested(); }));
    const auto chain = Chain();
    EXPECT_NE(std::find(chain.begin(), chain.end(), "OnPhoneStatusFail"), chain.end());
    EXPECT_EQ(chain.back(), "GetTutorialFailed");
}

// Unlike a refusal with status 200, a 401 takes the failure callback. "LoginFail" is then the
// whole chain, with no player info request after it.
TEST_F(Login, AFailedLoginStopsAfterTheSendersDialog) {
    server->faults().Set("auth/login", {server::Fault::Kind::Status, 401, 1001, 0, 1});
    login->LoginGame();
    ASSERT_TRUE(Until([] { return Shown().has_value(); }));
    Frame(10);
    EXPECT_EQ(Chain(), (std::vector<std::string>{"LoginFail"}));
    EXPECT_FALSE(PlatformCallbacks::Instance()->IsLoginGameServer());
}

TEST_F(Login, PressingLoginTwiceLogsInToTheGameServerOnce) {
    PlatformCallbacks::Instance()->set_ShowEULA(false);
    login->LoginGame();
    login->LoginGame();
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_CREATE_ROLE); }));
    // Both presses reach the member platform. Waiting for the second login there makes the count
    // below mean something; taken earlier, it could be one only because the second had not come
    // through yet.
    ASSERT_TRUE(Until([&] { return members->logins() == 2; }));
    Frame(10);
    const auto chain = Chain();
    EXPECT_EQ(std::count(chain.begin(), chain.end(), "LoginResponse 200"), 1);
}

TEST_F(Login, ThePasswordIsTheSettingAndNeverLogged) {
    EXPECT_EQ(LoginStage::TEMP_PW(), server->settings().password);
    PlatformCallbacks::Instance()->set_ShowEULA(false);
    login->LoginGame();
    ASSERT_TRUE(Until([] { return IsShowing(UIType::UI_CREATE_ROLE); }));
    const std::string key = YorvexPlatform::Instance()->OperatorToken();
    // An empty search text is found at position 0 of every string, so an empty token would make
    // the loop below fail on each line instead of checking anything.
    ASSERT_FALSE(key.empty());
    // The whole log of a completed login is searched, so a line added anywhere in the chain that
    // prints the password or the token fails here.
    for (const auto& e : log.entries()) {
        EXPECT_EQ(e.text.find(server->settings().password), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find(key), std::string::npos) << e.text;
    }
}

}  // namespace
