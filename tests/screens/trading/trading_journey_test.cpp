// A player's trading journey by pointer against the local server: from the hub's trading button, buy two
// lots of a shipped stock at a price the screen shows (the limit-down preset, so that the order waits in
// the book: the server deals a buy at the last price at once), through the confirmation dialog; find the
// order on the account's order sheet, change its price, delete it, and watch the sheet follow each step.
#include <gtest/gtest.h>

#include <string>

#include "data/text/text_table.h"
#include "protocol/messages/order_messages.h"
#include "screens/account/account_ui.h"
#include "screens/hub/hub_ui.h"
#include "screens/support/screen_fixture.h"
#include "screens/trading/simulate_ui.h"

namespace screens_tests {
namespace {

using Korvane::AccountUI;
using Korvane::SimulateUI;
using Korvane::TableText;
using Korvane::TextTable;
using Korvane::UIType;

class TradingJourney : public ScreenTest {
protected:
    template <class T>
    T* TapTo(engine::SceneObject* button, UIType type) {
        driver.Tap(button);
        if (!Until([&] { return IsShowing(type); })) return nullptr;
        driver.Frames(15);
        // A first visit starts the screen's tutorial over it; this journey is about the screen.
        UI()->HideUI(UIType::UI_TUTORIAL);
        driver.Frames(1);
        return dynamic_cast<T*>(UI()->FindUI(type));
    }
    static std::string Text(const engine::Ref<TableText>& label) { return label ? label->text() : std::string(); }
    static std::string Cell(AccountUI* ui, int row, int cell) {
        auto* go = ui->sheetRows[static_cast<size_t>(row)]->Find("C" + std::to_string(cell) + "/Value");
        return go ? go->GetComponent<TableText>()->text() : std::string();
    }
    // The modify button's box answered with OK, the answer and the sheet's refresh after it.
    void ConfirmAndRefresh() {
        ConfirmShown();
        ASSERT_TRUE(Settle());
        Seconds(0.4f);
        ASSERT_TRUE(Settle());
    }
};

TEST_F(TradingJourney, BuyTwoLotsThenChangeTheOrderAndDeleteIt) {
    ASSERT_TRUE(ToHub());
    auto* hub = dynamic_cast<Korvane::HubUI*>(UI()->FindUI(UIType::UI_HUB));
    ASSERT_NE(hub, nullptr);
    auto* trading = TapTo<SimulateUI>(hub->simulateBtn.get(), UIType::UI_SIMULATE);
    ASSERT_NE(trading, nullptr);

    // The stock by its number; the quote fills the screen and the price field shows the last price.
    driver.Tap(trading->inputStockNo->gameObject());
    driver.Type("2330\n");
    ASSERT_TRUE(Until([&] { return trading->curStockItem() != nullptr; }));
    driver.Frames(2);
    EXPECT_EQ(Text(trading->txCompanyName), trading->curStockItem()->Name());
    EXPECT_EQ(trading->inputPrice->text(), Korvane::OrderNumberText(trading->curStockItem()->LastPrice()));
    const float limitDown = trading->curStockItem()->LimitFallPrice();

    driver.Tap(trading->dealGroup[0]->gameObject());  // buy
    driver.Tap(trading->unitPlusBtn.get());
    EXPECT_EQ(trading->inputUnit->text(), "2");
    driver.Tap(trading->getPriceBtn.get());
    ASSERT_TRUE(trading->IsPriceMenuOpen());
    driver.Tap(trading->priceMenuGroup[static_cast<size_t>(SimulateUI::GetPriceSate::LIMIT_DOWN)]->gameObject());
    EXPECT_FALSE(trading->IsPriceMenuOpen());
    const std::string shown = trading->inputPrice->text();
    EXPECT_EQ(shown, TextTable::GetText("UI_SimUI_LimitDown"));
    EXPECT_FLOAT_EQ(trading->curPrice(), limitDown);
    driver.Tap(trading->orderBtn.get());
    ASSERT_TRUE(trading->IsConfirmOpen()) << ShownText();
    auto* dialog = trading->confirmOrderDlg.get();
    EXPECT_EQ(Text(dialog->txAmount), TextTable::GetText("UI_SimUI_ConfirmFAmount", {"2"}));
    EXPECT_EQ(Text(dialog->txPrice), shown);
    driver.Tap(dialog->btnOk.get());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ShownText(), TextTable::GetText("STip_OrderOK"));
    ConfirmShown();
    EXPECT_EQ(trading->curStockItem(), nullptr);  // the screen is emptied for the next order

