// Every API's reply: the envelope, then the keys of "data" in the game's order with the JSON types the
// game's strict readers take.
#include <gtest/gtest.h>

#include "server/server_fixture.h"

namespace servertest {
namespace {

// In these shapes a string names the type expected at that place, a nested object lists keys, and
// a one-element array describes the rows of a list. "data" is "any" because some replies carry
// null there; each test then checks the data against its own shape.
const Json kEnvelope = Json::parse(R"({"status": "string", "code": "int", "message": "string", "data": "any"})");
// The amounts are "long" because they can outgrow an int, while phone_verification is a text such
// as "False", not a bool.
const Json kPlayer = Json::parse(R"({"id": "string", "name": "string", "character": "int", "count": "int",
    "cost": "long", "exp": "long", "money": "long", "cash": "long", "peek": "long", "used_day_count": "long",
    "phone_verification": "string"})");
const Json kDvp = Json::parse(R"({"id": "string", "sell_cash_1": "int", "sell_cash_2": "int", "sell_dt_1": "int",
    "sell_dt_2": "int", "buy_cash_1": "int", "buy_cash_2": "int", "buy_dt_1": "int", "buy_dt_2": "int"})");
// The price travels as a text while the count and the volumes are ints. This one row shape serves
// placing, changing, reducing, listing, selling and cancelling.
const Json kOrder = Json::parse(R"({"order_id": "string", "stock_id": "string", "stockname": "string",
    "order_type": "int", "bs": "string", "orcn": "string", "price_type": "int", "price": "string", "count": "int",
    "wvol": "int", "dvol": "int", "cvol": "int", "act": "int", "wtype": "int", "atype": "int", "uint": "int",
    "odate": "string", "otime": "string", "errmsg": "string"})");
const Json kDeal = Json::parse(R"({"order_id": "string", "stockname": "string", "order_type": "int", "bs": "string",
    "price": "string", "count": "int", "dtime": "string"})");
// Shared by the overview of all holdings and by the detail of a single stock.
const Json kHolding = Json::parse(R"({"stock_id": "string", "stockname": "string", "cost": "string", "count": "int",
    "order_type": "int", "nowprice": "string", "marketvalue": "int"})");
const Json kRealised = Json::parse(R"({"order_id": "string", "stock_id": "string", "stockname": "string",
    "order_type": "int", "count": "int", "price": "string", "cost": "string", "priceqty": "string",
    "tdate": "string"})");
const Json kStorage = Json::parse(R"({"stock_id": "string", "stockname": "string", "order_type": "int",
    "count": "int", "nowprice": "string", "bvol": "int", "dbvol": "int", "svol": "int", "dsvol": "int",
    "uint": "int"})");
// Differs from kRichRank only in the scores: "number" here, "long" there.
const Json kRank = Json::parse(R"({"user_rank": "int", "user_score": "number",
    "rank_info": [{"id": "string", "name": "string", "score": "number"}]})");
const Json kRichRank = Json::parse(R"({"user_rank": "int", "user_score": "long",
    "rank_info": [{"id": "string", "name": "string", "score": "long"}]})");
// The shape for mail type 1, which carries a reward and an expiry. Types 2 to 4 use kNotice, which
// has a new_mail flag and a guide_prm object instead.
const Json kMail = Json::parse(R"({"sn": "string", "title": "string", "reward": "object",
    "expiration_days": "int", "modify_time": "string"})");
const Json kNotice = Json::parse(R"({"sn": "string", "title": "string", "new_mail": "bool",
    "modify_time": "string", "guide_prm": {"sn": "string"}})");
// Used three times in each vote reply, under the keys "1", "2" and "3".
const Json kCandidate = Json::parse(R"({"pr": "string", "pf": "string", "vote_count": "int", "name": "string",
    "view": "bool", "team": ["string"]})");

// Builds the body of an order. Every value is a text, numbers included, since the order API is
// sent texts. The count is in lots of 1000 shares. In these tests price type "4" goes with orders
// that fill at once and "2" with buys at the limit-down price, which rest.
Json Order(const std::string& stock, const std::string& bs, const std::string& count, const std::string& priceType,
           const std::string& price, const std::string& orcn = "R") {
    return Json{{"stock_id", stock},       {"bs", bs},       {"market", "1"}, {"order_type", "1"}, {"count", count},
                {"price_type", priceType}, {"price", price}, {"orcn", orcn}};
}

