// The game's side of the protocol against the local server in-process: the replies the real server sends
// decode through the strict readers into the player data and the account sheets.
#include <gtest/gtest.h>

#include <memory>

#include "engine/net/http_client.h"
#include "flow/deployment_settings.h"
#include "flow/user.h"
#include "model/account/acct_ui_data_base.h"
#include "model/notify/notify_red_point_system.h"
#include "protocol/messages/account_messages.h"
#include "protocol/messages/mail_messages.h"
#include "protocol/messages/order_messages.h"
#include "protocol/messages/session_messages.h"
#include "protocol/network_handler.h"
#include "replies_fixture.h"
#include "server/game_server.h"
#include "support/temp_dir.h"
#include "ui/ui_manager.h"

using namespace Korvane;

namespace {

class LocalServer : public protocol_tests::RepliesTest {
protected:
    void SetUp() override {
        RepliesTest::SetUp();
        server::ServerOptions options;
        options.dataDir = dir_.path();
        options.inMemory = true;
        // A Monday in the session, at market time.
        const int64_t now =
            engine::DateTime::FromCivil(2025, 1, 6, 10, 0, 0, engine::kMarketOffsetMinutes)->UnixMicros();
        options.clock = [now] { return now; };
        server::ServerSettings settings;
        settings.password = "4321";
        settings.members = {{"m1", "key-1"}};
        options.settings = settings;
        server_ = std::make_unique<server::GameServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        ASSERT_TRUE(engine::net::HttpClient::Shared().SetExtraCaFile(server_->caFile()));
        DeploymentSettings::Set({server_->BaseUrl() + "/version_file/release", server_->BaseUrl(), "4321"});
    }
    void TearDown() override {
        engine::net::HttpClient::Shared().ClearExtraCa();
        RepliesTest::TearDown();
        server_->Stop();
    }

    // Sends and frames until the response callback ran (its response) or a message shows (null).
    template <class R>
    std::shared_ptr<R> Send(std::shared_ptr<HttpJsonRequest> request) {
        HttpJsonResponsePtr got;
        bool done = false;
        request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Make(
            this,
            [&](HttpJsonResponsePtr response, int64_t) {
                got = std::move(response);
                done = true;
            },
            1));
        request->set_FailCB(HttpJsonRequest::FailCallback::Make(
            this, [&](HttpJsonResponsePtr) { done = true; }, 2));
        NetworkHandler::Instance()->SendRequest(std::move(request));
        EXPECT_TRUE(Until([&] { return done; }, 15.0)) << "no answer";
        return std::dynamic_pointer_cast<R>(got);
    }

    std::shared_ptr<LoginResponse> Login(const char* key) {
        auto login = std::make_shared<LoginRequest>();
        login->set_ID("m1");
        login->set_YorvexToken(key);
        login->set_Password(DeploymentSettings::Current().loginPassword);
        return Send<LoginResponse>(login);
    }

    testsupport::TempDir dir_;
    std::unique_ptr<server::GameServer> server_;
};

TEST_F(LocalServer, ALoginWithoutTheMemberKeyIsRefusedAndEndsTheSession) {
    EXPECT_EQ(Login("not-the-key"), nullptr);
    ASSERT_TRUE(UIManager::Instance()->ShownSystemMessage().has_value());
    EXPECT_EQ(UIManager::Instance()->ShownSystemMessage()->message, "Ret_1001");
    EXPECT_FALSE(UIManager::Instance()->ShownSystemMessage()->confirmCB.empty());  // a restart code
    EXPECT_FALSE(NetworkHandler::Instance()->Token().has_value());
}

TEST_F(LocalServer, TheSessionAndTheAccountDecodeFromTheServersReplies) {
    auto login = Login("key-1");
    ASSERT_TRUE(login);
    ASSERT_TRUE(login->IsSuccess());
    ASSERT_TRUE(NetworkHandler::Instance()->Token().has_value());

    auto info = Send<PlayerInfoResponse>(std::make_shared<PlayerInfoRequest>());
    ASSERT_TRUE(info && info->IsSuccess());
    const UserData& player = User::Instance()->UserData();
    EXPECT_EQ(player.ID().value_or(""), "m1");
    EXPECT_GT(player.Cash(), 0) << "cash and money arrive as JSON integers";

    auto order = std::make_shared<SimulateOrderRequest>();
    order->set_StockID("2330");
    order->set_BuyOrSale("B");
    order->set_Market(1);
    order->set_OrderType(1);
    order->set_Count(1);
    order->set_PriceType(4);  // market price
    order->set_Price(0);
    order->set_ORCN("R");
    auto placed = Send<SimulateOrderResponse>(order);
    ASSERT_TRUE(placed);
    EXPECT_TRUE(placed->IsSuccess()) << placed->FailMessage().value_or("");

    auto orders = Send<AcctOrderCheckResponse>(std::make_shared<AcctOrderCheckRequest>());
    ASSERT_TRUE(orders && orders->IsSuccess());
    ASSERT_TRUE(orders->AcctAllData()) << log.Dump();
    EXPECT_EQ(orders->AcctAllData()->OrderIDList().size(), 1u);

    for (auto request : std::vector<std::shared_ptr<HttpJsonRequest>>{std::make_shared<AcctStorageCheckRequest>(),
                                                                      std::make_shared<AcctUnrealProfitRequest>()}) {
        auto sheet = Send<AcctQueryResponse>(request);
        ASSERT_TRUE(sheet && sheet->IsSuccess()) << request->GetAPI();
        EXPECT_TRUE(sheet->AcctAllData()) << request->GetAPI() << " " << log.Dump();
    }
    auto deals = std::make_shared<AcctDealDetailRequest>();
    deals->set_OrderID("-1");
    auto dealSheet = Send<AcctDealDetailResponse>(deals);
    ASSERT_TRUE(dealSheet && dealSheet->IsSuccess());
    EXPECT_TRUE(dealSheet->AcctAllData());

    auto flags = Send<GetNotifyResponse>(std::make_shared<GetNotifyRequest>());
    ASSERT_TRUE(flags && flags->IsSuccess());
    EXPECT_FALSE(UIManager::Instance()->ShownSystemMessage().has_value());
}

}  // namespace
