/*
 * Drives the language setter with names, culture codes and nonsense, and checks that each input
 * tried here ends at Japanese. Because the resulting language is the same throughout, the captured
 * log is what tells the paths apart: silent, a warning, or an exception. A second test pins the
 * lookup between enum values and their names.
 */
#include <gtest/gtest.h>

#include "data/text/localization.h"
#include "engine/core/log.h"

using namespace Korvane;

TEST(Localization, EveryPathEndsWithJapanese) {
    struct Case {
        const char* name;
        bool warns;
        bool fails;
    };
    const Case cases[] = {
        {"Japanese", false, false},
        {"English", false, false},
        {"ChineseTraditional", false, false},  // step 3 with "Chinese"
        {"ChineseSimplified", false, false},   // step 3 with "Chinese_Simplified"
        {"zh-CN", false, false},               // culture: Chinese (Simplified, ...)
        {"zh-TW", false, false},               // culture: Chinese (Traditional, ...) -> "Chinese"
        {"ms-MY", true, false},                // culture whose first word is no language
        {"Klingon", false, true},              // neither language nor culture
        {"4", false, true},                    // numbers are not names
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the messages of one name out of the checks on the
        // next.
        engine::CaptureLog log;
        Localization::SetLanguage(std::string_view(c.name));
        EXPECT_EQ(Localization::GetLanguageEnum(), LanguageEnum::Japanese) << c.name;
        EXPECT_EQ(
            log.Contains(engine::LogLevel::Warning, std::string("Can't convert ") + c.name + " to language name."),
            c.warns)
            << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Exception) == 1, c.fails) << c.name;
    }
    // French is a valid enum value, yet the enum overload ends at Japanese too, just as the string
    // one does.
    Localization::SetLanguage(LanguageEnum::French);
    EXPECT_EQ(Localization::GetLanguageEnum(), LanguageEnum::Japanese);
    Localization::AutoCheckLanguage();
    EXPECT_EQ(Localization::GetLanguageEnum(), LanguageEnum::Japanese);
}

TEST(Localization, NamesAreTheMemberNames) {
    EXPECT_EQ(LanguageName(LanguageEnum::Chinese_Simplified), "Chinese_Simplified");
    EXPECT_EQ(LanguageName(LanguageEnum::Melayu), "Melayu");
    // Unknown is a member name like the others and is found, while the lower-case spelling on the
    // next line is not, so the match is case-sensitive.
    EXPECT_EQ(LanguageFromName("Unknown"), LanguageEnum::Unknown);
    EXPECT_FALSE(LanguageFromName("japanese"));
    // This value is why "4" is tried in the table above: it is Japanese's number, but the string
    // is still rejected as a name.
    EXPECT_EQ(static_cast<int>(LanguageEnum::Japanese), 4);
}
