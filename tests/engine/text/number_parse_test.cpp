/*
 * Covers the conversions from text to int32, int64, double and bool, and from a double back to
 * text. The parsers return an optional, empty for text they refuse, so a parsed zero or false
 * stays distinct from a failure. Tables of accepted and refused spellings mark out each grammar.
 */
#include <gtest/gtest.h>

#include "engine/text/number_parse.h"

namespace {

// Outer spaces and one leading sign are allowed, but group separators, fractions and hex are not.
// Values past either limit are refused instead of wrapping or clamping, so 2147483648 gives no
// value.
TEST(NumberParse, Int32AcceptsOnlySignedDecimalInRange) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {" 42 ", 42},
        {"+7", 7},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"5.25", std::nullopt},
        {"1,000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ParseInt32(c.text), c.value) << c.text;
    EXPECT_EQ(engine::ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(engine::ParseInt64("9223372036854775808"), std::nullopt);
}

// Digits may be missing on one side of the point but not on both. Group separators are accepted
// between digits, not at either end. A value too large for a double, such as 1e999, is refused
// rather than read as infinity.
TEST(NumberParse, DoubleGrammar) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"5.25", 5.25},
        {" -0.5 ", -0.5},
        {"+3", 3.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1.5E-2", 0.015},
        {"1,234.5", 1234.5},
        {"100.5", 100.5},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"NaN", std::nullopt},
        {"Infinity", std::nullopt},
        {"1e999", std::nullopt},
        {"0x1p3", std::nullopt},
        {",5", std::nullopt},
        {"1,", std::nullopt},
        {"1.2.3", std::nullopt},
        {"abc", std::nullopt},
    };
    // The comparison is exact, so 1.5E-2 has to yield the very double the compiler makes of 0.015.
    for (const Case& c : cases) EXPECT_EQ(engine::ParseDouble(c.text), c.value) << c.text;

    // With the separators swapped, the point in 1.234,5 is a group mark and the comma starts the
    // fraction, giving 1234.5.
    engine::NumberCulture comma;
    comma.groupSeparator = ".";
    comma.decimalSeparator = ",";
    EXPECT_EQ(engine::ParseDouble("1.234,5", comma), 1234.5);
    EXPECT_EQ(engine::ParseDouble("100,5", comma), 100.5);
}

TEST(NumberParse, BoolInAnyCaseAndShortestDoubleText) {
    EXPECT_EQ(engine::ParseBool(" TRUE "), true);
    EXPECT_EQ(engine::ParseBool("False"), false);
    EXPECT_EQ(engine::ParseBool("1"), std::nullopt);
    EXPECT_EQ(engine::ShortestText(52.3), "52.3");
    EXPECT_EQ(engine::ShortestText(100.0), "100");
    // The sum is not the double nearest to 0.3, so its shortest text that reads back unchanged
    // needs seventeen digits.
    EXPECT_EQ(engine::ShortestText(0.1 + 0.2), "0.30000000000000004");
}

}  // namespace
