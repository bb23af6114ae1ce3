#include <gtest/gtest.h>

#include "engine/text/json.h"

namespace {

using engine::Json;
using engine::JsonKind;
namespace json = engine::json;

TEST(Json, NumberKindsFollowTheLiteral) {
    struct Case {
        const char* literal;
        JsonKind kind;
    };
    const Case cases[] = {
        {"0", JsonKind::Int},
        {"2147483647", JsonKind::Int},
        {"-2147483648", JsonKind::Int},
        {"2147483648", JsonKind::Long},
        {"-2147483649", JsonKind::Long},
        {"4294967296", JsonKind::Long},
        {"9223372036854775807", JsonKind::Long},
        {"9223372036854775808", JsonKind::Double},  // beyond int64
        {"1.0", JsonKind::Double},
        {"1e3", JsonKind::Double},
        {"1E3", JsonKind::Double},
        {"\"1\"", JsonKind::String},
        {"true", JsonKind::Bool},
        {"null", JsonKind::None},
        {"[]", JsonKind::Array},
        {"{}", JsonKind::Object},
    };
    for (const Case& c : cases) {
        auto v = json::Parse(c.literal);
        ASSERT_TRUE(v) << c.literal;
        EXPECT_EQ(json::KindOf(*v), c.kind) << c.literal << " is " << json::KindName(json::KindOf(*v));
    }
}

TEST(Json, ExactKindReadsRefuseOtherKinds) {
    auto v = json::Parse(R"({"i":5,"l":4294967296,"d":5.25,"s":"5","b":false,"n":null})");
    ASSERT_TRUE(v);
    const Json& o = *v;
    EXPECT_EQ(json::GetInt(o["i"]), 5);
    EXPECT_EQ(json::GetInt(o["l"]), std::nullopt);  // never truncated
    EXPECT_EQ(json::GetInt(o["s"]), std::nullopt);
    EXPECT_EQ(json::GetLong(o["i"]), 5);
    EXPECT_EQ(json::GetLong(o["l"]), 4294967296LL);
    EXPECT_EQ(json::GetLong(o["d"]), std::nullopt);
    EXPECT_EQ(json::GetDouble(o["d"]), 5.25);
    EXPECT_EQ(json::GetDouble(o["s"]), std::nullopt);
    EXPECT_EQ(json::GetString(o["s"]), "5");
    EXPECT_EQ(json::GetString(o["i"]), std::nullopt);
    EXPECT_EQ(json::GetBool(o["b"]), false);
    EXPECT_EQ(json::GetBool(o["i"]), std::nullopt);
    EXPECT_EQ(json::GetInt(o["n"]), std::nullopt);
}

TEST(Json, FindTellsANullMemberFromAnAbsentOne) {
    auto v = json::Parse(R"({"n":null})");
    ASSERT_TRUE(v);
    ASSERT_NE(json::Find(*v, "n"), nullptr);
    EXPECT_EQ(json::KindOf(*json::Find(*v, "n")), JsonKind::None);
    EXPECT_EQ(json::Find(*v, "x"), nullptr);
    EXPECT_EQ(json::Find(*v, ""), nullptr);
    EXPECT_EQ(json::Find(Json::array({1}), "n"), nullptr);
}

TEST(Json, TextForms) {
    struct Case {
        const char* literal;
        const char* text;
    };
    const Case cases[] = {
        {"5", "5"},
        {"-7", "-7"},
        {"4294967296", "4294967296"},
        {"52.3", "52.3"},
        {"0.1", "0.1"},
        {"1.0", "1"},
        {"true", "True"},
        {"false", "False"},
        {"\"a b\"", "a b"},
        {"null", ""},
        {"{\"a\":1}", "JsonData object"},
        {"[1]", "JsonData array"},
    };
    for (const Case& c : cases) EXPECT_EQ(json::TextForm(*json::Parse(c.literal)), c.text) << c.literal;
}

TEST(Json, MalformedTextNeverThrows) {
    for (const char* bad :
         {"", " ", "{", "{\"a\":", "[1,2", "{\"a\" 1}", "nul", "\"abc", "{}}", "01", "NaN", "\xff\xfe", "{\"a\":1,}"}) {
        EXPECT_EQ(json::Parse(bad), std::nullopt) << bad;
    }
    const std::string deep(100000, '[');
    EXPECT_EQ(json::Parse(deep), std::nullopt);
}

TEST(Json, WriterKeepsMemberOrderAndSurvivesBadUtf8) {
    auto v = json::Parse(R"({"z":1,"a":{},"m":[true,null,"x"]})");
    ASSERT_TRUE(v);
    EXPECT_EQ(json::Write(*v), R"({"z":1,"a":{},"m":[true,null,"x"]})");
    Json o = Json::object();
    o["k"] = std::string("a\xff");
    EXPECT_EQ(json::Write(o), "{\"k\":\"a\xef\xbf\xbd\"}");
}

}  // namespace
