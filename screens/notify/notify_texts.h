#pragma once
// The notification row's elapsed-time text.

#include "engine/text/datetime.h"
#include "screens/social/screen_text.h"

namespace Korvane::NotifyTexts {

inline constexpr const char* FMT_TIME_MINUTE = "UI_NotifiUI_TimeFmt_m";
inline constexpr const char* FMT_TIME_HOUR = "UI_NotifiUI_TimeFmt_h";
inline constexpr const char* FMT_TIME_DAY = "UI_NotifiUI_TimeFmt_d";
inline constexpr const char* FMT_TIME_MONTH = "UI_NotifiUI_TimeFmt_M";

// How long ago `time` was at `now`: months of 30 days (grouped in thousands), else days, hours or minutes
// (at least 1). A time in the future or the zero time gives the empty text and an error line.
TextRef ElapsedText(const engine::DateTime& time, const engine::DateTime& now);

}  // namespace Korvane::NotifyTexts
