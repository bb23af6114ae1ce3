// Every request of the catalogue: method, address and body text (key order, value kinds, unset texts as
// null).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "../flow/session_fixture.h"
#include "engine/core/scene_object.h"
#include "flow/deployment_settings.h"
#include "flow/user.h"
#include "protocol/messages/account_messages.h"
#include "protocol/messages/daily_volume_pay_messages.h"
#include "protocol/messages/event_messages.h"
#include "protocol/messages/file_messages.h"
#include "protocol/messages/mail_messages.h"
#include "protocol/messages/order_messages.h"
#include "protocol/messages/phone_tutorial_messages.h"
#include "protocol/messages/rank_messages.h"
#include "protocol/messages/session_messages.h"

using namespace Korvane;

namespace {

using Make = std::function<std::shared_ptr<HttpJsonRequest>()>;

// Makes a request on which no setter has run, so its expected body shows the defaults: null, "", 0
// or "0", depending on the field.
template <class R>
Make Plain() {
    return [] { return std::make_shared<R>(); };
}

// Makes a request and lets fill set its fields. The callable is captured by value, so the Make can
// be stored in the table and run after this call has returned, with a new request each time.
template <class R, class F>
Make With(F fill) {
    return [fill] {
        auto r = std::make_shared<R>();
        fill(*r);
        return r;
    };
}

struct Case {
    // Printed with a failed check, since all cases run in one loop.
    const char* name;
    Make make;
    const char* method;
    // Added to the host that SetUp configures; the test compares the full address.
    const char* path;
    // Compared as text, not as parsed JSON, so a changed key order, an added space or a number
    // turned into a string fails the case.
    const char* body;
    // Whether the request counts as authenticated. Only the two logins and the registration, which
    // come before there is a session, set it to false; the other rows leave it out.
    bool auth = true;
};

class Catalogue : public flow_tests::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Set after the base SetUp, so this is the address in force when the requests build their
        // URLs. The expected addresses below repeat it and must change with it.
        DeploymentSettings::Set({"", "https://game.example.tw:3001", ""});
    }
};

