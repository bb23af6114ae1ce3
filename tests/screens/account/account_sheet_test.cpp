// The statement sheet over stores built here: paging over 31 rows, the filters (all, changeable orders,
// order kinds) kept as criteria across a new store, the page clamped to the page count, the middle line's
// totals over the rows shown, the totals dialog, the holdings' order and deal cells, and the change
// panel's quote timer ending with the account screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/text/text_table.h"
#include "engine/text/culture.h"
#include "engine/text/format.h"
#include "engine/text/json.h"
#include "model/account/order_check_ui_data.h"
#include "model/account/profit_ui_data.h"
#include "screens/account/account_ui.h"
#include "screens/support/screen_fixture.h"
#include "support/golden.h"

namespace screens_tests {
namespace {

using Korvane::AccountUI;
using Korvane::TextTable;
using Korvane::UIType;

constexpr const char* kFolder = "tests/screens/account/golden";

engine::Json Rows(int count, const std::function<std::string(int)>& row) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + row(i);
    return *engine::json::Parse(text + "]");
}

// Order i waits (changeable) when `waiting(i)`, else it has dealt.
std::shared_ptr<OrderCheckUIData> Orders(int count, const std::function<bool(int)>& waiting) {
    return BuildAcctSheet<OrderCheckUIData>(Rows(count, [&](int i) {
        const bool w = waiting(i);
        return "{\"order_id\":\"A" + std::to_string(i) +
               "\",\"stock_id\":\"2330\",\"stockname\":\"台積電\",\"order_type\":\"1\",\"bs\":\"B\",\"orcn\":\"R\","
               "\"price_type\":\"0\",\"price\":\"52.3\",\"count\":\"1\",\"wvol\":\"" +
               (w ? "1" : "0") + "\",\"dvol\":\"" + (w ? "0" : "1") +
               "\",\"cvol\":\"0\",\"act\":\"0\",\"wtype\":\"0\",\"atype\":\"0\",\"uint\":\"1000\","
               "\"odate\":\"2025-01-06\",\"otime\":\"09:05:07\",\"errmsg\":\"O" +
               std::to_string(i) + "\"}";
    }));
}

// Holding i is of order kind kind(i).
std::shared_ptr<StorageData> Holdings(int count, const std::function<int(int)>& kind) {
    return BuildAcctSheet<StorageData>(Rows(count, [&](int i) {
        return "{\"stock_id\":\"" + std::to_string(1100 + i) + "\",\"stockname\":\"S" + std::to_string(i) +
               "\",\"order_type\":\"" + std::to_string(kind(i)) +
               "\",\"count\":\"2000\",\"nowprice\":\"50\",\"bvol\":\"1\",\"dbvol\":\"2\",\"svol\":\"3\","
               "\"dsvol\":\"4\",\"uint\":\"1000\"}";
    }));
}

std::shared_ptr<UnrealProfitUIData> Unrealised(int count, const std::function<int(int)>& kind) {
    return BuildAcctSheet<UnrealProfitUIData>(Rows(count, [&](int i) {
        return "{\"stock_id\":\"" + std::to_string(1100 + i) + "\",\"stockname\":\"S" + std::to_string(i) +
               "\",\"cost\":\"50000\",\"count\":\"1000\",\"order_type\":\"" + std::to_string(kind(i)) +
               "\",\"nowprice\":\"" + std::to_string(40 + 5 * i) + "\",\"marketvalue\":\"" +
               std::to_string(1000 * (40 + 5 * i)) + "\"}";
    }));
}

class AccountSheet : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(ToHub());
        ui = Open<AccountUI>(UIType::UI_ACCOUNT);
        ASSERT_NE(ui, nullptr);
    }
    std::string CountLine(int shown, int page, int pages) {
        return TextTable::GetText("UI_AcctUI_MidDataCount",
                                  {std::to_string(shown), std::to_string(page), std::to_string(pages)});
    }
    bool RowShown(int r) { return ui->sheetRows[static_cast<size_t>(r)]->activeSelf(); }
    std::string Value(int row, int cell) {
        auto* go = ui->sheetRows[static_cast<size_t>(row)]->Find("C" + std::to_string(cell) + "/Value");
        return go ? go->GetComponent<Korvane::TableText>()->text() : std::string();
    }
    std::string HoldValue(int row, const char* cell) {
        auto* go = ui->sheetRows[static_cast<size_t>(row)]->Find(std::string("Hold/") + cell + "/Value");
        return go ? go->GetComponent<Korvane::TableText>()->text() : std::string();
    }
    bool Chip(int label) { return ui->filterLabels[static_cast<size_t>(label)]->gameObject()->activeSelf(); }
    AccountUI* ui = nullptr;
};

