#pragma once
// The mail row's expiry text.

#include "engine/text/datetime.h"
#include "model/notify/mail_records.h"
#include "screens/social/screen_text.h"

namespace Korvane::MailTexts {

inline constexpr const char* TXID_EXP_DAY = "UI_MailUI_TDayLimit";
inline constexpr const char* TXID_EXP_HOUR = "UI_MailUI_THourLimit";

// Empty for a mail that never expires. Otherwise the days left, rounded to two decimals (halves away from
// zero): from 1 on the day text with those days rounded up, below 1 (or expired) the hour text with "1".
TextRef ExpiryText(const MailInfoData& mail, const engine::DateTime& now);

}  // namespace Korvane::MailTexts
