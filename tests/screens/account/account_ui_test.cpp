// The account screen against the local server: the summary's rate and dial, the search ranges, the
// statement pages with their paging and empty state, the back from a page to the summary, and golden
// pictures of the summary and of a filled and an empty page.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "data/text/text_table.h"
#include "engine/text/datetime.h"
#include "protocol/messages/order_messages.h"
#include "protocol/network_handler.h"
#include "screens/account/acct_modify_order_panel.h"
#include "screens/account/account_ui.h"
#include "screens/support/screen_fixture.h"
#include "screens/trading/simulate_ui.h"
#include "support/golden.h"

namespace screens_tests {
namespace {

using Korvane::AccountUI;
using Korvane::AcctSearchRange;
using Korvane::TextTable;
using Korvane::UIType;
using Page = AccountUI::AcctPageButton;

constexpr const char* kFolder = "tests/screens/account/golden";

// The rate is the fraction in percent, rounded up to two decimals: 0.12341 is 12.341%, which
// becomes 12.35. The dial turns 0.9 degrees against the sign for each percent, so 12.35 gives
// -11.115. At 250% it stops at -90 while the text still shows the full rate. -0.004% rounds up to
// zero and must read "+0.00%", with no minus sign.
TEST(AccountSummary, RateIsRoundedUpAndTurnsTheDial) {
    struct Case {
        float fraction;
        const char* text;
        float z;
    } cases[] = {
        {0.12341f, "+12.35%", -11.115f},
        {2.5f, "+250.00%", -90.0f},
        {-0.00004f, "+0.00%", 0.0f},
        {-0.05f, "-5.00%", 4.5f},
    };
    for (const auto& c : cases) {
        const double rate = AccountUI::RateOf(c.fraction);
        EXPECT_NEAR(AccountUI::PointerZ(rate), c.z, 1e-3) << c.fraction;
        // The rate text carries colour markup, so the number is looked for between ">" and "<".
        // That also keeps it from matching part of a longer number.
        EXPECT_NE(AccountUI::RateText(rate).find(std::string(">") + c.text + "<"), std::string::npos)
            << AccountUI::RateText(rate);
    }
    EXPECT_NE(AccountUI::RateText(1).find("FF4D4F"), std::string::npos);   // a profit is red
    EXPECT_NE(AccountUI::RateText(-1).find("21C06B"), std::string::npos);  // a loss green
}

TEST(AccountSearch, RangesAndTheirChecks) {
    // The hour defaults to noon. It matters for the two-year limit, which is why the last check
    // passes 0.
    const auto at = [](int y, int m, int d, int h = 12) { return *engine::DateTime::FromCivil(y, m, d, h, 0, 0, 480); };
    struct Range {
        engine::DateTime now;
        int option;
        const char *begin, *end;
    } ranges[] = {
        {at(2024, 5, 10), AcctSearchRange::TODAY, "20240510", "20240510"},
        {at(2024, 5, 10), AcctSearchRange::THREE_DAYS, "20240508", "20240510"},
        {at(2024, 5, 10), AcctSearchRange::WEEK, "20240504", "20240510"},
        {at(2024, 3, 31), AcctSearchRange::MONTH, "20240301", "20240331"},  // 29 Feb + 1 day
        {at(2024, 3, 1), AcctSearchRange::MONTH, "20240202", "20240301"},
        {at(2023, 3, 31), AcctSearchRange::MONTH, "20230301", "20230331"},  // 28 Feb + 1 day
    };
    // Both ends belong to the range, so three days up to the 10th start on the 8th and a week
    // starts on the 4th. A month goes back one calendar month, held to that month's last day, and
    // then adds a day: 1 March gives 1 February and so 2 February.
    for (const auto& r : ranges) {
        const auto [b, e] = AcctSearchRange::Of(r.option, r.now);
        EXPECT_EQ(b.Format("yyyyMMdd"), r.begin) << r.option;
        EXPECT_EQ(e.Format("yyyyMMdd"), r.end) << r.option;
    }
    struct Check {
        const char *begin, *end, *error;
    } checks[] = {
        {"2024/5/01", "2024/05/10", "UI_AcctUI_ErrMsgSearchFormat"},
        {"2024/05/01", "2024-05-10", "UI_AcctUI_ErrMsgSearchFormat"},
        {"2023/02/29", "2024/05/10", "UI_AcctUI_ErrMsgSearchFormat"},
        {"2024/05/02", "2024/05/01", "UI_AcctUI_ErrMsgEndBeforeStart"},
        {"2022/05/10", "2024/05/10", "UI_AcctUI_ErrMsgOverTwoYears"},
        {"2022/05/11", "2024/05/10", ""},
        {"2024/02/29", "2024/02/29", ""},
    };
    // Check returns the text-table key of the message. The first three rows fail on form: a
    // one-digit month, dashes instead of slashes, and 29 February in a year without one. The limit
    // is counted back from `now`: at noon on 2024/05/10 the date exactly two years earlier is
    // refused and the next day is accepted.
    for (const auto& c : checks) EXPECT_EQ(AcctSearchRange::Check(c.begin, c.end, at(2024, 5, 10)), c.error) << c.begin;
    // Two years back from a leap day is 28 February.
    EXPECT_EQ(AcctSearchRange::Check("2022/02/28", "2024/02/29", at(2024, 2, 29, 0)), "");
}

class Account : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(ToHub());
    }
    AccountUI* OpenAccount() { return Open<AccountUI>(UIType::UI_ACCOUNT); }
    // Places orders of one lot that stay waiting. Each is settled before the next is sent, so the
    // requests go out one at a time. A failed assertion leaves this helper but not the test that
    // called it.
    void Buy(int orders) {
        for (int i = 0; i < orders; ++i) {
            auto r = std::make_shared<Korvane::SimulateOrderRequest>();
            r->set_StockID("2330");
            r->set_BuyOrSale("B");
            r->set_Market(1);
            r->set_OrderType(1);
            r->set_Count(1);
            r->set_PriceType(2);  // limit down: it waits in the book
            r->set_Price(52.3f);
            r->set_ORCN("R");
            Korvane::NetworkHandler::Instance()->SendRequest(r);
            ASSERT_TRUE(Settle());
        }
    }
    // Reads the text of one cell in a sheet row. A cell that doesn't exist gives an empty string,
    // so the caller's check fails with a message instead of dereferencing null. The row itself is
    // not range-checked and must be one the sheet has.
    std::string Value(AccountUI* ui, int row, int cell) {
        auto* go = ui->sheetRows[static_cast<size_t>(row)]->Find("C" + std::to_string(cell) + "/Value");
        return go ? go->GetComponent<Korvane::TableText>()->text() : std::string();
    }
};