class ApiShapes : public ServerTest {
protected:
    // A reply at HTTP 200 with status "success", its envelope shaped as the game reads it.
    Json Ok(const std::string& api, const Json& body, const std::string& method = "POST") {
        // Uses the token field, so a test has to fill it before its first call to Ok.
        Result r = Call(api, body, token, method);
        EXPECT_EQ(r.status, 200) << api << ": " << r.body;
        EXPECT_EQ(r.status_text(), "success") << api << ": " << r.body;
        // Without a JSON body there is no envelope to check; the null returned lets the test go on
        // and fail on its own shapes. The expectations above have already reported the reply.
        if (!r.json) return Json();
        ExpectShape(*r.json, kEnvelope, api);
        return r.data();
    }
    // Starts empty. It must be renewed after the clock has moved on by a day, because the old
    // session has expired by then.
    std::string token;
};

TEST_F(ApiShapes, SessionAndProfile) {
    // Logs in by hand and not through Ok, because the test checks the login reply itself and has
    // no token yet.
    Result login = Call("auth/login", Json{{"id", "m1"}, {"yorvex", "key-1"}, {"password", "1234"}}, "");
    ASSERT_EQ(login.status, 200);
    ExpectShape(*login.json, kEnvelope);
    ExpectShape(login.data(), Json{{"token", "string"}});
    token = login.data()["token"].get<std::string>();

    const Json profile = Json{{"profile_data", kPlayer}, {"dvp_data", kDvp}};
    Json info = Ok("profile/getInfo", Json::object());
    ExpectShape(info, profile);
    EXPECT_EQ(info["profile_data"]["character"], -1) << "a new player has no role";
    EXPECT_EQ(info["profile_data"]["phone_verification"], "False");
    EXPECT_EQ(info["profile_data"]["money"], 10000000);
    // Both change calls answer with the whole profile and not just the changed field, so the
    // client can replace its copy.
    ExpectShape(Ok("profile/changeName", Json{{"name", "小明"}}), profile);
    Json changed = Ok("profile/changeChar", Json{{"character", 1}});
    ExpectShape(changed, profile);
    // The name set by the earlier call must still be there in the reply to the role change.
    EXPECT_EQ(changed["profile_data"]["name"], "小明");
    EXPECT_EQ(changed["profile_data"]["character"], 1);
    ExpectShape(Ok("dvp/getInfo", Json::object()), kDvp);
}

