/*
 * Picks the text ids and number formats for the rank screen from plain values, without touching
 * any widget.
 */
#include "screens/rank/rank_texts.h"

#include "ui/common_func_format.h"

namespace Korvane::RankTexts {

std::string ScoreText(const RankInfoData& row, bool isRatePage) {
    return isRatePage ? CommonFunc::NumberRateFormat(row.Rate, true) : CommonFunc::NumberFormat(row.Assets);
}

TextRef MyRankText(int rank) {
    if (rank <= 0) return {"UI_RankUI_MyRankNone", {}};
    return {"UI_RankUI_MyRank", {CommonFunc::NumberFormat(rank)}};
}

TextRef MyRateText(float rate) { return {"UI_RankUI_MyRate", {CommonFunc::NumberRateFormat(rate, true)}}; }

std::pair<std::string, std::string> RewardPanelIds(int page, int filter) {
    // The asset page has one reward text, so its filter is not looked at.
    if (page == 1) return {"UI_RankUI_RewardTitle_Assets", "UI_RankUI_RewardInfo_Assets"};
    static constexpr const char* kPeriods[] = {"Day", "Week", "Month", "Season"};
    if (filter < 0 || filter > 3) return {};
    // The order of kPeriods has to match RankUI::FilterType, as the filter is the index: page 0
    // with filter 2 gives "UI_RankUI_RewardTitle_Month" and "UI_RankUI_RewardInfo_Month".
    return {std::string("UI_RankUI_RewardTitle_") + kPeriods[filter],
            std::string("UI_RankUI_RewardInfo_") + kPeriods[filter]};
}

std::string FilterLabelId(int page, int filter) {
    return "UI_RankUI_P" + std::to_string(page) + "_F" + std::to_string(filter);
}

}  // namespace Korvane::RankTexts
