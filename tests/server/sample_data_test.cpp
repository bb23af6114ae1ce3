// The sample data of a first start: every social screen has rows to show.
#include <gtest/gtest.h>

#include <fstream>

#include "server/server_fixture.h"
#include "server/server_settings.h"

namespace servertest {
namespace {

// Fixture whose tests expect a server already filled with sample rows: they create an ordinary
// player and read the rows through the API, without placing orders or writing posts themselves.
class SampleData : public ServerTest {
protected:
    void SetUp() override {
        sampleData = true;  // before the base starts the server
        ServerTest::SetUp();
    }
};

TEST_F(SampleData, ANewPlayerHasMailWithRewardsAndNoticesOfEveryKind) {
    const std::string token = NewPlayer();
    const Json mails = Call("sysmail/receiveMails", Json{{"type", "1"}}, token).data()["NOTIFY_MAIL"];
    EXPECT_EQ(mails.size(), 5u) << "the welcome mail and four more";
    bool forever = false;
    // Each mail must carry a reward, but one negative expiration_days is enough: it marks a mail
    // without an end, so the flag is collected over the loop and checked after it.
    for (const Json& m : mails) {
        EXPECT_FALSE(m["reward"].empty()) << m.dump();
        forever = forever || m["expiration_days"].get<int>() < 0;
    }
    EXPECT_TRUE(forever) << "one mail never expires";
    const Json flags = Call("notify/duraGet", Json::object(), token).data();
    for (const char* flag : {"1", "2", "3", "4"}) EXPECT_EQ(flags[flag], 1) << flag;
    struct Case {
        const char* type;
        const char* key;
        size_t rows;
    };
    // The row counts are exact, so a change to the sample notices has to be made here too. For
    // type 2 each row must also name a post in guide_prm, which the forum test below opens.
    for (const Case& c : {Case{"2", "NOTIFY_FORUM", 3}, Case{"3", "NOTIFY_DEAL", 2}, Case{"4", "NOTIFY_OFFICIAL", 2}}) {
        const Json rows = Call("sysmail/receiveMails", Json{{"type", c.type}}, token).data()[c.key];
        ASSERT_EQ(rows.size(), c.rows) << c.key;
        if (std::string(c.type) == "2") {
            for (const Json& r : rows) EXPECT_FALSE(r["guide_prm"]["sn"].get<std::string>().empty()) << "opens a post";
        }
    }
}

TEST_F(SampleData, TheForumHasTheTradersPostsOnceAndTheForumNoticesOpenThem) {
    const std::string token = NewPlayer();
    const Json latest = Call("forum/list", Json{{"mode", "latest"}}, token).data()["posts"];
    ASSERT_EQ(latest.size(), 6u);
    EXPECT_EQ(latest[0]["sn"], "6");  // the newest first
    for (const Json& p : latest) {
        EXPECT_FALSE(p["name"].get<std::string>().empty()) << p.dump();
        EXPECT_FALSE(p["tags"].empty()) << p.dump();
        EXPECT_GE(p["like_num"].get<int>(), 2) << p.dump();
    }
    // A second player sees the same six posts: creating another player must not add a second set.
    EXPECT_EQ(Call("forum/list", Json{{"mode", "latest"}}, NewPlayer("m2", "key-2")).data()["posts"].size(), 6u);
    const Json notices = Call("sysmail/receiveMails", Json{{"type", "2"}}, token).data()["NOTIFY_FORUM"];
    ASSERT_FALSE(notices.empty());
    for (const Json& notice : notices)
        EXPECT_EQ(Call("forum/get", Json{{"sn", notice["guide_prm"]["sn"]}}, token).status, 200) << notice.dump();
    const Json following = Call("forum/people", Json{{"mode", "following"}, {"user", "sample-01"}}, token).data();
    EXPECT_FALSE(following["players"].empty());
}

TEST_F(SampleData, RanksTheTagRankAndTheEventHaveRowsFromTheSampleTraders) {
    const std::string token = NewPlayer();
    int rows = 0;
    // index is a row offset and a page holds ten rows. With 36 rows the pages at 0, 10 and 20 are
    // full and the one at 30 has 6, which ends the loop; a total divisible by ten would end on an
    // empty page.
    for (int index = 0;; index += 10) {
        const Json page =
            Call("rank/getProfitRank", Json{{"index", std::to_string(index)}, {"reset_type", "1"}}, token).data();
        rows += static_cast<int>(page["rank_info"].size());
        if (page["rank_info"].size() < 10) break;
    }
    EXPECT_EQ(rows, 36) << "every sample trader sold today";
    const Json rich = Call("rank/getRichRank", Json{{"index", "0"}}, token).data();
    EXPECT_EQ(rich["rank_info"].size(), 10u);
    EXPECT_GT(rich["rank_info"][0]["score"].get<int64_t>(), rich["rank_info"][9]["score"].get<int64_t>());
    EXPECT_FALSE(Call("forum/tagrank", Json::object(), token).data().empty());

    // The next trading day they sell again; the day's rank is never empty.
    SetTime("2025-01-07 10:00:00");
    const std::string again = Login();
    // Offset 30 of 36 rows leaves 6, so this single page shows that the full set of traders sold
    // again on the new day.
    EXPECT_EQ(Call("rank/getProfitRank", Json{{"index", "30"}, {"reset_type", "1"}}, again).data()["rank_info"].size(),
              6u);

    const Json info = Call("event/voteInfo", Json{{"event_id", 20250106}}, again).data()["voteInfo"];
    int votes = 0;
    // candidateList is an object keyed by group, hence items(). The votes add up to 36, the same
    // number as the sample traders in the profit rank.
    for (const auto& [group, candidate] : info["candidateList"].items()) votes += candidate["vote_count"].get<int>();
    EXPECT_EQ(votes, 36);
    EXPECT_FALSE(info.contains("candidate_group")) << "the player has not voted";
}

TEST(SampleDataSetting, AFirstStartTurnsItOnAndAnOlderFileLeavesItOff) {
    testsupport::TempDir dir;
    std::string error;
    // The first call finds no file and creates one with sampleData on; the second reads the same
    // file back, which shows that the setting was written. The hand-written old.json has no such
    // key and must read as off, so an existing setup does not suddenly get sample rows.
    auto made = server::ServerSettings::LoadOrCreate(dir.path() / "config.json", &error);
    ASSERT_TRUE(made) << error;
    EXPECT_TRUE(made->sampleData);
    EXPECT_TRUE(server::ServerSettings::LoadOrCreate(dir.path() / "config.json", &error)->sampleData);
    std::ofstream(dir.path() / "old.json") << R"({"password": "1", "members": []})";
    EXPECT_FALSE(server::ServerSettings::LoadOrCreate(dir.path() / "old.json", &error)->sampleData);
}

}  // namespace
}  // namespace servertest
