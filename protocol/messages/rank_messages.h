#pragma once
// The rank queries: the profit-rate rank over a day, week, month or season, the rich rank by total
// assets (both in pages of ten rows, numbered from the start index of the rank page being fetched), and
// the forum's tag rank of stocks. Scores of the profit rank are rounded up to two decimals in exact
// decimal arithmetic (12.341 gives 12.35, -3.456 gives -3.45, 0.07 stays 0.07).

#include <cstdint>
#include <string_view>
#include <vector>

#include "protocol/http_json_request.h"
#include "protocol/http_json_response.h"
#include "protocol/model_link.h"

namespace Korvane {

struct RankMsgKey {
    static constexpr std::string_view USER_RANK = "user_rank";
    static constexpr std::string_view USER_RATE = "user_score";
    static constexpr std::string_view RANK_INFO = "rank_info";
    static constexpr std::string_view RANK_SCORE = "score";
    static constexpr std::string_view GET_TYPE = "reset_type";
    static constexpr std::string_view GET_RANK_INDEX = "index";
};

// A: on success "data" with the player's rank and score and the page's rows; a value that does not
// parse leaves its field at 0 (logged).
class PlayerRankResponse : public HttpJsonResponse {
public:
    ~PlayerRankResponse() override;
    void Decode(std::string_view content) override;

    const engine::Json* Data() const noexcept { return Data_; }
    int32_t UserRank() const noexcept { return UserRank_; }
    float UserRate() const noexcept { return UserRate_; }
    const std::vector<RankInfoData>& RankList() const noexcept { return RankList_; }

protected:
    explicit PlayerRankResponse(bool rich);

private:
    bool rich_;
    const engine::Json* Data_ = nullptr;
    int32_t UserRank_ = 0;
    float UserRate_ = 0;
    std::vector<RankInfoData> RankList_;
};

// "score" is the profit rate -> Rate.
class RankGetInfoResponse : public PlayerRankResponse {
public:
    RankGetInfoResponse() : PlayerRankResponse(false) {}
};

// "score" is a 64-bit asset figure -> Assets.
class RichRankGetInfoResponse : public PlayerRankResponse {
public:
    RichRankGetInfoResponse() : PlayerRankResponse(true) {}
};

// A: "data" (an array of {"0": stock id, "1": rank change}) on success.
class ForumRankResponse : public HttpJsonResponse {
public:
    void Decode(std::string_view content) override;
    const engine::Json* Data() const noexcept { return Data_; }

private:
    const engine::Json* Data_ = nullptr;
};

class RankGetInfoRequest : public JsonRequest<RankGetInfoResponse> {
public:
    RankGetInfoRequest() : JsonRequest("getProfitRank", URL_API_FORMAT_WITH_RANK) {}
    void PackMessage() override;
    // 1 day, 2 week, 3 month, 4 season
    int32_t ResetType() const noexcept { return ResetType_; }
    void set_ResetType(int32_t value) noexcept { ResetType_ = value; }
    // the first row asked for, 0-based
    int32_t RankStartIndex() const noexcept { return RankStartIndex_; }
    void set_RankStartIndex(int32_t value) noexcept { RankStartIndex_ = value; }

private:
    int32_t ResetType_ = 0;
    int32_t RankStartIndex_ = 0;
};

class RichRankGetInfoRequest : public JsonRequest<RichRankGetInfoResponse> {
public:
    RichRankGetInfoRequest() : JsonRequest("getRichRank", URL_API_FORMAT_WITH_RANK) {}
    void PackMessage() override;
    int32_t RankStartIndex() const noexcept { return RankStartIndex_; }
    void set_RankStartIndex(int32_t value) noexcept { RankStartIndex_ = value; }

private:
    int32_t RankStartIndex_ = 0;
};

class ForumRankRequset : public JsonRequest<ForumRankResponse> {
public:
    ForumRankRequset() : JsonRequest("forum/tagrank", URL_API_FORMAT) {}
};

// The value's text as a decimal rounded up to two places; nothing when it is not a plain decimal.
std::optional<float> RankScoreRate(const engine::Json& value);

}  // namespace Korvane
