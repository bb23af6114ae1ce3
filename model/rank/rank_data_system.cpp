#include "model/rank/rank_data_system.h"

#include "framework/delegate_extended.h"

void RankDataSystem::Init() {
    for (int filter = 0; filter < FILTER_COUNT; ++filter)
        AllRankingDic.try_emplace(PageKey(0, filter), std::make_shared<RankUIPageInfo>());
    AllRankingDic.try_emplace(PageKey(1, 0), std::make_shared<RankUIPageInfo>());
}

void RankDataSystem::AddOnGetProfitRankInfoCB(const Korvane::Callback<bool>& cb) {
    onRankInfoCB = RemoveThenAdd(onRankInfoCB, cb);
}

bool RankDataSystem::CheckRefreshDue(RankUIPageInfo& page, int pageType, const engine::DateTime& now) {
    if (page.RankUpdateDTF >= now) return false;
    if (pageType == 1) {
        page.RankUpdateDTF = now.AddMinutes(10);
    } else {
        const engine::DateTime market = now.ToOffset(engine::kMarketOffsetMinutes);
        engine::DateTime due = market.Date().AddHours(15);
        if (market.hour() >= 15) due = due.AddDays(1);
        page.RankUpdateDTF = due;
    }
    return true;
}