// Follows one player over two days, and the order of the calls matters: the filled buy supplies
// the holdings, the resting buy supplies an order to change, and the sale on Tuesday supplies the
// realised rows.
TEST_F(ApiShapes, OrdersAndAccountSheets) {
    token = NewPlayer();
    // Monday: a market buy fills at once; a limit-down buy rests.
    ExpectShape(Ok("stock/", Order("2330", "B", "2", "4", "100"), "PUT"), kOrder);
    // Asked of the market for the current day, as the limit depends on the day's prices and a
    // fixed number could fall outside the permitted range.
    const std::string down = market().LimitDown("2330", market().calendar().DayOf(now_)).ToString();
    Json resting = Ok("stock/", Order("2330", "B", "1", "2", down), "PUT");
    ExpectShape(resting, kOrder);
    const std::string restingId = resting["order_id"];
    ExpectShape(Ok("stock/changeOrderPrice", Json{{"order_id", restingId}, {"price", down}, {"price_type", "0"}}),
                kOrder);
    Json list = Ok("stock/getOrderList", Json::object());
    ExpectShape(list, Json{{"detail", Json::array({kOrder})}});
    // The filled market buy and the resting buy are both listed.
    EXPECT_EQ(list["detail"].size(), 2u);
    Json detail = Ok("stock/getOrderDetail", Json{{"order_id", restingId}});
    // The detail is the ordinary order row with its deals added, so the shape is extended from a
    // copy.
    Json detailShape = kOrder;
    detailShape["deals"] = Json::array({kDeal});
    ExpectShape(detail, detailShape);
    ExpectShape(Ok("stock/getDealDetail", Json{{"order_id", "-1"}}), Json{{"detail", Json::array({kDeal})}});
    ExpectShape(Ok("stock/getUGL", Json::object()), Json{{"detail", Json::array({kHolding})}});
    ExpectShape(Ok("stock/getUGLDetail", Json{{"stock_id", "2330"}}), Json{{"detail", Json::array({kHolding})}});
    Json storage = Ok("stock/getStockList", Json::object());
    ExpectShape(storage, Json{{"detail", Json::array({kStorage})}});
    // One row, as the resting buy has brought in no shares.
    ASSERT_EQ(storage["detail"].size(), 1u);
    ExpectShape(Ok("stock/subOrderCount", Json{{"order_id", restingId}, {"count", "1"}}), kOrder);

    // Tuesday: the shares bought on Monday can be sold.
    SetTime("2025-01-07 10:00:00");
    token = Login();  // a session lasts a day
    Json sold = Ok("stock/sellAllStock", Json::object());
    // This reply is a bare array of order rows, without the "detail" wrapper that the lists use.
    ExpectShape(sold, Json::array({kOrder}));
    ASSERT_EQ(sold.size(), 1u);
    // Monday's buy was for 2 lots, and 2 x 1000 shares gives 2000.
    EXPECT_EQ(sold[0]["dvol"], 2000) << "the market sell filled";
    // Dates are sent as eight digits without separators, here spanning the whole of January.
    ExpectShape(Ok("stock/getRGL", Json{{"begin", "20250101"}, {"end", "20250131"}}),
                Json{{"detail", Json::array({kRealised})}});
    Json legs = Ok("stock/getRGLDetail", Json{{"begin", "20250107"}, {"stock_id", "2330"}});
    // Stops the test here if a row is missing, since both are indexed below. The two rows of one
    // sale differ in a key: the first has "cprice" and the second has "price", so their order
    // matters.
    ASSERT_EQ(legs["detail"].size(), 2u);
    ExpectShape(legs["detail"][0], Json::parse(R"({"order_id": "string", "stock_id": "string", "stockname": "string",
        "bs": "string", "order_type": "int", "count": "int", "cost": "string", "priceqty": "string",
        "cprice": "string", "tdate": "string"})"));
    ExpectShape(legs["detail"][1], Json::parse(R"({"order_id": "string", "stock_id": "string", "stockname": "string",
        "bs": "string", "order_type": "int", "count": "int", "cost": "string", "priceqty": "string",
        "price": "string", "tdate": "string"})"));

    // Places a new resting order to cancel, with the limit worked out again because the clock now
    // stands on Tuesday.
    Json placed =
        Ok("stock/",
           Order("2330", "B", "1", "2", market().LimitDown("2330", market().calendar().DayOf(now_)).ToString()), "PUT");
    ExpectShape(Ok("stock/delOrder", Json{{"order_id", placed["order_id"]}}), kOrder);
}

TEST_F(ApiShapes, GroupsPhoneTutorialFile) {
    token = NewPlayer();
    Json all = Ok("self_selected/getAll", Json::object());
    ASSERT_TRUE(all["self_selected"].is_object());
    EXPECT_EQ(all["self_selected"].size(), 5u) << "one entry per group of the game settings";
    // selected_data is a JSON text inside the JSON body, yet it comes back as a real object. The
    // numeric group id 2 becomes the key "2", as JSON keys are texts.
    Json set = Ok("self_selected/set", Json{{"group_id", 2}, {"selected_data", R"({"0":"1101","1":"2330"})"}});
    EXPECT_EQ(set, Json::parse(R"({"self_selected": {"2": {"0": "1101", "1": "2330"}}})"));
    // Reading the group back must give exactly the reply to the set call, with no other groups in
    // it.
    EXPECT_EQ(Ok("self_selected/get", Json{{"group_id", 2}}), set);

    ExpectShape(Ok("phone/phoneStatus", Json::object()), Json{{"playerInfo", kPlayer}});
    // Success with null data: the status alone is the answer, and the envelope still has to be
    // complete.
    EXPECT_TRUE(Ok("phone/phoneVerify", Json{{"phoneNumber", "0912345678"}}).is_null());
    ExpectShape(Ok("tutorial/get", Json::object()), Json{{"bits", "string"}});
    EXPECT_TRUE(Ok("tutorial/set", Json{{"bits", "21"}}).is_null());
    // The extra parentheses keep the commas inside the braces from being read as macro arguments.
    EXPECT_EQ(Ok("tutorial/get", Json::object()), (Json{{"bits", "21"}}));
    EXPECT_EQ(Ok("file", Json{{"filename", nullptr}}), (Json{{"filename", nullptr}}));
}

