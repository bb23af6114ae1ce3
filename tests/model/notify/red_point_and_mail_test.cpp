/*
 * Tests how server JSON becomes red point flags, reward text, mails and notifications. The flags
 * live in one shared system that UpdateDataByServer changes in place, so within a test each update
 * starts from what the last one left. Mails and notifications are built afresh by FromJson from a
 * single row. The server may send numbers and booleans as text, so many cases check which forms
 * are read and what an unreadable one falls back to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model_fixture.h"
#include "model/notify/mail_records.h"
#include "model/notify/notify_red_point_system.h"

namespace {

class RedPointTest : public model_tests::ModelTest {
protected:
    static engine::Json Parse(const std::string& text) { return engine::json::Parse(text).value(); }
    NotifyRedPointSystem& Points() { return *NotifyRedPointSystem::Instance(); }
};

TEST_F(RedPointTest, FlagsFollowIntegerValuesOnly) {
    Points().HasNewOfficial = true;
    auto data = Parse(R"({"1": 1, "2": 0, "3": "1"})");
    Points().UpdateDataByServer(&data);
    EXPECT_TRUE(Points().HasNewMail);
    EXPECT_FALSE(Points().HasNewForum);
    // The text "1" counts as the integer 1.
    EXPECT_TRUE(Points().HasNewDeal);
    EXPECT_TRUE(Points().HasNewOfficial);  // absent: unchanged

    struct Case {
        const char* value;
        bool mail;
    };
    // The order of rows matters, since each starts from the flag the row before it left. The
    // second "1" switches the flag back on so that the next four rows would show it if one of them
    // cleared it.
    for (const Case& c : std::vector<Case>{{"2", false},
                                           {"1", true},
                                           {"10000000000", false},  // a long that is not 1
                                           {"1", true},
                                           {"\"x\"", true},  // no integer: unchanged
                                           {"1.0", true},
                                           {"true", true},
                                           {"null", true},
                                           {"\"0\"", false}}) {
        auto update = Parse(std::string(R"({"1": )") + c.value + "}");
        Points().UpdateDataByServer(&update);
        EXPECT_EQ(Points().HasNewMail, c.mail) << c.value;
    }
    // A null pointer is accepted and leaves the flag as the last row set it, which is off.
    Points().UpdateDataByServer(nullptr);
    EXPECT_FALSE(Points().HasNewMail);
}

TEST_F(RedPointTest, StateByFlagId) {
    Points().HasNewForum = true;
    Points().HasNewOfficial = true;
    // Ids 1 to 4 stand for mail, forum, deal and official; an unknown or empty id reads as off.
    EXPECT_FALSE(Points().GetRedPointStateIsOn("1"));
    EXPECT_TRUE(Points().GetRedPointStateIsOn("2"));
    EXPECT_FALSE(Points().GetRedPointStateIsOn("3"));
    EXPECT_TRUE(Points().GetRedPointStateIsOn("4"));
    EXPECT_FALSE(Points().GetRedPointStateIsOn("5"));
    EXPECT_FALSE(Points().GetRedPointStateIsOn(""));
}

TEST_F(RedPointTest, RewardTextHasOneLinePerMember) {
    Text("C_Amount_Cash", "現金 {0}");
    Text("C_Amount_Money", "資金 {0}");
    Text("C_Amount_Peek", "偷看 {0}");
    Text("C_Amount_Exp", "經驗 {0}");
    struct Case {
        const char* rewards;
        const char* text;
    };
    // An unknown member such as "gem" still takes up an empty line. Numbers are grouped by
    // thousands even when sent as text, and 12345.678 is rounded to 12,345.68. 9007199254740993 is
    // 2^53 + 1, which a double can't hold, so integers must not pass through one.
    for (const Case& c : std::vector<Case>{{R"({"cash": 100, "peek": 2})", "現金 100\n偷看 2"},
                                           {R"({"cash": 100, "gem": 1, "exp": 5})", "現金 100\n\n經驗 5"},
                                           {R"({"money": "1000000"})", "資金 1,000,000"},
                                           {R"({"cash": 1234567, "exp": 999})", "現金 1,234,567\n經驗 999"},
                                           {R"({"money": -25000})", "資金 -25,000"},
                                           {R"({"cash": 12345.5})", "現金 12,345.5"},
                                           {R"({"money": "12345.678"})", "資金 12,345.68"},
                                           {R"({"cash": "lots", "peek": true})", "現金 lots\n偷看 True"},
                                           {R"({"exp": 9007199254740993})", "經驗 9,007,199,254,740,993"},
                                           {R"({})", ""},
                                           {R"([1])", ""}}) {
        auto rewards = Parse(c.rewards);
        EXPECT_EQ(MaillFunc::GetRewardText(&rewards), c.text) << c.rewards;
    }
    EXPECT_EQ(MaillFunc::GetRewardText(nullptr), "");
}

TEST_F(RedPointTest, MailsExpireDaysAfterTheirModifyTime) {
    Text("C_Amount_Cash", "現金 {0}");
    // The row has no content of its own, so the reward text fills it. Three days after 1 May 10:00
    // is 4 May 10:00, still at the offset written in the time.
    auto mail = MailInfoData::FromJson(Parse(R"({"sn": 77, "title": "獎勵", "reward": {"cash": 100},
        "expiration_days": "3", "modify_time": "2024-05-01 10:00:00+08:00"})"));
    EXPECT_EQ(mail.SN, "77");
    EXPECT_EQ(mail.Title, "獎勵");
    EXPECT_EQ(mail.Content, "現金 100");
    EXPECT_FALSE(mail.isForever);
    EXPECT_EQ(mail.ExpDay, engine::DateTime::FromCivil(2024, 5, 4, 10, 0, 0, 480).value());
    EXPECT_EQ(mail.ExpDay.offsetMinutes(), 480);

    // A time without an offset is read at the device's local one, here -240 minutes. Zero days is
    // a real term that ends at the modify time itself, not "forever".
    engine::SetLocalOffsetMinutes(-4 * 60);
    auto local = MailInfoData::FromJson(Parse(R"({"expiration_days": 0, "modify_time": "2024-05-01 10:00:00"})"));
    EXPECT_EQ(local.ExpDay, engine::DateTime::FromCivil(2024, 5, 1, 10, 0, 0, -240).value());

    // A negative, missing or unreadable term makes a mail that does not expire.
    for (const char* row : {R"({"expiration_days": -1})", R"({"sn": "1"})", R"({"expiration_days": "soon"})"})
        EXPECT_TRUE(MailInfoData::FromJson(Parse(row)).isForever) << row;
}

TEST_F(RedPointTest, NotificationsAtMarketTime) {
    engine::SetLocalOffsetMinutes(0);
    auto notice = NotifyInfoData::FromJson(Parse(R"({"sn": "9", "title": "有人回覆", "new_mail": "false",
        "modify_time": "2024-05-06 01:30:00", "guide_prm": {"sn": 345}})"));
    EXPECT_EQ(notice.SN, "9");
    EXPECT_EQ(notice.Content, "有人回覆");
    EXPECT_FALSE(notice.IsNew);
    // The time 01:30, read at offset 0, is the same instant as 09:30 at +480 minutes.
    EXPECT_EQ(notice.ModifyTime.offsetMinutes(), 480);
    EXPECT_EQ(notice.ModifyTime.hour(), 9);
    EXPECT_EQ(notice.ForumParam, "345");

    // An unreadable new_mail counts as new, and a guide_prm that is not an object gives no forum
    // parameter.
    auto bare = NotifyInfoData::FromJson(Parse(R"({"new_mail": "maybe", "guide_prm": "345"})"));
    EXPECT_TRUE(bare.IsNew);
    EXPECT_EQ(bare.ForumParam, "");
    EXPECT_TRUE(NotifyInfoData::FromJson(Parse(R"({"new_mail": true})")).IsNew);
    EXPECT_FALSE(NotifyInfoData::FromJson(Parse(R"({"new_mail": "FALSE"})")).IsNew);
}

}  // namespace