TEST_F(AccountSheet, ThirtyOneOrdersPageThroughAndTheChangeableFilterFollowsTheStore) {
    ui->SetPanelType(AcctPageType::ORDER_CHECK, Orders(31, [](int i) { return i % 2 == 0; }));
    EXPECT_EQ(ui->maxPage(), 3);
    EXPECT_FALSE(ui->btnPrev->activeSelf());
    for (int r = 0; r < 15; ++r) EXPECT_TRUE(RowShown(r)) << r;
    // Only the order page has show-all and show-changeable; no kinds, no totals.
    EXPECT_TRUE(Chip(AccountUI::FILTER_ALL));
    EXPECT_TRUE(Chip(AccountUI::FILTER_MODIFIABLE));
    EXPECT_FALSE(Chip(AccountUI::FILTER_STOCK));
    EXPECT_FALSE(ui->btnTotal->activeSelf());
    ui->OnClickNext();
    EXPECT_EQ(ui->DataRowAt(0), 15);  // the 16th order
    EXPECT_EQ(Value(0, 10), "O15");
    ui->OnClickNext();
    EXPECT_EQ(ui->curPage(), 3);
    EXPECT_TRUE(RowShown(0));
    for (int r = 1; r < 15; ++r) EXPECT_FALSE(RowShown(r)) << r;
    EXPECT_FALSE(ui->btnNext->activeSelf());
    EXPECT_TRUE(ui->btnPrev->activeSelf());
    EXPECT_NE(ui->txMiddleInfo->text().find(CountLine(31, 3, 3)), std::string::npos) << ui->txMiddleInfo->text();

    // Changeable only: back to page 1, the 16 waiting orders on two pages.
    ui->filterLabels[AccountUI::FILTER_MODIFIABLE]->OnClick();
    EXPECT_EQ(ui->filter(), AccountUI::Filter::MODIFIABLE);
    EXPECT_EQ(ui->curPage(), 1);
    EXPECT_EQ(ui->ShownCount(), 16);
    EXPECT_EQ(ui->maxPage(), 2);
    EXPECT_EQ(ui->DataRowAt(1), 2);
    EXPECT_TRUE(ui->filterLabels[AccountUI::FILTER_MODIFIABLE]->IsSelect());
    EXPECT_FALSE(ui->filterLabels[AccountUI::FILTER_ALL]->IsSelect());
    for (int r = 0; r < 15; ++r) EXPECT_TRUE(ui->sheetRows[static_cast<size_t>(r)]->Find("BtnModify")->activeSelf());
    ui->OnClickNext();
    EXPECT_EQ(ui->curPage(), 2);

    // A new store (the refresh after a change): the filter is worked out on it, and the page clamped.
    ui->SetPanelType(AcctPageType::ORDER_CHECK, Orders(31, [](int i) { return i == 30 || i == 3; }));
    EXPECT_EQ(ui->ShownCount(), 2);
    EXPECT_EQ(ui->curPage(), 1);
    EXPECT_EQ(ui->maxPage(), 1);
    EXPECT_EQ(ui->DataRowAt(0), 3);
    EXPECT_EQ(ui->DataRowAt(1), 30);
    EXPECT_EQ(ui->DataRowAt(2), -1);
    EXPECT_NE(ui->txMiddleInfo->text().find(CountLine(2, 1, 1)), std::string::npos);
    // An empty store under the filter shows the empty state.
    ui->SetPanelType(AcctPageType::ORDER_CHECK, Orders(3, [](int) { return false; }));
    EXPECT_EQ(ui->ShownCount(), 0);
    EXPECT_TRUE(ui->emptyGo->activeSelf());
    Seconds(0.3f);
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "account_orders_changeable_empty", kFolder));

    ui->filterLabels[AccountUI::FILTER_ALL]->OnClick();
    EXPECT_EQ(ui->filter(), AccountUI::Filter::NONE);
    EXPECT_EQ(ui->ShownCount(), 3);
    // Back to the summary forgets the filter.
    ui->filterLabels[AccountUI::FILTER_MODIFIABLE]->OnClick();
    ui->OnClickBack();
    EXPECT_FALSE(ui->IsSheetOpen());
    EXPECT_EQ(ui->filter(), AccountUI::Filter::NONE);
    ASSERT_TRUE(Settle());
}

