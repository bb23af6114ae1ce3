#pragma once
// The forum's tag rank: the stocks most tagged in forum posts, as the game server ranks them. Fetched at
// most every 30 seconds (device clock), then completed row by row with each stock's name, last price and
// change rate from the quote platform, one stock a frame; the caller learns when the list is ready.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/text/datetime.h"
#include "engine/text/json.h"
#include "framework/callback.h"
#include "framework/singleton.h"
#include "protocol/http_json_request.h"

struct ForumRankData {
    ForumRankData() = default;
    // Rank and rank change only for a row with a stock code.
    ForumRankData(int32_t rank, std::string stockID, int32_t rankDiff);

    std::string StockID;
    int32_t Rank = 0;  // 1-based position in the server's list
    std::string Name;
    float Price = 0;
    float Rate = 0;        // change rate in percent
    int32_t RankDiff = 0;  // up (positive), down (negative), 0 unchanged, 999 new
};

class ForumDataSystem : public Korvane::Singleton<ForumDataSystem> {
public:
    static constexpr std::string_view kFullTypeName = "ForumDataSystem";
    static constexpr std::string_view INDEX_NAME = "0";
    static constexpr std::string_view INDEX_RANKDIFF = "1";
    static constexpr double kRefreshSeconds = 30;

    ForumDataSystem() { set_SingletonType(Korvane::SingletonType::GlobalInstance); }

    // `cb` replaces the kept callback: true once the list is ready (at once when it is fresh), false
    // on failure.
    void GetRankInfo(const Korvane::Callback<bool>& cb);
    // The rows; the tag-rank page sorts this very list.
    std::vector<ForumRankData>& RankDataList() noexcept { return rankDataList; }

    void ForumRankResponse(Korvane::HttpJsonResponsePtr response, int64_t code);
    void ForumRankFail(Korvane::HttpJsonResponsePtr response);
    void OnGetStockJason(const engine::Json& json);

private:
    void AskQuote();
    void Finish(bool ready);
    static engine::Routine AskNextQuoteNextFrame(engine::Ref<ForumDataSystem> self);

    engine::DateTime lastUpdateDT = engine::DateTime::MinValue();
    std::vector<ForumRankData> rankDataList;
    Korvane::Callback<bool> onUpdateRankInfoFinished;
    int32_t lastUpdateDataIndex = 0;
};