TEST_F(Catalogue, EveryRequestsAddressAndBody) {
    // Unset fields differ by request: registration sends a null password, an unset order sends ""
    // and "0", and an unset group sends the number 0 beside a null. Two requests may share an
    // address and differ only in the body, as the mailbox with type "1" and the notifications with
    // type "3" do. The phone number and the code stay text, which keeps their leading zeros.
    const Case cases[] = {
        // Session.
        {"login", With<LoginRequest>([](LoginRequest& r) {
             r.set_ID("m1");
             r.set_YorvexToken("k");
             r.set_Password("p");
         }),
         "POST", "/auth/login", R"({"id":"m1","yorvex":"k","password":"p"})", false},
        {"login without member key", With<LoginRequest>([](LoginRequest& r) {
             r.set_ID("m1");
             // An empty member key is left out of the body altogether, while the unset password of
             // a registration is sent as null.
             r.set_YorvexToken("");
             r.set_Password("p");
         }),
         "POST", "/auth/login", R"({"id":"m1","password":"p"})", false},
        {"register", With<RegisterRequest>([](RegisterRequest& r) { r.set_ID("dev"); }), "POST", "/auth/register",
         R"({"id":"dev","password":null})", false},
        {"player info", Plain<PlayerInfoRequest>(), "POST", "/profile/getInfo", "{}"},
        {"change name", Plain<ChangeNameRequest>(), "POST", "/profile/changeName", R"({"name":null})"},
        {"change role", With<ChangeCharacterRequest>([](ChangeCharacterRequest& r) { r.set_Character(3); }), "POST",
         "/profile/changeChar", R"({"character":3})"},
        // Orders: every value a string.
        {"order", With<SimulateOrderRequest>([](SimulateOrderRequest& r) {
             r.set_StockID("2330");
             r.set_BuyOrSale("B");
             r.set_Market(1);
             r.set_OrderType(1);
             r.set_Count(5);
             r.set_PriceType(0);
             // The nearest float to 23.45 is about 23.4500008. The body must carry the short text
             // "23.45", not the digits of the widened value.
             r.set_Price(23.45f);
             r.set_ORCN("R");
         }),
         "PUT", "/stock/",
         R"({"stock_id":"2330","bs":"B","market":"1","order_type":"1","count":"5","price_type":"0","price":"23.45","orcn":"R"})"},
        {"order unset", Plain<SimulateOrderRequest>(), "PUT", "/stock/",
         R"({"stock_id":"","bs":"","market":"0","order_type":"0","count":"0","price_type":"0","price":"0","orcn":""})"},
        {"delete", With<AcctOrderDeleteRequest>([](AcctOrderDeleteRequest& r) { r.set_OrderID("A001"); }), "POST",
         "/stock/delOrder", R"({"order_id":"A001"})"},
        {"reduce", With<AcctOrderFixAmountRequest>([](AcctOrderFixAmountRequest& r) {
             r.set_OrderID("A001");
             // Sent under the key "count", like the count of a new order, and as text.
             r.set_SubCount(2);
         }),
         "POST", "/stock/subOrderCount", R"({"order_id":"A001","count":"2"})"},
        {"reprice", With<AcctOrderFixPriceRequest>([](AcctOrderFixPriceRequest& r) {
             r.set_OrderID("A001");
             r.set_Price(31.5f);
             r.set_PriceType(0);
         }),
         "POST", "/stock/changeOrderPrice", R"({"order_id":"A001","price":"31.5","price_type":"0"})"},
        {"sell all", Plain<SellAllStockRequest>(), "POST", "/stock/sellAllStock", "{}"},
        // Account queries.
        {"orders", Plain<AcctOrderCheckRequest>(), "POST", "/stock/getOrderList", "{}"},
        {"order detail", Plain<AcctOrderCheckDetailRequest>(), "POST", "/stock/getOrderDetail", R"({"order_id":""})"},
        {"deals", With<AcctDealDetailRequest>([](AcctDealDetailRequest& r) { r.set_OrderID("-1"); }), "POST",
         "/stock/getDealDetail", R"({"order_id":"-1"})"},
        {"unrealised", Plain<AcctUnrealProfitRequest>(), "POST", "/stock/getUGL", "{}"},
        {"unrealised detail", Plain<AcctUnrealProfitDetailRequest>(), "POST", "/stock/getUGLDetail",
         R"({"stock_id":null})"},
        {"realised", With<AcctRealProfitRequest>([](AcctRealProfitRequest& r) {
             r.set_BeginDate("20200501");
             r.set_EndDate("20200512");
         }),
         "POST", "/stock/getRGL", R"({"begin":"20200501","end":"20200512"})"},
        {"realised detail", With<AcctRealProfitDetailRequest>([](AcctRealProfitDetailRequest& r) {
             // Sent as "begin", the key that the realised query uses for the start of its range;
             // this request has no "end".
             r.set_TradeDate("20200512");
             r.set_StockID("2330");
         }),
         "POST", "/stock/getRGLDetail", R"({"begin":"20200512","stock_id":"2330"})"},
        {"holdings", Plain<AcctStorageCheckRequest>(), "POST", "/stock/getStockList", "{}"},
        // Settlement and groups.
        {"settlement", Plain<DailyVolumePayRequest>(), "POST", "/dvp/getInfo", "{}"},
        {"all groups", Plain<SelfSelectedGetAllRequest>(), "POST", "/self_selected/getAll", "{}"},
        {"one group", With<SelfSelectedGetRequest>([](SelfSelectedGetRequest& r) { r.set_GroupID(2); }), "POST",
         "/self_selected/get", R"({"group_id":2})"},
        {"set group", Plain<SelfSelectedSetRequest>(), "POST", "/self_selected/set",
         R"({"group_id":0,"selected_data":null})"},
        // Ranks.
        {"profit rank", With<RankGetInfoRequest>([](RankGetInfoRequest& r) { r.set_ResetType(2); }), "POST",
         "/rank/getProfitRank", R"({"index":"0","reset_type":"2"})"},
        {"rich rank", With<RichRankGetInfoRequest>([](RichRankGetInfoRequest& r) { r.set_RankStartIndex(20); }), "POST",
         "/rank/getRichRank", R"({"index":"20"})"},
        {"tag rank", Plain<ForumRankRequset>(), "POST", "/forum/tagrank", "{}"},
        // Events: integers as JSON numbers.
        {"events", Plain<GetEventRequest>(), "POST", "/event/getEvent", "{}"},
        {"vote info", With<GetBossEventInfoRequest>([](GetBossEventInfoRequest& r) { r.set_EventID(12); }), "POST",
         "/event/voteInfo", R"({"event_id":12})"},
        {"vote", With<VoteBossRequest>([](VoteBossRequest& r) {
             r.set_CandidateGroup(3);
             r.set_EventID(12);
         }),
         "POST", "/event/vote", R"({"candidate_group":3,"event_id":12})"},
        {"peek", With<VoteGetProfitRequest>([](VoteGetProfitRequest& r) {
             // Sent as "target_id". The paying request below fills the same key through
             // set_TargetID, so the two bodies are equal and only the address tells them apart.
             r.set_TeamID(2);
             r.set_EventID(12);
         }),
         "POST", "/event/getVotePeek", R"({"target_id":2,"event_id":12})"},
        {"pay peek", With<PayVotePeekRequest>([](PayVotePeekRequest& r) {
             r.set_TargetID(2);
             r.set_EventID(12);
         }),
         "POST", "/event/payVotePeek", R"({"target_id":2,"event_id":12})"},
        // Mail and notifications.
        {"mailbox", Plain<MailGetAllRequest>(), "POST", "/sysmail/receiveMails", R"({"type":"1"})"},
        {"notifications", With<NotificationRequest>([](NotificationRequest& r) { r.set_NotifyType(3); }), "POST",
         "/sysmail/receiveMails", R"({"type":"3"})"},
        {"receive", With<MailReceiveRequest>([](MailReceiveRequest& r) { r.set_MailSN("s1"); }), "POST",
         "/sysmail/readMail", R"({"sn":"s1"})"},
        {"receive all", With<MailReceiveAllRequest>([](MailReceiveAllRequest& r) {
             // The inner braces are the list of two texts, the outer ones the argument that holds
             // it. A list that was never set is sent as null, not as [].
             r.set_MailSNArray({{"s1", "s2"}});
         }),
         "POST", "/sysmail/batchReadMail", R"({"snArray":["s1","s2"]})"},
        {"receive all unset", Plain<MailReceiveAllRequest>(), "POST", "/sysmail/batchReadMail", R"({"snArray":null})"},
        {"flags", Plain<GetNotifyRequest>(), "POST", "/notify/duraGet", "{}"},
        {"clear flag", With<SetNotifyRequest>([](SetNotifyRequest& r) { r.set_Type("2"); }), "POST", "/notify/duraSet",
         R"({"notify_id":"2","notify_value":"0"})"},
        {"set flag", With<SetNotifyRequest>([](SetNotifyRequest& r) {
             r.set_Type("1");
             // Turns the value into "1". Without this call it is "0", which is why the case that
             // clears a flag sets only the type.
             r.set_HasRedPoint(true);
         }),
         "POST", "/notify/duraSet", R"({"notify_id":"1","notify_value":"1"})"},
        {"clear flags", With<SetNotifyBatchRequest>([](SetNotifyBatchRequest& r) {
             // One value applies to the whole list of ids, and it is "0" by default as in the
             // single request.
             r.set_BatchList({{"2", "3"}});
         }),
         "POST", "/notify/duraMSet", R"({"notify_ids":["2","3"],"notify_value":"0"})"},
        // Phone and tutorial.
        {"phone status", Plain<PhoneStatusRequest>(), "POST", "/phone/phoneStatus", "{}"},
        {"phone number", With<PhoneVerifyRequest>([](PhoneVerifyRequest& r) { r.set_Phone("0912345678"); }), "POST",
         "/phone/phoneVerify", R"({"phoneNumber":"0912345678"})"},
        {"phone code", With<PhoneSendCodeRequest>([](PhoneSendCodeRequest& r) { r.set_Code("012345"); }), "POST",
         "/phone/sendVerificationCode", R"({"code":"012345"})"},
        {"tutorial read", Plain<TutorialGetRequest>(), "POST", "/tutorial/get", "{}"},
        {"tutorial write", With<TutorialSetRequest>([](TutorialSetRequest& r) { r.set_BitString("21"); }), "POST",
         "/tutorial/set", R"({"bits":"21"})"},
        // File.
        {"file", With<FileRequest>([](FileRequest& r) { r.set_FileName("a.txt"); }), "POST", "/file",
         R"({"filename":"a.txt"})"},
    };
    for (const Case& c : cases) {
        // A new request for each case, so nothing set for one can show up in the next.
        auto request = c.make();
        EXPECT_EQ(request->Method(), c.method) << c.name;
        EXPECT_EQ(request->URL(), std::string("https://game.example.tw:3001") + c.path) << c.name;
        EXPECT_EQ(request->ToJson(), c.body) << c.name;
        // Packing a second time must give the same text: ToJson may neither use up the fields nor
        // add to an earlier result.
        EXPECT_EQ(request->ToJson(), c.body) << c.name << " (kept)";
        EXPECT_EQ(request->IsAuth(), c.auth) << c.name;
        // Each request has to name the type its reply is decoded into.
        EXPECT_NE(request->GetResponseType(), nullptr) << c.name;
    }
}

