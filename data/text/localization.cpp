/*
 * Turns language, platform-language and culture names into a LanguageEnum request and holds the
 * current language. A name is tried as an enum member first, then looked up in the culture table,
 * whose English name is cut down to a member name. Every request that gets through ends in the
 * enum overload of SetLanguage, which stores Japanese whatever it is given, so the name handling
 * decides what is logged rather than what is selected.
 */
#include "data/text/localization.h"

#include <utility>

#include <stdexcept>

#include "framework/debug.h"

namespace Korvane {
namespace {

// The cultures the platform knows, with their English names.
constexpr std::pair<std::string_view, std::string_view> kCultures[] = {
    {"en", "English"},
    {"en-US", "English (United States)"},
    {"en-GB", "English (United Kingdom)"},
    {"zh", "Chinese"},
    {"zh-Hant", "Chinese (Traditional)"},
    {"zh-Hans", "Chinese (Simplified)"},
    {"zh-TW", "Chinese (Traditional, Taiwan)"},
    {"zh-HK", "Chinese (Traditional, Hong Kong SAR)"},
    {"zh-CN", "Chinese (Simplified, PRC)"},
    {"zh-SG", "Chinese (Simplified, Singapore)"},
    {"de", "German"},
    {"de-DE", "German (Germany)"},
    {"ja", "Japanese"},
    {"ja-JP", "Japanese (Japan)"},
    {"ko", "Korean"},
    {"ko-KR", "Korean (Korea)"},
    {"fr", "French"},
    {"fr-FR", "French (France)"},
    {"tr", "Turkish"},
    {"tr-TR", "Turkish (Turkey)"},
    {"es", "Spanish"},
    {"es-ES", "Spanish (Spain)"},
    {"id", "Indonesian"},
    {"id-ID", "Indonesian (Indonesia)"},
    {"th", "Thai"},
    {"th-TH", "Thai (Thailand)"},
    {"vi", "Vietnamese"},
    {"vi-VN", "Vietnamese (Vietnam)"},
    {"it", "Italian"},
    {"it-IT", "Italian (Italy)"},
    {"ms", "Malay"},
    {"ms-MY", "Malay (Malaysia)"},
};

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

std::string_view LanguageName(LanguageEnum language) { return engine::EnumName(language); }

std::optional<LanguageEnum> LanguageFromName(std::string_view name) { return engine::EnumFromName<LanguageEnum>(name); }

// The argument is ignored on purpose of the fixed selection; the parameter has no name because
// nothing reads it.
void Localization::SetLanguage(LanguageEnum) { languageEnum = LanguageEnum::Japanese; }

void Localization::SetLanguage(std::string_view languageName) {
    std::string name(languageName);
    // Folds spellings such as "ChineseTraditional" and "ChineseSimplified" into member names,
    // since the exact lookup below would miss them.
    if (Has(name, "Chinese") && Has(name, "Trad"))
        name = "Chinese";
    else if (Has(name, "Chinese") && Has(name, "Simp"))
        name = "Chinese_Simplified";

    if (auto language = LanguageFromName(name)) {
        SetLanguage(*language);
        return;
    }
    auto english = GetCultureEnglishName(name);
    if (!english) {
        // An unknown culture ends here without a selection, so the current language is left
        // untouched.
        Debug::LogException(std::invalid_argument("Culture is not supported: " + name));
        return;
    }
    // `words` and the views cut from it point into `english`, which has to outlive them.
    std::string_view words = *english;
    auto space = words.find(' ');
    std::string first(words.substr(0, space));
    // "zh-CN" gives "Chinese (Simplified, PRC)": the first word is "Chinese", the second
    // "(Simplified,", so the result is Chinese_Simplified. "zh-TW" has "(Traditional," there and
    // stays Chinese; plain "zh" has no second word and stays Chinese too.
    if (first == "Chinese" && space != std::string_view::npos) {
        std::string_view rest = words.substr(space + 1);
        std::string_view second = rest.substr(0, rest.find(' '));
        if (Has(second, "Simp")) first = "Chinese_Simplified";
    }
    if (auto language = LanguageFromName(first)) {
        SetLanguage(*language);
        return;
    }
    // Reached when the culture is known but its first word is no member: "ms-MY" gives "Malay",
    // while the enum has Melayu.
    Debug::LogWarning("Can't convert " + std::string(languageName) + " to language name.");
    SetLanguage(LanguageEnum::English);
}

void Localization::AutoCheckLanguage() { SetLanguage(LanguageName(LanguageEnum::Japanese)); }

LanguageEnum Localization::GetLanguageEnum() { return languageEnum; }

std::optional<std::string> Localization::GetCultureEnglishName(std::string_view cultureName) {
    for (const auto& [name, english] : kCultures)
        if (name == cultureName) return std::string(english);
    return std::nullopt;
}

}  // namespace Korvane
