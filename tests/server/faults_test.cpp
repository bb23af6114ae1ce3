// The fault switches, as the game's client sees each of them.
#include <gtest/gtest.h>

#include <iterator>

#include "server/server_fixture.h"

namespace servertest {
namespace {

using server::Fault;
namespace json = engine::json;

class Faults : public ServerTest {
protected:
    // Logs in before any fault is set, so every test starts with a working token.
    void SetUp() override {
        ServerTest::SetUp();
        token = Login();
    }
    Result Info() { return Call("profile/getInfo", Json::object(), token); }
    std::string token;
};

TEST_F(Faults, EachKindAsTheClientSeesIt) {
    struct Case {
        Fault fault;
        long status;
        bool hasBody;
        bool isJsonObject;
    };
    // The initializers are the kind, the HTTP status, the code in the body and, for Delay, the
    // time. One Status row pairs HTTP 200 with an error body, so a client cannot rely on the HTTP
    // status alone. Drop appears as status 0, as no HTTP reply arrives.
    const Case cases[] = {
        {{Fault::Kind::Status, 500, 6000}, 500, true, true},
        {{Fault::Kind::Status, 400, 4001}, 400, true, true},
        {{Fault::Kind::Status, 200, 1200}, 200, true, true},
        {{Fault::Kind::EmptyBody, 503}, 503, false, false},
        {{Fault::Kind::Malformed}, 200, true, false},
        {{Fault::Kind::Mistyped}, 200, true, true},
        {{Fault::Kind::Drop}, 0, false, false},
        {{Fault::Kind::Delay, 0, 0, 200}, 200, true, true},
    };
    for (const Case& c : cases) {
        // A copy, because the table is const and its rows do not set `times`.
        Fault once = c.fault;
        once.times = 1;
        server->faults().Set("profile/getInfo", once);
        Result r = Info();
        EXPECT_EQ(r.status, c.status) << static_cast<int>(c.fault.kind);
        EXPECT_EQ(!r.body.empty(), c.hasBody) << static_cast<int>(c.fault.kind);
        EXPECT_EQ(r.json && r.json->is_object(), c.isJsonObject) << r.body;
        if (c.fault.kind == Fault::Kind::Status) {
            EXPECT_EQ(r.code(), c.fault.code);
            EXPECT_EQ(r.status_text(), "error");
        }
        // Still a valid JSON object, but with fields of the wrong type, unlike Malformed, which
        // does not parse to an object.
        if (c.fault.kind == Fault::Kind::Mistyped) {
            EXPECT_FALSE((*r.json)["status"].is_string());
            EXPECT_FALSE((*r.json)["code"].is_number());
        }
        EXPECT_EQ(Info().status_text(), "success") << "a one-time fault is gone";
    }
    // Each row took exactly one fault. The successful calls in between are not counted.
    EXPECT_EQ(server->faults().Taken("profile/getInfo"), static_cast<int>(std::size(cases)))
        << "a delay counts as touched too";
}

TEST_F(Faults, AFaultStaysUntilClearedAndTouchesOnlyItsApi) {
    // `times` is left at its default here, and the fault then lasts until it is cleared.
    server->faults().Set("stock/", {Fault::Kind::Status, 500, 6000});
    const Json order{{"stock_id", "2330"}, {"bs", "B"},         {"market", "1"}, {"order_type", "1"},
                     {"count", "1"},       {"price_type", "4"}, {"price", "0"},  {"orcn", "R"}};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Call("stock/", order, token, "PUT").status, 500);
    // This call gets through although "stock/" is faulted, so a fault's name is matched whole and
    // not as a prefix. The empty list shows that none of the three orders was placed.
    EXPECT_EQ(Call("stock/getOrderList", Json::object(), token).data()["detail"].size(), 0u)
        << "a replaced request is not carried out";
    EXPECT_EQ(Info().status, 200);
    server->faults().Clear("stock/");
    // The same order now succeeds, so it was the fault that stopped it and not the order's
    // content.
    EXPECT_EQ(Call("stock/", order, token, "PUT").status_text(), "success");
    EXPECT_EQ(server->faults().Taken("stock/"), 3) << "the three replaced replies, kept after the clear";
    EXPECT_EQ(server->faults().Taken("profile/getInfo"), 0);

    // Files are faulted by short names, not by their URL paths: "version.xml" covers the versioned
    // path below, and "static" a page under /static/.
    server->faults().Set("version.xml", {Fault::Kind::EmptyBody, 404});
    server->faults().Set("static", {Fault::Kind::Drop});
    EXPECT_EQ(Get("/version_file/release/1.0.0/version.xml").status, 404);
    EXPECT_EQ(Get("/static/terms/index.html").status, 0);
    server->faults().ClearAll();
    EXPECT_EQ(Get("/version_file/release/1.0.0/version.xml").status, 200);
}

}  // namespace
}  // namespace servertest
