/*
 * Tests which rank pages exist and when each is due to be fetched again, without a server.
 * CheckRefreshDue takes the time as an argument, so the cases pass it in and need no pinned clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/model_fixture.h"
#include "model/rank/rank_data_system.h"

namespace {

class RankRefreshTest : public model_tests::ModelTest {
protected:
    static engine::DateTime At(int day, int hour, int minute) {
        return engine::DateTime::FromCivil(2024, 5, day, hour, minute, 0, engine::kMarketOffsetMinutes).value();
    }
};

TEST_F(RankRefreshTest, InitCreatesTheFivePagesOnce) {
    auto* ranks = RankDataSystem::Instance();
    ranks->Init();
    EXPECT_EQ(ranks->AllRankingDic.size(), 5u);
    for (auto key : {RankDataSystem::PageKey(0, 0), RankDataSystem::PageKey(0, 3), RankDataSystem::PageKey(1, 0)})
        EXPECT_TRUE(ranks->AllRankingDic.count(key));
    EXPECT_FALSE(ranks->AllRankingDic.count(RankDataSystem::PageKey(1, 2)));
    auto page = ranks->AllRankingDic.at(RankDataSystem::PageKey(1, 0));
    // A marker: a second Init that rebuilt the pages would lose the 30.
    page->CurStartIdx = 30;
    ranks->Init();
    EXPECT_EQ(ranks->AllRankingDic.at(RankDataSystem::PageKey(1, 0))->CurStartIdx, 30);
    EXPECT_FALSE(ranks->CurPageInfo());
    EXPECT_FALSE(ranks->CanChangePage());
}

TEST_F(RankRefreshTest, ProfitPagesRefreshAtThreeAndTheAssetPageEveryTenMinutes) {
    struct Case {
        int pageType;
        engine::DateTime firstSelection, nextDue;
    };
    // At exactly 15:00 the next refresh is already tomorrow's, and 00:10 on the 7th waits until
    // 15:00 that same day.
    for (const Case& c : std::vector<Case>{{0, At(6, 14, 59), At(6, 15, 0)},
                                           {0, At(6, 15, 0), At(7, 15, 0)},
                                           {0, At(6, 23, 30), At(7, 15, 0)},
                                           {0, At(7, 0, 10), At(7, 15, 0)},
                                           {1, At(6, 10, 0), At(6, 10, 10)}}) {
        RankUIPageInfo page;
        // A true answer also stores the next due time in the page, so the checks must run in this
        // order: the false ones leave that time in place, and the last, true one comes after them.
        EXPECT_TRUE(RankDataSystem::CheckRefreshDue(page, c.pageType, c.firstSelection));  // never fetched
        EXPECT_EQ(page.RankUpdateDTF, c.nextDue);
        EXPECT_FALSE(RankDataSystem::CheckRefreshDue(page, c.pageType, c.nextDue.AddSeconds(-1)));
        // The due moment itself is not yet due; the page has to be past it.
        EXPECT_FALSE(RankDataSystem::CheckRefreshDue(page, c.pageType, c.nextDue));
        EXPECT_TRUE(RankDataSystem::CheckRefreshDue(page, c.pageType, c.nextDue.AddSeconds(1)));
    }
    // A clock at another offset is judged at market time: 07:00 UTC is 15:00 in Taipei.
    RankUIPageInfo page;
    RankDataSystem::CheckRefreshDue(page, 0, engine::DateTime::FromCivil(2024, 5, 6, 7, 0, 0, 0).value());
    EXPECT_EQ(page.RankUpdateDTF, At(7, 15, 0));
}

}  // namespace
