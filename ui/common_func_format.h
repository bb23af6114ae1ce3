#pragma once
// The shared number shapes of every figure the player sees: whole numbers grouped in threes, prices with
// exactly two decimals, rates with two decimals, a percent sign and a plus sign from zero up. Rates come
// already multiplied by 100 (5.5 shows as "+5.50%"). Floats go through their 7-significant-digit decimal
// and round half away from zero. The culture defaults to the device's.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/culture.h"

namespace CommonFunc {

inline constexpr std::string_view NUMBER_FORMAT_INT = "{0:#,0}";
inline constexpr std::string_view NUMBER_FORMAT = "{0:#,0.00}";
inline constexpr std::string_view NUMBER_FORMAT_RATE_PLUS = "+{0:#,0.00}%";
inline constexpr std::string_view NUMBER_FORMAT_RATE = "{0:#,0.00}%";

std::string NumberFormat(int value, const engine::NumberCulture& culture = engine::NumberCulture::Current());
std::string NumberFormat(std::int64_t value, const engine::NumberCulture& culture = engine::NumberCulture::Current());
std::string NumberFormat(float value, const engine::NumberCulture& culture = engine::NumberCulture::Current());

// "+{0:#,0.00}%" from zero up, "{0:#,0.00}%" below; showPlus does not change the result.
std::string NumberRateFormat(float value, bool showPlus,
                             const engine::NumberCulture& culture = engine::NumberCulture::Current());

// A value in ten-thousandths as a factor: (value + 10000) / 10000.
float ExtremelyToAddPercent(float value);

// UTC instants at millisecond resolution.
using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

// Seconds since 1970-01-01 00:00:00 UTC, with the fraction.
double GetCurrentUnixTime();
// 1970-01-01 00:00:00 UTC plus the seconds.
UtcTime ConvertUnixTime(int seconds);
// The same for fractional seconds, rounded to the millisecond (halves away from zero). A value that is not
// finite or lies beyond the representable range logs an error and gives the epoch.
UtcTime TimeStampToDateTime(double seconds);
// Compares only the calendar dates: -1 when t1's day is earlier, 0 on the same day, 1 when later.
int CompareDay(UtcTime t1, UtcTime t2);

}  // namespace CommonFunc
