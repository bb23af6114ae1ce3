// The simulated platforms against the local game server: a quote shows the price an order placed at
// the same moment fills at, and the member platform's login is one the server accepts.
#include <gtest/gtest.h>

#include <atomic>

#include "engine/native/native_bridge.h"
#include "engine/net/http_client.h"
#include "engine/text/decimal.h"
#include "host/exchange_rules.h"
#include "host/host_test_support.h"
#include "host/quenmar_sdk.h"
#include "host/yorvex_sdk.h"
#include "server/game_server.h"
#include "support/pump.h"
#include "support/temp_dir.h"

namespace {

using engine::Decimal;
using engine::Json;
using engine::native::NativeClass;
using hosttest::MarketMicros;
namespace json = engine::json;

class ServerAgreement : public hosttest::BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        now = MarketMicros("2025-01-06 09:00:00");
        server::ServerOptions options;
        options.dataDir = dir.path();  // no settings given: it writes its configuration there, as on a first start
        options.inMemory = true;
        options.clock = [this] { return now.load(); };
        server = std::make_unique<server::GameServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        ASSERT_TRUE(client.SetExtraCaFile(server->caFile()));
        ASSERT_TRUE(quotes.Start());
        members.Start();
        Frame(5);
        Take();
    }
    void TearDown() override {
        quotes.Stop();
        members.Stop();
        server->Stop();
        BridgeTest::TearDown();
    }

    Json Call(const std::string& api, const Json& body, const std::string& method = "POST") {
        engine::net::HttpRequest request;
        request.method = method;
        request.url = server->BaseUrl() + "/" + api;
        request.body = json::Write(body);
        request.headers = {{"Content-Type", "application/json"}};
        if (!token.empty()) request.headers.push_back({"Authorization", "Bearer " + token});
        auto op = client.Send(std::move(request));
        EXPECT_TRUE(testsupport::PumpUntil([&] { return op->isDone(); }, 20.0)) << api;
        auto parsed = json::Parse(op->body());
        EXPECT_TRUE(parsed) << api << ": " << op->body();
        return parsed ? *parsed : Json();
    }

    // The member platform's login, then the game server's with what it answered.
    bool LogIn() {
        NativeClass(host::YorvexSdk::kClassName).CallStatic("login");
        Frame();
        auto got = Take();
        if (got.size() != 1) return false;
        auto answer = json::Parse(got[0].text);
        EXPECT_TRUE(answer);
        if (!answer) return false;
        Json reply = Call("auth/login", Json{{"id", (*answer)["YorvexUserID"]},
                                             {"yorvex", (*answer)["YorvexKey"]},
                                             {"password", server->settings().password}});
        if (reply["status"] != "success") return false;
        token = reply["data"]["token"].get<std::string>();
        return true;
    }

    Json Quote(const std::string& code) {
        NativeClass(host::QuenmarSdk::kClassName).CallStatic("GetSTKJSON", code);
        Frame();
        return TakeOneJson("OnQuenmarGetSTKJson");
    }

    Json Order(const std::string& code, const std::string& market, const std::string& priceType,
               const std::string& price) {
        return Call("stock/",
                    Json{{"stock_id", code},
                         {"bs", "B"},
                         {"market", market},
                         {"order_type", "1"},
                         {"count", "1"},
                         {"price_type", priceType},
                         {"price", price},
                         {"orcn", "R"}},
                    "PUT");
    }

    testsupport::TempDir dir;
    std::atomic<std::int64_t> now{0};
    std::unique_ptr<server::GameServer> server;
    engine::net::HttpClient client;
    host::QuenmarSdk quotes{hosttest::QuoteOptions(1, [this] { return now.load(); })};
    host::YorvexSdk members{hosttest::MemberOptions(dir.path() / "config.json")};
    std::string token;
};

TEST_F(ServerAgreement, TheMemberLoginOfAFreshStartIsAccepted) {
    ASSERT_TRUE(LogIn());
    EXPECT_FALSE(token.empty());
    EXPECT_FALSE(log.Contains(server->settings().members.at(0).key));
}

TEST_F(ServerAgreement, AnotherMembersKeyIsNotAccepted) {
    // A configuration that names a member the server does not know: the platform refuses the login.
    members.Stop();
    host::YorvexSdk stranger{hosttest::MemberOptions(dir.path() / "config.json", "nobody")};
    stranger.Start();
    EXPECT_FALSE(LogIn());
    EXPECT_EQ(stranger.refusedLogins(), 1);
}

TEST_F(ServerAgreement, OrdersFillAtTheQuotedPriceAndTheQuotedLimitsHold) {
    ASSERT_TRUE(LogIn());
    ASSERT_EQ(Call("profile/changeName", Json{{"name", "玩家甲"}})["status"], "success");
    ASSERT_EQ(Call("profile/changeChar", Json{{"character", 0}})["status"], "success");
    struct Case {
        const char* code;
        const char* market;
        const char* when;
    };
    const Case cases[] = {
        {"2330", "1", "2025-01-06 09:00:00"}, {"6488", "2", "2025-01-06 10:41:27"},
        {"0050", "1", "2025-01-06 13:29:50"}, {"1101", "1", "2025-01-07 11:00:00"},
        {"3105", "2", "2025-01-08 12:34:56"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " at " + c.when);
        now = MarketMicros(c.when);
        ASSERT_TRUE(LogIn());  // a session lasts a day
        Json quote = Quote(c.code);
        const std::string last = quote["lastPrice"].get<std::string>();
        Json placed = Order(c.code, c.market, "4", last);  // a market order at the price shown
        ASSERT_EQ(placed["status"], "success") << placed.dump();
        Json deal = Call("stock/getDealDetail", Json{{"order_id", placed["data"]["order_id"]}})["data"]["detail"];
        ASSERT_EQ(deal.size(), 1u) << deal.dump();
        EXPECT_EQ(deal[0]["price"], last);

        // The quoted limit-up price is the dearest the server takes.
        const std::string up = quote["limitRisePrice"].get<std::string>();
        EXPECT_EQ(Order(c.code, c.market, "0", up)["status"], "success");
        const bool etf = host::ExchangeRules::IsEtf(c.code);
        const Decimal above = host::ExchangeRules::CeilToGrid(etf, *Decimal::Parse(up) + Decimal::Scaled(1, 2));
        EXPECT_EQ(Order(c.code, c.market, "0", above.ToString())["code"], 4004);
    }
}

}  // namespace
