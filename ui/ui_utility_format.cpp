/*
 * Turns numbers and durations into the strings the UI shows, in two ways. Grouped and shortened
 * numbers, clocks and Roman numerals are built here by arithmetic and format strings, while
 * elapsed times, table numerals and rarity and quality names are reduced to a text id and looked
 * up through GetText. Durations are whole seconds, split with truncating division. The functions
 * keep no state between calls, so they can be called in any order.
 */
#include "ui/ui_utility_format.h"

#include <algorithm>
#include <array>
#include <utility>

#include "data/text/text_table.h"
#include "engine/core/log.h"
#include "engine/text/format.h"
#include "ui/common_func_format.h"

namespace UIUtility {
namespace {

std::string GetText(std::string_view id) { return Korvane::TextTable::GetText(std::string(id)); }

// The text of the id with its parameter filled, as the text table fills them.
std::string GetText(std::string_view id, std::string_view arg) {
    return Korvane::TextTable::GetText(std::string(id), {std::string(arg)});
}

// The number is appended in plain decimal without padding or grouping: "Roman_Number_" and 7 give
// "Roman_Number_7". The ids in the text table have to follow that form.
std::string IdWithNumber(std::string_view prefix, int number) {
    std::string id(prefix);
    id += std::to_string(number);
    return id;
}

}  // namespace

std::string NumberWithCommas(int value, const engine::NumberCulture& culture) {
    return CommonFunc::NumberFormat(value, culture);
}

std::string NumberWithCommas(std::int64_t value, const engine::NumberCulture& culture) {
    return CommonFunc::NumberFormat(value, culture);
}

std::string AbridgeMoney(std::int64_t money, const engine::NumberCulture& culture) {
    if (money < 10000) return CommonFunc::NumberFormat(money, culture);
    // Integer division drops the remainder instead of rounding, so 19999 gives "1W".
    return engine::Format(culture, "{0:#,0}W", money / 10000);
}

std::string AbridgeAmount(int amount, const engine::NumberCulture& culture) {
    if (amount < 10000) return CommonFunc::NumberFormat(amount, culture);
    // The threshold is ten times the unit, so the smallest shortened amount is "10K"; 12999 gives
    // "12K".
    return engine::Format(culture, "{0:#,0}K", amount / 1000);
}

std::string ConvertSecondsToMinSec(std::int64_t seconds) {
    if (seconds > SECONDS_OF_CENTURY) return std::string(TEXT_MINUTES_OF_CENTURY);
    // Without the clamp, a negative duration would give negative remainders in both parts.
    seconds = std::max<std::int64_t>(seconds, 0);
    return engine::Format(engine::NumberCulture::Invariant(), "{0:D2}:{1:D2}", seconds / SECONDS_OF_MINUTE % 60,
                          seconds % SECONDS_OF_MINUTE);
}

std::string ConvertSecondsToHourMinSec(std::int64_t seconds) {
    if (seconds > SECONDS_OF_CENTURY) return std::string(TEXT_HOURS_OF_CENTURY);
    seconds = std::max<std::int64_t>(seconds, 0);
    // 90061 seconds are 25 hours, 1 minute and 1 second; the % 24 drops the full day, giving
    // "01:01:01".
    return engine::Format(engine::NumberCulture::Invariant(), "{0:D2}:{1:D2}:{2:D2}", seconds / SECONDS_OF_HOUR % 24,
                          seconds / SECONDS_OF_MINUTE % 60, seconds % SECONDS_OF_MINUTE);
}

std::string ConvertBeforeSecondsToText(std::int64_t seconds) {
    struct Step {
        std::int64_t below;
        std::int64_t unit;
        std::string_view id;
    };
    // The limits must stay in ascending order, because the first one above the duration picks the
    // unit. 90000 seconds pass the hour limit of 86400 but not the week limit of 604800, so
    // BEFORE_DAY gets 90000 / 86400 = 1.
    static constexpr std::array<Step, 7> kSteps{{
        {SECONDS_OF_MINUTE, 1, "BEFORE_SECOND"},
        {SECONDS_OF_HOUR, SECONDS_OF_MINUTE, "BEFORE_MINUTE"},
        {SECONDS_OF_DAY, SECONDS_OF_HOUR, "BEFORE_HOUR"},
        {SECONDS_OF_WEEK, SECONDS_OF_DAY, "BEFORE_DAY"},
        {SECONDS_OF_MONTH, SECONDS_OF_WEEK, "BEFORE_WEEK"},
        {SECONDS_OF_YEAR, SECONDS_OF_MONTH, "BEFORE_MONTH"},
        {SECONDS_OF_CENTURY, SECONDS_OF_YEAR, "BEFORE_YEAR"},
    }};
    seconds = std::max<std::int64_t>(seconds, 0);
    for (const Step& step : kSteps) {
        if (seconds < step.below) return GetText(step.id, std::to_string(seconds / step.unit));
    }
    return GetText("BEFORE_CENTURY", std::to_string(seconds / SECONDS_OF_CENTURY));
}

std::string ToRoman(int number) {
    if (number >= 4000 || number < 0) {
        engine::Log::Error("insert value betwheen 1 and 3999");
        return {};
    }
    // Values descend and include the subtractive pairs, so the greedy loop below writes 4 as "IV"
    // before "I" is reached. 1994 becomes M, CM, XC, IV.
    static constexpr std::array<std::pair<int, std::string_view>, 13> kNumerals{{
        {1000, "M"},
        {900, "CM"},
        {500, "D"},
        {400, "CD"},
        {100, "C"},
        {90, "XC"},
        {50, "L"},
        {40, "XL"},
        {10, "X"},
        {9, "IX"},
        {5, "V"},
        {4, "IV"},
        {1, "I"},
    }};
    std::string out;
    for (const auto& [value, numeral] : kNumerals) {
        for (; number >= value; number -= value) out += numeral;
    }
    return out;
}

std::string ToRomanFont(int number) {
    if (number <= 0) return {};
    return GetText(IdWithNumber("Roman_Number_", number));
}

std::string SwitchNumberInChinese(int number) { return GetText(IdWithNumber("Common_Number_", number)); }

std::string ConvertWarriorRarityToText(int rarity) {
    static constexpr std::array<std::string_view, 4> kIds{C_N, C_R, C_SR, C_SSR};
    // Checked before the cast, since a negative rarity would turn into a huge index.
    if (rarity < 0 || rarity >= static_cast<int>(kIds.size())) return {};
    return GetText(kIds[static_cast<size_t>(rarity)]);
}

std::string ConvertQualityToText(int quality) { return GetText(IdWithNumber("UI_Equip_Making_Class", quality)); }

}  // namespace UIUtility
