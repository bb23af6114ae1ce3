#pragma once
// The leaderboards: the profit-rate rank for four periods (day, week, month, season) and the asset rank,
// each a page of up to 100 rows plus the player's own rank and score. A page is fetched from row 0 in
// batches of 10, the next batch one frame after each answer, and served from memory until its refresh
// is due: profit pages daily at 15:00 market time, the asset page every 10 minutes.
//
// One fetch runs at a time (the rank screen changes pages only while CanChangePage holds); an answer
// that arrives for a page no longer selected is dropped and ends that page's fetch, which is due again. A failure (an error reply, or a reply that is
// not a success) ends the fetch with the rows fetched so far and shows the reply's message; when it was
// the first batch the page is due again at once, so an empty page is never served as current.

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/text/datetime.h"
#include "framework/callback.h"
#include "framework/key_pair.h"
#include "framework/singleton.h"
#include "model/rank/rank_info_data.h"

namespace Korvane {
class HttpJsonResponse;
using HttpJsonResponsePtr = std::shared_ptr<HttpJsonResponse>;
}  // namespace Korvane

class RankUIPageInfo {
public:
    // When the next refresh is due; the first selection always fetches.
    engine::DateTime RankUpdateDTF = engine::DateTime::MinValue();
    int32_t UserRank = 0;  // 0 or below: not ranked
    float UserScoreRate = 0;
    bool GetDataEnd = false;
    int32_t CurStartIdx = 0;  // the start index of the next batch: rows fetched so far
    std::vector<RankInfoData> RankingList;
};

class RankDataSystem : public Korvane::Singleton<RankDataSystem> {
public:
    static constexpr std::string_view kFullTypeName = "RankDataSystem";
    static constexpr int PAGE_COUNT = 2;
    static constexpr int FILTER_COUNT = 4;
    static constexpr int MAX_GET_DATA_AMOUNT = 10;
    static constexpr int MAX_RANK_INDEX = 96;

    using PageKey = Korvane::KeyPair<int, int>;  // page type, filter

    RankDataSystem() { set_SingletonType(Korvane::SingletonType::GlobalInstance); }

    // Creates the five pages that do not exist yet: (0, 0..3) profit rate by period, (1, 0) assets.
    void Init();
    // Subscribes once; told true after the first batch of a fetch and after a selection served from
    // memory, false after later batches.
    void AddOnGetProfitRankInfoCB(const Korvane::Callback<bool>& cb);

    // The selected page; nothing when the last selection named no page.
    RankUIPageInfo* CurPageInfo() const noexcept { return curPageInfo.get(); }
    bool CanChangePage() const noexcept { return canChangePage; }
    void set_CanChangePage(bool value) noexcept { canChangePage = value; }

    // Selects the page (type, filter) and fetches it from row 0 when its refresh is due; a page served
    // from memory tells the subscribers true at once. No such page: nothing is selected, nobody told.
    void GetRankInfoStart(int pageType, int uiFilter);

    // Whether the page is due at `now`; when it is, its next due time is set.
    static bool CheckRefreshDue(RankUIPageInfo& page, int pageType, const engine::DateTime& now);

    std::unordered_map<PageKey, std::shared_ptr<RankUIPageInfo>> AllRankingDic;

protected:
    // The next batch of the selected page.
    void SendBatch();
    // One batch's answer for `page`; answers for a page no longer selected are dropped.
    void OnBatch(const std::shared_ptr<RankUIPageInfo>& page, const Korvane::HttpJsonResponsePtr& response);
    void OnBatchFailed(const std::shared_ptr<RankUIPageInfo>& page, const Korvane::HttpJsonResponsePtr& response);
    // `answered`: an answer at HTTP 200 came (no box of the request layer's).
    void FailFetch(RankUIPageInfo& page, const Korvane::HttpJsonResponsePtr& response, bool answered = false);
    // Ends the fetch of a page no longer selected: pages can change again unless the selected one is
    // being fetched, and the abandoned page is due again.
    void AbandonFetch(RankUIPageInfo& page);
    static engine::Routine NextBatchNextFrame(engine::Ref<RankDataSystem> self, std::weak_ptr<RankUIPageInfo> page);

    PageKey curPageFilter;
    std::shared_ptr<RankUIPageInfo> curPageInfo;
    Korvane::Callback<bool> onRankInfoCB;
    bool canChangePage = false;
};