TEST_F(Account, PagesOpenPageThroughAndGoBackToTheSummary) {
    // The sheet has 15 rows, so 16 is the smallest count that needs a second page. The orders are
    // placed before the screen opens.
    Buy(16);
    auto* ui = OpenAccount();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->IsSheetOpen());
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "account_summary", kFolder));

    ui->OnClickPage(Page::ORDER_CHECK);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ui->IsSheetOpen()) << ShownText();
    ASSERT_NE(ui->uiData(), nullptr);
    EXPECT_EQ(ui->uiData()->DataCount, 16);
    EXPECT_EQ(ui->maxPage(), 2);
    EXPECT_FALSE(ui->btnPrev->activeSelf());
    EXPECT_TRUE(ui->btnNext->activeSelf());
    for (int r = 0; r < 15; ++r) EXPECT_TRUE(ui->sheetRows[static_cast<size_t>(r)]->activeSelf()) << r;
    EXPECT_NE(Value(ui, 0, 0).find("台積電"), std::string::npos) << Value(ui, 0, 0);
    // The arguments are the rows shown, the current page and the page count.
    EXPECT_NE(ui->txMiddleInfo->text().find(TextTable::GetText("UI_AcctUI_MidDataCount", {"16", "1", "2"})),
              std::string::npos)
        << ui->txMiddleInfo->text();
    Seconds(0.3f);  // the statement's fade-in
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "account_orders", kFolder));

    ui->OnClickNext();
    // Page 2 holds just the sixteenth order, so row 0 is filled and row 1 is hidden. With no page
    // after it, the next button goes away and the previous button appears.
    EXPECT_EQ(ui->curPage(), 2);
    EXPECT_TRUE(ui->sheetRows[0]->activeSelf());
    EXPECT_FALSE(ui->sheetRows[1]->activeSelf());
    EXPECT_FALSE(ui->btnNext->activeSelf());
    EXPECT_TRUE(ui->btnPrev->activeSelf());
    // A refresh keeps the page.
    ui->OnClickRefresh();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ui->curPage(), 2);

    // Back closes the page and the summary shows again; back once more leaves the screen.
    ui->OnClickBack();
    // The sheet closes within the call, so this can be checked before settling. The Settle that
    // follows lets the summary finish before the second back.
    EXPECT_FALSE(ui->IsSheetOpen());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(IsShowing(UIType::UI_ACCOUNT));
    ui->OnClickBack();
    driver.Frames(2);
    EXPECT_FALSE(IsShowing(UIType::UI_ACCOUNT));
}

