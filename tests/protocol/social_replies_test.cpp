// Decoding of the group, rank, event, mail, notification, phone and tutorial replies.
#include <gtest/gtest.h>

#include "flow/user.h"
#include "model/event/boss_event_runtime_info.h"
#include "model/event/vote_profit_ui_data.h"
#include "model/notify/mail_records.h"
#include "model/rank/rank_info_data.h"
#include "protocol/messages/daily_volume_pay_messages.h"
#include "protocol/messages/event_messages.h"
#include "protocol/messages/mail_messages.h"
#include "protocol/messages/phone_tutorial_messages.h"
#include "protocol/messages/rank_messages.h"
#include "replies_fixture.h"

using namespace Korvane;
using protocol_tests::Decoded;

namespace {

// Many tests drop the decoded response: decoding itself writes to the player, the boss event or
// the tutorial data, and the checks read the result there.
class SocialReplies : public protocol_tests::RepliesTest {
protected:
    UserData& Player() { return User::Instance()->UserData(); }
    // Seeds the player's groups from an object of group number to indexed codes: {"1": {"0":
    // "1101"}} gives group 1 the list ["1101"].
    void Groups(const char* groups) {
        const engine::Json doc = Parse(groups);
        Player().UpdateSelfSelectedGroupData(&doc, true);
    }
};

TEST_F(SocialReplies, SelfSelectedRepliesReplaceAllOrOnlyTheNamedGroups) {
    Groups(R"({"1": {"0": "1101"}, "2": {"0": "2330"}})");
    // An empty object names no group, so both stay. The set reply after it names only group 2,
    // whose 2330 gives way to 2603 while group 1 is left alone.
    Decoded<SelfSelectedGetResponse>(R"({"status": "success", "data": {"self_selected": {}}})");
    EXPECT_EQ(Player().GetSelfSelectedAllGroups()->size(), 2u);
    Decoded<SelfSelectedSetResponse>(R"({"status": "success", "data": {"self_selected": {"2": {"0": "2603"}}}})");
    EXPECT_EQ(*Player().GetSelfSelectedGroup(2), (std::vector<std::string>{"2603"}));
    EXPECT_EQ(Player().GetSelfSelectedAllGroups()->size(), 2u);
    // Refused, or not an object: nothing changes.
    Decoded<SelfSelectedGetAllReponse>(R"({"status": "error", "data": {"self_selected": {}}})");
    Decoded<SelfSelectedGetAllReponse>(R"({"status": "success", "data": {"self_selected": []}})");
    EXPECT_EQ(Player().GetSelfSelectedAllGroups()->size(), 2u);
    // The same empty object that changed nothing in SelfSelectedGetResponse clears every group
    // here, because this reply stands for the whole set.
    Decoded<SelfSelectedGetAllReponse>(R"({"status": "success", "data": {"self_selected": {}}})");
    EXPECT_TRUE(Player().GetSelfSelectedAllGroups()->empty());
}

// ChangeStockCodeList adds a code when its last argument is true and removes it when false. It
// edits the player's own group at once and prepares the whole resulting list, not just the change,
// for sending.
TEST_F(SocialReplies, GroupChangesAreMadeLocallyAndPrepared) {
    Groups(R"({"1": {"0": "1101"}})");
    SelfSelectedSetRequest insert;
    // Group 1 holds 1101 at index 0, so 2330 is appended at index 1.
    EXPECT_TRUE(insert.ChangeStockCodeList(1, "2330", true));
    EXPECT_EQ(insert.selectedData().value_or(""), R"({"0":"1101","1":"2330"})");
    EXPECT_EQ(*Player().GetSelfSelectedGroup(1), (std::vector<std::string>{"1101", "2330"}));

    // One request takes all the refusals, so the checks at the end show that none of them prepared
    // any data: selected_data is still null.
    SelfSelectedSetRequest refused;
    EXPECT_FALSE(refused.ChangeStockCodeList(1, "2330", true));   // already there
    EXPECT_FALSE(refused.ChangeStockCodeList(1, "2603", false));  // not there
    EXPECT_FALSE(refused.ChangeStockCodeList(9, "2330", false));  // no such group
    EXPECT_FALSE(refused.ChangeStockCodeList(1, "", true));
    // RefreshAll accepts only a JSON array; a null pointer and an object are both refused.
    EXPECT_FALSE(refused.RefreshAll(1, nullptr));
    const engine::Json object = Parse(R"({"0": "1"})");
    EXPECT_FALSE(refused.RefreshAll(1, &object));
    EXPECT_FALSE(refused.selectedData().has_value());
    EXPECT_EQ(refused.ToJson(), R"({"group_id":0,"selected_data":null})");

    SelfSelectedSetRequest fresh;
    // Adding to a missing group succeeds, although removing from one was refused above. The code
    // is prepared as the first of the group, but the player's data does not gain the group yet.
    EXPECT_TRUE(fresh.ChangeStockCodeList(9, "2330", true));
    EXPECT_EQ(fresh.selectedData().value_or(""), R"({"0":"2330"})");
    EXPECT_EQ(Player().GetSelfSelectedGroup(9), nullptr);  // only a reply adds the group

    SelfSelectedSetRequest remove;
    // The earlier insert left [1101, 2330], so removing 1101 renumbers 2330 from index 1 to 0. The
    // list is sent as a string that itself holds JSON, hence the escaped quotes.
    EXPECT_TRUE(remove.ChangeStockCodeList(1, "1101", false));
    remove.set_GroupID(1);
    EXPECT_EQ(remove.ToJson(), R"({"group_id":1,"selected_data":"{\"0\":\"2330\"}"})");

    SelfSelectedSetRequest refresh;
    // An empty array empties the group without deleting it, so the lookup gives an empty list and
    // not null. In the second array the number 2317 becomes the text "2317".
    const engine::Json empty = Parse("[]"), codes = Parse(R"(["2330", 2317])");
    EXPECT_TRUE(refresh.RefreshAll(1, &empty));
    EXPECT_EQ(refresh.selectedData().value_or(""), "{}");
    EXPECT_TRUE(Player().GetSelfSelectedGroup(1)->empty());
    EXPECT_TRUE(refresh.RefreshAll(1, &codes));
    EXPECT_EQ(*Player().GetSelfSelectedGroup(1), (std::vector<std::string>{"2330", "2317"}));
}

TEST_F(SocialReplies, RankScoresRoundUpToTwoDecimalsExactly) {
    // Rounding goes towards positive infinity, so 12.341 gives 12.35 but -3.456 gives -3.45.
    // Scores that already have two decimals must stay put: in binary floating point 0.07 * 100
    // comes out slightly above 7, and a plain ceiling of that would give 0.08.
    const std::pair<const char*, float> cases[] = {
        {"12.341", 12.35f}, {"-3.456", -3.45f}, {"0.07", 0.07f},  {"\"0.07\"", 0.07f}, {"5", 5.0f},
        {"1.001", 1.01f},   {"2.30", 2.3f},     {"-0.001", 0.0f}, {"0.1", 0.1f},
    };
    for (auto [score, rate] : cases) {
        // The score is pasted in as raw JSON, so the quoted case arrives as a string and the
        // others as numbers. The rank is a string here and must still read as 7.
        auto r = Decoded<RankGetInfoResponse>(std::string(R"({"status": "success", "data": {"user_score": )") + score +
                                              R"(, "user_rank": "7"}})");
        // This compares floats with no tolerance, so the rounded value has to be the very float
        // that the literal gives.
        EXPECT_EQ(r->UserRate(), rate) << score;
        EXPECT_EQ(r->UserRank(), 7) << score;
    }
}

TEST_F(SocialReplies, RankRowsAreNumberedInReplyOrder) {
    auto r = Decoded<RankGetInfoResponse>(R"({"status": "success", "data": {"rank_info": [
        {"id": "p1", "name": "A", "score": 12.341}, null, 5, {"id": 2, "score": "-3.456"}, {}]}})");
    // The null and the 5 are skipped without using up a number, while the empty object counts as a
    // row, so the ranks run 1, 2, 3 and not 1, 4, 5.
    ASSERT_EQ(r->RankList().size(), 3u);
    EXPECT_EQ(r->RankList()[0].PlayerID, "p1");
    EXPECT_EQ(r->RankList()[0].PlayerName, "A");
    EXPECT_EQ(r->RankList()[0].Rate, 12.35f);
    // The number 2 is accepted as an id and becomes text; the score of this row is a string and is
    // rounded like a number.
    EXPECT_EQ(r->RankList()[1].PlayerID, "2");
    EXPECT_EQ(r->RankList()[1].Rate, -3.45f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r->RankList()[i].Rank, i + 1);
    EXPECT_EQ(r->UserRank(), 0);  // absent
    EXPECT_EQ(r->UserRate(), 0);

    // 9876543210 is above the 32-bit unsigned limit of 4294967295, so assets need a 64-bit type
    // all the way from the parser. These rows fill Assets and leave Rate at 0.
    auto rich = Decoded<RichRankGetInfoResponse>(
        R"({"status": "success", "data": {"rank_info": [{"id": "p1", "score": 9876543210}, {"score": "12"}]}})");
    ASSERT_EQ(rich->RankList().size(), 2u);
    EXPECT_EQ(rich->RankList()[0].Assets, 9876543210);
    EXPECT_EQ(rich->RankList()[1].Assets, 12);
    EXPECT_EQ(rich->RankList()[0].Rate, 0);

    engine::CaptureLog quiet;
    // The first reply carries a usable rank and row, but its error status rules them out. The
    // other two have data of the wrong type and no data at all.
    for (const char* failed : {R"({"status": "error", "data": {"user_rank": 3, "rank_info": [{}]}})",
                               R"({"status": "success", "data": [1]})", R"({"status": "success"})"}) {
        auto f = Decoded<RankGetInfoResponse>(failed);
        EXPECT_TRUE(f->RankList().empty()) << failed;
        EXPECT_EQ(f->UserRank(), 0) << failed;
    }
    auto nulls = Decoded<RankGetInfoResponse>(
        R"({"status": "success", "data": {"user_rank": null, "user_score": null, "rank_info": []}})");
    EXPECT_EQ(nulls->UserRank(), 0);
    // Text that does not parse leaves 0, just as null does, but it also logs an error naming the
    // field and the text.
    auto bad = Decoded<RankGetInfoResponse>(R"({"status": "success", "data": {"user_rank": "x", "user_score": "y"}})");
    EXPECT_EQ(bad->UserRank(), 0);
    EXPECT_EQ(bad->UserRate(), 0);
    EXPECT_TRUE(quiet.Contains(engine::LogLevel::Error, "[Rank] \"user_rank\" does not parse: x"));

    // This reply keeps its data as JSON instead of turning it into rows. With an error status
    // Data() is null even though the reply holds an array.
    auto tags = Decoded<ForumRankResponse>(R"({"status": "success", "data": [{"0": "2330", "1": "2"}]})");
    ASSERT_NE(tags->Data(), nullptr);
    EXPECT_TRUE(tags->Data()->is_array());
    EXPECT_EQ(Decoded<ForumRankResponse>(R"({"status": "error", "data": []})")->Data(), nullptr);
}

