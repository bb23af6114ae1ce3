/*
 * Pins down how JSON text becomes Json values and goes back to text. Parse yields an optional that
 * is empty for refused input, so tests usually assert it before dereferencing. The typed readers
 * then return an optional of their own, empty when the stored kind does not fit. Further tests
 * cover what the parser must refuse (malformed text, raw NULs, nesting past the cap) and the
 * member order that parsing, editing and writing must all preserve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/json.h"

namespace {

using engine::Json;
using engine::JsonKind;
namespace json = engine::json;

// The kind depends on how a number is written and then on its size. A fraction or exponent makes
// it a Double even when the value is whole, as with 1.0 and 1e3. A plain integer takes the
// smallest kind that holds it: 2147483647 is an Int, one more is a Long, and one past the int64
// maximum becomes a Double.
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
        // Stops here on a refused literal, because the next line dereferences the optional.
        ASSERT_TRUE(v) << c.literal;
        EXPECT_EQ(json::KindOf(*v), c.kind) << c.literal << " is " << json::KindName(json::KindOf(*v));
    }
}

// Reads never convert between text and numbers or cut a value down; the one widening shown is
// GetLong accepting an Int. 4294967296 is 2 to the 32nd, whose low 32 bits are all zero, so a
// truncating GetInt would return a plausible 0.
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
    // Compares with an optional holding false, which differs from the empty optional expected for
    // a value of another kind.
    EXPECT_EQ(json::GetBool(o["b"]), false);
    EXPECT_EQ(json::GetBool(o["i"]), std::nullopt);
    EXPECT_EQ(json::GetInt(o["n"]), std::nullopt);
}

// Find returns a pointer so that a member holding null (a valid pointer to a None value) differs
// from no member (nullptr). Asking an array for a name also gives nullptr rather than an error.
TEST(Json, FindTellsANullMemberFromAnAbsentOne) {
    auto v = json::Parse(R"({"n":null})");
    ASSERT_TRUE(v);
    ASSERT_NE(json::Find(*v, "n"), nullptr);
    EXPECT_EQ(json::KindOf(*json::Find(*v, "n")), JsonKind::None);
    EXPECT_EQ(json::Find(*v, "x"), nullptr);
    EXPECT_EQ(json::Find(*v, ""), nullptr);
    EXPECT_EQ(json::Find(Json::array({1}), "n"), nullptr);
}

// TextForm is for reading as plain text, not for writing JSON: strings lose their quotes, booleans
// are capitalised, null is empty, and containers give a fixed phrase instead of their contents. A
// whole Double drops its fraction, so 1.0 gives 1.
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
    // The parse result is dereferenced unchecked, so each literal in the table has to be valid
    // JSON.
    for (const Case& c : cases) EXPECT_EQ(json::TextForm(*json::Parse(c.literal)), c.text) << c.literal;
}

TEST(Json, MalformedTextNeverThrows) {
    for (const char* bad :
         {"", " ", "{", "{\"a\":", "[1,2", "{\"a\" 1}", "nul", "\"abc", "{}}", "01", "NaN", "\xff\xfe", "{\"a\":1,}"}) {
        EXPECT_EQ(json::Parse(bad), std::nullopt) << bad;
    }
    // With this many unclosed brackets, a parser that recursed once per bracket without a limit
    // could exhaust the stack instead of returning.
    const std::string deep(100000, '[');
    EXPECT_EQ(json::Parse(deep), std::nullopt);
}

TEST(Json, TextWithANulIsRefusedWherever) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the full length of each literal. As a plain C string the first one would
    // end at its NUL and parse as a valid empty object, so the test would no longer show what it
    // is for.
    for (std::string_view bad : {"{}\0{\"a\":1}"sv, "[1]\0"sv, "\0"sv, "1\0 2"sv, "{\"a\":\"b\0c\"}"sv, "\"\\\0\""sv}) {
        // The message prints only the part before the first NUL.
        EXPECT_EQ(json::Parse(bad), std::nullopt) << std::string(bad.substr(0, bad.find('\0')));
    }
    auto escaped = json::Parse(R"(["a\u0000b"])");  // an escaped NUL is a character like any other
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->at(0).get<std::string>(), std::string("a\0b", 3));
}

// Repeats the opening text, puts 1 in the middle and repeats the closing text: depth 2 with square
// brackets gives [[1]]. When one unit opens two containers, its closing text must list them in
// reverse.
std::string Nested(int depth, const char* open, const char* close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += "1";
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

TEST(Json, NestingIsCappedAtParse) {
    struct Case {
        const char* open;
        const char* close;
    };
    for (const Case& c : {Case{"[", "]"}, Case{"{\"k\":", "}"}, Case{"[{\"k\":", "}]"}}) {
        const std::string_view open = c.open;
        const int perOpen = int(std::count(open.begin(), open.end(), '[') + std::count(open.begin(), open.end(), '{'));
        // The cap counts containers, while Nested counts repeated units. A unit that opens an
        // array and an object adds two levels, so half as many units reach the limit; one unit
        // more then exceeds it for each shape.
        const int levels = json::kMaxDepth / perOpen;
        const std::string deepest = Nested(levels, c.open, c.close);
        auto v = json::Parse(deepest);
        ASSERT_TRUE(v) << c.open;
        // Copying, comparing and writing are tried on the deepest value that parses, since these
        // also have to walk the whole nesting.
        const Json copy = *v;
        EXPECT_EQ(copy, *v);
        EXPECT_EQ(json::Write(copy), deepest);

        EXPECT_EQ(json::Parse(Nested(levels + 1, c.open, c.close)), std::nullopt) << c.open;
        EXPECT_EQ(json::Parse(Nested(10000, c.open, c.close)), std::nullopt) << c.open;
    }
    // Brackets inside strings, escaped quotes included, are text, not nesting.
    const std::string brackets(10000, '[');
    // Three traps for a depth count that scans the text: an escaped quote that does not end its
    // string, an escaped backslash whose following quote does end it, and a lone brace inside a
    // string. Misreading the first would count 10000 levels.
    auto v = json::Parse(R"(["\")" + brackets + R"(", "\\", "{"])");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->at(0).get<std::string>(), "\"" + brackets);
}

TEST(Json, ObjectsKeepMemberOrderAtAnySize) {
    // Stock codes in no sorted order, enough of them that a linear search per member would show.
    std::vector<std::string> codes;
    // 7919 shares no factor with 20000, so the remainders visit each value once and the codes are
    // unique, from 1000 to 20999. They start 1000, 8919, 16838, 4757, which is neither rising nor
    // falling, so a container that sorts its keys would fail the order check.
    for (int i = 0; i < 20000; ++i) codes.push_back(std::to_string((i * 7919) % 20000 + 1000));
    std::string text = "{";
    for (size_t i = 0; i < codes.size(); ++i) text += (i ? ",\"" : "\"") + codes[i] + "\":" + std::to_string(i);
    text += "}";
    auto v = json::Parse(text);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->size(), codes.size());
    size_t i = 0;
    for (const auto& [key, value] : v->items()) {
        ASSERT_EQ(key, codes[i]);
        ASSERT_EQ(json::GetInt(value), int(i));
        ++i;
    }
    // Looks up a sample spread over the object, as stepping by 997 reaches both early and late
    // members.
    for (size_t k = 0; k < codes.size(); k += 997) EXPECT_EQ(json::GetInt(*json::Find(*v, codes[k])), int(k));
    EXPECT_EQ(json::Write(*v), text);
}

// Assigning to a present member changes its value in place, and a new one goes to the end. From b,
// a, c, erasing a leaves b, c; z is then appended and b keeps the front with its new value.
TEST(Json, ObjectEditsKeepOrder) {
    auto v = json::Parse(R"({"b":1,"a":2,"b":3,"c":4})");  // a repeated member keeps its first place
    ASSERT_TRUE(v);
    Json o = *v;
    EXPECT_EQ(json::Write(o), R"({"b":3,"a":2,"c":4})");
    o.erase("a");
    o["z"] = 5;
    o["b"] = 6;
    o.emplace("c", 7);  // present: left as it is
    EXPECT_EQ(json::Write(o), R"({"b":6,"c":4,"z":5})");
    EXPECT_TRUE(o.contains(std::string_view("z")));
    EXPECT_EQ(o.count("a"), 0u);
    // Equality counts member order, as the written text does.
    EXPECT_NE(*json::Parse(R"({"a":1,"b":2})"), *json::Parse(R"({"b":2,"a":1})"));
    EXPECT_EQ(*json::Parse(R"({"a":1,"b":[2]})"), *json::Parse(R"({"a":1,"b":[2]})"));
}

TEST(Json, WriterKeepsMemberOrderAndSurvivesBadUtf8) {
    auto v = json::Parse(R"({"z":1,"a":{},"m":[true,null,"x"]})");
    ASSERT_TRUE(v);
    EXPECT_EQ(json::Write(*v), R"({"z":1,"a":{},"m":[true,null,"x"]})");
    Json o = Json::object();
    // The byte 0xff cannot occur in UTF-8. The writer is expected to put U+FFFD in its place, the
    // three bytes EF BF BD, and keep the rest of the string.
    o["k"] = std::string("a\xff");
    EXPECT_EQ(json::Write(o), "{\"k\":\"a\xef\xbf\xbd\"}");
}

}  // namespace
