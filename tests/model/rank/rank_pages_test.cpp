#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "data/text/text_table.h"
#include "engine/net/http_client.h"
#include "model/rank/rank_data_system.h"
#include "model/server_fixture.h"
#include "ui/ui_manager.h"

namespace {

using model_tests::Reply;

// Records what the rank system tells its subscribers.
class Screen : public engine::Component {
public:
    void OnRank(bool first) {
        calls.push_back(first);
        if (auto once = std::exchange(then, nullptr)) once();
    }
    std::vector<bool> calls;
    std::function<void()> then;  // run once, at the next call
};

class RankPagesTest : public model_tests::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        ranks = RankDataSystem::Instance();
        ranks->Init();
        screen = engine::SceneObject::Create("rank screen")->AddComponent<Screen>();
        ranks->AddOnGetProfitRankInfoCB(Korvane::Callback<bool>::Bind(screen, &Screen::OnRank));
        ranks->AddOnGetProfitRankInfoCB(Korvane::Callback<bool>::Bind(screen, &Screen::OnRank));  // held once
    }
    // A batch of `rows` rows from `first` on, with the player ranked 42 at 3.14159 %.
    static Reply Batch(int first, int rows, bool rich = false) {
        std::string list;
        for (int i = 0; i < rows; ++i)
            list += fmt::format(R"({}{{"id": "p{}", "name": "n{}", "score": {}}})", i ? "," : "", first + i, first + i,
                                rich ? "\"123456789012\"" : "12.341");
        return {200, fmt::format(R"({{"status": "success", "data": {{"user_rank": "42", "user_score": "3.14159",
                                 "rank_info": [{}]}}}})",
                                 list)};
    }
    // Selects a page and waits for the fetch (if any) to end.
    void Select(int type, int filter) {
        ranks->GetRankInfoStart(type, filter);
        ASSERT_TRUE(Until([&] { return ranks->CanChangePage(); }));
        Settle();
    }
    std::vector<std::string> Indexes() {
        std::vector<std::string> out;
        for (const auto& r : received()) out.push_back(r.path + " " + engine::json::Write(r.body));
        return out;
    }

    RankDataSystem* ranks = nullptr;
    Screen* screen = nullptr;
};

TEST_F(RankPagesTest, AFullPageIsFetchedInTenBatchesOfTen) {
    SetNow(2024, 5, 6, 10, 0);
    std::vector<Reply> replies;
    for (int i = 0; i < 12; ++i) replies.push_back(Batch(i * 10, 10));
    Script("/rank/getProfitRank", replies);
    Select(0, 1);
    const auto sent = received();
    ASSERT_EQ(sent.size(), 10u);
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].body["index"], std::to_string(i * 10));
        EXPECT_EQ(sent[i].body["reset_type"], "2");  // the week
    }
    const RankUIPageInfo* page = ranks->CurPageInfo();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->RankingList.size(), 100u);
    for (size_t i = 0; i < 100; ++i) ASSERT_EQ(page->RankingList[i].Rank, static_cast<int>(i) + 1);
    EXPECT_EQ(page->RankingList[99].PlayerID, "p99");
    EXPECT_EQ(page->RankingList[0].Rate, 12.35f);
    EXPECT_EQ(page->UserRank, 42);
    EXPECT_EQ(page->UserScoreRate, 3.15f);
    EXPECT_TRUE(page->GetDataEnd);
    EXPECT_EQ(page->CurStartIdx, 100);
    EXPECT_EQ(screen->calls, (std::vector<bool>{true, false, false, false, false, false, false, false, false, false}));
}

TEST_F(RankPagesTest, AShortBatchEndsTheFetch) {
    SetNow(2024, 5, 6, 10, 0);
    Script("/rank/getRichRank", {Batch(0, 7, true)});
    Select(1, 0);
    EXPECT_EQ(Indexes(), (std::vector<std::string>{R"(/rank/getRichRank {"index":"0"})"}));
    EXPECT_EQ(ranks->CurPageInfo()->RankingList.size(), 7u);
    EXPECT_EQ(ranks->CurPageInfo()->RankingList[6].Assets, 123456789012);
    EXPECT_EQ(screen->calls, (std::vector<bool>{true}));

    // An empty first batch: done at once, told true, an empty list.
    Script("/rank/getProfitRank", {Batch(0, 0)});
    Select(0, 0);
    EXPECT_TRUE(ranks->CurPageInfo()->RankingList.empty());
    EXPECT_EQ(screen->calls, (std::vector<bool>{true, true}));
}

TEST_F(RankPagesTest, PagesAreServedFromMemoryUntilTheirRefreshIsDue) {
    Script("/rank/getRichRank", {Batch(0, 3, true), Batch(0, 5, true)});
    Script("/rank/getProfitRank", {Batch(0, 4), Batch(0, 2)});
    SetNow(2024, 5, 6, 10, 0);
    Select(1, 0);
    SetNow(2024, 5, 6, 10, 10);
    Select(1, 0);  // not yet due: from memory
    EXPECT_EQ(received().size(), 1u);
    EXPECT_EQ(screen->calls, (std::vector<bool>{true, true}));
    SetNow(2024, 5, 6, 10, 10, 1);
    Select(1, 0);  // due again: from row 0
    EXPECT_EQ(received().size(), 2u);
    EXPECT_EQ(ranks->CurPageInfo()->RankingList.size(), 5u);
    EXPECT_EQ(screen->calls.back(), true);

    SetNow(2024, 5, 6, 14, 59);
    Select(0, 0);
    SetNow(2024, 5, 6, 15, 0);
    Select(0, 0);  // due at 15:00, not before
    EXPECT_EQ(received().size(), 3u);
    SetNow(2024, 5, 6, 15, 0, 1);
    Select(0, 0);
    EXPECT_EQ(received().size(), 4u);
    EXPECT_EQ(ranks->CurPageInfo()->RankingList.size(), 2u);
    SetNow(2024, 5, 7, 14, 59);
    Select(0, 0);  // the next refresh is at 15:00 the next day
    EXPECT_EQ(received().size(), 4u);
}