TEST_F(SocialReplies, EventListAndVoteInformationGoToTheBossEvent) {
    auto boss = BossEventRuntimeInfo::Get();
    ASSERT_TRUE(boss);
    // Only the "vote" entry feeds the boss event; the id 99 under "other" must not overwrite 12.
    Decoded<GetEventResponse>(R"({"status": "success", "data": {"vote": {"event_id": 12,
        "start_date": "2024-05-01 00:00:00", "end_date": "2024-05-31 00:00:00"}, "other": {"event_id": 99}}})");
    EXPECT_EQ(boss->EventSN, 12);
    Decoded<GetEventResponse>(R"({"status": "error", "data": {"vote": {"event_id": 13}}})");
    EXPECT_EQ(boss->EventSN, 12);

    const char* info = R"({"status": "success", "data": {"voteInfo": {"candidateList": {
        "1": {"pr": "1%", "pf": "10", "vote_count": 4, "name": "A", "view": false, "team": ["a"]},
        "2": {"pr": "2%", "pf": "20", "vote_count": 6, "name": "B", "view": true, "team": []}},
        "candidate_group": "2", "win_group": 1}}})";
    // The total is summed from the candidates, 4 + 6 = 10, and the voted group is read from a
    // string while the winning group is a number.
    Decoded<GetBossEventInfoResponse>(info);
    EXPECT_EQ(boss->CandidateList.size(), 2u);
    EXPECT_EQ(boss->VotedGroupID, 2);
    EXPECT_EQ(boss->WinTeamGroupID, 1);
    EXPECT_EQ(boss->TotalVoted, 10);
    // With no candidate_group in the reply the voted group becomes -1 instead of keeping the
    // earlier 2.
    Decoded<VoteBossResponse>(R"({"status": "success", "data": {"voteInfo": {"candidateList": {}}}})");
    EXPECT_EQ(boss->VotedGroupID, -1);

    // The manager lets go of the event while boss still refers to it. The decodes then find
    // nothing to update, so the id stays 12 and does not become 14.
    RuntimeDataSystem::RuntimeDataManager::Instance()->Clear();  // no event held: ignored
    Decoded<GetBossEventInfoResponse>(info);
    Decoded<GetEventResponse>(R"({"status": "success", "data": {"vote": {"event_id": 14}}})");
    EXPECT_EQ(boss->EventSN, 12);
}

