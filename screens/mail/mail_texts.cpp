#include "screens/mail/mail_texts.h"

#include <cmath>
#include <string>

namespace Korvane::MailTexts {

TextRef ExpiryText(const MailInfoData& mail, const engine::DateTime& now) {
    if (mail.isForever) return {};
    const double days = mail.ExpDay.SecondsSince(now) / 86400.0;
    // Whole hundredths first, so the rounding up works on the two decimals shown and not on float noise.
    const long long hundredths = std::llround(days * 100.0);
    if (hundredths >= 100) return {TXID_EXP_DAY, {std::to_string((hundredths + 99) / 100)}};
    return {TXID_EXP_HOUR, {"1"}};
}

}  // namespace Korvane::MailTexts