// No order is placed here, so the statements have nothing to list. An empty statement still counts
// as one page, not zero.
TEST_F(Account, AnEmptyStatementSaysSo) {
    auto* ui = OpenAccount();
    ASSERT_NE(ui, nullptr);
    ui->OnClickPage(Page::DEAL_CHECK);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ui->IsSheetOpen()) << ShownText();
    EXPECT_TRUE(ui->emptyGo->activeSelf());
    EXPECT_FALSE(ui->sheetRows[0]->activeSelf());
    EXPECT_EQ(ui->maxPage(), 1);
    Seconds(0.3f);
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "account_deals_empty", kFolder));
    // The pages are opened one from another, without going back to the summary. No search is in
    // force, so the realised button asks for a range instead of fetching, and the sheet found open
    // at that step is the one already there.
    for (Page p : {Page::UNREALIZED, Page::REALIZED, Page::SETTLEMENT, Page::STORAGE}) {
        ui->OnClickPage(p);
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(ui->IsSheetOpen()) << static_cast<int>(p) << ShownText();
        // An empty text means that no message box came up, so a refused request would be seen
        // here.
        EXPECT_EQ(ShownText(), "") << static_cast<int>(p);
    }
    // The settlement page has its two pay days.
    EXPECT_EQ(ui->curPageType(), AcctPageType::STORAGE);
    ui->OnClickPage(Page::SETTLEMENT);
    ASSERT_TRUE(Settle());
    // The two rows are there although nothing was traded.
    EXPECT_EQ(ui->uiData()->DataCount, 2);
    Seconds(0.3f);
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "account_settlement", kFolder));
}

}  // namespace
}  // namespace screens_tests

namespace screens_tests {
namespace {

TEST_F(Account, AHoldingsOrderButtonOpensTheTradingScreenAndComesBack) {
    {
        // The order has to deal before the account is opened, because the holdings page lists what
        // was bought. Settle waits for that answer.
        auto r = std::make_shared<Korvane::SimulateOrderRequest>();
        r->set_StockID("2330");
        r->set_BuyOrSale("B");
        r->set_Market(1);
        r->set_OrderType(1);
        r->set_Count(2);
        r->set_PriceType(3);  // limit up: it deals at once
        r->set_Price(0);
        r->set_ORCN("R");
        Korvane::NetworkHandler::Instance()->SendRequest(r);
        ASSERT_TRUE(Settle());
    }
    auto* ui = OpenAccount();
    ASSERT_NE(ui, nullptr);
    ui->OnClickPage(Page::STORAGE);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ui->IsSheetOpen()) << ShownText();
    // Two lots bought in one order make a single holding, so the sheet has one row.
    ASSERT_EQ(ui->uiData()->DataCount, 1);
    engine::SceneObject* order = ui->sheetRows[0]->Find("BtnOrder");
    // activeInHierarchy also takes the parents into account. The button is tapped through the
    // input driver below, so it has to be really visible.
    ASSERT_TRUE(order->activeInHierarchy());
    EXPECT_FALSE(ui->sheetRows[0]->Find("BtnModify")->activeSelf());
    Seconds(0.3f);
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "account_storage", kFolder));

    driver.Tap(order);
    driver.Frames(2);
    ASSERT_TRUE(IsShowing(UIType::UI_SIMULATE));
    // The cast gives null if the screen is of another type, which the next line turns into a
    // failure.
    auto* trading = dynamic_cast<Korvane::SimulateUI*>(UI()->FindUI(UIType::UI_SIMULATE));
    ASSERT_NE(trading, nullptr);
    // The trading screen opens before its stock has arrived, so the test waits for it rather than
    // reading it at once.
    ASSERT_TRUE(Until([&] { return trading->curStockItem() != nullptr; }));
    EXPECT_EQ(trading->curStockItem()->StockID(), "2330");
    EXPECT_EQ(trading->curDeal(), 0);

    trading->OnClickLeave();
    driver.Frames(2);
    EXPECT_FALSE(IsShowing(UIType::UI_SIMULATE));
    const auto& history = UI()->PageHistory();
    // Leaving must also take the trading screen out of the page history, or a later back could
    // lead into it again.
    EXPECT_EQ(std::count(history.begin(), history.end(), UIType::UI_SIMULATE), 0);
    ASSERT_TRUE(Settle());
    // The account screen returns as it was left, with the holdings sheet open.
    EXPECT_TRUE(ui->IsSheetOpen());
    EXPECT_EQ(ui->curPageType(), AcctPageType::STORAGE);

    // The unrealised page's detail button opens that stock's detail; back goes to the list, then home.
    UI()->HideUI(UIType::UI_TUTORIAL);  // the trading screen's first visit started its tutorial
    // This back goes from the holdings to the summary, so the unrealised page is opened from
    // there.
    ui->OnClickBack();
    ASSERT_TRUE(Settle());
    ui->OnClickPage(Page::UNREALIZED);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(ui->curPageType(), AcctPageType::UNREALIZED_PROFITLOST);
    ASSERT_EQ(ui->uiData()->DataCount, 1);
    engine::SceneObject* detail = ui->sheetRows[0]->Find("BtnDetail");
    ASSERT_TRUE(detail->activeInHierarchy());
    Seconds(0.3f);
    driver.Tap(detail);
    // The second tap follows without a Settle between them. A quick double tap must still end on
    // the one detail page, with its single row.
    driver.Tap(detail);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ui->curPageType(), AcctPageType::UNREALIZED_PROFITLOST_INFO) << ShownText();
    ASSERT_NE(ui->uiData(), nullptr);
    EXPECT_EQ(ui->uiData()->DataCount, 1);
    // The detail page has neither filters nor a detail button of its own, so it can't lead one
    // level deeper.
    EXPECT_FALSE(ui->filterGo->activeSelf());
    EXPECT_FALSE(ui->sheetRows[0]->Find("BtnDetail")->activeSelf());
    Seconds(0.3f);
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "account_unrealised_detail", kFolder));
    ui->OnClickRefresh();  // the same detail again
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ui->curPageType(), AcctPageType::UNREALIZED_PROFITLOST_INFO);
    // The first back returns to the list with the sheet still open, and the second closes the
    // sheet.
    ui->OnClickBack();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ui->curPageType(), AcctPageType::UNREALIZED_PROFITLOST);
    EXPECT_TRUE(ui->IsSheetOpen());
    ui->OnClickBack();
    EXPECT_FALSE(ui->IsSheetOpen());
    ASSERT_TRUE(Settle());
}