    // Back at the hub, the account's order sheet lists it.
    driver.Tap(trading->cancelOrderBtn.get());
    ASSERT_TRUE(Until([&] { return IsShowing(UIType::UI_HUB); }));
    driver.Frames(15);
    auto* account = TapTo<AccountUI>(hub->accountBtn.get(), UIType::UI_ACCOUNT);
    ASSERT_NE(account, nullptr);
    driver.Tap(account->pageButtons[static_cast<size_t>(AccountUI::AcctPageButton::ORDER_CHECK)].get());
    ASSERT_TRUE(Settle());
    Seconds(0.3f);
    ASSERT_TRUE(account->IsSheetOpen()) << ShownText();
    ASSERT_TRUE(account->sheetRows[0]->activeSelf());
    EXPECT_NE(Cell(account, 0, 0).find("台積電"), std::string::npos) << Cell(account, 0, 0);
    EXPECT_EQ(Cell(account, 0, 3), shown);
    EXPECT_EQ(Cell(account, 0, 4), "2");  // lots waiting
    engine::SceneObject* modify = account->sheetRows[0]->Find("BtnModify");
    ASSERT_TRUE(modify->activeInHierarchy()) << "status " << Cell(account, 0, 7);

    // A tick higher (still far below the market): the sheet shows the new price.
    driver.Tap(modify);
    auto* panel = account->modifyOrderPanel.get();
    ASSERT_TRUE(panel->IsShown());
    ASSERT_TRUE(Until([&] { return panel->stock() != nullptr; }));
    driver.Tap(panel->actionLabels[Korvane::AcctModifyOrderPanel::FIX_PRICE]->gameObject());
    EXPECT_TRUE(panel->priceGo->activeSelf());
    EXPECT_EQ(panel->newPrice->text(), Korvane::OrderNumberText(limitDown));
    driver.Tap(panel->btnPlus.get());
    const std::string higher = panel->newPrice->text();
    EXPECT_GT(panel->curPrice(), limitDown);
    driver.Tap(panel->btnConfirm.get());
    ASSERT_TRUE(Shown().has_value());
    EXPECT_EQ(Shown()->title, TextTable::GetText("UI_AcctUI_FixPriceMsgTitle"));
    ConfirmAndRefresh();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(ShownText(), "");
    EXPECT_EQ(Cell(account, 0, 3), Korvane::PriceText(panel->curPrice())) << higher;
    EXPECT_EQ(Cell(account, 0, 4), "2");
    ASSERT_TRUE(modify->activeInHierarchy());

    // Deleted: no longer changeable, and the changeable filter shows nothing.
    driver.Tap(modify);
    ASSERT_TRUE(panel->IsShown());
    driver.Tap(panel->btnConfirm.get());  // delete is the first action
    ASSERT_TRUE(Shown().has_value());
    EXPECT_EQ(Shown()->title, TextTable::GetText("UI_AcctUI_DelOrderMsgTitle"));
    ConfirmAndRefresh();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(modify->activeSelf());
    EXPECT_EQ(Cell(account, 0, 6), "2");  // lots cancelled
    driver.Tap(account->filterLabels[AccountUI::FILTER_MODIFIABLE]->gameObject());
    EXPECT_FALSE(account->sheetRows[0]->activeSelf());
    EXPECT_TRUE(account->emptyGo->activeSelf());
}

}  // namespace
}  // namespace screens_tests
