#pragma once
// The order-entry screen's small parts: the selectable, lockable label of its selector groups, a row of
// the best five bids or asks, a row of the latest deals, the order confirmation dialog and the lock tip.
// They only display what they are handed; the screens decide.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/widgets/color.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/slider.h"
#include "framework/callback.h"
#include "model/market/stock_item.h"
#include "ui/event_to_scroll.h"
#include "ui/table_text.h"

namespace Korvane {

// Colours of prices: rises red, falls green (the Taiwan convention), unchanged the plain text colour.
namespace trading_colors {
engine::ui::Color Up();
engine::ui::Color Down();
// Fills of a price at its limit, dark enough for white text on them.
engine::ui::Color UpFill();
engine::ui::Color DownFill();
engine::ui::Color Unchange();
engine::ui::Color Light();  // an enabled caption
engine::ui::Color Dark();   // a disabled caption
engine::ui::Color Text();
}  // namespace trading_colors

class SimulateLabelItem : public EventToScroll {
public:
    using ClickCallback = Callback<int>;

    // Set in the template.
    engine::Ref<engine::SceneObject> normalGo;
    engine::Ref<engine::SceneObject> selectGo;
    engine::Ref<engine::SceneObject> lockGo;
    engine::Ref<engine::ui::Image> lockImg;
    engine::Ref<TableText> txLabel;
    engine::ui::Color normalTextColor = engine::ui::Color::white();
    engine::ui::Color selectTextColor = engine::ui::Color::white();
    int index = 0;

    // Held once; a locked label still calls back (the owner tells the player why nothing happens).
    void SetClickCB(const ClickCallback& cb) { clickCB_ = RemoveThenAdd(clickCB_, cb); }
    void ClearClickCB() { clickCB_ = {}; }
    bool IsSelect() const noexcept { return isSelect_; }
    void SetSelect(bool on);
    bool IsLock() const noexcept { return isLock_; }
    void SetLock(bool on);

    void OnClick() override;

private:
    ClickCallback clickCB_;
    bool isSelect_ = false;
    bool isLock_ = false;
};

class BestFivePriceItem : public engine::Component {
public:
    engine::Ref<engine::ui::Image> priceBgImg;
    engine::Ref<engine::SceneObject> priceNowLine;
    engine::Ref<TableText> txPrice;
    engine::Ref<TableText> txLabel;
    engine::Ref<TableText> txAmount;

    // One level of the book against the stock's limits, previous close, high, low and last price. An
    // empty level (price 0) shows nothing.
    void SetData(const StockBestDealInfo* info, const StockItem& stock);
    void Clear();
};

class DealInfoItem : public engine::Component {
public:
    engine::Ref<TableText> txTime;
    engine::Ref<TableText> txPrice;
    engine::Ref<TableText> txDiff;
    engine::Ref<TableText> txAmount;

    void SetData(const StockLastDealInfo& info);
    void Clear();
};

class ConfirmOrderDialog : public engine::Component {
public:
    engine::Ref<TableText> txProduct;
    engine::Ref<TableText> txKindDeal;
    engine::Ref<TableText> txCondition;
    engine::Ref<TableText> txAmount;
    engine::Ref<TableText> txPriceTitle;
    engine::Ref<TableText> txPrice;
    engine::Ref<engine::SceneObject> btnOk;
    engine::Ref<engine::SceneObject> btnCancel;

    void SetProduct(const std::string& text);
    void SetKindDeal(const std::string& text);
    void SetCondition(const std::string& text);
    void SetAmount(const std::string& text);
    void SetPriceTitle(const std::string& text);
    void SetPrice(const std::string& text, engine::ui::Color color);
};

class SimulateLockTipDialog : public engine::Component {};

// The stock's book: row i of each side shows level i (no stock or no level clears it), the ratio bar is
// bids / (bids + asks) of the counts shown (0.5 when there are none) and the totals read "(n)".
void DrawBestFive(const StockItem* stock, const std::vector<engine::Ref<BestFivePriceItem>>& buys,
                  const std::vector<engine::Ref<BestFivePriceItem>>& sales, engine::ui::Slider* ratioBar,
                  TableText* totalBuy, TableText* totalSale);

// "{0:#,0.00}" of a price, invariant.
std::string PriceText(float price);

}  // namespace Korvane
