#include "protocol/network_handler.h"

#include <gtest/gtest.h>

#include "flow/deployment_settings.h"
#include "flow/user.h"
#include "model/notify/notify_red_point_system.h"
#include "protocol/messages/account_messages.h"
#include "protocol/messages/file_messages.h"
#include "protocol/messages/mail_messages.h"
#include "protocol/messages/order_messages.h"
#include "protocol/messages/session_messages.h"
#include "protocol_fixture.h"
#include "support/tls_server.h"

using namespace Korvane;
using protocol_tests::Reply;

namespace {

class Sender : public protocol_tests::ProtocolTest {};

TEST_F(Sender, PostsTheBodyWithJsonContentTypeAndTheBearerToken) {
    SetToken("tok-1");
    auto request = std::make_shared<ChangeNameRequest>();
    request->set_Name("Ann");
    Send(request);
    const auto got = received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].path, "/auth/login");
    EXPECT_FALSE(got[0].hasAuthorization);  // login carries no token
    EXPECT_EQ(got[1].method, "POST");
    EXPECT_EQ(got[1].path, "/profile/changeName");
    EXPECT_EQ(got[1].body, R"({"name":"Ann"})");
    EXPECT_EQ(got[1].authorization, "Bearer tok-1");
    EXPECT_EQ(got[1].contentType, "application/json");
}