TEST_F(Catalogue, PricesAreTheFloatsShortestTextOfSevenDigits) {
    // Seven significant digits without trailing zeros, so 100 has no decimal point. A fixed six
    // decimals would turn 23.45f into 23.450001. 12345678 has eight digits and is rounded to
    // 1.234568 with a signed exponent of two digits.
    const std::pair<float, const char*> cases[] = {
        {23.45f, "23.45"}, {100.0f, "100"},     {0.1f, "0.1"},
        {10.05f, "10.05"}, {1234.5f, "1234.5"}, {999.9f, "999.9"},
        {0.0f, "0"},       {-1.5f, "-1.5"},     {12345678.0f, "1.234568E+07"},
    };
    for (auto [price, text] : cases) EXPECT_EQ(OrderNumberText(price), text) << text;
}

TEST_F(Catalogue, SettersAndPackingLeaveTheirTrace) {
    // ToJson is not called on the order, so its two log lines must come from the setters alone.
    SimulateOrderRequest order;
    order.set_StockID("2330");
    order.set_Price(23.45f);
    AcctRealProfitRequest realised;
    realised.set_BeginDate("20200501");
    realised.set_EndDate("20200512");
    // The returned text is not needed here; the call is made for what has been logged once the
    // request is packed.
    realised.ToJson();
    RankGetInfoRequest rank;
    rank.set_ResetType(2);
    rank.set_RankStartIndex(10);
    rank.ToJson();
    AcctRealProfitDetailRequest detail;
    detail.set_TradeDate("20200512");
    detail.set_StockID("2330");
    detail.ToJson();
    // Each line is looked for on its own, so the order among the requests does not matter.
    for (const char* line :
         {"[Request] ID:2330", "[Request] Price:23.45", "[RealP.L.Request] Begin: 20200501 / End: 20200512",
          "[RankGetInfoRequest] Type: 2 StarIdx: 10"}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
    // The detail's two lines, the trade date first.
    std::vector<std::string> detailLines;
    // rfind with position 0 can match only at the start, which makes it a prefix test. Keeping
    // just the two tags lets the comparison below check both order and number of these lines,
    // whatever else was logged.
    for (const auto& e : log.entries())
        if (e.text.rfind("[TradeDate", 0) == 0 || e.text.rfind("[StockID", 0) == 0) detailLines.push_back(e.text);
    EXPECT_EQ(detailLines, (std::vector<std::string>{"[TradeDate] 20200512", "[StockID] 2330"}));
}

// The two order-detail classes are empty components: they carry no message.
TEST_F(Catalogue, TheOrderDetailClassesAreEmptyComponents) {
    // Checked when the test is compiled: giving either class a message base, or taking away its
    // component base, stops the build.
    static_assert(std::is_base_of_v<engine::Component, AcctOrderDetailRequest>);
    static_assert(std::is_base_of_v<engine::Component, AcctOrderDetailResponse>);
    static_assert(!std::is_base_of_v<HttpJsonRequest, AcctOrderDetailRequest>);
    static_assert(!std::is_base_of_v<HttpJsonResponse, AcctOrderDetailResponse>);
    // Components are created through a scene object, so the test needs one to hold them.
    engine::SceneObject* holder = engine::SceneObject::Create("order detail");
    EXPECT_NE(holder->AddComponent<AcctOrderDetailRequest>(), nullptr);
    EXPECT_NE(holder->AddComponent<AcctOrderDetailResponse>(), nullptr);
}

}  // namespace
