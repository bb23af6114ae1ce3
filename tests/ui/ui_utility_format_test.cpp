/*
 * Checks the text helpers for amounts, durations, numerals, rarities and shared format strings,
 * mostly through tables of input and expected text. Helpers that look up a text id run under
 * ScopedTexts, whose marked texts reveal both the id chosen and the value put into it. The number
 * and clock helpers return finished strings, so their tests need no text table. Boundary rows sit
 * on either side of each change of unit, where an off-by-one would show.
 */
#include "ui/ui_utility_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/text/text_table.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/text/format.h"

namespace {

// Texts as "<id>[<parameter slot>]" so a test sees both the id and what filled "{0}"; a fresh text table
// (and engine) for each.
struct ScopedTexts {
    ScopedTexts() {
        // The reset must precede the overrides, which belong to the text table it renews.
        engine::Engine::Reset();
        for (const char* id : {"BEFORE_SECOND", "BEFORE_MINUTE", "BEFORE_HOUR", "BEFORE_DAY", "BEFORE_WEEK",
                               "BEFORE_MONTH", "BEFORE_YEAR", "BEFORE_CENTURY", "Roman_Number_7", "Common_Number_12",
                               "Common_Number_-1", "UI_Equip_Making_Class3", "C_N", "C_R", "C_SR", "C_SSR"})
            Korvane::TextTable::AddOverrideString(id, std::string(id) + "[{0}]");
    }
    ~ScopedTexts() { engine::Engine::Reset(); }
};

TEST(UIUtility, NumberWithCommasAndShortenedAmounts) {
    EXPECT_EQ(UIUtility::NumberWithCommas(1234567), "1,234,567");
    // The explicit 64-bit type matters here, as this value does not fit in 32 bits.
    EXPECT_EQ(UIUtility::NumberWithCommas(std::int64_t{-9876543210}), "-9,876,543,210");
    struct Case {
        std::int64_t value;
        const char* money;
        const char* amount;
    };
    // Shortening starts at 10000 and truncates instead of rounding: 99999 / 10000 gives 9W and
    // 99999 / 1000 gives 99K. The shortened number still gets its commas.
    const Case cases[] =
        {
            {0, "0", "0"},
            {9999, "9,999", "9,999"},
            {10000, "1W", "10K"},
            {12345, "1W", "12K"},
            {99999, "9W", "99K"},
            {123456789, "12,345W", "123,456K"},
            {-50000, "-50,000", "-50,000"},  // below 10000, so never shortened
        };
    for (const Case& c : cases) {
        EXPECT_EQ(UIUtility::AbridgeMoney(c.value), c.money) << c.value;
        // The cast loses nothing, because the largest row, 123456789, fits in an int.
        EXPECT_EQ(UIUtility::AbridgeAmount(static_cast<int>(c.value)), c.amount) << c.value;
    }
    // Beyond int range, so only the 64-bit money helper is given it: 99999999999999 / 10000
    // truncates to 9999999999.
    EXPECT_EQ(UIUtility::AbridgeMoney(std::int64_t{99999999999999}), "9,999,999,999W");
    // The group separator comes from the culture passed in, while the W suffix stays the same.
    const engine::NumberCulture de{.name = "de-DE", .groupSeparator = ".", .decimalSeparator = ","};
    EXPECT_EQ(UIUtility::AbridgeMoney(123456789, de), "12.345W");
}

TEST(UIUtility, ClockTextsShowOnlyTheirParts) {
    struct Case {
        std::int64_t seconds;
        const char* minSec;
        const char* hourMinSec;
    };
    // Each text wraps at its largest part: 3725 s is 1 h 2 min 5 s, so the shorter form shows
    // 02:05, and 86400 s wraps to zero in both.
    const Case cases[] = {
        {0, "00:00", "00:00:00"},
        {59, "00:59", "00:00:59"},
        {3725, "02:05", "01:02:05"},   // whole hours dropped from minutes and seconds
        {90061, "01:01", "01:01:01"},  // a day, an hour, a minute and a second
        {86399, "59:59", "23:59:59"},
        {86400, "00:00", "00:00:00"},
        {3153600000, "00:00", "00:00:00"},  // exactly a century is still formatted
        {3153600001, "5256000000:00", "87600000:00:00"},
        {-65, "00:00", "00:00:00"},  // negative durations count as 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIUtility::ConvertSecondsToMinSec(c.seconds), c.minSec) << c.seconds;
        EXPECT_EQ(UIUtility::ConvertSecondsToHourMinSec(c.seconds), c.hourMinSec) << c.seconds;
    }
}

TEST(UIUtility, ElapsedTimeTextsPickTheUnitAndTruncate) {
    ScopedTexts texts;
    struct Case {
        std::int64_t seconds;
        const char* expected;
    };
    // Rows pair the last second of one unit with the first of the next. A month is a twelfth of a
    // 365-day year, 31536000 / 12 = 2628000 s, so 2627999 s is still 4 whole weeks. A century is
    // 100 such years, and the largest 64-bit value divides by it without overflowing.
    const Case cases[] = {
        {0, "BEFORE_SECOND[0]"},
        {59, "BEFORE_SECOND[59]"},
        {60, "BEFORE_MINUTE[1]"},
        {3599, "BEFORE_MINUTE[59]"},
        {3600, "BEFORE_HOUR[1]"},
        {7199, "BEFORE_HOUR[1]"},
        {86399, "BEFORE_HOUR[23]"},
        {86400, "BEFORE_DAY[1]"},
        {604799, "BEFORE_DAY[6]"},
        {604800, "BEFORE_WEEK[1]"},
        {2627999, "BEFORE_WEEK[4]"},
        {2628000, "BEFORE_MONTH[1]"},
        {31535999, "BEFORE_MONTH[11]"},
        {31536000, "BEFORE_YEAR[1]"},
        {3153599999, "BEFORE_YEAR[99]"},
        {3153600000, "BEFORE_CENTURY[1]"},
        {9223372036854775807, "BEFORE_CENTURY[2924712086]"},
        {-5, "BEFORE_SECOND[0]"},
    };
    for (const Case& c : cases) EXPECT_EQ(UIUtility::ConvertBeforeSecondsToText(c.seconds), c.expected) << c.seconds;
}

TEST(UIUtility, TheParameterFillsEverySlot) {
    ScopedTexts texts;
    // This replaces the text ScopedTexts installed for the same id, so it has to come after it.
    // 120 s is 2 minutes, and {1} stays as written because only one parameter is supplied.
    Korvane::TextTable::AddOverrideString("BEFORE_MINUTE", "{0} / {0} {1}");
    EXPECT_EQ(UIUtility::ConvertBeforeSecondsToText(120), "2 / 2 {1}");
}

TEST(UIUtility, AnIdMissingFromTheTextTableGivesTheId) {
    // A bare reset without ScopedTexts leaves these ids with no override, so the lookup falls back
    // to the id.
    engine::Engine::Reset();
    EXPECT_EQ(UIUtility::ConvertBeforeSecondsToText(120), "BEFORE_MINUTE");
    EXPECT_EQ(UIUtility::ToRomanFont(3), "Roman_Number_3");
}

TEST(UIUtility, RomanNumerals) {
    struct Case {
        int number;
        const char* expected;
    };
    // Covers the subtractive pairs: 1994 is M + CM + XC + IV. Zero gives an empty text and is not
    // among the logged errors below.
    const Case cases[] = {
        {0, ""},    {1, "I"},    {4, "IV"},         {9, "IX"},        {14, "XIV"},         {40, "XL"},
        {90, "XC"}, {400, "CD"}, {1994, "MCMXCIV"}, {2026, "MMXXVI"}, {3999, "MMMCMXCIX"},
    };
    for (const Case& c : cases) EXPECT_EQ(UIUtility::ToRoman(c.number), c.expected) << c.number;
    for (int bad : {4000, -1, 2147483647}) {
        // A new capture for each number keeps one number's error from satisfying the check for the
        // next.
        engine::CaptureLog cap;
        EXPECT_EQ(UIUtility::ToRoman(bad), "") << bad;
        EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, "insert value betwheen 1 and 3999")) << bad;
    }
}