// A profit rank needs a realised trade, so the player buys on Monday and sells on Tuesday before
// any rank is asked for.
TEST_F(ApiShapes, RanksAndTagRank) {
    token = NewPlayer();
    ASSERT_EQ(Call("stock/", Order("2330", "B", "1", "4", "100"), token, "PUT").status, 200);
    SetTime("2025-01-07 10:00:00");
    // Monday's token has run out, so the sale needs a new login by the same member.
    token = Login();
    ASSERT_EQ(Call("stock/", Order("2330", "S", "1", "4", "100"), token, "PUT").status, 200);
    Json profit = Ok("rank/getProfitRank", Json{{"index", "0"}, {"reset_type", "2"}});
    ExpectShape(profit, kRank);
    // The only player on the server takes the first place.
    EXPECT_EQ(profit["user_rank"], 1);
    ASSERT_EQ(profit["rank_info"].size(), 1u);
    Json rich = Ok("rank/getRichRank", Json{{"index", "0"}});
    ExpectShape(rich, kRichRank);
    EXPECT_EQ(rich["rank_info"].size(), 1u);
    Json tags = Ok("forum/tagrank", Json::object());
    // Each row is an object with the keys "0" and "1", not an array of two; "0" holds the stock
    // id.
    ExpectShape(tags, Json::array({Json{{"0", "string"}, {"1", "string"}}}));
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0]["0"], "2330");
}

TEST_F(ApiShapes, EventVoteAndPeek) {
    token = NewPlayer();
    Json event = Ok("event/getEvent", Json::object());
    ExpectShape(event, Json::parse(R"({"vote": {"event_id": "int", "start_date": "string", "end_date": "string",
        "start_VoteDate": "string", "end_VoteDate": "string", "start_GameDate": "string", "end_GameDate": "string"}})"));
    // The event id is the Monday of its week written as digits, and the game starts on the
    // Wednesday, the 8th.
    EXPECT_EQ(event["vote"]["event_id"], 20250106);
    EXPECT_EQ(event["vote"]["start_GameDate"], "2025-01-08 09:00:00");
    const int id = event["vote"]["event_id"];
    Json info = Ok("event/voteInfo", Json{{"event_id", id}});
    // Before voting there is no candidate_group to check; it is expected only in the reply to the
    // vote, where it names the chosen group.
    ExpectShape(info["voteInfo"],
                Json{{"candidateList", Json{{"1", kCandidate}, {"2", kCandidate}, {"3", kCandidate}}}});
    Json voted = Ok("event/vote", Json{{"candidate_group", 2}, {"event_id", id}});
    ExpectShape(voted["voteInfo"],
                Json{{"candidateList", Json{{"1", kCandidate}, {"2", kCandidate}, {"3", kCandidate}}},
                     {"candidate_group", "int"}});
    EXPECT_EQ(voted["voteInfo"]["candidate_group"], 2);
    // The count in the reply already includes the vote just cast.
    EXPECT_EQ(voted["voteInfo"]["candidateList"]["2"]["vote_count"], 1);

    // The welcome mail's peek points pay for one peek.
    Json mails = Ok("sysmail/receiveMails", Json{{"type", "1"}});
    ASSERT_EQ(mails["NOTIFY_MAIL"].size(), 1u);
    // Reading the mail credits its reward. It must come before the payment below, which uses those
    // points.
    Ok("sysmail/readMail", Json{{"sn", mails["NOTIFY_MAIL"][0]["sn"]}});
    ExpectShape(Ok("event/payVotePeek", Json{{"target_id", 1}, {"event_id", id}}), kPlayer);
    // Asked for after the payment, which is what opens this candidate's data.
    Json peek = Ok("event/getVotePeek", Json{{"target_id", 1}, {"event_id", id}});
    ASSERT_TRUE(peek.is_object());
    EXPECT_TRUE(peek["dt"].is_string());
    ASSERT_EQ(peek["stock"].size(), 3u);
    for (const auto& row : peek["stock"]) {
        // Each row is a plain array read by position: two texts, an integer and a text. The size
        // is asserted first, so that the indexing below stays in range.
        ASSERT_EQ(row.size(), 4u);
        EXPECT_TRUE(row[0].is_string() && row[1].is_string() && row[2].is_number_integer() && row[3].is_string());
    }
    // Friday after the close the winner is known.
    SetTime("2025-01-10 14:00:00");
    token = Login();
    Json after = Ok("event/voteInfo", Json{{"event_id", id}});
    // win_group is expected once the week's trading is over; the dump shows the whole reply if it
    // is not there.
    EXPECT_TRUE(after["voteInfo"]["win_group"].is_number_integer()) << after.dump();
}

