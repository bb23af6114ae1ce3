#pragma once
// The framework's current language. Selection is fixed in this game: every path ends with Japanese, the
// name under which the text-table files of the Taiwan texts are stored.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/enum_traits.h"

namespace Korvane {

enum class LanguageEnum : int {
    English = 0,
    Chinese = 1,
    Chinese_Simplified = 2,
    German = 3,
    Japanese = 4,
    Korean = 5,
    French = 6,
    Turkish = 7,
    Spanish = 8,
    Indonesian = 9,
    Thai = 10,
    Vietnamese = 11,
    Italian = 12,
    Melayu = 13,
    Unknown = 14,
};
ENGINE_ENUM(LanguageEnum, "Korvane.LanguageEnum", English, Chinese, Chinese_Simplified, German, Japanese, Korean,
            French, Turkish, Spanish, Indonesian, Thai, Vietnamese, Italian, Melayu, Unknown)

// Member name of a language ("Japanese"), or empty for a value that is no member.
std::string_view LanguageName(LanguageEnum language);
// The member with exactly this name (case-sensitive; numbers are not names).
std::optional<LanguageEnum> LanguageFromName(std::string_view name);

class Localization {
public:
    static void SetLanguage(LanguageEnum langEnum);
    // Normalises a language, platform-language or culture name and selects a language.
    static void SetLanguage(std::string_view languageName);
    // Selects the platform's language, which is reported as Japanese on every device.
    static void AutoCheckLanguage();
    static LanguageEnum GetLanguageEnum();

    // English name of a culture ("zh-TW" -> "Chinese (Traditional, Taiwan)"), or nothing.
    static std::optional<std::string> GetCultureEnglishName(std::string_view cultureName);

private:
    static inline LanguageEnum languageEnum = LanguageEnum::Japanese;
};

}  // namespace Korvane