TEST_F(Account, RealisedProfitAsksForARangeKeepsItAndForgetsItOnTheWayBack) {
    auto* ui = OpenAccount();
    ASSERT_NE(ui, nullptr);
    auto* search = ui->acctSearchPanel.get();
    ui->OnClickPage(Page::REALIZED);
    // With no search kept, the button shows the range panel and no sheet opens behind it.
    ASSERT_TRUE(search->IsShown());
    EXPECT_FALSE(ui->IsSheetOpen());
    EXPECT_EQ(search->inputBeginDate->text(), "2025/01/06");  // today
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "account_search", kFolder));

    // A custom range is checked on the panel.
    search->OnSelectOption(Korvane::AcctSearchRange::CUSTOM);
    EXPECT_TRUE(search->customDateGo->activeSelf());
    // The text is put in without raising the field's change event, so the check happens when
    // search is clicked. The one-digit month breaks the required form.
    search->inputBeginDate->SetTextWithoutNotify("2025/1/01");
    search->OnClickSearch();
    EXPECT_EQ(search->error(), "UI_AcctUI_ErrMsgSearchFormat");
    EXPECT_TRUE(search->errMsgGo->activeSelf());
    // error() holds the key, while the label shows the text looked up with it.
    EXPECT_EQ(search->txErrorMsg->text(), TextTable::GetText("UI_AcctUI_ErrMsgSearchFormat"));
    // Both dates are well formed now and just their order is wrong, so the error must change to
    // the second key.
    search->inputBeginDate->SetTextWithoutNotify("2025/01/07");
    search->inputEndDate->SetTextWithoutNotify("2025/01/06");
    search->OnClickSearch();
    EXPECT_EQ(search->error(), "UI_AcctUI_ErrMsgEndBeforeStart");

    // Choosing another option takes the old error away before any new search.
    search->OnSelectOption(Korvane::AcctSearchRange::WEEK);
    EXPECT_FALSE(search->errMsgGo->activeSelf());
    search->OnClickSearch();
    EXPECT_FALSE(search->IsShown());
    ASSERT_TRUE(ui->keptSearch().has_value());
    // A week ending today, 6 January, goes back six days to 31 December. The kept dates are in the
    // compact form, without the slashes the panel shows.
    EXPECT_EQ(*ui->keptSearch(), std::make_pair(std::string("20241231"), std::string("20250106")));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ui->IsSheetOpen()) << ShownText();
    EXPECT_EQ(ui->curPageType(), AcctPageType::REALIZED_PROFITLOST);

    // The search in force serves the refresh; back forgets it.
    ui->OnClickRefresh();
    // The kept range answers for the refresh, so the panel must not ask again.
    EXPECT_FALSE(search->IsShown());
    ASSERT_TRUE(Settle());
    ui->OnClickBack();
    EXPECT_FALSE(ui->keptSearch().has_value());
    ASSERT_TRUE(Settle());
    // Back has dropped the range, so the same button asks for one as it did the first time.
    ui->OnClickPage(Page::REALIZED);
    EXPECT_TRUE(search->IsShown());
}