TEST_F(SocialReplies, PeekPurchaseAndPeekedHoldings) {
    Decoded<PayVotePeekResponse>(R"({"status": "success", "data": {"peek": 40, "money": 10}})");
    EXPECT_EQ(Player().Peek(), 40);
    Decoded<PayVotePeekResponse>(R"({"status": "error", "data": {"peek": 0}})");
    EXPECT_EQ(Player().Peek(), 40);

    // The clock is fixed because replies without a usable time are stamped with the current one.
    // It counts microseconds, so this value is 1'700'000'000 seconds. The local offset is 0, so
    // the +08:00 in the reply has to come from its text.
    engine::SetWallClock([] { return int64_t(1'700'000'000'000'000); });
    engine::SetLocalOffsetMinutes(0);
    auto peek = Decoded<VoteGetProfitResponse>(R"({"status": "success", "data": {"dt": "2024-05-06 13:30:00+08:00",
        "stock": {"a": ["2330", "TSMC", "1000", "25.5"], "b": "x", "c": ["1", "2"], "d": [2317, "HH", 2000, 100.5]}}})");
    EXPECT_EQ(peek->LastUpdateDT(), *engine::DateTime::FromCivil(2024, 5, 6, 13, 30, 0, 480));
    // Four entries give three rows: the string "b" is skipped, but the two-element array "c" still
    // takes up a row. Row "d" mixes numbers and text and is read like "a".
    ASSERT_EQ(peek->DataList().size(), 3u);
    EXPECT_EQ(peek->DataList()[0].stockID, "2330");
    EXPECT_EQ(peek->DataList()[0].amount, 1000);
    EXPECT_FLOAT_EQ(peek->DataList()[0].avgPrice, 25.5f);
    EXPECT_EQ(peek->DataList()[1].stockID, "");  // an array of another length: an empty row
    EXPECT_EQ(peek->DataList()[2].amount, 2000);

    const engine::DateTime now = engine::DateTime::FromUnixSeconds(1'700'000'000);
    // Each of these falls back to the clock, including the second, whose dt is present but comes
    // with an error status. Text that is not JSON must not throw either.
    for (const char* stamped : {R"({"status": "success", "data": {"stock": {}}})",
                                R"({"status": "error", "data": {"dt": "2024-05-06 13:30:00", "stock": {"a": []}}})",
                                R"({"status": "error"})", "not json"}) {
        engine::CaptureLog quiet;
        auto r = Decoded<VoteGetProfitResponse>(stamped);
        EXPECT_EQ(r->LastUpdateDT(), now) << stamped;
        EXPECT_TRUE(r->DataList().empty()) << stamped;
    }
    engine::ResetWallClock();
    engine::SetLocalOffsetMinutes(std::nullopt);
}

TEST_F(SocialReplies, MailboxAndReceiving) {
    // The mail times carry no offset, so they are read with the local one of 480 minutes, or
    // +08:00.
    engine::SetLocalOffsetMinutes(480);
    auto box = Decoded<MailGetAllResponse>(R"({"status": "error", "data": {"NOTIFY_MAIL": [
        {"sn": "m1", "title": "T", "expiration_days": -1}, null, "x",
        {"sn": "m2", "expiration_days": 7, "modify_time": "2020-05-01 10:00:00"}, {"sn": "m3"}]}})");
    ASSERT_EQ(box->DataList().size(), 3u);  // read whatever the status; non-objects skipped
    // A mail lasts forever when expiration_days is -1, as in m1, or missing, as in m3. For m2 the
    // 7 days count from modify_time: 1 May 10:00 becomes 8 May 10:00.
    EXPECT_TRUE(box->DataList()[0].isForever);
    EXPECT_FALSE(box->DataList()[1].isForever);
    EXPECT_EQ(box->DataList()[1].ExpDay, *engine::DateTime::FromCivil(2020, 5, 8, 10, 0, 0, 480));
    EXPECT_TRUE(box->DataList()[2].isForever);
    EXPECT_TRUE(Decoded<MailGetAllResponse>(R"({"status": "success", "data": {}})")->DataList().empty());
    engine::SetLocalOffsetMinutes(std::nullopt);

    // The two cash values differ in meaning: playerInfo holds the new balance of 700, which goes
    // to the player, and modifyRes the 200 that is kept in the response as the reward.
    auto received = Decoded<MailReceiveResponse>(R"({"status": "success", "data": {"playerInfo": {"cash": 700},
        "modifyRes": {"cash": 200}, "NOTIFY_MAIL": ["m1", 2]}})");
    EXPECT_EQ(Player().RealCash(), 700);
    ASSERT_NE(received->ModifyReward(), nullptr);
    EXPECT_EQ(received->ModifyReward()->at("cash"), 200);
    EXPECT_EQ(received->ReceiveIDList(), (std::vector<std::string>{"m1", "2"}));
    auto nothing = Decoded<MailReceiveResponse>(R"({"status": "error", "data": {"playerInfo": {"cash": 800}}})");
    EXPECT_TRUE(nothing->ReceiveIDList().empty());
    // Without modifyRes the reward is null and not an empty map, so a caller has to check it
    // before reading.
    EXPECT_EQ(nothing->ModifyReward(), nullptr);
    EXPECT_EQ(Player().RealCash(), 800);  // whatever the status
}