TEST_F(RankPagesTest, NoSuchPageSelectsNothing) {
    ranks->GetRankInfoStart(1, 2);
    EXPECT_FALSE(ranks->CurPageInfo());
    EXPECT_TRUE(screen->calls.empty());
    EXPECT_EQ(engine::net::HttpClient::Shared().InFlight(), 0u);
}

TEST_F(RankPagesTest, AFailedFirstBatchLeavesThePageDue) {
    SetNow(2024, 5, 6, 10, 0);
    Script("/rank/getProfitRank", {{500, R"({"status": "error", "code": 1, "message": "維護中"})"}, Batch(0, 3)});
    Select(0, 2);
    EXPECT_TRUE(ranks->CanChangePage());
    EXPECT_TRUE(screen->calls.empty());
    // The next selection fetches again instead of serving the empty page.
    Korvane::UIManager::Instance()->ConfirmSystemMessage();
    Select(0, 2);
    EXPECT_EQ(received().size(), 2u);
    EXPECT_EQ(ranks->CurPageInfo()->RankingList.size(), 3u);
}

TEST_F(RankPagesTest, AnUnsuccessfulAnswerEndsTheFetchWithItsMessage) {
    SetNow(2024, 5, 6, 10, 0);
    Script("/rank/getProfitRank",
           {Batch(0, 10), {200, R"({"status": "error", "code": 7, "message": "稍後再試"})"}, Batch(10, 10)});
    Select(0, 3);
    EXPECT_EQ(received().size(), 2u);
    const RankUIPageInfo* page = ranks->CurPageInfo();
    EXPECT_EQ(page->RankingList.size(), 10u);  // what came before stays
    EXPECT_TRUE(page->GetDataEnd);
    ASSERT_TRUE(Korvane::UIManager::Instance()->ShownSystemMessage());
    EXPECT_EQ(Korvane::UIManager::Instance()->ShownSystemMessage()->message, "稍後再試");
    Select(0, 3);  // rows came, so the page waits for its due time
    EXPECT_EQ(received().size(), 2u);
}

// An answer at HTTP 200 without a message of its own, as a failed connection: the fetch ends and the
// player is told.
TEST_F(RankPagesTest, AnAnswerWithoutAMessageEndsTheFetchWithTheConnectionText) {
    SetNow(2024, 5, 6, 10, 0);
    const std::string connection = Korvane::TextTable::GetText("Ret_400");
    for (const char* body : {"<html>busy</html>", R"({"status": "error", "code": 7})"}) {
        Script("/rank/getProfitRank", {{200, body}});
        ranks->GetRankInfoStart(0, 1);
        ASSERT_TRUE(Until([&] { return ranks->CanChangePage(); })) << body;
        Settle();
        ASSERT_TRUE(Korvane::UIManager::Instance()->ShownSystemMessage()) << body;
        EXPECT_EQ(Korvane::UIManager::Instance()->ShownSystemMessage()->message, connection) << body;
        EXPECT_TRUE(ranks->CurPageInfo()->GetDataEnd) << body;
        Korvane::UIManager::Instance()->ConfirmSystemMessage();
        Settle();
    }
}

TEST_F(RankPagesTest, ADeadSubscriberIsSkipped) {
    SetNow(2024, 5, 6, 10, 0);
    Script("/rank/getRichRank", {Batch(0, 1, true)});
    engine::DestroyImmediate(screen->gameObject());
    Select(1, 0);
    EXPECT_EQ(ranks->CurPageInfo()->RankingList.size(), 1u);
}

}  // namespace

// Another page chosen while one is fetched (the answer in flight, or between two batches): the abandoned
// fetch still ends, so pages can change again, and the half-fetched page is fetched anew when next shown.
TEST_F(RankPagesTest, AFetchAbandonedForAnotherPageStillEnds) {
    enum class When { AnswerInFlight, BetweenBatches };
    for (When when : {When::AnswerInFlight, When::BetweenBatches}) {
        SCOPED_TRACE(static_cast<int>(when));
        const int filter = when == When::AnswerInFlight ? 0 : 1;  // a page never fetched
        SetNow(2024, 5, 6, 10, when == When::AnswerInFlight ? 0 : 30);
        Script("/rank/getRichRank", {Batch(0, 3, true)});
        Select(1, 0);  // in memory from now on
        Script("/rank/getProfitRank", {Batch(0, 10)});
        const size_t sentBefore = received().size();
        if (when == When::AnswerInFlight) {
            ranks->GetRankInfoStart(0, filter);
            ranks->GetRankInfoStart(1, 0);
        } else {
            screen->then = [&] { ranks->GetRankInfoStart(1, 0); };
            ranks->GetRankInfoStart(0, filter);
        }
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(ranks->CanChangePage());
        EXPECT_EQ(received().size(), sentBefore + 1);  // no batch for a page no longer shown

        Script("/rank/getProfitRank", {Batch(0, 4)});
        Select(0, filter);
        ASSERT_EQ(received().size(), sentBefore + 2);
        EXPECT_EQ(received().back().body["index"], "0");
        EXPECT_EQ(ranks->CurPageInfo()->RankingList.size(), 4u);
        Korvane::UIManager::Instance()->CancelSystemMessage();
    }
}
