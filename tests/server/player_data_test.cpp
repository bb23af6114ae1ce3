// Names, roles, phone binding and the mailbox's rewards, with their refusals.
#include <gtest/gtest.h>

#include <regex>

#include "server/server_fixture.h"

namespace servertest {
namespace {

class PlayerData : public ServerTest {};

TEST_F(PlayerData, NamesAreCheckedAndUnique) {
    // Two players are needed, as a name counts as taken only when someone else holds it.
    const std::string first = Login("m1", "key-1"), second = Login("m2", "key-2");
    ASSERT_EQ(Call("profile/changeName", Json{{"name", "阿明"}}, first).status, 200);
    struct Case {
        std::string name;
        int code;
    };
    // 1008 stands for a name in use and 1009 for one of the wrong form: empty, blank, too long or
    // with a control character such as a tab.
    const Case cases[] = {
        {"阿明", 1008},                        // taken
        {"", 1009},                            // too short
        {"一二三四五六七八九十一二三", 1009},  // 13 characters, over the limit of 12
        {"   ", 1009},
        {"a\tb", 1009},
    };
    for (const Case& c : cases) {
        Result r = Call("profile/changeName", Json{{"name", c.name}}, second);
        EXPECT_EQ(r.status, 400) << c.name;
        EXPECT_EQ(r.code(), c.code) << c.name;
    }
    // Twelve Chinese characters pass although they take 36 bytes in UTF-8, so the limit counts
    // characters and not bytes.
    EXPECT_EQ(Call("profile/changeName", Json{{"name", "一二三四五六七八九十一二"}}, second).status, 200);
}

// One player goes through the roles in the order 2, 2, 0, 2 and then tries 3 and 99; each step
// depends on the role and the money left by the one before.
TEST_F(PlayerData, TheFirstRoleIsFreeAndAChangeCostsTheRolesPrice) {
    const std::string token = Login();
    Json info = Call("profile/changeChar", Json{{"character", 2}}, token).data()["profile_data"];
    EXPECT_EQ(info["money"], 10000000) << "choosing the first role costs nothing";
    info = Call("profile/changeChar", Json{{"character", 2}}, token).data()["profile_data"];
    EXPECT_EQ(info["money"], 10000000) << "keeping the role costs nothing";
    // Leaves role 2 so that it can be bought below. The balance checked there is short by exactly
    // 300, so this move to role 0 cost nothing.
    info = Call("profile/changeChar", Json{{"character", 0}}, token).data()["profile_data"];
    EXPECT_EQ(info["character"], 0);
    info = Call("profile/changeChar", Json{{"character", 2}}, token).data()["profile_data"];
    EXPECT_EQ(info["money"], 10000000 - 300) << "role 2 costs 300 cash";
    // The cash would not help here: this role is paid in peek points, which the player lacks. A
    // role that does not exist gives 1004 instead.
    Result peekShort = Call("profile/changeChar", Json{{"character", 3}}, token);
    EXPECT_EQ(peekShort.status, 400);
    EXPECT_EQ(peekShort.code(), 1012) << "role 3 costs 50 peek points";
    EXPECT_EQ(Call("profile/changeChar", Json{{"character", 99}}, token).code(), 1004);
}

TEST_F(PlayerData, PhoneBindingThroughTheTextedCode) {
    const std::string token = NewPlayer();
    // A number starting with 08 is refused where one starting with 09 is accepted below. No code
    // goes out for it, so the next call still finds none.
    EXPECT_EQ(Call("phone/phoneVerify", Json{{"phoneNumber", "0812345678"}}, token).code(), 1900);
    EXPECT_EQ(Call("phone/sendVerificationCode", Json{{"code", "123456"}}, token).code(), 1902) << "no code sent yet";
    ASSERT_EQ(Call("phone/phoneVerify", Json{{"phoneNumber", "0912345678"}}, token).status, 200);
    // The key "4" is the same notice type that the mailbox is asked for next.
    EXPECT_EQ(Call("notify/duraGet", Json::object(), token).data()["4"], 1) << "the code arrives as an official notice";
    Json notices = Call("sysmail/receiveMails", Json{{"type", "4"}}, token).data()["NOTIFY_OFFICIAL"];
    ASSERT_EQ(notices.size(), 1u);
    std::smatch m;
    // Kept in a named string because the match object refers to its characters and does not copy
    // them.
    const std::string text = notices[0]["title"];
    ASSERT_TRUE(std::regex_search(text, m, std::regex("[0-9]{6}")));
    const std::string code = m.str();
    // Picks a second value if the real code happens to be 000000, so the guess is certain to be
    // wrong.
    const std::string wrong = code == "000000" ? "111111" : "000000";
    Result bad = Call("phone/sendVerificationCode", Json{{"code", wrong}}, token);
    EXPECT_EQ(bad.status, 400);
    EXPECT_EQ(bad.code(), 1901);
    Result ok = Call("phone/sendVerificationCode", Json{{"code", code}}, token);
    ASSERT_EQ(ok.status, 200) << ok.body;
    EXPECT_EQ(ok.data()["playerInfo"]["phone_verification"], "0912345678");
    EXPECT_EQ(Call("phone/phoneStatus", Json::object(), token).data()["playerInfo"]["phone_verification"],
              "0912345678");
    // Confirming the number used the code up, so the reply is the same 1902 as when none was sent.
    // A wrong guess against a live code gives 1901.
    EXPECT_EQ(Call("phone/sendVerificationCode", Json{{"code", code}}, token).code(), 1902) << "a code works once";
}

TEST_F(PlayerData, AVerificationCodeExpiresAndTakesFewGuesses) {
    const std::string token = NewPlayer();
    ASSERT_EQ(Call("phone/phoneVerify", Json{{"phoneNumber", "0912345678"}}, token).status, 200);
    // Eleven minutes later the code has expired and counts as not sent, hence 1902 and not 1901.
    Advance(11 * 60);
    EXPECT_EQ(Call("phone/sendVerificationCode", Json{{"code", "123456"}}, token).code(), 1902);
    // Asks for a fresh code, since the guesses below need a live one.
    ASSERT_EQ(Call("phone/phoneVerify", Json{{"phoneNumber", "0912345678"}}, token).status, 200);
    int wrong = 0;
    for (int i = 0; i < 5; ++i)
        wrong += Call("phone/sendVerificationCode", Json{{"code", "12345" + std::to_string(i)}}, token).code() == 1901;
    EXPECT_GE(wrong, 4);
    // After five misses even the right code is refused; a new one must be asked for.
    EXPECT_EQ(Call("phone/sendVerificationCode", Json{{"code", "999999"}}, token).code(), 1902);
}

// Reading the mail is what claims its reward, so the sn works once: the second try gives 1010 and
// the mail is gone from the list.
TEST_F(PlayerData, MailRewardsAreClaimedOnce) {
    const std::string token = NewPlayer();
    Json mails = Call("sysmail/receiveMails", Json{{"type", "1"}}, token).data()["NOTIFY_MAIL"];
    ASSERT_EQ(mails.size(), 1u);
    const std::string sn = mails[0]["sn"];
    Result claimed = Call("sysmail/readMail", Json{{"sn", sn}}, token);
    ASSERT_EQ(claimed.status, 200);
    // The inner parentheses keep the preprocessor from splitting the macro's argument at the comma
    // between the braces.
    EXPECT_EQ(claimed.data()["modifyRes"], (Json{{"peek", 10}}));
    EXPECT_EQ(claimed.data()["NOTIFY_MAIL"], Json::array({sn}));
    Result again = Call("sysmail/readMail", Json{{"sn", sn}}, token);
    EXPECT_EQ(again.status, 400);
    EXPECT_EQ(again.code(), 1010);
    EXPECT_EQ(Call("sysmail/receiveMails", Json{{"type", "1"}}, token).data()["NOTIFY_MAIL"].size(), 0u);
    // An unknown mailbox type is an error and not an empty list.
    EXPECT_EQ(Call("sysmail/receiveMails", Json{{"type", "9"}}, token).code(), 1004);
}

// The steps depend on each other: the refused votes come first and must not use up the player's
// one vote, which is then cast and blocks a second one.
TEST_F(PlayerData, VotesOncePerEventInsideTheVoteWindow) {
    const std::string token = NewPlayer();
    // Taken from the server's reply, so the id always belongs to the event that is open at the
    // fixture's time.
    const int id = Call("event/getEvent", Json::object(), token).data()["vote"]["event_id"];
    EXPECT_EQ(Call("event/vote", Json{{"candidate_group", 4}, {"event_id", id}}, token).code(), 1004);
    EXPECT_EQ(Call("event/vote", Json{{"candidate_group", 1}, {"event_id", 20250113}}, token).code(), 1025)
        << "a future event";
    EXPECT_EQ(Call("event/vote", Json{{"candidate_group", 1}, {"event_id", id}}, token).status, 200);
    // Another candidate makes no difference: one vote per event is the rule, and 1027 reports the
    // second.
    EXPECT_EQ(Call("event/vote", Json{{"candidate_group", 2}, {"event_id", id}}, token).code(), 1027);
    EXPECT_EQ(Call("event/getVotePeek", Json{{"target_id", 1}, {"event_id", id}}, token).code(), 1010)
        << "peeking must be paid first";
    EXPECT_EQ(Call("event/payVotePeek", Json{{"target_id", 1}, {"event_id", id}}, token).code(), 1012)
        << "no peek points before the welcome mail is claimed";
    // Two days on, the same event id is refused with 1025, the code that a future event gave
    // above.
    SetTime("2025-01-08 10:00:00");
    const std::string later = Login();
    EXPECT_EQ(Call("event/vote", Json{{"candidate_group", 1}, {"event_id", id}}, later).code(), 1025)
        << "the vote window is over";
}

}  // namespace
}  // namespace servertest
