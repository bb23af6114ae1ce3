/*
 * Fills, sorts and shows the forum's ranking list. The page holds a pointer to the forum data
 * system's own vector, so sorting reorders that shared list in place, and the recycling list asks
 * OnScrollItem to fill a cell for each visible index. Header clicks go through SortDataList, which
 * records key and order and updates the headers, and then RefreshPage redraws the cells. A row
 * click travels from ForumRankItem through OnSelectItem to the registered listeners.
 */
#include "screens/web/forum_rank_page.h"

#include <algorithm>
#include <cmath>

#include "data/text/text_table.h"
#include "engine/core/scene_object.h"
#include "engine/text/format.h"
#include "ui/common_func_format.h"
#include "ui/ui_base.h"

namespace Korvane {

namespace {

// Results are for descending order: 5 against 3 gives -1, so 5 comes first. A NaN against 3 gives
// 1 and lands at the end, while two NaNs count as equal.
int Compare(float x, float y) {
    // NaN is the lowest value.
    const bool nx = std::isnan(x), ny = std::isnan(y);
    // Has to come before the ordinary comparisons, which are all false for NaN and would return 1
    // for both argument orders.
    if (nx || ny) return nx == ny ? 0 : (nx ? 1 : -1);
    if (x > y) return -1;
    return x == y ? 0 : 1;
}

engine::ui::Color ToneColor(ForumRankRowLook::Tone tone, const ForumRankItem& item) {
    switch (tone) {
        case ForumRankRowLook::Tone::Up: return item.colorUp;
        case ForumRankRowLook::Tone::Down: return item.colorDown;
        case ForumRankRowLook::Tone::White: return engine::ui::Color::white();
        case ForumRankRowLook::Tone::Stay: break;
    }
    return item.colorStay;
}

// Zero and NaN both fall through to Stay, since neither comparison holds for them.
ForumRankRowLook::Tone SignTone(float v) {
    if (v > 0) return ForumRankRowLook::Tone::Up;
    if (v < 0) return ForumRankRowLook::Tone::Down;
    return ForumRankRowLook::Tone::Stay;
}

}  // namespace

// An unknown key sorts by rank. With order 1, ranks 3 and 1 first give -1 and then 1 after the
// flip, so rank 1 is listed before rank 3.
int ForumRankDataComparison(const ForumRankData& x, const ForumRankData& y, std::string_view key, int order) {
    int result = 0;
    if (key == ForumRankCompareType::PRICE)
        result = Compare(x.Price, y.Price);
    else if (key == ForumRankCompareType::RATE)
        result = Compare(x.Rate, y.Rate);
    else
        result = x.Rank > y.Rank ? -1 : (x.Rank == y.Rank ? 0 : 1);
    return order == 1 ? -result : result;
}

void SortForumRank(std::vector<ForumRankData>& rows, std::string_view key, int order) {
    std::stable_sort(rows.begin(), rows.end(), [&](const ForumRankData& a, const ForumRankData& b) {
        // The test is strictly below zero, so equal rows compare false both ways, as stable_sort
        // requires.
        return ForumRankDataComparison(a, b, key, order) < 0;
    });
}

ForumRankRowLook LookOfRow(const ForumRankData& d) {
    ForumRankRowLook look;
    look.price = CommonFunc::NumberFormat(d.Price);
    look.rate = CommonFunc::NumberRateFormat(d.Rate, true);
    // Both bounds are exclusive: a rate of 9 keeps the plain coloured price, while 9.5 or -9.5
    // gets white text on a fill.
    if (d.Rate > 9 || d.Rate < -9) {
        look.priceBackground = true;
        look.priceTone = ForumRankRowLook::Tone::White;
    } else {
        look.priceTone = SignTone(d.Rate);
    }
    look.rateTone = SignTone(d.Rate);
    // The value 999 marks a new entry and must be tested before the positive case, which would
    // otherwise print it as a climb of 999 places. A difference of 0 matches no branch and leaves
    // the text empty with the Stay tone.
    if (d.RankDiff == 999) {
        look.rankDiff = TextTable::GetText(std::string(ForumRankItem::ID_FMT_RANK_NEW));
        look.diffTone = ForumRankRowLook::Tone::Stay;
    } else if (d.RankDiff > 0) {
        look.rankDiff = TextTable::GetText(std::string(ForumRankItem::ID_FMT_RANK_UP), {std::to_string(d.RankDiff)});
        look.diffTone = ForumRankRowLook::Tone::Up;
    } else if (d.RankDiff < 0) {
        // Widening to 64 bits before negating keeps the smallest int from overflowing.
        look.rankDiff =
            TextTable::GetText(std::string(ForumRankItem::ID_FMT_RANK_DOWN), {std::to_string(-static_cast<int64_t>(d.RankDiff))});
        look.diffTone = ForumRankRowLook::Tone::Down;
    }
    return look;
}

// Cells are recycled, so every property that depends on the row is set again here, including the
// disabled states, or a cell would keep traces of its previous row. The index must not be
// negative, which OnScrollItem ensures.
void ForumRankItem::UpdateForumRankItem(int index, const ForumRankData& data, const Callback<ForumRankItem*>& cb) {
    Index = index;
    StockNumber = data.StockID;
    if (auto* bg = imgItemBg.get(); bg && !itemBgSp.empty())
        bg->set_sprite(itemBgSp[static_cast<size_t>(index) % itemBgSp.size()].get());
    const bool inRange = data.Rank >= 0;
    if (auto* rb = imgRankBg.get(); rb && !rankSp.empty()) {
        // Slot 0 serves every rank without a sprite of its own. With four sprites, rank 2 takes
        // sprite 2 and rank 10 takes sprite 0.
        const size_t k = inRange && static_cast<size_t>(data.Rank) < rankSp.size() ? static_cast<size_t>(data.Rank) : 0;
        rb->set_sprite(rankSp[k].get());
    }
    const size_t textIndex =
        inRange && static_cast<size_t>(data.Rank) < rankText.size() ? static_cast<size_t>(data.Rank) : 0;
    // Exactly one rank label stays enabled, chosen by the same fallback to slot 0, but it prints
    // the real rank.
    for (size_t k = 0; k < rankText.size(); ++k) {
        auto* t = rankText[k].get();
        if (!t) continue;
        t->set_enabled(k == textIndex);
        if (k == textIndex) t->SetText(std::to_string(data.Rank));
    }
    const ForumRankRowLook look = LookOfRow(data);
    if (auto* t = txName.get()) t->SetText(data.Name);
    if (auto* t = txPrice.get()) {
        t->SetText(look.price);
        t->set_color(ToneColor(look.priceTone, *this));
    }
    if (auto* bg = txPriceBg.get()) {
        bg->set_enabled(look.priceBackground);
        // Reached only for rates above 9 or below -9, so the second colour always means a rate
        // below -9.
        if (look.priceBackground) bg->set_color(data.Rate > 9 ? fillUp : fillDown);
    }
    if (auto* t = txRate.get()) {
        t->SetText(look.rate);
        t->set_color(ToneColor(look.rateTone, *this));
    }
    if (auto* t = txRankDiff.get()) {
        t->SetText(look.rankDiff);
        t->set_color(ToneColor(look.diffTone, *this));
    }
    onClickItemCB_ = cb;
}

void ForumRankItem::OnClick() {
    if (onClickItemCB_.AllLive()) onClickItemCB_.Invoke(this);
}

void ForumRankPage::Init() {
    if (auto* list = scrollRect.get())
        list->onCellUpdate = engine::ui::CellCallback::Bind(this, &ForumRankPage::OnScrollItem);
}

void ForumRankPage::ShowPage() {
    gameObject()->SetActive(true);
    UpdateTitleLabelState();
    dataList_ = &ForumDataSystem::Instance()->RankDataList();
    RefreshPage();
}

// mainType_ and sortOrder_ are kept, so UpdateTitleLabelState restores the two button states at
// the next ShowPage.
void ForumRankPage::HidePage() {
    priceBtnState_ = rateBtnState_ = -1;
    gameObject()->SetActive(false);
}

void ForumRankPage::RegistOnSelectRankItemCB(const Callback<const std::string&>& cb) {
    // Removing first keeps a listener that registers at each opening of the page from being called
    // twice.
    onSelectRankItemCB_ -= cb;
    onSelectRankItemCB_ += cb;
}

void ForumRankPage::UnregistOnSelectRankItemCB(const Callback<const std::string&>& cb) { onSelectRankItemCB_ -= cb; }

void ForumRankPage::RefreshPage() {
    const int rows = dataList_ ? static_cast<int>(dataList_->size()) : 0;
    if (auto* empty = noDataGo.get()) empty->SetActive(rows == 0);
    if (auto* list = scrollRect.get()) {
        list->set_totalCount(rows);
        list->RefreshCells();
    }
}

// An index outside the current list is ignored, which covers a cell update that arrives after the
// list has shrunk.
void ForumRankPage::OnScrollItem(int index, engine::SceneObject* cell) {
    if (!dataList_ || index < 0 || static_cast<size_t>(index) >= dataList_->size() || !cell) return;
    if (auto* item = cell->GetComponent<ForumRankItem>())
        item->UpdateForumRankItem(index, (*dataList_)[static_cast<size_t>(index)],
                                  Callback<ForumRankItem*>::Bind(this, &ForumRankPage::OnSelectItem));
}

void ForumRankPage::OnSelectItem(ForumRankItem* item) {
    if (item && onSelectRankItemCB_.AllLive()) onSelectRankItemCB_.Invoke(item->StockNumber);
}

// Does not redraw the rows; the click handlers call RefreshPage afterwards.
void ForumRankPage::SortDataList(std::string_view key, int order) {
    mainType_ = std::string(key);
    sortOrder_ = order;
    if (!dataList_) dataList_ = &ForumDataSystem::Instance()->RankDataList();
    SortForumRank(*dataList_, key, order);
    UpdateTitleLabelState();
}

void ForumRankPage::OnClickSortName() {
    SortDataList(ForumRankCompareType::DEFAULT, 1);
    RefreshPage();
}

// Clicks cycle through descending (0), ascending (1) and back to the default rank order, which
// puts the state at -1 again.
void ForumRankPage::OnClickSortPrice() {
    if (priceBtnState_ == -1)
        SortDataList(ForumRankCompareType::PRICE, 0);
    else if (priceBtnState_ == 0)
        SortDataList(ForumRankCompareType::PRICE, 1);
    else
        SortDataList(ForumRankCompareType::DEFAULT, 1);
    RefreshPage();
}

void ForumRankPage::OnClickSortRate() {
    if (rateBtnState_ == -1)
        SortDataList(ForumRankCompareType::RATE, 0);
    else if (rateBtnState_ == 0)
        SortDataList(ForumRankCompareType::RATE, 1);
    else
        SortDataList(ForumRankCompareType::DEFAULT, 1);
    RefreshPage();
}

// At most one header is active. The other gets state -1, so switching from price to rate starts
// the rate cycle at descending.
void ForumRankPage::UpdateTitleLabelState() {
    auto header = [&](bool sorting, engine::ui::Image* image, TableText* label, std::string_view fmt, int& state) {
        if (image && titleBtnSp.size() > 1) image->set_sprite(titleBtnSp[sorting ? 1 : 0].get());
        // The suffix completes the text key: an active price sort in order 0 looks up
        // UI_FRank_TPrice0, an inactive header UI_FRank_TPrice.
        const std::string suffix = sorting ? std::to_string(sortOrder_) : "";
        if (label) label->SetText(TextTable::GetText(engine::Format(fmt, suffix)));
        state = sorting ? sortOrder_ : -1;
    };
    header(mainType_ == ForumRankCompareType::PRICE, sortPriceBtn.get(), txPriceOrder.get(), ID_FMT_PRICE, priceBtnState_);
    header(mainType_ == ForumRankCompareType::RATE, sortRateBtn.get(), txRateOrder.get(), ID_FMT_RATE, rateBtnState_);
}

}  // namespace Korvane