TEST_F(AccountSheet, KindFiltersKeepThePageAndShowTheHoldingsCells) {
    // Kinds: 1 for 21 holdings, 2 for the other 10.
    ui->SetPanelType(AcctPageType::STORAGE, Holdings(31, [](int i) { return i % 3 == 1 ? 2 : 1; }));
    EXPECT_TRUE(Chip(AccountUI::FILTER_ALL));
    EXPECT_TRUE(Chip(AccountUI::FILTER_STOCKLOAN));
    EXPECT_FALSE(Chip(AccountUI::FILTER_MODIFIABLE));
    EXPECT_FALSE(Chip(AccountUI::FILTER_DAYTRADING));  // day trading only for unrealised profit
    EXPECT_FALSE(ui->btnTotal->activeSelf());
    EXPECT_EQ(ui->txMiddleInfo->text(), CountLine(31, 1, 3));  // the holdings' middle line is the count alone
    EXPECT_TRUE(ui->sheetRows[0]->Find("Hold")->activeSelf());
    EXPECT_EQ(HoldValue(0, "BuyOrder"), "1");
    EXPECT_EQ(HoldValue(0, "SaleDeal"), "4");
    EXPECT_TRUE(ui->sheetRows[0]->Find("BtnOrder")->activeSelf());
    EXPECT_FALSE(ui->sheetRows[0]->Find("BtnDetail")->activeSelf());

    ui->OnClickNext();
    ui->filterLabels[AccountUI::FILTER_STOCK]->OnClick();
    EXPECT_EQ(ui->filterKind(), 1);
    EXPECT_EQ(ui->curPage(), 2);  // kept
    EXPECT_EQ(ui->ShownCount(), 21);
    EXPECT_EQ(ui->maxPage(), 2);
    EXPECT_EQ(ui->txMiddleInfo->text(), CountLine(21, 2, 2));
    // Page 2 holds the 16th to 21st holdings of kind 1.
    int expected[6], n = 0;
    for (int i = 0, seen = 0; i < 31 && n < 6; ++i)
        if (i % 3 != 1 && ++seen > 15) expected[n++] = i;
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(ui->DataRowAt(r), expected[r]) << r;
        EXPECT_EQ(Value(r, 0), "S" + std::to_string(expected[r])) << r;
    }
    EXPECT_FALSE(RowShown(6));
    Seconds(0.3f);
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "account_storage_kind", kFolder));
    // Loan stock: 10 rows, one page; the page is clamped to it.
    ui->filterLabels[AccountUI::FILTER_LOANSTOCK]->OnClick();
    EXPECT_EQ(ui->ShownCount(), 10);
    EXPECT_EQ(ui->curPage(), 1);
    // A kind no holding has: nothing shown, page 1 of 1.
    ui->UpdateFilterSkipListByOrder(4);
    EXPECT_EQ(ui->ShownCount(), 0);
    EXPECT_EQ(ui->txMiddleInfo->text(), CountLine(0, 1, 1));
    // All kinds again.
    ui->filterLabels[AccountUI::FILTER_ALL]->OnClick();
    EXPECT_EQ(ui->ShownCount(), 31);
}