TEST_F(Sender, StatusRouting) {
    TextTable::AddOverrideString("Ret_400", "connection failed");
    TextTable::AddOverrideString("Ret_4001", "not enough cash");
    struct Case {
        const char* name;
        Reply reply;
        bool responseCB, failCB;
        const char* dialog;  // null: none
        bool okResets;
        int32_t code;
    };
    const Case cases[] = {
        // HTTP 200 always reaches the response callback, with no dialog, whatever the envelope says.
        {"200 error", {200, R"({"status": "error", "code": 1200, "message": "m"})"}, true, false, nullptr, false, 1200},
        {"200 not JSON", {200, "<html>"}, true, false, nullptr, false, 0},
        {"200 empty", {200, ""}, true, false, nullptr, false, 0},
        // Another status without a body: the connection-failure text, OK resets, no callback.
        {"500 empty", {500, ""}, false, false, "connection failed", true, 0},
        // With a body: the code's text; the failure callback runs after the dialog.
        {"400 code 4001", {400, R"({"status": "error", "code": 4001})"}, false, true, "not enough cash", false, 4001},
        {"500 code 1200", {500, R"({"status": "error", "code": 1200})"}, false, true, "Ret_1200", true, 1200},
        // An undecodable body reads code 0: the connection-failure text with the reset.
        {"502 html", {502, "<html>bad gateway</html>"}, false, true, "connection failed", true, 0},
        // A code sent as text is the code it spells.
        {"500 code as text",
         {500, R"({"status": "error", "code": "4001"})"},
         false,
         true,
         "not enough cash",
         false,
         4001},
        {"201 success", {201, R"({"status": "success", "code": 0})"}, false, true, "connection failed", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIManager::Instance()->CancelSystemMessage();
        const size_t changes = StageChanges().size();
        Script("/profile/changeName", c.reply);
        auto& out = Send(std::make_shared<ChangeNameRequest>());
        EXPECT_EQ(out.responses, c.responseCB ? 1 : 0);
        EXPECT_EQ(out.failures, c.failCB ? 1 : 0);
        EXPECT_EQ(out.status, c.responseCB ? 200 : 0);
        EXPECT_EQ(out.response ? out.response->Code() : 0, c.code);
        ASSERT_EQ(Shown().has_value(), c.dialog != nullptr);
        EXPECT_EQ(out.messageShownAtCallback, c.failCB);  // the dialog came first
        if (!c.dialog) continue;
        EXPECT_EQ(Shown()->message, c.dialog);
        EXPECT_EQ(Shown()->title, "Confirm_Title_System_Tip");
        EXPECT_TRUE(Shown()->isOnlyConfirm);
        EXPECT_TRUE(Shown()->showBlurMask);
        EXPECT_FALSE(Shown()->showBlackImg);
        EXPECT_EQ(Shown()->confirmCB.empty(), !c.okResets);
        UIManager::Instance()->ConfirmSystemMessage();
        ASSERT_EQ(StageChanges().size(), changes + (c.okResets ? 1 : 0));
        if (c.okResets) {
            EXPECT_EQ(StageChanges().back(), StageType::STAGE_RESET);
        }
    }
}

TEST_F(Sender, CodesWithoutRestartAndNoTextShowNothing) {
    TextTable::AddOverrideString("Ret_4002", "");
    Script("/profile/changeName", {400, R"({"status": "error", "code": 4002})"});
    auto& out = Send(std::make_shared<ChangeNameRequest>());
    EXPECT_EQ(out.failures, 1);
    EXPECT_FALSE(Shown().has_value());
}

TEST_F(Sender, ConnectionFailureShowsTheConnectionTextAndRunsNoCallback) {
    DeploymentSettings::Set({"", "https://127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()), ""});
    auto& out = Send(std::make_shared<PlayerInfoRequest>());
    EXPECT_EQ(out.responses + out.failures, 0);
    ASSERT_TRUE(Shown().has_value());
    EXPECT_EQ(Shown()->message, "Ret_400");

    UIManager::Instance()->CancelSystemMessage();
    Script("/profile/getInfo", {200, "", true});  // the reply breaks off
    auto& dropped = Send(std::make_shared<PlayerInfoRequest>());
    EXPECT_EQ(dropped.responses + dropped.failures, 0);
    EXPECT_TRUE(Shown().has_value());
}

TEST_F(Sender, UndecodedRepliesOfNothingDecodedReadCodeZero) {
    Script("/file", {400, R"({"status": "error", "code": 4001})"});
    auto& out = Send(std::make_shared<FileRequest>());
    EXPECT_EQ(out.failures, 1);
    EXPECT_EQ(out.response->Code(), 0);
    ASSERT_TRUE(Shown().has_value());
    EXPECT_EQ(Shown()->message, "Ret_400");
    EXPECT_FALSE(Shown()->confirmCB.empty());
}

TEST_F(Sender, TokenLifeCycle) {
    EXPECT_FALSE(NetworkHandler::Instance()->Token().has_value());
    Send(std::make_shared<PlayerInfoRequest>());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Message] token is empty or null"));
    EXPECT_TRUE(received().back().hasAuthorization);
    EXPECT_EQ(received().back().authorization, "Bearer");  // "Bearer " as the server reads it

    SetToken("tok-1");
    EXPECT_EQ(NetworkHandler::Instance()->Token().value_or(""), "tok-1");
    EXPECT_FALSE(log.Contains("tok-1"));

    // A register reply sets it as well; an unsuccessful login clears it.
    Script("/auth/register", {200, R"({"status": "success", "data": {"token": "tok-2"}})"});
    Send(std::make_shared<RegisterRequest>());
    EXPECT_EQ(NetworkHandler::Instance()->Token().value_or(""), "tok-2");
    for (const char* reply :
         {R"({"status": "error", "data": {"token": "tok-3"}})", R"({"status": "success", "data": ["tok-4"]})",
          R"({"status": "success", "data": {"token": null}})"}) {
        SetToken("tok-2");
        Script("/auth/login", {200, reply});
        Send(std::make_shared<LoginRequest>());
        EXPECT_FALSE(NetworkHandler::Instance()->Token().has_value()) << reply;
    }
    Send(std::make_shared<PlayerInfoRequest>());
    EXPECT_EQ(received().back().authorization, "Bearer");

    // The token is the text of what the reply holds: a number is its digits.
    Script("/auth/login", {200, R"({"status": "success", "data": {"token": 5}})"});
    Send(std::make_shared<LoginRequest>());
    EXPECT_EQ(NetworkHandler::Instance()->Token().value_or(""), "5");
    Send(std::make_shared<PlayerInfoRequest>());
    EXPECT_EQ(received().back().authorization, "Bearer 5");

    // A failed login reply (not 200) leaves the token as it was; so does a reset.
    SetToken("tok-5");
    Script("/auth/login", {500, R"({"status": "error", "code": 9100})"});
    Send(std::make_shared<LoginRequest>());
    EXPECT_EQ(NetworkHandler::Instance()->Token().value_or(""), "tok-5");
    bool listed = false;
    for (const auto& go : killWhenResetList()) listed = listed || go.get() == NetworkHandler::Instance()->gameObject();
    EXPECT_FALSE(listed);
}

TEST_F(Sender, PlayerInfoRepliesUpdateThePlayerBeforeTheCallback) {
    SetToken("t");
    Script("/profile/getInfo", {200, R"({"status": "success", "data": {"profile_data": {"name": "Ann", "cash": 900},
        "dvp_data": {"sell_cash_1": 40}}})"});
    auto request = std::make_shared<PlayerInfoRequest>();
    std::string nameAtCallback;
    int32_t dvpAtCallback = 0;
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Make(
        this,
        [&](HttpJsonResponsePtr, int64_t) {
            nameAtCallback = User::Instance()->UserData().Name().value_or("");
            dvpAtCallback = User::Instance()->UserData().sellCash1();
        },
        9));
    NetworkHandler::Instance()->SendRequest(request);
    ASSERT_TRUE(Until([&] { return !nameAtCallback.empty(); }));
    EXPECT_EQ(nameAtCallback, "Ann");
    EXPECT_EQ(dvpAtCallback, 40);

    // The two profile changes decode and update the same way; the block may be "data" itself.
    Script("/profile/changeChar", {200, R"({"status": "success", "data": {"character": 3, "money": 100}})"});
    auto change = std::make_shared<ChangeCharacterRequest>();
    change->set_Character(3);
    auto& out = Send(change);
    EXPECT_EQ(received().back().body, R"({"character":3})");
    auto* response = dynamic_cast<ChangeCharacterResponse*>(out.response.get());
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->DVPData(), nullptr);
    EXPECT_EQ(User::Instance()->UserData().SelectedCharacter(), 3);
    EXPECT_EQ(User::Instance()->UserData().Money(), 100);
    EXPECT_EQ(User::Instance()->UserData().sellCash1(), 40);

    // An error status at HTTP 200 still reaches the callback and changes nothing.
    Script("/profile/getInfo", {200, R"({"status": "error", "data": {"name": "Bob"}})"});
    auto& failed = Send(std::make_shared<PlayerInfoRequest>());
    EXPECT_EQ(failed.responses, 1);
    EXPECT_EQ(User::Instance()->UserData().Name().value_or(""), "Ann");
}