TEST_F(SocialReplies, NotificationListsTakeTheFirstListPresent) {
    // Both lists are present and NOTIFY_FORUM wins although NOTIFY_DEAL is written first, so the
    // choice follows the decoder's order of keys and not the reply's. The lists are not merged: d1
    // is dropped.
    auto forum = Decoded<NotificationResponse>(R"({"status": "success", "data": {
        "NOTIFY_DEAL": [{"sn": "d1"}],
        "NOTIFY_FORUM": [{"sn": "f1", "title": "T", "modify_time": "2020-05-01 10:00:00+00:00", "guide_prm": {"sn": 55}},
                         {"sn": "f2", "new_mail": false}, {"sn": "f3", "new_mail": "False"}, {"sn": "f4", "new_mail": "TRUE"}]}})");
    ASSERT_EQ(forum->DataList().size(), 4u);
    EXPECT_EQ(forum->DataList()[0].SN, "f1");
    EXPECT_EQ(forum->DataList()[0].Content, "T");
    EXPECT_EQ(forum->DataList()[0].ForumParam, "55");
    // A missing new_mail counts as new. Otherwise both a boolean and text are understood, and the
    // text is matched whatever its case, as "False" and "TRUE" show.
    EXPECT_TRUE(forum->DataList()[0].IsNew);
    // The text says +00:00, yet the time is held with an offset of 480 minutes.
    EXPECT_EQ(forum->DataList()[0].ModifyTime.offsetMinutes(), 480);
    EXPECT_FALSE(forum->DataList()[1].IsNew);
    EXPECT_FALSE(forum->DataList()[2].IsNew);
    EXPECT_TRUE(forum->DataList()[3].IsNew);

    // The list is read even though the status is an error.
    auto official = Decoded<NotificationResponse>(R"({"status": "error", "data": {"NOTIFY_OFFICIAL": [{"sn": "o"}]}})");
    ASSERT_EQ(official->DataList().size(), 1u);
    auto nullList = Decoded<NotificationResponse>(R"({"status": "success", "data": {"NOTIFY_FORUM": null,
        "NOTIFY_DEAL": [{"sn": "d1"}]}})");
    EXPECT_TRUE(nullList->DataList().empty());  // the first key present decides, even when it holds nothing

    // The data is kept despite the error status, unlike in ForumRankResponse.
    auto flags = Decoded<SetNotifyResponse>(R"({"status": "error", "data": {"1": 0}})");
    EXPECT_NE(flags->Data(), nullptr);
}

