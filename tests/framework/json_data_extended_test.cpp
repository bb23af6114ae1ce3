/*
 * Checks the typed reads of members from a JSON object. Each read reports success through its
 * return value and writes its output either way, using an empty string, zero, false or null when
 * it fails. One table runs the string, int, long and double reads over the same document, so the
 * differences between them show side by side. Bools and child nodes are checked on their own,
 * because there a successful read can give the same value as a failed one.
 */
#include "framework/json_data_extended.h"

#include <gtest/gtest.h>

namespace {

namespace J = Korvane::JsonDataExtended;

// The parse result is dereferenced without a check, so the text here must stay valid JSON.
engine::Json Doc() {
    return *engine::json::Parse(R"({"n": 5, "s": "5.25", "si": " -12 ", "big": 4294967296, "f": false,
        "d": 1.5, "o": {"a": 1}, "a": [1], "nul": null, "grouped": "1,234.5", "nan": "NaN", "t": true})");
}

struct Reads {
    bool okString, okInt, okLong, okDouble;
    std::string s;
    int32_t i;
    int64_t l;
    double d;
};

// The outputs are filled with leftovers first. A read that failed without touching its output
// would leave "stale" or 9 behind and break the comparison with the fallback.
Reads ReadAll(const engine::Json* data, std::string_view key) {
    Reads r{};
    r.s = "stale";
    r.i = 9;
    r.l = 9;
    r.d = 9;
    r.okString = J::TryGetString(data, key, r.s);
    r.okInt = J::TryGetInt(data, key, r.i);
    r.okLong = J::TryGetLong(data, key, r.l);
    r.okDouble = J::TryGetDouble(data, key, r.d);
    return r;
}

TEST(JsonDataExtended, EachReadAcceptsItsOwnKinds) {
    const engine::Json doc = Doc();
    struct Case {
        const char* key;
        bool okString;
        const char* s;
        bool okInt;
        int32_t i;
        bool okLong;
        int64_t l;
        bool okDouble;
        double d;
    };
    // An integer is not accepted as a double, so "n" fails there, though numeric strings are. The
    // int and double reads accept the spaces around "-12" but the long read does not. The string
    // read takes anything except null and a missing key, and gives "False" for a bool and a fixed
    // text for objects and arrays.
    const Case cases[] = {
        {"n", true, "5", true, 5, true, 5, false, 0},
        {"s", true, "5.25", false, 0, false, 0, true, 5.25},
        {"si", true, " -12 ", true, -12, false, 0, true, -12},
        // A long does not fit a 32-bit int: a failed read, not its low 32 bits.
        {"big", true, "4294967296", false, 0, true, 4294967296LL, false, 0},
        {"f", true, "False", false, 0, false, 0, false, 0},
        {"d", true, "1.5", false, 0, false, 0, false, 0},
        {"o", true, "JsonData object", false, 0, false, 0, false, 0},
        {"a", true, "JsonData array", false, 0, false, 0, false, 0},
        {"grouped", true, "1,234.5", false, 0, false, 0, true, 1234.5},
        {"nan", true, "NaN", false, 0, false, 0, false, 0},
        {"nul", false, "", false, 0, false, 0, false, 0},
        {"absent", false, "", false, 0, false, 0, false, 0},
        {"", false, "", false, 0, false, 0, false, 0},
    };
    for (const Case& c : cases) {
        const Reads r = ReadAll(&doc, c.key);
        EXPECT_EQ(r.okString, c.okString) << c.key;
        EXPECT_EQ(r.s, c.s) << c.key;
        EXPECT_EQ(r.okInt, c.okInt) << c.key;
        EXPECT_EQ(r.i, c.i) << c.key;
        EXPECT_EQ(r.okLong, c.okLong) << c.key;
        EXPECT_EQ(r.l, c.l) << c.key;
        EXPECT_EQ(r.okDouble, c.okDouble) << c.key;
        EXPECT_EQ(r.d, c.d) << c.key;
    }
}

TEST(JsonDataExtended, MissingObjectGivesTheFallbacks) {
    const Reads r = ReadAll(nullptr, "n");
    EXPECT_FALSE(r.okString || r.okInt || r.okLong || r.okDouble);
    EXPECT_EQ(r.s, "");
    EXPECT_EQ(r.i, 0);
    // An array has no named members, so a read by key fails just as it does on a null pointer.
    const engine::Json array = engine::Json::array({1});
    EXPECT_FALSE(ReadAll(&array, "n").okString);
}

TEST(JsonDataExtended, BoolsAndNodes) {
    const engine::Json doc = Doc();
    // Starts as true so that the false read from "f" is seen to be written. The later read of "n"
    // also starts from true: a number is no bool, so it fails and resets the value to false.
    bool b = true;
    EXPECT_TRUE(J::TryGetBool(&doc, "f", b));
    EXPECT_FALSE(b);
    EXPECT_TRUE(J::TryGetBool(&doc, "t", b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(J::TryGetBool(&doc, "n", b));
    EXPECT_FALSE(b);

    const engine::Json* node = &doc;
    EXPECT_TRUE(J::TryGetJsonData(&doc, "o", node));
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->is_object());
    // A member that holds null counts as found but gives a null pointer, so callers must test the
    // pointer as well as the result. Only the return value tells it from an absent key.
    EXPECT_TRUE(J::TryGetJsonData(&doc, "nul", node));
    EXPECT_EQ(node, nullptr);
    node = &doc;
    EXPECT_FALSE(J::TryGetJsonData(&doc, "absent", node));
    EXPECT_EQ(node, nullptr);
}

}  // namespace
