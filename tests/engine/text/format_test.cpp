/*
 * Checks number and text formatting against literal expected strings, mostly under two cultures at
 * once: zh-TW and a German one with the group and decimal separators swapped. The table tests hand
 * their rows to Check, which formats through FormatAll and also demands that nothing is logged as
 * an error. Patterns that should be reported have their own test, which reads the captured log
 * instead. The last test holds a pattern compiled once against the general entry point, comparing
 * both the text and the number of logged errors. The process-wide current culture matters only to
 * the calls that pass no culture.
 */
#include "engine/text/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/log.h"

namespace {

using engine::Decimal;
using engine::FormatArg;
using engine::NumberCulture;

// Only the name and the two separators are set, so the negative sign and the group size keep the
// defaults of NumberCulture; the expected German strings therefore still group in threes and use a
// plain minus.
NumberCulture German() { return {.name = "de-DE", .groupSeparator = ".", .decimalSeparator = ","}; }

// AppendFormat adds to the string it is given, so each call starts from an empty one. Taking the
// arguments as a vector lets callers pass a braced list of mixed types, each converted to a
// FormatArg.
std::string FormatAll(const NumberCulture& culture, std::string_view pattern, std::vector<FormatArg> args) {
    std::string out;
    engine::AppendFormat(out, culture, pattern, args);
    return out;
}

// One pattern with its single argument and the text expected under each culture. The argument
// keeps the type written in the row, which matters: 2.675f and 2.675 are rounded from different
// digit counts, and -1 gives a different hex width as int and as int64.
struct Case {
    std::string_view pattern;
    FormatArg arg;
    std::string_view zh;  // zh-TW
    std::string_view de;  // de-DE: group ".", decimal ","
};

// Runs each row under both cultures with a fresh log capture, so an error is charged to the row
// that caused it. The pattern and expected text are streamed into the messages because the loop
// hides which row failed.
void Check(const std::vector<Case>& cases) {
    const NumberCulture de = German();
    for (const Case& c : cases) {
        engine::CaptureLog cap;
        EXPECT_EQ(FormatAll(NumberCulture::ZhTW(), c.pattern, {c.arg}), c.zh) << c.pattern << " zh " << c.zh;
        EXPECT_EQ(FormatAll(de, c.pattern, {c.arg}), c.de) << c.pattern << " de " << c.de;
        // Rows must be valid uses of a pattern. That includes text given a numeric spec and
        // infinity given decimals: both ignore the spec silently.
        EXPECT_EQ(cap.Count(engine::LogLevel::Error), 0u) << c.pattern << " " << c.zh;
    }
}

// The magnitude of this value, 9223372036854775808, does not fit in int64, so a formatter that
// simply negated it would overflow.
constexpr auto kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr auto kInt64Max = std::numeric_limits<std::int64_t>::max();

// Grouping is tested at the limits of each integer width, including the unsigned 64-bit maximum,
// which would turn negative if it passed through a signed type. A float with no decimals in the
// pattern rounds half away from zero, so 1234.5f becomes 1,235. A pattern without a spec does not
// group at all.
TEST(Format, WholeNumbersGroupedInThrees) {
    Check({
        {"{0:#,0}", 0, "0", "0"},
        {"{0:#,0}", 999, "999", "999"},
        {"{0:#,0}", 1000, "1,000", "1.000"},
        {"{0:#,0}", -1234567, "-1,234,567", "-1.234.567"},
        {"{0:#,0}", std::numeric_limits<int>::min(), "-2,147,483,648", "-2.147.483.648"},
        {"{0:#,0}", kInt64Min, "-9,223,372,036,854,775,808", "-9.223.372.036.854.775.808"},
        {"{0:#,0}", kInt64Max, "9,223,372,036,854,775,807", "9.223.372.036.854.775.807"},
        {"{0:#,0}", std::numeric_limits<std::uint64_t>::max(), "18,446,744,073,709,551,615",
         "18.446.744.073.709.551.615"},
        {"{0:#,0}", 1234.5f, "1,235", "1.235"},
        {"{0:#,0.00}", 5, "5.00", "5,00"},
        {"{0:N0}", 1234567, "1,234,567", "1.234.567"},
        {"{0}", kInt64Min, "-9223372036854775808", "-9223372036854775808"},
    });
}

TEST(Format, PricesRoundSevenDigitsThenTwoDecimalsHalfAwayFromZero) {
    Check({
        {"{0:#,0.00}", 1234567.89f, "1,234,568.00", "1.234.568,00"},  // stored 1234567.875
        {"{0:#,0.00}", 1.005f, "1.01", "1,01"},                       // stored 1.00499999...
        {"{0:#,0.00}", 0.005f, "0.01", "0,01"},
        {"{0:#,0.00}", 12.5f, "12.50", "12,50"},
        {"{0:#,0.00}", 0.125f, "0.13", "0,13"},
        {"{0:#,0.00}", 2.675f, "2.68", "2,68"},
        {"{0:#,0.00}", 10000005.0f, "10,000,010.00", "10.000.010,00"},
        {"{0:#,0.00}", 999.995f, "1,000.00", "1.000,00"},  // the carry crosses a group
        {"{0:#,0.00}", 99.995f, "100.00", "100,00"},
        {"{0:#,0.00}", -3.456f, "-3.46", "-3,46"},
        {"{0:#,0.00}", -0.004f, "0.00", "0,00"},  // rounds to zero: no sign
        {"{0:#,0.00}", -0.005f, "-0.01", "-0,01"},
        {"{0:#,0.00}", -0.0f, "0.00", "0,00"},
        {"{0:#,0.00}", 0.0f, "0.00", "0,00"},
        {"{0:#,0.00}", 1e-7f, "0.00", "0,00"},
        {"{0:#,0.00}", 3.0e38f, "300,000,000,000,000,000,000,000,000,000,000,000,000.00",
         "300.000.000.000.000.000.000.000.000.000.000.000.000,00"},
        {"{0:0.00}", 1234.5f, "1234.50", "1234,50"},
        {"{0:N2}", 1234.5f, "1,234.50", "1.234,50"},
        {"{0:#,0.00}", 2.675, "2.68", "2,68"},  // a double: 15 digits first
        {"{0:#,0.00}", Decimal::Parse("1234.565").value(), "1,234.57", "1.234,57"},
        {"{0:#,0.00}", Decimal::Parse("-0.001").value(), "0.00", "0,00"},
    });
}

// A # after the point prints a digit only if it is needed, and the point goes when no decimals
// remain. Dropping follows rounding: 1.995f first becomes 2.00 and then 2. In 0.0# the first
// decimal is mandatory, so 3.0f stays 3.0.
TEST(Format, OptionalDecimalsDropTrailingZerosAndThePoint) {
    Check({
        {"{0:#,0.##}", 12.5f, "12.5", "12,5"},
        {"{0:#,0.##}", 12.0f, "12", "12"},
        {"{0:#,0.##}", 1234.567f, "1,234.57", "1.234,57"},
        {"{0:#,0.##}", 0.001f, "0", "0"},
        {"{0:#,0.##}", -0.001f, "0", "0"},
        {"{0:#,0.##}", 0.05f, "0.05", "0,05"},
        {"{0:#,0.##}", 1.995f, "2", "2"},
        {"{0:#,0.##}%", 5.5f, "5.5%", "5,5%"},  // the percent sign is literal: no scaling
        {"+{0:#,0.00}%", 5.5f, "+5.50%", "+5,50%"},
        {"{0:0.0#}", 3.0f, "3.0", "3,0"},
    });
}

// Zeros in a pattern and the number after D set a minimum count of digits, not a field width: the
// sign is extra, so -5 gives -05, and longer numbers are not cut. Hex shows the two's complement
// bits of the argument's own type, so -1 is eight F digits as int and sixteen as int64. The case
// of the letter x sets the case of the digits.
TEST(Format, PaddedAndStandardWholeNumbers) {
    Check({
        {"{0:00}", 5, "05", "05"},
        {"{0:00}", 123, "123", "123"},
        {"{0:00}", -5, "-05", "-05"},
        {"{0:000}", 7, "007", "007"},
        {"{0:0000}", 2026, "2026", "2026"},
        {"{0:00}", 0.4f, "00", "00"},
        {"{0:D2}", 5, "05", "05"},
        {"{0:D2}", -5, "-05", "-05"},
        {"{0:D2}", std::int64_t{123}, "123", "123"},
        {"{0:D}", kInt64Min, "-9223372036854775808", "-9223372036854775808"},
        {"{0:X}", 255, "FF", "FF"},
        {"{0:X}", -1, "FFFFFFFF", "FFFFFFFF"},
        {"{0:X}", std::int64_t{-1}, "FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF"},
        {"{0:x4}", 255, "00ff", "00ff"},
        {"{0:X}", 0, "0", "0"},
    });
}

// Without a spec a float shows up to seven significant digits and a double up to fifteen. A float
// turns to exponent form when seven digits cannot reach the units, as 12345678 becomes
// 1.234568E+07, or when it is very small: 0.0001 stays plain and 0.00001 becomes 1E-05. A Decimal
// keeps the zeros it was parsed with, so 1.50 stays 1.50. The culture changes the decimal
// separator but neither adds groups nor touches NaN and Infinity.
TEST(Format, ValuesWithoutSpec) {
    Check({
        {"{0}", 12.5f, "12.5", "12,5"},
        {"{0}", 1234567.89f, "1234568", "1234568"},
        {"{0}", 0.1f, "0.1", "0,1"},
        {"{0}", 12345678.0f, "1.234568E+07", "1,234568E+07"},
        {"{0}", 0.0001f, "0.0001", "0,0001"},
        {"{0}", 0.00001f, "1E-05", "1E-05"},
        {"{0}", -2.5f, "-2.5", "-2,5"},
        {"{0}", -0.0f, "0", "0"},
        {"{0}", std::numeric_limits<float>::quiet_NaN(), "NaN", "NaN"},
        {"{0}", -std::numeric_limits<float>::infinity(), "-Infinity", "-Infinity"},
        {"{0:#,0.00}", std::numeric_limits<float>::infinity(), "Infinity", "Infinity"},
        {"{0}", 0.1, "0.1", "0,1"},
        {"{0}", 1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
        {"{0}", Decimal::Parse("1.50").value(), "1.50", "1,50"},
        {"{0}", Decimal::Parse("-0.05").value(), "-0.05", "-0,05"},
        {"{0}", "text", "text", "text"},
        {"{0:#,0}", "text", "text", "text"},  // text takes no spec
        {"{0}", 42u, "42", "42"},
    });
}

TEST(Format, LiteralTextBracesAndSeveralArguments) {
    const NumberCulture& zh = NumberCulture::ZhTW();
    EXPECT_EQ(engine::Format(zh, "{0:#,0}/{1:#,0}", 1500, 20000), "1,500/20,000");
    EXPECT_EQ(engine::Format(zh, "{0:#,0.##}%~{1:#,0.##}%", 1.5f, 12.25f), "1.5%~12.25%");
    EXPECT_EQ(engine::Format(zh, "<color=#D61515FF>{0:#,0}</color>", 12345), "<color=#D61515FF>12,345</color>");
    EXPECT_EQ(engine::Format(zh, "{1}{0}{1}", "a", "b"), "bab");
    // Doubled braces stand for one literal brace. The text reads as an escaped opening brace, the
    // placeholder {0}, then an escaped closing brace, so the first of the three closing braces has
    // to end the placeholder.
    EXPECT_EQ(engine::Format(zh, "{{{0}}}", 5), "{5}");
    EXPECT_EQ(engine::Format(zh, "{0} x {1:#,0} ", "Gold", 1000), "Gold x 1,000 ");
    EXPECT_EQ(engine::Format(zh, "100%"), "100%");
    EXPECT_EQ(engine::Format(zh, ""), "");
}

// Separators and sign are strings, not single characters: both are multi-byte in UTF-8 here and
// must be inserted whole. With groups of four, 12345678 splits into 1234 and 5678.
TEST(Format, CultureSignAndGroupSize) {
    const NumberCulture c{.groupSeparator = "\u00a0", .negativeSign = "\u2212", .groupSize = 4};  // multi-byte
    EXPECT_EQ(engine::Format(c, "{0:#,0.00}", -12345678), "\u22121234\u00a05678.00");
    NumberCulture::SetCurrent(German());
    EXPECT_EQ(engine::Format("{0:#,0.00}", 1234.5f), "1.234,50");
    // The current culture outlives the test, so ZhTW is set again; otherwise later calls without a
    // culture argument would format in German.
    NumberCulture::SetCurrent(NumberCulture::ZhTW());
    EXPECT_EQ(engine::Format("{0:#,0.00}", 1234.5f), "1,234.50");
}

// Bad input is handled in two ways, both logged as errors. A placeholder that cannot be read, or
// whose index has no argument, is copied to the output as written. A readable placeholder with an
// unsuitable spec still prints its value as if it had no spec, so 1.5f gives 1.5.
TEST(Format, MalformedPlaceholdersAreLoggedAndCopied) {
    struct Bad {
        std::string_view pattern;
        std::string_view expected;
        std::string_view log;
    };
    const Bad cases[] = {
        {"a{0", "a{0", "malformed placeholder '{'"},
        {"{x}", "{x}", "malformed placeholder '{x}'"},
        {"{}", "{}", "malformed placeholder '{}'"},
        {"a}b", "a}b", "malformed placeholder '}'"},
        {"{2}", "{2}", "no argument for '{2}'"},
        {"{0:X}", "1.5", "spec 'X' does not apply to a float"},
        {"{0:D2}", "1.5", "spec 'D2' does not apply to a float"},
        {"{0:#,0E+0}", "1.5", "spec '#,0E+0' does not apply"},
        {"{0:#,}", "1.5", "spec '#,' does not apply"},
    };
    for (const Bad& c : cases) {
        engine::CaptureLog cap;
        EXPECT_EQ(engine::Format(NumberCulture::ZhTW(), c.pattern, 1.5f), c.expected) << c.pattern;
        EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, c.log)) << c.pattern << "\n" << cap.Dump();
    }
}