// An order of three lots can be cut by one or two. Taking off all three is refused here, as
// deleting an order is an action of its own.
TEST_F(Account, TakingLotsOffAcceptsOneUpToOneLessThanTheOrders) {
    auto* ui = OpenAccount();
    ASSERT_NE(ui, nullptr);
    ui->OnClickPage(Page::ORDER_CHECK);  // the panel lies over the sheet
    ASSERT_TRUE(Settle());
    auto* panel = ui->modifyOrderPanel.get();
    // The order is built from JSON rather than placed on the server. Its count is 3, and wvol 3000
    // over uint 1000 comes to 3 lots as well.
    const OrderCheckData order(*engine::json::Parse(
        R"({"order_id":"A001","stock_id":"2330","stockname":"台積電","order_type":"1","bs":"B","orcn":"R",)"
        R"("price_type":"0","price":"52.3","count":"3","wvol":"3000","dvol":"0","cvol":"0","act":"0",)"
        R"("wtype":"0","atype":"0","uint":"1000","odate":"2025-01-06","otime":"09:05:07","errmsg":""})"));
    ASSERT_TRUE(order.IsValid()) << order.FailReason();
    panel->ShowPanel(order);
    EXPECT_EQ(panel->curUint(), 3);
    EXPECT_NE(panel->topInfo().find(TextTable::GetText("UI_AcctUI_MUnitPrice", {"52.30"}) + " " +
                                    TextTable::GetText("UI_AcctUI_MUnit", {"3"})),
              std::string::npos)
        << panel->topInfo();
    // Its book fills from the quote platform and is asked again each second while it is open.
    ASSERT_TRUE(Until([&] { return panel->stock() != nullptr; }));
    EXPECT_TRUE(panel->IsTicking());
    EXPECT_NE(panel->txTotalBuyCount->text(), "");
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "account_modify", kFolder));
    panel->OnSelectAction(Korvane::AcctModifyOrderPanel::FIX_AMOUNT);
    EXPECT_EQ(panel->action(), Korvane::AcctModifyOrderPanel::FIX_AMOUNT);
    // Nothing, the whole order and an empty field each bring up the amount error. The message is
    // confirmed before the next value is tried, so each pass sees its own.
    for (const char* typed : {"0", "3", ""}) {
        panel->OnAmountEndEdit(typed);
        panel->OnClickConfirm();
        EXPECT_EQ(ShownText(), TextTable::GetText("STip_AmountError")) << typed;
        ConfirmShown();
    }
    panel->OnAmountEndEdit("2");
    panel->OnClickConfirm();
    ASSERT_TRUE(Shown().has_value());
    // Two is the largest amount accepted. It leads to the confirmation box, and nothing is
    // confirmed here.
    EXPECT_EQ(Shown()->title, TextTable::GetText("UI_AcctUI_FixAmountMsgTitle"));
    UI()->CancelSystemMessage();
    // The panel counts as operating while a confirmation is open, so cancelling has to release it.
    EXPECT_FALSE(panel->isOperating());
    panel->OnClickClose();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(panel->IsTicking());

    // Leaving the screen with the panel open stops its quote timer.
    panel->ShowPanel(order);
    ASSERT_TRUE(Until([&] { return panel->IsTicking(); }));
    // Hiding the screen may destroy the panel, and a plain pointer could not tell. The reference
    // tests false once the object is gone, so the last check accepts either a destroyed panel or
    // one whose timer has stopped.
    engine::Ref<Korvane::AcctModifyOrderPanel> held(panel);
    UI()->HideUI(UIType::UI_ACCOUNT);
    driver.Frames(30);
    EXPECT_TRUE(!held || !held->IsTicking());
}

