#pragma once
// The UI's shared format strings and the number, clock and elapsed-time texts built on them: shortened
// amounts, "mm:ss" and "hh:mm:ss" clocks, "n units ago" texts, Roman and Chinese numerals, rarity and
// quality names. Texts are looked up by id in the text table.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/culture.h"

namespace UIUtility {

inline constexpr std::string_view NO_RECORD_TIME = "--:--:--";
inline constexpr std::string_view INFINITE_TIMES = "--";
inline constexpr std::string_view SLASH_PARAM = "{0:#,0}/{1:#,0}";
inline constexpr std::string_view PARAM_PARENTHESES_FORMAT = "({0})";
inline constexpr std::string_view TWO_PARAM_FORMAT = "{0}{1}";
inline constexpr std::string_view NUMBER_FORMAT = "{0:#,0}";
inline constexpr std::string_view NUMBER_FLOAT_FORMAT = "{0:#,0.##}";
inline constexpr std::string_view NUM_PERCENT_FORMAT = "{0:#,0.##}%";
inline constexpr std::string_view NUM_PLUS_PERCENT_FORMAT = "+{0:#,0.##}%";
inline constexpr std::string_view NUM_PLUS_PERCENT_FORMAT2 = "+{0}";
inline constexpr std::string_view DIFF_NUM_FORMAT = "{0:#,0}~{1:#,0}";
inline constexpr std::string_view DIFF_PERCENT_FORMAT = "{0:#,0.##}%~{1:#,0.##}%";
inline constexpr std::string_view NUMBER_FORMAT_RED = "<color=#D61515FF>{0:#,0}</color>";
inline constexpr std::string_view TIMER_FORMAT_H_M_S = "{0:00}:{1:00}:{2:00}";
inline constexpr std::string_view TIMER_FORMAT_H_M = "{0:00}:{1:00}";
inline constexpr std::string_view TEXT_MINUTES_OF_CENTURY = "5256000000:00";
inline constexpr std::string_view TEXT_HOURS_OF_CENTURY = "87600000:00:00";
inline constexpr std::string_view SPRITE_PATH_FORMAT = "{0}{1}";
inline constexpr std::string_view SIMPLE_TIP_FORMAT = "{0} x {1}";
inline constexpr std::string_view REWARD_FORMAT = "{0} x {1:#,0} ";

inline constexpr std::int64_t SECONDS_OF_MINUTE = 60;
inline constexpr std::int64_t SECONDS_OF_HOUR = 3600;
inline constexpr std::int64_t SECONDS_OF_DAY = 86400;
inline constexpr std::int64_t SECONDS_OF_WEEK = 604800;
inline constexpr std::int64_t SECONDS_OF_MONTH = 2628000;  // a twelfth of 365 days
inline constexpr std::int64_t SECONDS_OF_YEAR = 31536000;  // 365 days
inline constexpr std::int64_t SECONDS_OF_CENTURY = 3153600000;

inline constexpr std::string_view C_N = "C_N";
inline constexpr std::string_view C_R = "C_R";
inline constexpr std::string_view C_SR = "C_SR";
inline constexpr std::string_view C_SSR = "C_SSR";

std::string NumberWithCommas(int value, const engine::NumberCulture& culture = engine::NumberCulture::Current());
std::string NumberWithCommas(std::int64_t value,
                             const engine::NumberCulture& culture = engine::NumberCulture::Current());

// From 10000 up: whole ten-thousands with "W" (money) or whole thousands with "K" (amounts).
std::string AbridgeMoney(std::int64_t money, const engine::NumberCulture& culture = engine::NumberCulture::Current());
std::string AbridgeAmount(int amount, const engine::NumberCulture& culture = engine::NumberCulture::Current());

// The minutes and seconds parts ("02:05" for 3725), or the hours, minutes and seconds parts with the days
// dropped; beyond a century the fixed century texts. Negative durations count as 0.
std::string ConvertSecondsToMinSec(std::int64_t seconds);
std::string ConvertSecondsToHourMinSec(std::int64_t seconds);

// "n seconds/minutes/.../centuries ago": the text of "BEFORE_SECOND" .. "BEFORE_CENTURY" with the count
// in place of "{0}". Negative durations count as 0.
std::string ConvertBeforeSecondsToText(std::int64_t seconds);

// 1..3999 as a Roman numeral; 0 gives the empty text; other values log an error and give the empty text.
std::string ToRoman(int number);
// The text of "Roman_Number_" + n; empty for 0 or less.
std::string ToRomanFont(int number);
// The text of "Common_Number_" + n.
std::string SwitchNumberInChinese(int number);
// 0..3: the texts of C_N, C_R, C_SR, C_SSR; empty otherwise.
std::string ConvertWarriorRarityToText(int rarity);
// The text of "UI_Equip_Making_Class" + quality.
std::string ConvertQualityToText(int quality);

}  // namespace UIUtility
