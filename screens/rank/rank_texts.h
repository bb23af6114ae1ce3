#pragma once
// The rank screen's texts: a row's score, the player's own rank, the reward panel's pair, and how the
// fetched rows split into the podium and the list.

#include <cstddef>
#include <string>
#include <utility>

#include "model/rank/rank_info_data.h"
#include "screens/social/screen_text.h"

namespace Korvane::RankTexts {

inline constexpr int PODIUM_SIZE = 3;

// The profit-rate pages show the rate in the signed percent format, the asset page whole assets.
std::string ScoreText(const RankInfoData& row, bool isRatePage);
// "UI_RankUI_MyRankNone" for a rank of 0 or less, else "UI_RankUI_MyRank" with the grouped rank.
TextRef MyRankText(int rank);
TextRef MyRateText(float rate);
// The reward panel's title and content ids for a page and filter (empty ids for a filter outside 0..3).
std::pair<std::string, std::string> RewardPanelIds(int page, int filter);
// "UI_RankUI_P{page}_F{filter}".
std::string FilterLabelId(int page, int filter);
// The rows after the podium: how many of `rows` the list shows.
inline int ListCount(size_t rows) { return rows > PODIUM_SIZE ? static_cast<int>(rows) - PODIUM_SIZE : 0; }

}  // namespace Korvane::RankTexts