TEST_F(AccountSheet, ProfitTotalsOverTheRowsShownAndTheTotalsDialog) {
    // Profits of -10000, -5000, 0, 5000, 10000 (market value 40000 + 5000 i less the cost with fee).
    auto store = Unrealised(5, [](int i) { return i < 2 ? 4 : 1; });
    ASSERT_NE(store, nullptr);
    ui->SetPanelType(AcctPageType::UNREALIZED_PROFITLOST, store);
    EXPECT_TRUE(Chip(AccountUI::FILTER_DAYTRADING));
    EXPECT_TRUE(ui->btnTotal->activeSelf());
    EXPECT_TRUE(ui->sheetRows[0]->Find("BtnDetail")->activeSelf());
    EXPECT_TRUE(ui->sheetRows[0]->Find("BtnOrder")->activeSelf());
    const auto money = [](int64_t v) { return engine::Format(engine::NumberCulture::Invariant(), "{0:#,0}", v); };
    const auto& profits = store->SimpleData()->ProfitList();
    ASSERT_EQ(profits.size(), 5u);
    EXPECT_EQ(ui->txMiddleInfo->text(), TextTable::GetText("UI_AcctUI_MidTProfit", {money(store->SimpleData()->TotalProfit())}) +
                                            "\n" + CountLine(5, 1, 1));
    // Day trades only (rows 0 and 1): the sum of the rows shown.
    ui->filterLabels[AccountUI::FILTER_DAYTRADING]->OnClick();
    EXPECT_EQ(ui->ShownCount(), 2);
    EXPECT_EQ(ui->txMiddleInfo->text(),
              TextTable::GetText("UI_AcctUI_MidTProfit", {money(profits[0] + profits[1])}) + "\n" + CountLine(2, 1, 1));

    ui->OnClickTotal();
    auto* total = ui->totalPanel.get();
    ASSERT_TRUE(total->IsShown());
    EXPECT_EQ(total->txLineOneTitle->text(), TextTable::GetText("UI_AcctUI_TolTMarketPrice"));
    EXPECT_EQ(total->txLineOne->text(), money(store->totalInfo.MarketPrice));
    EXPECT_EQ(total->txCost->text(), money(store->totalInfo.Cost));
    EXPECT_EQ(total->txProfit->text(), AccountUI::ProfitText(store->totalInfo.Profit));
    EXPECT_TRUE(total->estimateFeeGo->activeSelf());
    EXPECT_EQ(total->txEstimateFee->text(), money(store->totalInfo.EstimateFee));
    Seconds(0.3f);
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "account_unrealised_totals", kFolder));
    // Back closes the dialog first, then the sheet.
    ui->OnClickBack();
    EXPECT_FALSE(total->IsShown());
    EXPECT_TRUE(ui->IsSheetOpen());

    // The realised page: its own title, no estimated fee; without a store every line is "0".
    ui->SetPanelType(AcctPageType::REALIZED_PROFITLOST, nullptr);
    EXPECT_FALSE(Chip(AccountUI::FILTER_ALL));
    EXPECT_TRUE(ui->btnTotal->activeSelf());
    ui->OnClickTotal();
    EXPECT_EQ(total->txLineOneTitle->text(), TextTable::GetText("UI_AcctUI_TolTReceivealbe"));
    for (auto* t : {total->txLineOne.get(), total->txCost.get(), total->txProfit.get(), total->txFee.get()})
        EXPECT_EQ(t->text(), "0");
    EXPECT_FALSE(total->estimateFeeGo->activeSelf());
    total->HidePanel();
    // Pages without totals ignore the call.
    ui->SetPanelType(AcctPageType::DEAL_CHECK, nullptr);
    EXPECT_FALSE(ui->filterGo->activeSelf());
    ui->OnClickTotal();
    EXPECT_FALSE(total->IsShown());
    EXPECT_EQ(AccountUI::ProfitText(-9370).find("21C06B") != std::string::npos, true);
    EXPECT_NE(AccountUI::ProfitText(9370).find(">9,370<"), std::string::npos);
}

TEST_F(AccountSheet, ARealisedRowsDetailAsksForItsStockAndDayAndBackGoesToTheList) {
    auto store = BuildAcctSheet<RealProfitUIData>(Rows(2, [](int i) {
        return "{\"order_id\":\"R" + std::to_string(i) + "\",\"stock_id\":\"233" + std::to_string(i) +
               "\",\"stockname\":\"S" + std::to_string(i) +
               "\",\"order_type\":\"1\",\"count\":\"1000\",\"price\":\"60\",\"cost\":\"50000\","
               "\"priceqty\":\"60000\",\"tdate\":\"2025/01/0" + std::to_string(2 + i) + "\"}";
    }));
    ASSERT_NE(store, nullptr);
    ui->SetPanelType(AcctPageType::REALIZED_PROFITLOST, store);
    EXPECT_TRUE(ui->sheetRows[1]->Find("BtnDetail")->activeSelf());
    EXPECT_FALSE(ui->sheetRows[1]->Find("BtnOrder")->activeSelf());
    ui->OnClickDetail(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ui->curPageType(), AcctPageType::REALIZED_PROFITLOST_INFO) << ShownText();
    EXPECT_FALSE(ui->sheetRows[0]->Find("BtnDetail")->activeInHierarchy());
    // A detail page has no detail of its own.
    ui->OnClickDetail(0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ui->curPageType(), AcctPageType::REALIZED_PROFITLOST_INFO);
    // Back acts as the realised button: without a search in force, the range is asked for.
    ui->OnClickBack();
    EXPECT_TRUE(ui->acctSearchPanel->IsShown());
}

}  // namespace
}  // namespace screens_tests
