// The trading screen's golden pictures: empty, with a quote, with the price menu open, and with the
// confirmation dialog.
#include <gtest/gtest.h>

#include "screens/support/screen_fixture.h"
#include "screens/trading/simulate_ui.h"
#include "support/golden.h"

namespace screens_tests {
namespace {

using Korvane::SimulateUI;
using Korvane::UIType;

constexpr const char* kFolder = "tests/screens/trading/golden";

class SimulateGolden : public ScreenTest {};

// One run through four states, each building on the one before: the price menu and the order both
// need the loaded quote, so the steps cannot be reordered.
TEST_F(SimulateGolden, EmptyQuoteFilledPriceMenuAndConfirmation) {
    ASSERT_TRUE(ToHub());
    auto* ui = Open<SimulateUI>(UIType::UI_SIMULATE);
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "simulate_empty", kFolder));

    ui->OnStockInputEndEdit("2330");
    // Waits for the list of last deals as well as the stock, so the picture does not depend on
    // which arrives first.
    ASSERT_TRUE(Until([&] { return ui->curStockItem() && !ui->curStockItem()->LastDealInfoList().empty(); }));
    driver.Frames(2);
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "simulate_quote", kFolder));

    ui->OnClickGetPrice();
    ASSERT_TRUE(ui->IsPriceMenuOpen());
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "simulate_price_menu", kFolder));
    ui->OnPriceMenuSelect(1);  // limit up

    // Without a buy or sell chosen, the order would be refused with a message and no dialog would
    // open.
    ui->OnDealSelect(0);
    ui->OnClickUnitPlus();
    ui->OnClickOrder();
    ASSERT_TRUE(ui->IsConfirmOpen()) << ShownText();
    EXPECT_TRUE(testing_support::MatchesGolden(Draw(), "simulate_confirm", kFolder));
}

}  // namespace
}  // namespace screens_tests
