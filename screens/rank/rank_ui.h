#pragma once
// The leaderboards: a profit-rate page with four periods (day, week, month, season) and an asset page.
// The first three players stand on a podium of three fixed items, the others in a recycling list; below
// them the player's own rank and rate. A row or podium tap opens the forum on that player's page. While
// the rank system fetches, both tab bars refuse changes.
//
// The rank system holds the screen's subscription weakly, so a destroyed screen is never called. An empty
// podium item forgets its player and ignores taps.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/io/assets.h"
#include "engine/routine/routine.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/recycling_list.h"
#include "framework/callback.h"
#include "model/rank/rank_info_data.h"
#include "ui/event_to_scroll.h"
#include "ui/ui_base.h"

class RankUIPageInfo;

namespace Korvane {

class TableText;
class UILabelManager;

class RankInfoItem : public EventToScroll {
public:
    using ClickCB = Callback<RankInfoItem*>;
    static constexpr const char* TXID_NO_RANK_TOP = "UI_RankUI_TNoRankInTop";

    // Set in the template.
    engine::Ref<engine::ui::Label> txName;
    engine::Ref<TableText> txRate;
    engine::Ref<engine::ui::Image> imgItemBg;
    std::vector<engine::Ref<engine::SpriteAsset>> itemBgSp;
    engine::Ref<TableText> rankText;

    int Index() const noexcept { return Index_; }
    const std::string& PlayerID() const noexcept { return PlayerID_; }

    void UpdateRankItemInfo(int index, const RankInfoData& data, bool isRatePage, const ClickCB& cb);
    void ResetItem();
    void ResetTopItem(bool isRate);
    void UnregistOnClickItemCB(const ClickCB& cb) { onClickItemCB_ -= cb; }
    void OnClick() override;

private:
    int Index_ = -1;
    std::string PlayerID_;
    ClickCB onClickItemCB_;
};

class RankUI : public UIBase {
public:
    enum class FilterType : int32_t { DAY = 0, WEEK = 1, MONTH = 2, SEASON = 3 };
    static constexpr const char* TXID_UI_TITLE = "UI_RankUI_Title";
    static constexpr const char* TXID_PAGE_LABEL = "UI_RankUI_Label";
    static constexpr const char* TXID_TOP1_T_RATE = "UI_RankUI_TRate";
    static constexpr const char* TXID_TOP1_T_ASSETS = "UI_RankUI_TAssets";
    static constexpr const char* UI_MSG_RULE_T = "UI_RankUI_RuleTitle";
    static constexpr const char* UI_MSG_RULE = "UI_RankUI_RuleInfo";

    // Set in the template.
    engine::Ref<RankInfoItem> top1;
    engine::Ref<RankInfoItem> top2;
    engine::Ref<RankInfoItem> top3;
    engine::Ref<TableText> scoreTitle;
    engine::Ref<UILabelManager> labelPageMar;
    engine::Ref<UILabelManager> pageFilterMgr;
    engine::Ref<engine::SceneObject> ruleBtn;
    engine::Ref<engine::SceneObject> rewardBtn;
    engine::Ref<engine::SceneObject> btnOK;
    engine::Ref<TableText> txMyRank;
    engine::Ref<TableText> txMyRate;
    engine::Ref<engine::ui::RecyclingList> scrollRect;
    engine::Ref<engine::SceneObject> noRankGo;
    engine::Ref<engine::SceneObject> msgPanel;
    engine::Ref<TableText> txMsgTitle;
    engine::Ref<TableText> txMsgContent;
    engine::Ref<TableText> txNextUpdate;

    int curPage() const noexcept { return curPage_; }
    int curFilter() const noexcept { return curFilter_; }
    const std::vector<RankInfoData>& curRankList() const noexcept { return curRankList_; }
    RankInfoItem* TopItem(int k) const;

    void Init() override;
    void ShowUI() override;
    bool LabelCheck(int index);
    void OnClickLabel(int page);
    void OnClickPageFilterLabel(int index);
    void OnGetProfitRankInfoCB(bool isFirstTime);
    void OnClickRankItem(RankInfoItem* item);

private:
    void LabelVeto(int index, bool& allow) { allow = LabelCheck(index); }
    void OnScrollItem(int index, engine::SceneObject* cell);
    RankInfoItem* CellItem(engine::SceneObject* cell);
    void OnClickRuleBtn(engine::SceneObject*);
    void OnClickRewardBtn(engine::SceneObject*);
    void OnClickBtnOK(engine::SceneObject*);
    void ShowPanel(const std::string& title, const std::string& content);
    void FillListAndOwnRank();
    static engine::Routine FillNextFrame(engine::Ref<RankUI> self);

    RankInfoItem::ClickCB rowClickCB_;  // made once: rows are refilled often
    int curPage_ = 0;
    int curFilter_ = 0;
    std::vector<RankInfoData> curRankList_;
    // Each list cell's row, looked up once: the list hands the same few cells back on every scroll.
    std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::Ref<RankInfoItem>>> cellItems_;
};

}  // namespace Korvane
