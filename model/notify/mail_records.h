#pragma once
// The records of the mailbox and the notification lists, built from the rows of their list answers, and
// the display text of a mail's reward.

#include <string>

#include "engine/text/datetime.h"
#include "engine/text/json.h"

// One mail.
struct MailInfoData {
    std::string SN;
    std::string Title;
    std::string Content;      // the reward as display text
    engine::DateTime ExpDay;  // when the mail expires, unless isForever
    bool isForever = false;

    // "sn", "title", "reward"; "expiration_days" below 0 or absent: never expires; 0 or more: expires
    // that many days after "modify_time" (read at the device's offset when it names none).
    static MailInfoData FromJson(const engine::Json& row);
};

// One notification.
struct NotifyInfoData {
    std::string SN;
    std::string Content;          // the line shown
    engine::DateTime ModifyTime;  // at UTC+8
    bool IsNew = true;
    std::string ForumParam;  // the forum item it points to

    // "sn", "title", "new_mail" ("True" / "False" in any case), "modify_time", "guide_prm"."sn".
    static NotifyInfoData FromJson(const engine::Json& row);
};

class MaillFunc {
public:
    // One line per reward, in member order: "cash", "money", "peek" and "exp" with their amount, a number
    // (or a number's text) with grouped thousands, anything else as the server sent it; any other member
    // leaves an empty line. No object gives the empty text.
    static std::string GetRewardText(const engine::Json* rewards);
};