TEST_F(Account, AnOrderIsRepricedThenDeletedFromItsRow) {
    {
        // The order waits, since one that has dealt could no longer be changed. Its three lots
        // stay together in one row.
        auto r = std::make_shared<Korvane::SimulateOrderRequest>();
        r->set_StockID("2330");
        r->set_BuyOrSale("B");
        r->set_Market(1);
        r->set_OrderType(1);
        r->set_Count(3);
        r->set_PriceType(2);  // limit down: it waits in the book
        r->set_Price(0);
        r->set_ORCN("R");
        Korvane::NetworkHandler::Instance()->SendRequest(r);
        ASSERT_TRUE(Settle());
    }
    auto* ui = OpenAccount();
    ASSERT_NE(ui, nullptr);
    ui->OnClickPage(Page::ORDER_CHECK);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(ui->uiData()->DataCount, 1);
    // The pointer is kept for the whole test: the same row's button is tapped again after the
    // sheet has been refreshed.
    engine::SceneObject* modify = ui->sheetRows[0]->Find("BtnModify");
    ASSERT_TRUE(modify->activeInHierarchy());
    driver.Tap(modify);
    auto* panel = ui->modifyOrderPanel.get();
    ASSERT_TRUE(panel->IsShown());
    // The limits used below come from the quoted stock, so nothing is typed before it is there.
    ASSERT_TRUE(Until([&] { return panel->stock() != nullptr; }));
    const auto* stock = panel->stock();
    const float start = panel->curPrice();

    // A price off the grid or beyond the limits is refused; one a tick up is sent.
    panel->OnSelectAction(Korvane::AcctModifyOrderPanel::FIX_PRICE);
    panel->OnPriceEndEdit(Korvane::OrderNumberText(start + 0.03f));
    EXPECT_EQ(panel->txTipMessage->text(), TextTable::GetText("STip_PriceError"));
    panel->OnPriceEndEdit(Korvane::OrderNumberText(stock->LimitRisePrice() + 1));
    EXPECT_EQ(panel->txTipMessage->text(), TextTable::GetText("STip_PriceError"));
    // A refused entry shows the error but leaves the price at its starting value. The plus button
    // therefore steps up from `start`.
    EXPECT_FLOAT_EQ(panel->curPrice(), start);
    panel->OnClickPlus();
    const float next = panel->curPrice();
    EXPECT_GT(next, start);
    // The stepped price is typed in again as text, to show that a value on the grid is accepted by
    // the same check that refused the other two.
    panel->OnPriceEndEdit(Korvane::OrderNumberText(next));
    EXPECT_NE(panel->txTipMessage->text(), TextTable::GetText("STip_PriceError"));
    panel->OnClickConfirm();
    ASSERT_TRUE(Shown().has_value());
    EXPECT_EQ(Shown()->title, TextTable::GetText("UI_AcctUI_FixPriceMsgTitle"));
    // The panel is already operating while the box waits for an answer. Confirming it sends the
    // change.
    EXPECT_TRUE(panel->isOperating());
    ConfirmShown();
    ASSERT_TRUE(Settle());
    Seconds(0.4f);  // the sheet asks again a moment after the answer
    // The first Settle covers the change itself and this one covers the sheet's own later request.
    // Reading the row between them could still show the old price.
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(ShownText(), "");
    EXPECT_NE(Value(ui, 0, 3).find(Korvane::OrderNumberText(next)), std::string::npos) << Value(ui, 0, 3);

    // Delete it: the order can no longer be changed.
    driver.Tap(modify);
    ASSERT_TRUE(panel->IsShown());
    panel->OnSelectAction(Korvane::AcctModifyOrderPanel::DELETE_ORDER);
    panel->OnClickConfirm();
    ASSERT_TRUE(Shown().has_value());
    EXPECT_EQ(Shown()->title, TextTable::GetText("UI_AcctUI_DelOrderMsgTitle"));
    ConfirmShown();
    ASSERT_TRUE(Settle());
    Seconds(0.4f);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(panel->IsShown());
    // Two results count as deleted: the order is gone from the list, or its row remains without
    // the change button.
    EXPECT_TRUE(ui->uiData()->DataCount == 0 || !modify->activeSelf());
}

}  // namespace
}  // namespace screens_tests