TEST_F(ApiShapes, MailNotificationsAndRedPoints) {
    token = NewPlayer();
    // The keys "1" to "4" are the same numbers that receiveMails takes as its type.
    ExpectShape(Ok("notify/duraGet", Json::object()), Json{{"1", "int"}, {"2", "int"}, {"3", "int"}, {"4", "int"}});
    EXPECT_EQ(Ok("notify/duraGet", Json::object())["1"], 1) << "the welcome mail is new";
    Json mails = Ok("sysmail/receiveMails", Json{{"type", "1"}});
    ExpectShape(mails, Json{{"NOTIFY_MAIL", Json::array({kMail})}});
    const std::string sn = mails["NOTIFY_MAIL"][0]["sn"];
    // Claims by a list of ids. The reply holds the full player, modifyRes with just what was
    // gained, and the ids that were claimed.
    Json claimed = Ok("sysmail/batchReadMail", Json{{"snArray", Json::array({sn})}});
    ExpectShape(
        claimed,
        Json{{"playerInfo", kPlayer}, {"modifyRes", Json{{"peek", "long"}}}, {"NOTIFY_MAIL", Json::array({"string"})}});
    // The new total is 10, all of it from the welcome mail's reward.
    EXPECT_EQ(claimed["playerInfo"]["peek"], 10);
    EXPECT_EQ(Ok("notify/duraGet", Json::object())["1"], 0) << "nothing left to claim";

    // The market order fills at once, and the fill is what raises the deal notice counted under
    // "3".
    ASSERT_EQ(Call("stock/", Order("2330", "B", "1", "4", "100"), token, "PUT").status, 200);
    EXPECT_EQ(Ok("notify/duraGet", Json::object())["3"], 1) << "a deal notice";
    for (const char* type : {"2", "3", "4"}) {
        // The loop variable is a char pointer, so one side has to be a std::string to compare the
        // text and not the addresses.
        const std::string key = type == std::string("2")   ? "NOTIFY_FORUM"
                                : type == std::string("3") ? "NOTIFY_DEAL"
                                                           : "NOTIFY_OFFICIAL";
        ExpectShape(Ok("sysmail/receiveMails", Json{{"type", type}}), Json{{key, Json::array({kNotice})}});
    }
    // The loop above has already listed type 3 once, so this second listing finds the notice no
    // longer new.
    Json deals = Ok("sysmail/receiveMails", Json{{"type", "3"}});
    ASSERT_EQ(deals["NOTIFY_DEAL"].size(), 1u);
    EXPECT_EQ(deals["NOTIFY_DEAL"][0]["new_mail"], false) << "listed once, no longer new";
    ExpectShape(Ok("notify/duraSet", Json{{"notify_id", "3"}, {"notify_value", "0"}}),
                Json{{"1", "int"}, {"2", "int"}, {"3", "int"}, {"4", "int"}});
    // duraMSet takes several ids with one value. The whole map is compared: "2" and "3" are set
    // here, and "1" fell to 0 when the mail was claimed.
    EXPECT_EQ(Ok("notify/duraMSet", Json{{"notify_ids", {"2", "3"}}, {"notify_value", "0"}}),
              Json::parse(R"({"1": 0, "2": 0, "3": 0, "4": 0})"));
}

TEST_F(ApiShapes, VersionFileAndStaticPages) {
    Result version = Get("/version_file/release/1.0.0/version.xml");
    ASSERT_EQ(version.status, 200);
    // The version file must point the game at this very server, whose address is known only while
    // it runs.
    EXPECT_NE(version.body.find("<GameServer>" + server->BaseUrl() + "</GameServer>"), std::string::npos);
    EXPECT_NE(version.body.find("<VersionInfo platform=\"PC\">"), std::string::npos);
    for (const char* page : {"/static/announcement/index.html", "/static/terms/index.html", "/static/forum/main.html",
                             "/static/forum/search.html", "/static/forum/personal.html", "/static/forum/board.html",
                             "/static/forum/post.html"}) {
        // No token is passed, as these pages have to open without a login.
        Result r = Get(page);
        EXPECT_EQ(r.status, 200) << page;
        EXPECT_NE(r.body.find("<!DOCTYPE html>"), std::string::npos) << page;
    }
    // The encoded dots would lead to the terms page, which exists, so the 404 shows that the path
    // is refused and not merely absent.
    EXPECT_EQ(Get("/static/forum/%2e%2e/terms/index.html").status, 404);
    EXPECT_EQ(Get("/static/forum/missing.html").status, 404);
    EXPECT_EQ(Get("/version_file/release/<x>/version.xml").status, 404);
}

}  // namespace
}  // namespace servertest
