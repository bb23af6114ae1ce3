/*
 * Turns quote data into text, colours and marks on widgets set in the template. DrawBestFive walks
 * both sides of the book, hands each level and its stock to a row, clears rows without a level,
 * and derives the ratio bar and totals from the same pass. Clicks go the other way, from a label
 * through its stored callback to its owner. Rows keep no copy of their data, so SetData and Clear
 * must overwrite whatever the last call left. Widget references are checked for null, so a
 * template may leave one unset.
 */
#include "screens/trading/simulate_widgets.h"

#include <cmath>

#include "data/text/text_table.h"
#include "engine/text/culture.h"
#include "engine/text/format.h"
#include "engine/ui/widgets/style.h"
#include "framework/delegate_extended.h"

namespace Korvane {

namespace trading_colors {
// From the shared style; unchanged prices use the plain text colour.
engine::ui::Color Up() { return engine::ui::StyleColor("rise"); }
engine::ui::Color Down() { return engine::ui::StyleColor("fall"); }
engine::ui::Color UpFill() { return engine::ui::StyleColor("riseFill"); }
engine::ui::Color DownFill() { return engine::ui::StyleColor("fallFill"); }
engine::ui::Color Unchange() { return Text(); }
engine::ui::Color Light() { return Text(); }
engine::ui::Color Dark() { return engine::ui::StyleColor("textSecondary"); }
engine::ui::Color Text() { return engine::ui::StyleColor("text"); }
}  // namespace trading_colors

namespace {

void SetLabel(const engine::Ref<TableText>& label, const std::string& text, engine::ui::Color color) {
    if (TableText* l = label.get()) {
        l->SetText(text);
        l->set_color(color);
    }
}

void SetLabel(const engine::Ref<TableText>& label, const std::string& text) {
    if (TableText* l = label.get()) l->SetText(text);
}

void SetActive(const engine::Ref<engine::SceneObject>& go, bool on) {
    if (engine::SceneObject* o = go.get()) o->SetActive(on);
}

}  // namespace

// Groups thousands and fixes two decimals whatever the device's culture: 1234.5 gives "1,234.50".
std::string PriceText(float price) { return engine::Format(engine::NumberCulture::Invariant(), "{0:#,0.00}", price); }

// ---- SimulateLabelItem ------------------------------------------------------------------------------------

void SimulateLabelItem::SetSelect(bool on) {
    // Changes this label alone; keeping a single selection within a group is up to the caller.
    isSelect_ = on;
    SetActive(selectGo, on);
    SetActive(normalGo, !on);
    if (TableText* l = txLabel.get()) l->set_color(on ? selectTextColor : normalTextColor);
}

void SimulateLabelItem::SetLock(bool on) {
    isLock_ = on;
    SetActive(lockGo, on);
    if (engine::ui::Image* img = lockImg.get()) img->set_enabled(on);
}

void SimulateLabelItem::OnClick() {
    // Invokes a local copy, so a handler may replace or clear clickCB_ while it runs.
    const ClickCallback cb = clickCB_;
    DelegateExtended::SmartInvoke(cb, index);
}

// ---- BestFivePriceItem ------------------------------------------------------------------------------------

void BestFivePriceItem::Clear() {
    SetLabel(txPrice, "");
    SetLabel(txLabel, "");
    SetLabel(txAmount, "");
    if (engine::ui::Image* bg = priceBgImg.get()) bg->set_enabled(false);
    SetActive(priceNowLine, false);
}

void BestFivePriceItem::SetData(const StockBestDealInfo* info, const StockItem& stock) {
    if (!info || info->price <= 0) {
        Clear();
        return;
    }
    const float p = info->price;
    const bool hasLimit = stock.PriceHasLimit();
    engine::ui::Image* bg = priceBgImg.get();
    // Rows are reused, so the fill from an earlier at-limit price goes off first; only the
    // at-limit case below turns it on again.
    if (bg) bg->set_enabled(false);
    // With limits 110 and 90 and a previous close of 100: 111 shows the market caption, 110 is
    // white on the rise fill, and 105 is plain text in the rise colour. A stock without limits
    // skips to the comparison with the previous close.
    if (hasLimit && (p > stock.LimitRisePrice() || p < stock.LimitFallPrice())) {
        // Beyond the limits the book holds market orders.
        SetLabel(txPrice, TextTable::GetText("UI_SimUI_MarketPrice"), trading_colors::Unchange());
    } else if (hasLimit && (p == stock.LimitRisePrice() || p == stock.LimitFallPrice())) {
        const bool up = p == stock.LimitRisePrice();
        SetLabel(txPrice, PriceText(p), engine::ui::Color::white());
        if (bg) {
            bg->set_enabled(true);
            bg->set_color(up ? trading_colors::UpFill() : trading_colors::DownFill());
        }
    } else {
        const float pre = stock.PreClosePrice();
        const auto c = p > pre ? trading_colors::Up() : p < pre ? trading_colors::Down() : trading_colors::Unchange();
        SetLabel(txPrice, PriceText(p), c);
    }
    std::string mark;
    // The high is tested first, so while high and low are the same price the row reads "H". A
    // price that is neither clears the old mark.
    if (p == stock.HighPrice()) mark = "H";
    else if (p == stock.LowPrice()) mark = "L";
    SetLabel(txLabel, mark);
    SetLabel(txAmount, engine::Format(engine::NumberCulture::Invariant(), "{0:#,0}", info->count));
    SetActive(priceNowLine, p == stock.LastPrice());
}

// ---- DealInfoItem -----------------------------------------------------------------------------------------

void DealInfoItem::Clear() {
    SetLabel(txTime, "");
    SetLabel(txPrice, "");
    SetLabel(txDiff, "");
    SetLabel(txAmount, "");
}

void DealInfoItem::SetData(const StockLastDealInfo& info) {
    const auto& inv = engine::NumberCulture::Invariant();
    const float d = info.DiffPrice;
    const auto c = d > 0 ? trading_colors::Up() : d < 0 ? trading_colors::Down() : trading_colors::Unchange();
    // The platform gives the deal's date and time; the row shows the time of day.
    const size_t space = info.Time.rfind(' ');
    // Takes what follows the last space; text without a space is shown whole.
    SetLabel(txTime, space == std::string::npos ? info.Time : info.Time.substr(space + 1));
    SetLabel(txPrice, engine::Format(inv, "{0:0.00}", info.Price), c);
    // The plus sign has to be written into the format, while a negative number brings its own
    // minus: 1.5 gives "+1.50", -0.5 gives "-0.50", and zero gives "--".
    SetLabel(txDiff, d == 0 ? std::string("--") : engine::Format(inv, d > 0 ? "+{0:0.00}" : "{0:0.00}", d), c);
    SetLabel(txAmount, TextTable::GetText("UI_SimUI_DealAmount", {engine::Format(inv, "{0:#,0}", info.Amount)}));
}

// ---- ConfirmOrderDialog -----------------------------------------------------------------------------------

void ConfirmOrderDialog::SetProduct(const std::string& text) { SetLabel(txProduct, text); }
void ConfirmOrderDialog::SetKindDeal(const std::string& text) { SetLabel(txKindDeal, text); }
void ConfirmOrderDialog::SetCondition(const std::string& text) { SetLabel(txCondition, text); }
void ConfirmOrderDialog::SetAmount(const std::string& text) { SetLabel(txAmount, text); }
void ConfirmOrderDialog::SetPriceTitle(const std::string& text) { SetLabel(txPriceTitle, text); }
void ConfirmOrderDialog::SetPrice(const std::string& text, engine::ui::Color color) { SetLabel(txPrice, text, color); }

void DrawBestFive(const StockItem* stock, const std::vector<engine::Ref<BestFivePriceItem>>& buys,
                  const std::vector<engine::Ref<BestFivePriceItem>>& sales, engine::ui::Slider* ratioBar,
                  TableText* totalBuy, TableText* totalSale) {
    // Fills one side's rows and returns the sum of their counts. Levels beyond the number of rows
    // are neither shown nor summed.
    auto side = [stock](const std::vector<engine::Ref<BestFivePriceItem>>& rows,
                        const std::vector<StockBestDealInfo>* list) {
        int64_t total = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            BestFivePriceItem* row = rows[i].get();
            const bool has = stock && list && i < list->size();
            // Added before the null check, so a level whose row is unset still counts in the
            // total.
            if (has) total += (*list)[i].count;
            if (!row) continue;
            if (has) row->SetData(&(*list)[i], *stock);
            else row->Clear();
        }
        return total;
    };
    // Without a stock the list is null too, which makes the lambda clear the rows and return 0.
    const int64_t bids = side(buys, stock ? &stock->BestBuyInfoList() : nullptr);
    const int64_t asks = side(sales, stock ? &stock->BestSaleInfoList() : nullptr);
    // Bids of 300 against asks of 100 put the bar at 0.75. The test on the sum avoids dividing by
    // zero when both sides are empty.
    if (ratioBar)
        ratioBar->SetValueWithoutNotify(
            bids + asks > 0 ? static_cast<float>(static_cast<double>(bids) / static_cast<double>(bids + asks)) : 0.5f);
    const auto& inv = engine::NumberCulture::Invariant();
    // A stock with no bids reads "(0)", while no stock at all leaves the text empty.
    if (totalBuy) totalBuy->SetText(stock ? engine::Format(inv, "({0:#,0})", bids) : std::string());
    if (totalSale) totalSale->SetText(stock ? engine::Format(inv, "({0:#,0})", asks) : std::string());
}

}  // namespace Korvane