TEST_F(SocialReplies, PhoneAndTutorial) {
    Decoded<PhoneSendCodeResponse>(
        R"({"status": "success", "data": {"playerInfo": {"phone_verification": "0912345678"}}})");
    EXPECT_EQ(Player().PhoneVerification().value_or(""), "0912345678");
    Decoded<PhoneStatusResponse>(R"({"status": "success", "data": {"playerInfo": {"phone_verification": "False"}}})");
    // The text "False" stands for no number and is stored as an empty string. The "-" default
    // tells that apart from a value that was never set.
    EXPECT_EQ(Player().PhoneVerification().value_or("-"), "");
    Decoded<PhoneStatusResponse>(R"({"status": "error", "data": {"playerInfo": {"phone_verification": "09"}}})");
    EXPECT_EQ(Player().PhoneVerification().value_or("-"), "");
    // This reply reports success but does not apply its playerInfo, so the name stays unset.
    auto verify = Decoded<PhoneVerifyResponse>(R"({"status": "success", "data": {"playerInfo": {"name": "x"}}})");
    EXPECT_TRUE(verify->IsSuccess());
    EXPECT_FALSE(Player().Name().has_value());

    // The number 15 is stored as the text "15". Next, a reply without bits and a refused one both
    // leave it alone, and "1f" shows that the bits stay text and are not converted to a number.
    Decoded<TutorialGetResponse>(R"({"status": "success", "data": {"bits": 15}})");
    EXPECT_EQ(tutorial->BitString(), "15");
    Decoded<TutorialGetResponse>(R"({"status": "success", "data": {}})");
    Decoded<TutorialGetResponse>(R"({"status": "error", "data": {"bits": "ff"}})");
    EXPECT_EQ(tutorial->BitString(), "15");
    Decoded<TutorialGetResponse>(R"({"status": "success", "data": {"bits": "1f"}})");
    EXPECT_EQ(tutorial->BitString(), "1f");
}

}  // namespace