TEST(UIUtility, NumeralRarityAndQualityTexts) {
    ScopedTexts texts;
    EXPECT_EQ(UIUtility::ToRomanFont(7), "Roman_Number_7[{0}]");
    // Zero and negatives give an empty text here, whereas SwitchNumberInChinese builds an id even
    // for -1.
    EXPECT_EQ(UIUtility::ToRomanFont(0), "");
    EXPECT_EQ(UIUtility::ToRomanFont(-2), "");
    EXPECT_EQ(UIUtility::SwitchNumberInChinese(12), "Common_Number_12[{0}]");
    EXPECT_EQ(UIUtility::SwitchNumberInChinese(-1), "Common_Number_-1[{0}]");
    EXPECT_EQ(UIUtility::ConvertQualityToText(3), "UI_Equip_Making_Class3[{0}]");
    // The array index is the rarity, 0 to 3; values on either side give an empty text.
    const char* rarities[] = {"C_N[{0}]", "C_R[{0}]", "C_SR[{0}]", "C_SSR[{0}]"};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(UIUtility::ConvertWarriorRarityToText(r), rarities[r]);
    EXPECT_EQ(UIUtility::ConvertWarriorRarityToText(4), "");
    EXPECT_EQ(UIUtility::ConvertWarriorRarityToText(-1), "");
}

TEST(UIUtility, SharedFormatStringsFormat) {
    const auto& zh = engine::NumberCulture::ZhTW();
    // The culture supplies the commas, and the percent formats print the value as given, so 1.5
    // becomes 1.5% and not 150%.
    EXPECT_EQ(engine::Format(zh, UIUtility::SLASH_PARAM, 1500, 20000), "1,500/20,000");
    EXPECT_EQ(engine::Format(zh, UIUtility::DIFF_PERCENT_FORMAT, 1.5f, 2.25f), "1.5%~2.25%");
    EXPECT_EQ(engine::Format(zh, UIUtility::NUM_PLUS_PERCENT_FORMAT, 12.0f), "+12%");
    EXPECT_EQ(engine::Format(zh, UIUtility::TIMER_FORMAT_H_M_S, 1, 2, 3), "01:02:03");
    // The trailing space belongs to the format string, so a caller that appends text gets it too.
    EXPECT_EQ(engine::Format(zh, UIUtility::REWARD_FORMAT, "Peek", 12000), "Peek x 12,000 ");
    EXPECT_EQ(engine::Format(zh, UIUtility::NUMBER_FORMAT_RED, -5), "<color=#D61515FF>-5</color>");
}

}  // namespace
