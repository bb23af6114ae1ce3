/*
 * Checks the state of the vote event: its windows of time, the candidates and vote totals from the
 * server, and the rules for paying to look at a candidate's trades. The windows arrive through the
 * container's UpdateByServerData, the votes through UpdateVoteInfo. The peek check then weighs the
 * game window, the candidate's privilege, the trading calendar and the player's points. Days and
 * windows are judged at market time, 480 minutes ahead of UTC, so the tests move the clock with
 * SetNow before they ask.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/excel/excel_tables.h"
#include "flow/user.h"
#include "model/event/boss_event_runtime_info.h"
#include "model/event/event_runtime_data.h"
#include "model/event/vote_profit_ui_data.h"
#include "model/model_fixture.h"
#include "model/runtime_data/runtime_data_manager.h"

namespace {

using Ret = BossEventRuntimeInfo::PayToCheckTradeDetailRet;

class BossEventTest : public model_tests::ModelTest {
protected:
    // The order matters: the base fixture is set up first, and the container is created before
    // Get, which can only find the event inside it.
    void SetUp() override {
        ModelTest::SetUp();
        events = RuntimeDataSystem::RuntimeDataManager::Instance()->Create<EventRuntimeData>(true);
        boss = BossEventRuntimeInfo::Get();
        vote = Table<Korvane::Excel::VoteEventSettingTable>();
        vote->peekCost = 5;
        holidays = Table<Korvane::Excel::HolidayTable>();
    }
    static engine::Json Parse(const std::string& text) { return engine::json::Parse(text).value(); }

    // The vote window in May 2024 and the game window of 6 to 10 May, 09:00 to 13:30.
    void Windows(const char* voteStart, const char* voteEnd, const char* gameStart, const char* gameEnd) {
        engine::Json data = engine::Json::object();
        data["vote"] = {{"event_id", 12},
                        {"start_date", "2024-05-01 00:00:00"},
                        {"end_date", "2024-05-31 00:00:00"},
                        {"start_VoteDate", voteStart},
                        {"end_VoteDate", voteEnd},
                        {"start_GameDate", gameStart},
                        {"end_GameDate", gameEnd}};
        events->UpdateByServerData(&data);
    }

    std::shared_ptr<EventRuntimeData> events;
    std::shared_ptr<BossEventRuntimeInfo> boss;
    Korvane::Excel::VoteEventSettingTable* vote = nullptr;
    Korvane::Excel::HolidayTable* holidays = nullptr;
};

TEST_F(BossEventTest, TheContainerHoldsTheVoteEventFromItsCreation) {
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->SID, "vote");
    EXPECT_EQ(boss->VotedGroupID, -1);
    EXPECT_FALSE(boss->EventTime.IsOpen());
    RuntimeDataSystem::RuntimeDataManager::Instance()->Clear();
    // Get finds the event through its container, so after Clear it returns nothing, although the
    // test's own shared pointers still keep both objects alive.
    EXPECT_FALSE(BossEventRuntimeInfo::Get());
}

TEST_F(BossEventTest, WindowsIncludeTheirStartAndExcludeTheirEnd) {
    Windows("2024-05-01 00:00:00", "2024-05-03 00:00:00", "2024-05-06 09:00:00", "2024-05-06 13:30:00");
    EXPECT_EQ(boss->EventSN, 12);
    struct Case {
        int hour, minute, second;
        bool open;
    };
    for (const Case& c :
         std::vector<Case>{{8, 59, 59, false}, {9, 0, 0, true}, {13, 29, 59, true}, {13, 30, 0, false}}) {
        SetNow(2024, 5, 6, c.hour, c.minute, c.second);
        EXPECT_EQ(boss->GameTime.IsOpen(), c.open) << c.hour << ":" << c.minute << ":" << c.second;
    }
}

TEST_F(BossEventTest, DatesKeepTheirClockAtMarketTimeWhateverOffsetTheyName) {
    // The written clock is kept and an offset in the text is replaced by 480 minutes: 01:00+00:00
    // stays 01:00 and does not become 09:00. Fractions of a second are dropped, and slashes,
    // single digits and missing seconds are accepted.
    Windows("2024-05-06T01:00:00+00:00", "2024-05-06 02:00:00.750", "2024/5/6 3:00", "not a date");
    EXPECT_EQ(*boss->VoteTime.StartTime, engine::DateTime::FromCivil(2024, 5, 6, 1, 0, 0, 480).value());
    EXPECT_EQ(*boss->VoteTime.EndTime, engine::DateTime::FromCivil(2024, 5, 6, 2, 0, 0, 480).value());
    EXPECT_EQ(boss->VoteTime.StartTime->offsetMinutes(), 480);
    EXPECT_EQ(*boss->GameTime.StartTime, engine::DateTime::FromCivil(2024, 5, 6, 3, 0, 0, 480).value());
    EXPECT_FALSE(boss->GameTime.EndTime);  // no value: the window counts as closed
    SetNow(2024, 5, 6, 4, 0);
    EXPECT_FALSE(boss->GameTime.IsOpen());
}

TEST_F(BossEventTest, AWindowChangesOnlyWhenBothOfItsKeysCome) {
    Windows("2024-05-01 00:00:00", "2024-05-03 00:00:00", "2024-05-06 09:00:00", "2024-05-06 13:30:00");
    // Half a window is ignored, so a new start is not paired with an old end. The `other` entry
    // has both dates but not the event's key, and an absent event_id leaves the 12 in place.
    engine::Json partial = Parse(R"({"vote": {"start_date": "2024-06-01 00:00:00", "start_GameDate": "2024-06-01"},
                                     "other": {"start_date": "2024-06-01", "end_date": "2024-06-02"}})");
    events->UpdateByServerData(&partial);
    EXPECT_EQ(boss->EventTime.StartTime->month(), 5);
    EXPECT_EQ(boss->GameTime.StartTime->day(), 6);
    EXPECT_EQ(boss->EventSN, 12);
    events->UpdateByServerData(nullptr);
}

TEST_F(BossEventTest, VoteInfoRebuildsCandidatesTotalsAndGroups) {
    boss->UpdateVoteInfo(Parse(R"({"candidateList": {
        "1": {"pr": "12.5%", "pf": 1000, "name": "紅隊", "vote_count": 3, "view": true, "team": ["a", "b"]},
        "2": {"name": "藍隊", "vote_count": "5", "view": "yes"},
        "x": {"vote_count": 4294967301}}, "candidate_group": "2", "win_group": 1})"));
    ASSERT_EQ(boss->CandidateList.size(), 3u);
    const auto& red = *boss->CandidateList[0];
    EXPECT_EQ(red.GroupID, 1);
    EXPECT_EQ(red.PR, "12.5%");
    EXPECT_EQ(red.PF, "1000");
    EXPECT_EQ(red.GroupName, "紅隊");
    EXPECT_EQ(red.MemberList, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(red.ViewPrivilege());
    EXPECT_FALSE(boss->CandidateList[1]->ViewPrivilege());  // "view" that is no boolean
    EXPECT_EQ(boss->CandidateList[2]->GroupID, 0);
    EXPECT_EQ(boss->CandidateList[2]->VoteCount, 5);  // a long is cut to 32 bits
    // The total adds the counts after the cut to 32 bits: 4294967301 - 4294967296 = 5, so 3 + 5 +
    // 5 = 13.
    EXPECT_EQ(boss->TotalVoted, 13);
    EXPECT_EQ(boss->VotedGroupID, 2);
    EXPECT_TRUE(boss->HasVoted());
    EXPECT_EQ(boss->GetVoteTeam()->GroupName, "藍隊");
    EXPECT_EQ(boss->GetWinTeam()->GroupName, "紅隊");

    struct Case {
        const char* info;
        int32_t voted, win;
    };
    // An update replaces the whole state instead of merging: no list, total or group is left from
    // the one before. A group that is missing or no whole number becomes -1, and a winner's number
    // names no team while the list is empty.
    for (const Case& c : std::vector<Case>{{R"({"win_group": "2"})", -1, 2},
                                           {R"({"win_group": "x", "candidate_group": 1.5})", -1, -1},
                                           {R"({"candidate_group": 7})", 7, -1},
                                           {R"({})", -1, -1}}) {
        boss->UpdateVoteInfo(Parse(c.info));
        EXPECT_TRUE(boss->CandidateList.empty()) << c.info;
        EXPECT_EQ(boss->TotalVoted, 0);
        EXPECT_EQ(boss->VotedGroupID, c.voted) << c.info;
        EXPECT_EQ(boss->WinTeamGroupID, c.win) << c.info;
        EXPECT_FALSE(boss->GetWinTeam()) << c.info;
    }
    EXPECT_FALSE(boss->GetVoteTeam());  // voted for a group that is not listed
}

// The privilege remembers the day it was given, and each question compares that day with the
// market's date. A false answer does not erase it: after the checks on 7 May and 6 June, going
// back to 6 May makes it true again.
TEST_F(BossEventTest, APeekHoldsForTheRestOfTheMarketDayOnly) {
    SetNow(2024, 5, 6, 10, 0);
    BossEventRuntimeInfo::CandidateData c;
    c.SetViewPrivilege(true);
    EXPECT_TRUE(c.ViewPrivilege());
    SetNow(2024, 5, 6, 23, 59, 59);
    EXPECT_TRUE(c.ViewPrivilege());
    SetNow(2024, 5, 7, 0, 0);
    EXPECT_FALSE(c.ViewPrivilege());
    SetNow(2024, 6, 6, 10, 0);  // the same day of another month
    EXPECT_FALSE(c.ViewPrivilege());
    SetNow(2024, 5, 6, 15, 0, 0, 0);  // 23:00 at market time, whatever the clock's own offset
    EXPECT_TRUE(c.ViewPrivilege());
    c.SetViewPrivilege(false);
    EXPECT_FALSE(c.ViewPrivilege());
}

// The time comes first, then an existing peek, and after these the trading day and the points. So
// a paid candidate is refused while the game window is closed, yet gives ALREADY_BOUGHT on a
// Saturday with 0 points.
TEST_F(BossEventTest, ThePeekCheckTakesTheFirstRuleThatHolds) {
    holidays->Add("20240507", true);
    Windows("2024-05-01 00:00:00", "2024-05-04 00:00:00", "2024-05-05 09:00:00", "2024-05-12 13:30:00");
    BossEventRuntimeInfo::CandidateData fresh, paid;
    struct Case {
        int day, hour;
        const BossEventRuntimeInfo::CandidateData* candidate;
        int64_t peek;
        Ret expected;
        const char* why;
    };
    SetNow(2024, 5, 2, 10, 0);
    paid.SetViewPrivilege(true);
    EXPECT_EQ(boss->CanPayToCheckTradeDetail(&paid, 99), Ret::NOT_IN_TIME) << "paid, but the vote is open";
    // The game window runs unbroken from 5 May 09:00 to 12 May 13:30, so 08:00 on 6 May lies
    // inside it; its hours do not apply day by day.
    const std::vector<Case> cases = {
        {6, 10, nullptr, 99, Ret::NOT_IN_TIME, "no candidate"},
        {5, 10, &fresh, 99, Ret::NO_TRADE_TODAY, "a Sunday in the game window"},
        {7, 10, &fresh, 99, Ret::NO_TRADE_TODAY, "a holiday"},
        {6, 8, &fresh, 99, Ret::OK, "the game window is open"},
        {13, 10, &fresh, 99, Ret::NOT_IN_TIME, "after the game window"},
        {6, 10, &fresh, 4, Ret::NOT_ENOUGH_RESOURCE, "one point short"},
        {6, 10, &fresh, 5, Ret::OK, "exactly the cost"},
    };
    for (const Case& c : cases) {
        SetNow(2024, 5, c.day, c.hour, 0);
        EXPECT_EQ(boss->CanPayToCheckTradeDetail(c.candidate, c.peek), c.expected) << c.why;
    }
    SetNow(2024, 5, 6, 10, 0);
    auto& user = Korvane::User::Instance()->UserData();
    user.set_Peek(4);
    EXPECT_EQ(boss->CanPayToCheckTradeDetail(&fresh), Ret::NOT_ENOUGH_RESOURCE) << "the player's own points";
    user.set_Peek(5);
    EXPECT_EQ(boss->CanPayToCheckTradeDetail(&fresh), Ret::OK);

    SetNow(2024, 5, 11, 10, 0);  // a Saturday
    // The mark made on 2 May has lapsed by now, so it is set again for this day.
    paid.SetViewPrivilege(true);
    EXPECT_EQ(boss->CanPayToCheckTradeDetail(&paid, 0), Ret::ALREADY_BOUGHT);
}

// The settings give clock times only; the day comes from the present moment at market time. With
// the clock at 6 May 23:00 UTC, both check times therefore fall on 7 May.
TEST_F(BossEventTest, DailyCheckTimesAndHolidayAtMarketTime) {
    vote->Set(5, 9, 30, 13, 0);
    SetNow(2024, 5, 6, 23, 0, 0, 0);  // 7 May 07:00 at market time
    EXPECT_EQ(BossEventRuntimeInfo::GetCheckTradeStartTime(),
              engine::DateTime::FromCivil(2024, 5, 7, 9, 30, 0, 480).value());
    EXPECT_EQ(BossEventRuntimeInfo::GetCheckTradeEndTime(),
              engine::DateTime::FromCivil(2024, 5, 7, 13, 0, 0, 480).value());
    EXPECT_FALSE(BossEventRuntimeInfo::CheckHoliday());
    // Being listed is enough to make the date a holiday: it counts although the flag passed here
    // is false.
    holidays->Add("20240507", false);
    EXPECT_TRUE(BossEventRuntimeInfo::CheckHoliday());
}

TEST_F(BossEventTest, HoldingRowsComeFromFourItemArrays) {
    auto row = VoteProfitUIData::FromJson(Parse(R"(["2330", "台積電", "2000", "590.5"])"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->stockID, "2330");
    EXPECT_EQ(row->stockName, "台積電");
    EXPECT_EQ(row->amount, 2000);
    EXPECT_EQ(row->avgPrice, 590.5f);
    // Too short an array still gives a row, with an empty id and an amount of zero, while a value
    // that is no array gives none, so a caller cannot take a returned row as proof of complete
    // data.
    auto shortRow = VoteProfitUIData::FromJson(Parse(R"(["2330", "x"])"));
    ASSERT_TRUE(shortRow);
    EXPECT_EQ(shortRow->stockID, "");
    EXPECT_EQ(shortRow->amount, 0);
    EXPECT_FALSE(VoteProfitUIData::FromJson(Parse(R"({"0": 1})")));
}

}  // namespace