// A compiled pattern must match the general entry on bad patterns as well as good ones. For
// instance, the pattern that mixes escaped braces with {0:D2} produces text and also one error,
// since D2 does not suit a float.
TEST(Format, CompiledPatternsFormatAsTheGeneralEntry) {
    const NumberCulture de = German();
    const std::string_view patterns[] = {"{0:#,0.00}", "+{0:#,0.00}%", "{0:#,0}/{1:#,0}", "{{{1}}} {0:D2}",
                                         "a{0",        "{3}",          "{0:X}",           ""};
    for (std::string_view pattern : patterns) {
        // Built before either capture starts, so anything logged while compiling falls in neither
        // count. To match the general entry, a faulty pattern has to report its errors on every
        // call. One object serves both cultures, which means the culture must not be fixed at
        // compile time.
        engine::CompiledFormat compiled(pattern);
        for (const NumberCulture* culture : {&NumberCulture::ZhTW(), &de}) {
            engine::CaptureLog general;
            std::string expected = FormatAll(*culture, pattern, {-1234.565f, 20000});
            // Read before the second capture begins, so the compiled call cannot affect this
            // number.
            size_t generalErrors = general.Count(engine::LogLevel::Error);
            engine::CaptureLog cap;
            EXPECT_EQ(compiled(*culture, -1234.565f, 20000), expected) << pattern;
            EXPECT_EQ(cap.Count(engine::LogLevel::Error), generalErrors) << pattern;
        }
    }
}

}  // namespace