TEST_F(Sender, CallbacksOfDeadTargetsAreSkipped) {
    auto* target = engine::SceneObject::Create("screen")->AddComponent<engine::Component>();
    int calls = 0;
    auto request = std::make_shared<PlayerInfoRequest>();
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Make(
        target, [&](HttpJsonResponsePtr, int64_t) { ++calls; }, 1));
    NetworkHandler::Instance()->SendRequest(request);
    engine::Destroy(target->gameObject());
    const size_t before = received().size();
    ASSERT_TRUE(Until([&] { return received().size() > before; }));
    Frame(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(Sender, SeveralRequestsInFlightEachComplete) {
    SetToken("t");
    int done = 0;
    for (int i = 0; i < 5; ++i) {
        auto request = std::make_shared<PlayerInfoRequest>();
        request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Make(
            this, [&](HttpJsonResponsePtr, int64_t) { ++done; }, i));
        NetworkHandler::Instance()->SendRequest(request);
    }
    ASSERT_TRUE(Until([&] { return done == 5; }));
}

TEST_F(Sender, TheOrderIsSentByPut) {
    class Order : public JsonRequest<FileResponse> {
    public:
        Order() : JsonRequest("", URL_API_FORMAT_WITH_STOCK) {}
        std::string Method() const override { return "PUT"; }
    };
    Send(std::make_shared<Order>());
    EXPECT_EQ(received().back().method, "PUT");
    EXPECT_EQ(received().back().path, "/stock/");
}

}  // namespace

