/*
 * Shows one leaderboard at a time, chosen by curPage_ and curFilter_, with the rank system doing
 * the fetching. A tab change passes LabelCheck, stores the new choice, clears the list and starts
 * a fetch; the result comes back through OnGetProfitRankInfoCB. That splits the rows: the first
 * three go straight to the podium items, the rest into curRankList_, from which OnScrollItem fills
 * the cells. A first result refills the list one frame later, while a further one only updates the
 * row count.
 */
#include "screens/rank/rank_ui.h"

#include "data/excel/excel_tables.h"
#include "data/text/text_table.h"
#include "engine/core/log.h"
#include "engine/ui/widgets/style.h"
#include "model/rank/rank_data_system.h"
#include "model/tutorial/tutorial_system.h"
#include "screens/rank/rank_texts.h"
#include "screens/social/forum_link.h"
#include "ui/common_func_format.h"
#include "ui/share_menu.h"
#include "ui/table_text.h"
#include "ui/ui_label.h"

namespace Korvane {
namespace {

constexpr int kPageCount = 2;
// One tab for each FilterType value, DAY to SEASON.
constexpr int kFilterCount = 4;

// Only a rate other than zero is coloured as a rise or fall; assets and a zero rate take the plain
// text colour.
engine::ui::Color ScoreColor(const RankInfoData& row, bool isRatePage) {
    if (!isRatePage || row.Rate == 0) return engine::ui::StyleColor("text");
    return engine::ui::StyleColor(row.Rate > 0 ? "rise" : "fall");
}

}  // namespace

// Clearing PlayerID_ is what disables the tap, since OnClick checks it; the callback itself stays
// set.
void RankInfoItem::ResetItem() {
    Index_ = -1;
    PlayerID_.clear();
    ShowPlainText(rankText.get(), "");
    if (auto* name = txName.get()) name->set_text("");
    ShowPlainText(txRate.get(), "");
}

void RankInfoItem::UpdateRankItemInfo(int index, const RankInfoData& data, bool isRatePage, const ClickCB& cb) {
    // Starts from a blank item, so nothing of the player shown before can remain in a reused row.
    ResetItem();
    Index_ = index;
    PlayerID_ = data.PlayerID;
    if (auto* bg = imgItemBg.get(); bg && !itemBgSp.empty())
        if (auto* sprite = itemBgSp[static_cast<size_t>(index) % itemBgSp.size()].get()) bg->set_sprite(sprite);
    ShowPlainText(rankText.get(), std::to_string(data.Rank));
    if (auto* name = txName.get()) name->set_text(data.PlayerName);
    ShowPlainText(txRate.get(), RankTexts::ScoreText(data, isRatePage));
    if (auto* rate = txRate.get()) rate->set_color(ScoreColor(data, isRatePage));
    onClickItemCB_ = cb;
}

// ResetItem also blanks the rank number, so the caller writes the place afterwards.
void RankInfoItem::ResetTopItem(bool isRate) {
    // The slot may have shown a player of an earlier page: it forgets them and their tap.
    ResetItem();
    onClickItemCB_ = {};
    if (auto* name = txName.get()) name->set_text(TextTable::GetText(TXID_NO_RANK_TOP));
    ShowPlainText(txRate.get(), isRate ? CommonFunc::NumberRateFormat(0.0f, true) : "0");
    if (auto* rate = txRate.get()) rate->set_color(engine::ui::StyleColor("textSecondary"));
}

void RankInfoItem::OnClick() {
    if (PlayerID_.empty()) return;
    onClickItemCB_.InvokeLive(this);
}

// k counts from 0, so 0 is the first place. The result is null for any other k and for a slot not
// set in the template.
RankInfoItem* RankUI::TopItem(int k) const {
    switch (k) {
        case 0:
            return top1.get();
        case 1:
            return top2.get();
        case 2:
            return top3.get();
        default:
            return nullptr;
    }
}

void RankUI::Init() {
    uiType = UIType::UI_RANK;
    rowClickCB_ = RankInfoItem::ClickCB::Bind(this, &RankUI::OnClickRankItem);
    if (auto* menu = shareMenu.get()) {
        menu->SetTitleText(TextTable::GetText(TXID_UI_TITLE));
        menu->SetIsCanBack(false);
        menu->SetIsShowArrow(false);
    }
    // Both tab bars share this check, so neither the page nor the period can change while the rank
    // system refuses it.
    const auto veto = UILabelManager::BeforePageChangeCB::Bind(this, &RankUI::LabelVeto);
    if (auto* pages = labelPageMar.get()) {
        for (int i = 0; i < kPageCount; ++i)
            pages->AddLabel(uiType, i, TextTable::GetText(std::string(TXID_PAGE_LABEL) + std::to_string(i)), nullptr,
                            nullptr);
        pages->AddBeforePageChangeCB(veto);
        pages->AddOnPageChangeCB(UILabelManager::PageChangeCB::Bind(this, &RankUI::OnClickLabel));
        pages->SetDefaultLabel(0);
    }
    if (auto* filters = pageFilterMgr.get()) {
        for (int i = 0; i < kFilterCount; ++i)
            filters->AddLabel(uiType, i, TextTable::GetText(RankTexts::FilterLabelId(curPage_, i)), nullptr, nullptr);
        filters->AddBeforePageChangeCB(veto);
        filters->AddOnPageChangeCB(UILabelManager::PageChangeCB::Bind(this, &RankUI::OnClickPageFilterLabel));
        filters->SetDefaultLabel(0);
    }
    SetClickCB(ruleBtn.get(), VoidDelegate::Bind(this, &RankUI::OnClickRuleBtn));
    SetClickCB(rewardBtn.get(), VoidDelegate::Bind(this, &RankUI::OnClickRewardBtn));
    SetClickCB(btnOK.get(), VoidDelegate::Bind(this, &RankUI::OnClickBtnOK));
    if (auto* list = scrollRect.get()) list->onCellUpdate = engine::ui::CellCallback::Bind(this, &RankUI::OnScrollItem);
    ShowPlainText(txNextUpdate.get(), "");
    if (auto* panel = msgPanel.get()) panel->SetActive(false);
}

void RankUI::ShowUI() {
    RankDataSystem* ranks = RankDataSystem::Instance();
    // Subscribed before GetRankInfoStart, so that a result delivered during that call would still
    // reach the screen.
    if (ranks) ranks->AddOnGetProfitRankInfoCB(Callback<bool>::Bind(this, &RankUI::OnGetProfitRankInfoCB));
    UIBase::ShowUI();
    if (ranks) ranks->GetRankInfoStart(curPage_, curFilter_);
    if (auto* settings = Excel::TutorialSettingTable::instance())
        if (auto* tutorial = TutorialSystem::Instance()) tutorial->StartTutorial(settings->rank);
}

// Without a rank system the change is refused as well, since nothing could be fetched for the new
// tab.
bool RankUI::LabelCheck(int) {
    RankDataSystem* ranks = RankDataSystem::Instance();
    if (ranks && ranks->CanChangePage()) return true;
    engine::Log::Info("<color=red>Please wait for data loading</color>");
    return false;
}

void RankUI::OnClickLabel(int page) {
    if (page == curPage_) return;
    curPage_ = page;
    if (auto* filters = pageFilterMgr.get()) {
        // The rate page shows all four filter tabs, the asset page only the first.
        const int shown = curPage_ == 0 ? kFilterCount : 1;
        for (int i = 0; i < kFilterCount; ++i)
            if (auto* tab = filters->GetLabelItem(i)) tab->gameObject()->SetActive(i < shown);
        if (curPage_ == 1) {
            // Set before SetDefaultLabel: if that reports a change to 0, OnClickPageFilterLabel
            // sees an equal index and returns, and the fetch below stays the only one.
            curFilter_ = 0;
            filters->SetDefaultLabel(0);
        }
        // Tab 0 is the one filter tab both pages use, so its text follows the page:
        // "UI_RankUI_P0_F0" or "UI_RankUI_P1_F0". The hidden tabs keep their page 0 texts.
        filters->SetLabelText(0, TextTable::GetText(RankTexts::FilterLabelId(curPage_, 0)));
    }
    if (auto* list = scrollRect.get()) list->ClearCells();
    if (RankDataSystem* ranks = RankDataSystem::Instance()) ranks->GetRankInfoStart(curPage_, curFilter_);
}

void RankUI::OnClickPageFilterLabel(int index) {
    // Tapping the period already shown neither clears the list nor fetches again.
    if (index == curFilter_) return;
    curFilter_ = index;
    if (auto* list = scrollRect.get()) list->ClearCells();
    if (RankDataSystem* ranks = RankDataSystem::Instance()) ranks->GetRankInfoStart(curPage_, curFilter_);
}

// isFirstTime tells a new board from more rows of the same one. On a new board the podium, the
// list and the player's own rank are all set anew; otherwise the podium stays as it is and the
// list gets its new count without a refill from the top.
void RankUI::OnGetProfitRankInfoCB(bool isFirstTime) {
    RankDataSystem* ranks = RankDataSystem::Instance();
    RankUIPageInfo* page = ranks ? ranks->CurPageInfo() : nullptr;
    if (!page) return;
    const bool isRatePage = curPage_ == 0;
    ShowText(scoreTitle.get(), {isRatePage ? TXID_TOP1_T_RATE : TXID_TOP1_T_ASSETS, {}});
    if (auto* rate = txMyRate.get()) rate->gameObject()->SetActive(isRatePage);
    const auto& rows = page->RankingList;
    if (isFirstTime) {
        curRankList_.clear();
        for (int k = 0; k < RankTexts::PODIUM_SIZE; ++k) {
            RankInfoItem* item = TopItem(k);
            if (!item) continue;
            if (k < static_cast<int>(rows.size()))
                item->UpdateRankItemInfo(k, rows[static_cast<size_t>(k)], isRatePage,
                                         RankInfoItem::ClickCB::Bind(this, &RankUI::OnClickRankItem));
            else {
                item->ResetTopItem(isRatePage);
                ShowPlainText(item->rankText.get(), std::to_string(k + 1));  // the empty slot keeps its place
            }
        }
        // The podium rows are left out of the list: of 5 fetched rows, rows 3 and 4 go to
        // curRankList_, so list index 0 is the fourth row. With 3 rows or fewer the list stays
        // empty.
        if (rows.size() > RankTexts::PODIUM_SIZE)
            curRankList_.assign(rows.begin() + RankTexts::PODIUM_SIZE, rows.end());
        StartCoroutine(FillNextFrame(this));
        return;
    }
    if (rows.size() > RankTexts::PODIUM_SIZE)
        curRankList_.assign(rows.begin() + RankTexts::PODIUM_SIZE, rows.end());
    else
        curRankList_.clear();
    if (auto* list = scrollRect.get()) list->set_totalCount(static_cast<int>(curRankList_.size()));
}

// Static and given a Ref instead of using this, because the screen may be destroyed during the
// frame it waits; get() is checked after the wait for that reason.
engine::Routine RankUI::FillNextFrame(engine::Ref<RankUI> self) {
    co_yield engine::WaitOneFrame;
    if (RankUI* ui = self.get()) ui->FillListAndOwnRank();
}

void RankUI::FillListAndOwnRank() {
    if (auto* list = scrollRect.get()) {
        list->set_totalCount(static_cast<int>(curRankList_.size()));
        list->RefillCells(0);
    }
    // The page is asked for again here, since a frame has passed since the result came in.
    RankDataSystem* ranks = RankDataSystem::Instance();
    if (RankUIPageInfo* page = ranks ? ranks->CurPageInfo() : nullptr) {
        ShowText(txMyRank.get(), RankTexts::MyRankText(page->UserRank));
        ShowText(txMyRate.get(), RankTexts::MyRateText(page->UserScoreRate));
    }
    if (auto* none = noRankGo.get()) none->SetActive(curRankList_.empty());
}

// Finds the row component of a cell, calling GetComponent only the first time the cell is seen. A
// cell without a RankInfoItem is remembered too and keeps giving null.
RankInfoItem* RankUI::CellItem(engine::SceneObject* cell) {
    if (!cell) return nullptr;
    for (const auto& [go, item] : cellItems_)
        if (go.get() == cell) return item.get();
    // Entries of destroyed cells are dropped only when a new cell turns up, which keeps the cache
    // from growing without slowing the usual lookup.
    std::erase_if(cellItems_, [](const auto& entry) { return !entry.first.alive(); });
    auto* item = cell->GetComponent<RankInfoItem>();
    cellItems_.emplace_back(engine::Ref<engine::SceneObject>(cell), engine::Ref<RankInfoItem>(item));
    return item;
}

void RankUI::OnScrollItem(int index, engine::SceneObject* cell) {
    auto* item = CellItem(cell);
    if (!item) return;
    // An index past the data blanks the cell, which also makes it ignore taps.
    if (index < 0 || index >= static_cast<int>(curRankList_.size())) {
        item->ResetItem();
        return;
    }
    // The index here only picks the background and is stored in the item; the place shown comes
    // from the row's own Rank.
    item->UpdateRankItemInfo(index, curRankList_[static_cast<size_t>(index)], curPage_ == 0, rowClickCB_);
}

void RankUI::OnClickRankItem(RankInfoItem* item) {
    if (!item || item->PlayerID().empty()) return;
    engine::Log::Info("OnClick >> " + item->PlayerID());
    OpenForum(ForumTarget::PERSON, item->PlayerID(), {});
}

// The rules and the rewards share this one panel, so its texts are replaced before each showing.
void RankUI::ShowPanel(const std::string& title, const std::string& content) {
    ShowText(txMsgTitle.get(), {title, {}});
    ShowText(txMsgContent.get(), {content, {}});
    if (auto* panel = msgPanel.get()) panel->SetActive(true);
}

void RankUI::OnClickRuleBtn(engine::SceneObject*) { ShowPanel(UI_MSG_RULE_T, UI_MSG_RULE); }

void RankUI::OnClickRewardBtn(engine::SceneObject*) {
    const auto [title, content] = RankTexts::RewardPanelIds(curPage_, curFilter_);
    ShowPanel(title, content);
}

void RankUI::OnClickBtnOK(engine::SceneObject*) {
    if (auto* panel = msgPanel.get()) panel->SetActive(false);
}

}  // namespace Korvane
