// The role and binding screens' checks: the name limit in UTF-16 units, the phone and code patterns
// (whole-string ASCII digits), the countdown read from elapsed time, and paying for a role.
#include <gtest/gtest.h>

#include "screens/role/role_checks.h"

using namespace Korvane::role;

namespace {

// A character outside the basic plane takes two units: ten CJK characters plus an emoji make 12
// and pass, eleven plus an emoji make 13 and fail. Malformed UTF-8 is refused as TooLong however
// short it is, as with two letters and a lone lead byte.
TEST(RoleChecks, NamesAreCountedInUtf16UnitsAgainstTheLimit) {
    struct Case {
        const char* name;
        std::string text;
        NameCheck expected;
    } cases[] = {
        {"empty", "", NameCheck::Empty},
        {"twelve CJK", "一二三四五六七八九十一二", NameCheck::Ok},
        {"thirteen CJK", "一二三四五六七八九十一二三", NameCheck::TooLong},
        {"twelve ASCII", "abcdefghijkl", NameCheck::Ok},
        {"emoji counts two", "一二三四五六七八九十\xF0\x9F\x98\x80", NameCheck::Ok},
        {"emoji past the limit", "一二三四五六七八九十一\xF0\x9F\x98\x80", NameCheck::TooLong},
        {"broken UTF-8", "ab\xC3", NameCheck::TooLong},
        {"overlong form", "\xC0\xAF", NameCheck::TooLong},
        {"surrogate", "\xED\xA0\x80", NameCheck::TooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckRoleName(c.text, 12), c.expected);
    }
    // One unit for the letter and two for the emoji, although the string is five bytes long.
    EXPECT_EQ(Utf16Length("a\xF0\x9F\x98\x80"), 3u);
}

// A phone number is ten digits starting with 09, a code is exactly six digits, so no string here
// passes both. The rows ending in a newline catch a pattern whose end anchor would accept one.
TEST(RoleChecks, PhoneAndCodeAreWholeAsciiDigitStrings) {
    struct Case {
        std::string text;
        bool phone, code;
    } cases[] = {
        {"0912345678", true, false},  {"091234567", false, false},    {"09123456789", false, false},
        {"0812345678", false, false}, {"09 12345678", false, false},  {"+886912345678", false, false},
        {"0912345678\n", false, false}, {"０９12345678", false, false}, {"123456", false, true},
        {"12345", false, false},      {"1234567", false, false},      {"12a456", false, false},
        {"123456\n", false, false},   {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsPhoneNumber(c.text), c.phone);
        EXPECT_EQ(IsVerifyCode(c.text), c.code);
    }
}

// The remainder of 180 seconds is rounded down and held at zero: 0.4 elapsed leaves 179.6, read as
// 179, and 200 gives 0, not -20.
TEST(RoleChecks, CountdownIsReadFromTheElapsedTime) {
    EXPECT_EQ(CountdownSecondsLeft(0), 180);
    EXPECT_EQ(CountdownSecondsLeft(0.4), 179);
    EXPECT_EQ(CountdownSecondsLeft(179.9), 0);
    EXPECT_EQ(CountdownSecondsLeft(200), 0);  // after a long pause the next tick shows the expiry
}

// The two costs come first, then the two balances in the same order. An exact balance is enough,
// and a surplus in one never covers the other: 299 against 300 fails despite 1000 of the second.
TEST(RoleChecks, ARoleIsPaidForOnlyWhenEachNonZeroCostIsCovered) {
    EXPECT_TRUE(CanPay(0, 0, 0, 0));
    EXPECT_TRUE(CanPay(300, 0, 300, 0));
    EXPECT_FALSE(CanPay(300, 0, 299, 1000));
    EXPECT_FALSE(CanPay(0, 50, 1000, 49));
    EXPECT_TRUE(CanPay(0, 50, 0, 50));
}

}  // namespace
