// UTF-8 decoding and encoding: well-formed text round-trips; every malformed byte reads as one U+FFFD and
// code points UTF-8 cannot carry are written as U+FFFD.
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::DecodeUtf8;
using engine::EncodeUtf8;

// After a bad byte decoding resumes at the very next one. E5 announces three bytes, so in the row
// cut off at the end both E5 and 8F are replaced separately, while in the row with ASCII after it
// only E5 is lost and x and y survive.
TEST(Utf8, DecodesWellFormedAndMalformedBytes) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u32string codePoints;
    };
    const std::vector<Case> cases = {
        {"empty", "", U""},
        {"one to four bytes", "A\xC3\xA9\xE5\x85\x83\xF0\x9F\x98\x80", {U'A', 0xE9, 0x5143, 0x1F600}},
        {"stray continuation byte", "a\x80z", {U'a', 0xFFFD, U'z'}},
        {"invalid lead byte", "\xFF", {0xFFFD}},
        {"truncated at the end", "z\xE5\x8F", {U'z', 0xFFFD, 0xFFFD}},
        {"lead byte followed by ASCII", "\xE5xy", {0xFFFD, U'x', U'y'}},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.utf8), c.codePoints) << c.name;
}

TEST(Utf8, EncodesAndReplacesWhatUtf8CannotCarry) {
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("NT$1,234.50 元 😀")), "NT$1,234.50 元 😀");
    // The values sit on both sides of each change in length: 7F is the last one-byte code point,
    // 7FF the last of two bytes, FFFF the last of three and 10FFFF the last of all.
    EXPECT_EQ(EncodeUtf8(std::u32string{0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}),
              "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF");
    // Two surrogates and the first value past the Unicode range.
    EXPECT_EQ(EncodeUtf8(std::u32string{0xD800, 0xDFFF, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(EncodeUtf8(U'元'), "元");
    std::string out = "x";
    engine::AppendUtf8(out, 0x1F600);
    EXPECT_EQ(out, "x😀");
}

// Trailing continuation bytes are removed together with the one byte before them, whatever it is.
// For well-formed text that is one character; in the malformed rows it means b and its stray 80 go
// together.
TEST(Utf8, PopLastCodePointRemovesWholeCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"ab", "a"}, {"a元", "a"}, {"😀", ""}, {"a\x80\x80", ""}, {"ab\x80", "a"},
    };
    for (const auto& [text, left] : cases) {
        std::string t = text;
        engine::PopLastCodePoint(t);
        EXPECT_EQ(t, left) << text;
    }
}

}  // namespace