namespace {

TEST_F(Sender, HoldingsAndRedPointRepliesUpdateThePlayerBeforeTheCallback) {
    SetToken("t");
    Script("/stock/getUGL", {200, R"({"status": "success", "data": {"detail": [
        {"stock_id": "2330", "order_type": 1, "count": 1000, "nowprice": "12", "cost": "10000", "marketvalue": 12000}]}})"});
    int32_t securitiesAtCallback = -1;
    auto ugl = std::make_shared<AcctUnrealProfitRequest>();
    ugl->set_ResponseCB(HttpJsonRequest::ResponseCallback::Make(
        this, [&](HttpJsonResponsePtr, int64_t) { securitiesAtCallback = User::Instance()->UserData().Securities(); },
        3));
    NetworkHandler::Instance()->SendRequest(ugl);
    ASSERT_TRUE(Until([&] { return securitiesAtCallback >= 0; }));
    EXPECT_EQ(securitiesAtCallback, 12000);
    EXPECT_EQ(User::Instance()->UserData().ProfitLose(), 12000 - 10015);

    // The per-stock detail is not the player's whole holdings.
    Script("/stock/getUGLDetail", {200, R"({"status": "success", "data": {"detail": []}})"});
    Send(std::make_shared<AcctUnrealProfitDetailRequest>());
    EXPECT_EQ(User::Instance()->UserData().Securities(), 12000);

    // A failed reply's data is not the rows: the totals go to 0.
    Script("/stock/getUGL", {200, R"({"status": "error", "data": {"detail": []}})"});
    Send(std::make_shared<AcctUnrealProfitRequest>());
    EXPECT_EQ(User::Instance()->UserData().Securities(), 0);

    NotifyRedPointSystem::Instance()->HasNewDeal = true;
    Script("/notify/duraGet", {200, R"({"status": "success", "data": {"1": 1, "2": 0}})"});
    bool mailAtCallback = false;
    auto flags = std::make_shared<GetNotifyRequest>();
    flags->set_ResponseCB(HttpJsonRequest::ResponseCallback::Make(
        this, [&](HttpJsonResponsePtr, int64_t) { mailAtCallback = NotifyRedPointSystem::Instance()->HasNewMail; }, 4));
    NetworkHandler::Instance()->SendRequest(flags);
    ASSERT_TRUE(Until([&] { return mailAtCallback; }));
    EXPECT_FALSE(NotifyRedPointSystem::Instance()->HasNewForum);
    EXPECT_TRUE(NotifyRedPointSystem::Instance()->HasNewDeal);
}

TEST_F(Sender, OrderChangesRefusedAtHttp200ReachTheCallbackWithTheirText) {
    SetToken("t");
    Script("/stock/subOrderCount", {200, R"({"status": "error", "code": 0, "data": "the order has been dealt"})"});
    auto reduce = std::make_shared<AcctOrderFixAmountRequest>();
    reduce->set_OrderID("A001");
    reduce->set_SubCount(2);
    auto& out = Send(reduce);
    EXPECT_EQ(out.responses, 1);
    EXPECT_FALSE(Shown().has_value());
    EXPECT_EQ(out.response->Message().value_or(""), "the order has been dealt");
    EXPECT_EQ(received().back().body, R"({"order_id":"A001","count":"2"})");

    // A refusal with an error status and code reads its code, so a business error does not restart.
    Script("/stock/changeOrderPrice",
           {400, R"({"status": "error", "code": 4001, "data": "price outside the limits"})"});
    auto& refused = Send(std::make_shared<AcctOrderFixPriceRequest>());
    EXPECT_EQ(refused.failures, 1);
    EXPECT_EQ(refused.response->Code(), 4001);
    EXPECT_EQ(refused.response->Message().value_or(""), "price outside the limits");
    ASSERT_TRUE(Shown().has_value());
    EXPECT_TRUE(Shown()->confirmCB.empty());
}

}  // namespace
