// The pure texts and decisions of the boss-event, rank, mail and notification screens.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/text/datetime.h"
#include "screens/event/boss_event_texts.h"
#include "screens/mail/mail_texts.h"
#include "screens/notify/notify_texts.h"
#include "screens/rank/rank_texts.h"

namespace {

using Korvane::TextRef;

// Builds a moment in January 2025 in market time, so the expected texts do not depend on the time
// zone of the machine.
engine::DateTime At(int day, int hour, int minute = 0, int second = 0) {
    return engine::DateTime::FromCivil(2025, 1, day, hour, minute, second, engine::kMarketOffsetMinutes).value();
}

TEST(MailTexts, ExpiryRoundsToTwoDecimalsBeforeRoundingUpToWholeDays) {
    const engine::DateTime now = At(6, 10);
    struct Case {
        double daysLeft;
        TextRef expected;
    };
    // The days left are first rounded to two decimals, and that figure chooses the text. 0.996
    // becomes 1.00 and reads as one day, while 0.994 becomes 0.99 and falls to the hour text.
    // 1.006 becomes 1.01 and is rounded up to 2. Below one day the argument is "1" throughout, for
    // half a day as for a mail that ran out a day ago.
    const Case cases[] = {
        {2.3, {"UI_MailUI_TDayLimit", {"3"}}},   {1.0, {"UI_MailUI_TDayLimit", {"1"}}},
        {0.996, {"UI_MailUI_TDayLimit", {"1"}}}, {1.006, {"UI_MailUI_TDayLimit", {"2"}}},
        {0.5, {"UI_MailUI_THourLimit", {"1"}}},  {0.994, {"UI_MailUI_THourLimit", {"1"}}},
        {-1.0, {"UI_MailUI_THourLimit", {"1"}}},
    };
    for (const Case& c : cases) {
        MailInfoData mail;
        mail.ExpDay = now.AddSeconds(c.daysLeft * 86400.0);
        EXPECT_EQ(Korvane::MailTexts::ExpiryText(mail, now), c.expected) << c.daysLeft;
    }
    // A mail that lasts forever has no expiry line, whatever its ExpDay holds.
    MailInfoData forever;
    forever.isForever = true;
    EXPECT_TRUE(Korvane::MailTexts::ExpiryText(forever, now).empty());
}

TEST(NotifyTexts, ElapsedTimeInMonthsDaysHoursOrMinutes) {
    const engine::DateTime now = At(20, 12);
    struct Case {
        double secondsAgo;
        TextRef expected;
    };
    // The largest unit that fits is used and the rest is cut off: 59 minutes 59 seconds read as
    // 59, and 90 minutes as one hour. Anything under a minute is raised to 1. A month is 30 days,
    // so 29.9 days are still 29 days, 61 days are two months, and 45000 days give 1500, written
    // with a thousands separator.
    const Case cases[] = {
        {0, {"UI_NotifiUI_TimeFmt_m", {"1"}}},
        {59, {"UI_NotifiUI_TimeFmt_m", {"1"}}},
        {61, {"UI_NotifiUI_TimeFmt_m", {"1"}}},
        {59 * 60 + 59, {"UI_NotifiUI_TimeFmt_m", {"59"}}},
        {90 * 60, {"UI_NotifiUI_TimeFmt_h", {"1"}}},
        {29.9 * 86400, {"UI_NotifiUI_TimeFmt_d", {"29"}}},
        {30 * 86400, {"UI_NotifiUI_TimeFmt_M", {"1"}}},
        {61 * 86400, {"UI_NotifiUI_TimeFmt_M", {"2"}}},
        {45000.0 * 86400, {"UI_NotifiUI_TimeFmt_M", {"1,500"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Korvane::NotifyTexts::ElapsedText(now.AddSeconds(-c.secondsAgo), now), c.expected) << c.secondsAgo;

    // Has to exist before the calls below to catch their output. A time in the future and an unset
    // time both give an empty text instead of a negative or huge age.
    engine::CaptureLog log;
    EXPECT_TRUE(Korvane::NotifyTexts::ElapsedText(now.AddSeconds(5), now).empty());
    EXPECT_TRUE(Korvane::NotifyTexts::ElapsedText(engine::DateTime::MinValue(), now).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Time Error]"));
}

TEST(RankTexts, ScoresOwnRankAndRewardPanels) {
    RankInfoData row;
    row.Rate = -3.5f;
    row.Assets = 1500000;
    // The flag chooses between the rate, with sign and two decimals, and the assets, grouped by
    // thousands. Zero counts as positive and gets a plus sign.
    EXPECT_EQ(Korvane::RankTexts::ScoreText(row, true), "-3.50%");
    EXPECT_EQ(Korvane::RankTexts::ScoreText(row, false), "1,500,000");
    row.Rate = 0;
    EXPECT_EQ(Korvane::RankTexts::ScoreText(row, true), "+0.00%");
    // Ranks start at 1, so zero and negative values both read as not ranked.
    EXPECT_EQ(Korvane::RankTexts::MyRankText(0), (TextRef{"UI_RankUI_MyRankNone", {}}));
    EXPECT_EQ(Korvane::RankTexts::MyRankText(-2), (TextRef{"UI_RankUI_MyRankNone", {}}));
    EXPECT_EQ(Korvane::RankTexts::MyRankText(1234), (TextRef{"UI_RankUI_MyRank", {"1,234"}}));
    EXPECT_EQ(Korvane::RankTexts::MyRateText(12.345f), (TextRef{"UI_RankUI_MyRate", {"+12.35%"}}));

    using Ids = std::pair<std::string, std::string>;
    // The arguments are page and filter. Page 1 gives the asset panel even with filter 3, while
    // page 0 chooses by filter; filter 4 is past the last one and gives two empty IDs.
    EXPECT_EQ(Korvane::RankTexts::RewardPanelIds(1, 3),
              (Ids{"UI_RankUI_RewardTitle_Assets", "UI_RankUI_RewardInfo_Assets"}));
    EXPECT_EQ(Korvane::RankTexts::RewardPanelIds(0, 0), (Ids{"UI_RankUI_RewardTitle_Day", "UI_RankUI_RewardInfo_Day"}));
    EXPECT_EQ(Korvane::RankTexts::RewardPanelIds(0, 3),
              (Ids{"UI_RankUI_RewardTitle_Season", "UI_RankUI_RewardInfo_Season"}));
    EXPECT_EQ(Korvane::RankTexts::RewardPanelIds(0, 4), Ids{});
    EXPECT_EQ(Korvane::RankTexts::FilterLabelId(1, 0), "UI_RankUI_P1_F0");
    // The list leaves out the three podium places and never goes below zero: 2 gives 0, and 25
    // gives 22.
    EXPECT_EQ(Korvane::RankTexts::ListCount(2), 0);
    EXPECT_EQ(Korvane::RankTexts::ListCount(25), 22);
}

class BossTexts : public ::testing::Test {
protected:
    // Votes Monday and Tuesday, the game Wednesday 09:00 to Friday 13:30.
    BossTexts() : info("vote") {
        // The window closes at the last second of Tuesday, not at midnight, and the game opens
        // nine hours later. The tests below use that gap.
        info.VoteTime = {"2025-01-06 00:00:00", "2025-01-07 23:59:59"};
        info.GameTime = {"2025-01-08 09:00:00", "2025-01-10 13:30:00"};
    }
    BossEventRuntimeInfo info;
};

TEST_F(BossTexts, MembersRefusalsAndTheVoteEnd) {
    EXPECT_EQ(Korvane::BossEventTexts::MemberText({"A", "B", "C"}), "A,B,C");
    EXPECT_EQ(Korvane::BossEventTexts::MemberText({}), "");
    using Ret = BossEventRuntimeInfo::PayToCheckTradeDetailRet;
    EXPECT_EQ(Korvane::BossEventTexts::RefusalTextId(Ret::NOT_IN_TIME), "ActivityPK_TimeOut");
    EXPECT_EQ(Korvane::BossEventTexts::RefusalTextId(Ret::NO_TRADE_TODAY), "ActivityPK_NoTrade");
    EXPECT_EQ(Korvane::BossEventTexts::RefusalTextId(Ret::NOT_ENOUGH_RESOURCE), "PeekNotEnough");
    EXPECT_EQ(Korvane::BossEventTexts::RefusalTextId(Ret::OK), "");

    // From 23:59:49 to 23:59:59 are ten seconds. At the closing second itself there is no value,
    // and none on Sunday before the vote has opened, so no timer would be started in either case.
    EXPECT_DOUBLE_EQ(Korvane::BossEventTexts::SecondsToVoteEnd(info, At(7, 23, 59, 49)).value(), 10.0);
    EXPECT_FALSE(Korvane::BossEventTexts::SecondsToVoteEnd(info, At(7, 23, 59, 59)));
    EXPECT_FALSE(Korvane::BossEventTexts::SecondsToVoteEnd(info, At(5, 12)));
}

TEST_F(BossTexts, ATeamsProfitShowsAsMoney) {
    struct Case {
        const char* figure;
        const char* shown;
    };
    // Only the digits before the decimal point are grouped; sign and fraction stay as they are.
    // Text that is already grouped, empty or not a number comes back unchanged.
    for (const Case& c : std::vector<Case>{{"-52600", "-52,600"},
                                           {"106500", "106,500"},
                                           {"5400", "5,400"},
                                           {"999", "999"},
                                           {"0", "0"},
                                           {"1234567.5", "1,234,567.5"},
                                           {"52,600", "52,600"},
                                           {"", ""},
                                           {"n/a", "n/a"}})
        EXPECT_EQ(Korvane::BossEventTexts::ProfitText(c.figure), c.shown) << c.figure;
}

TEST_F(BossTexts, TheCountdownRunsToTheNextEdgeOfTheWindows) {
    struct Case {
        engine::DateTime now;
        TextRef expected;
    };
    // One case for each stretch between the edges. From Monday 10:00 to Tuesday 23:59:59 are one
    // day and 13:59:59; the day part appears only when there is one. The closing moment of the
    // game already counts as over, and that text takes no argument.
    const Case cases[] = {
        {At(5, 23, 0, 0), {"ActivityPK_CountdownVoteStart", {"01:00:00"}}},
        {At(6, 10, 0, 0), {"ActivityPK_CountdownVoteEnd", {"1天 13:59:59"}}},
        {At(8, 8, 59, 30), {"ActivityPK_CountdownGameStart", {"00:00:30"}}},
        {At(9, 12, 0, 0), {"ActivityPK_CountdownGameEnd", {"1天 01:30:00"}}},
        {At(10, 13, 30, 0), {"ActivityPK_CountdownOver", {}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Korvane::BossEventTexts::CountdownText(info, c.now), c.expected) << c.now.Format("MM-dd HH:mm:ss");
    // A negative remainder is held at zero.
    EXPECT_EQ(Korvane::BossEventTexts::RemainingText(-5), "00:00:00");
}

}  // namespace
