// The trading screen against the local server and the simulated quote platform: the order checks and
// their order, the codes an order is sent with, price presets and steps, the answers, stale quotes, the
// hide, and a buy of two lots driven through the pointer from the screen's opening to the order list.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/text/text_table.h"
#include "engine/text/datetime.h"
#include "engine/ui/events/input.h"
#include "flow/user.h"
#include "protocol/messages/account_messages.h"
#include "protocol/messages/order_messages.h"
#include "protocol/network_handler.h"
#include "screens/support/screen_fixture.h"
#include "screens/trading/simulate_ui.h"
#include "screens/trading/simulate_ui_params.h"
#include "support/market_time.h"

namespace screens_tests {
namespace {

using Korvane::SimulateUI;
using Korvane::TextTable;
using Korvane::UIType;
using State = SimulateUI::GetPriceSate;

class Simulate : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(ToHub());
        ui = Open<SimulateUI>(UIType::UI_SIMULATE);
        ASSERT_NE(ui, nullptr);
    }
    // Loads a stock and waits for its quote.
    void LoadStock(const std::string& code) {
        ui->OnStockInputEndEdit(code);
        ASSERT_TRUE(Until([&] { return ui->curStockItem() != nullptr; })) << ShownText();
    }
    // The message the order button gives now, closing it.
    std::string OrderMessage() {
        ui->OnClickOrder();
        std::string text = ShownText();
        if (!text.empty()) ConfirmShown();
        return text;
    }
    engine::SceneObject* Part(const std::string& path) { return ui->gameObject()->Find("Viewport/Content/" + path); }

    SimulateUI* ui = nullptr;
};

TEST_F(Simulate, OrderHoursAreMarketTimeFromTheCloseToTheBookingStart) {
    struct Case {
        const char* close;
        const char* booking;
        const char* now;  // market time
        bool open;
    } cases[] = {
        {"13:30:00", "14:30:00", "2025-01-06 13:30:00", false},
        {"13:30:00", "14:30:00", "2025-01-06 13:29:59", true},
        {"13:30:00", "14:30:00", "2025-01-06 14:30:00", true},
        {"13:30:00", "14:30:00", "2025-01-06 14:29:59", false},
        {"13:30", "14:30:00", "2025-01-06 13:45:00", true},  // fewer than three parts: never refused
    };
    for (const auto& c : cases) {
        const auto now = engine::DateTime::FromUnixMicros(testsupport::MarketMicros(c.now));
        EXPECT_EQ(SimulateUI::CheckIsInOrderTime(c.close, c.booking, now), c.open) << c.now;
    }
    // The device's zone does not matter: 05:30 UTC is 13:30 in Taipei.
    const auto utc = *engine::DateTime::FromCivil(2025, 1, 6, 5, 30, 0);
    EXPECT_FALSE(SimulateUI::CheckIsInOrderTime("13:30:00", "14:30:00", utc));
}

TEST_F(Simulate, ChecksRefuseInTheirOrder) {
    EXPECT_EQ(OrderMessage(), TextTable::GetText("STip_ProductEmpty"));
    LoadStock("2330");
    const float last = ui->curStockItem()->LastPrice();

    // An emptied amount field comes before a missing buy or sell.
    ui->inputUnit->SetTextWithoutNotify("");
    ui->OnUnitEndEdit("");
    EXPECT_EQ(ui->curUnit(), 1);
    EXPECT_EQ(OrderMessage(), TextTable::GetText("STip_AmountError"));
    ui->inputUnit->SetTextWithoutNotify("1");

    // A price off the tick grid, and a limit price of 0, before the deal.
    ui->set_curPrice(last + 0.03f);
    EXPECT_EQ(OrderMessage(), TextTable::GetText("STip_PriceError"));
    ui->set_curPrice(0);
    EXPECT_EQ(OrderMessage(), TextTable::GetText("STip_PriceError"));
    ui->set_curPrice(last);
    EXPECT_EQ(OrderMessage(), TextTable::GetText("STip_DealTypeError"));

    // A buy beyond the daily quota, counted in 64 bits.
    ui->OnDealSelect(0);
    ui->inputUnit->SetTextWithoutNotify("99999");
    ui->OnUnitEndEdit("99999");
    EXPECT_EQ(ui->curUnit(), 99999);
    EXPECT_EQ(OrderMessage(), TextTable::GetText("STip_QuotaLessError"));

    // More than 99999 lots cannot be typed.
    ui->OnUnitEndEdit("100000");
    EXPECT_EQ(ShownText(), TextTable::GetText("STip_AmountError"));
    ConfirmShown();
    EXPECT_EQ(ui->curUnit(), 99999);
    EXPECT_EQ(ui->inputUnit->text(), "99999");

    // A new player holds nothing: a sale is refused after the holdings check.
    ui->OnClickUnitMinus();
    ui->inputUnit->SetTextWithoutNotify("1");
    ui->OnUnitEndEdit("1");
    ui->OnDealSelect(1);
    ui->OnClickOrder();
    EXPECT_TRUE(ui->loadingGo->activeSelf());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(ui->loadingGo->activeSelf());
    EXPECT_EQ(ShownText(), TextTable::GetText("STip_StorageLessError"));
    EXPECT_FALSE(ui->IsConfirmOpen());
}

TEST_F(Simulate, SelectionsMapToTheServersCodes) {
    LoadStock("2330");
    struct Kind {
        int kind, code;
    } kinds[] = {{0, 1}, {1, 3}, {2, 4}, {3, 9}};
    for (const auto& k : kinds) {
        ui->set_curKind(k.kind);
        EXPECT_EQ(ui->GetOrderTypeToServer(), k.code) << k.kind;
    }
    ui->set_curKind(0);
    const std::pair<int, const char*> conditions[] = {{0, "R"}, {1, "I"}, {2, "F"}};
    for (const auto& [index, code] : conditions) {
        ui->OnConditionSelect(index);
        EXPECT_EQ(ui->GetConditionToServer(), code);
    }
    const std::pair<State, int> presets[] = {
        {State::NOW, 0}, {State::LIMIT_UP, 3}, {State::UNCHANGE, 1}, {State::LIMIT_DOWN, 2}};
    for (const auto& [state, code] : presets) {
        ui->OnPriceMenuSelect(static_cast<int>(state));
        EXPECT_EQ(ui->curMenuState(), state);
        EXPECT_EQ(ui->GetPriceTypeToServer(), code);
    }
    // Market price: code 4, the price controls off, the preset back to now.
    ui->OnTypeSelect(1);
    EXPECT_EQ(ui->GetPriceTypeToServer(), 4);
    EXPECT_EQ(ui->curMenuState(), State::NOW);
    EXPECT_EQ(ui->inputPrice->text(), TextTable::GetText("UI_SimUI_MarketPrice"));
    EXPECT_FALSE(ui->inputPrice->interactable());
}

TEST_F(Simulate, PresetsStepsAndTypedPrices) {
    LoadStock("2330");
    const auto* s = ui->curStockItem();
    ASSERT_TRUE(s->PriceHasLimit());

    ui->OnPriceMenuSelect(static_cast<int>(State::LIMIT_UP));
    EXPECT_EQ(ui->curPrice(), s->LimitRisePrice());
    EXPECT_EQ(ui->inputPrice->text(), TextTable::GetText("UI_SimUI_LimitUp"));
    // + stays at the limit and goes back to a plain price.
    ui->OnClickPricePlus();
    EXPECT_EQ(ui->curPrice(), s->LimitRisePrice());
    EXPECT_EQ(ui->curMenuState(), State::NOW);
    EXPECT_EQ(ui->inputPrice->text(), SimulateUI::PriceFieldText(s->LimitRisePrice()));

    ui->OnPriceMenuSelect(static_cast<int>(State::LIMIT_DOWN));
    ui->OnClickPriceMinus();
    EXPECT_EQ(ui->curPrice(), s->LimitFallPrice());

    // A typed price off the grid is refused and the field shows the price that would be sent.
    const float before = ui->curPrice();
    ui->OnPriceEndEdit("58.03");
    EXPECT_EQ(ShownText(), TextTable::GetText("STip_PriceError"));
    ConfirmShown();
    EXPECT_EQ(ui->curPrice(), before);
    EXPECT_EQ(ui->inputPrice->text(), SimulateUI::PriceFieldText(before));
    ui->OnPriceEndEdit("abc");
    EXPECT_EQ(ui->inputPrice->text(), SimulateUI::PriceFieldText(before));
    ui->OnPriceEndEdit("58.1");
    EXPECT_FLOAT_EQ(ui->curPrice(), 58.1f);
    EXPECT_EQ(ui->inputPrice->text(), "58.1");

    // Amount steps stay within 1..99999.
    ui->OnClickUnitMinus();
    EXPECT_EQ(ui->curUnit(), 1);
    ui->OnUnitEndEdit("99999");
    ui->OnClickUnitPlus();
    EXPECT_EQ(ui->curUnit(), 99999);
}

TEST_F(Simulate, StockNumbersAndQuotes) {
    ui->OnStockInputEndEdit("");
    EXPECT_EQ(ShownText(), TextTable::GetText("STip_StockIDEmpty"));
    ConfirmShown();
    ui->OnStockInputEndEdit("2330A");
    EXPECT_EQ(ShownText(), TextTable::GetText("STip_ProductEmpty"));
    ConfirmShown();
    // A number no exchange lists has no name.
    ui->OnStockInputEndEdit("9999");
    ASSERT_TRUE(Until([] { return !ShownText().empty(); }));
    EXPECT_EQ(ShownText(), TextTable::GetText("STip_ProductEmpty"));
    ConfirmShown();
    EXPECT_EQ(ui->curStockItem(), nullptr);

    LoadStock("2330");
    // An answer for another stock is dropped before it is applied, and a tick never moves the price.
    ui->OnPriceEndEdit("58.1");
    ui->OnGetStockTickJason(*engine::json::Parse(R"({"code":"2317","name":"x","lastPrice":"100"})"));
    EXPECT_EQ(ui->curStockItem()->StockID(), "2330");
    EXPECT_TRUE(log.Contains("[Update Stock] Differenct stock: (previous)2330 / (now)2317"));
    ui->OnGetStockJason(*engine::json::Parse(R"({"code":"2317","name":"x","market":"1","lastPrice":"100"})"));
    EXPECT_EQ(ui->curStockItem()->StockID(), "2330");
    const int ticks = ui->tickEventIndex();
    EXPECT_NE(ticks, 0);
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(ui->curPrice(), 58.1f);
    EXPECT_EQ(ui->inputPrice->text(), "58.1");
}

TEST_F(Simulate, HidingEndsTheTimerTheDialogAndTheBusyCover) {
    LoadStock("2330");
    ui->OnDealSelect(0);
    ui->OnClickOrder();
    ASSERT_TRUE(ui->IsConfirmOpen()) << ShownText();
    // Escape with the dialog open closes only the dialog.
    ui->OnEscClick();
    EXPECT_FALSE(ui->IsConfirmOpen());
    EXPECT_TRUE(IsShowing(UIType::UI_SIMULATE));
    ui->OnClickOrder();
    ASSERT_TRUE(ui->IsConfirmOpen());
    UI()->HideUI(UIType::UI_SIMULATE);
    driver.Frames(2);
    EXPECT_FALSE(ui->IsConfirmOpen());
    EXPECT_EQ(ui->tickEventIndex(), 0);
    EXPECT_FALSE(ui->loadingGo->activeSelf());
}

TEST_F(Simulate, EveryAnswerEmptiesTheScreenAndSaysHowItWent) {
    struct Case {
        const char* body;
        bool failed;  // through the failure callback (another HTTP status)
        std::string shown;
    } cases[] = {
        {R"({"status":"success","data":{}})", false, TextTable::GetText("STip_OrderOK")},
        {R"({"status":"fail","data":"no money"})", false, "no money"},
        {R"({"status":"error","code":7})", false, TextTable::GetText("STip_OrderFaild", {"7"})},
        {R"({"status":"strange"})", false, TextTable::GetText("STip_OrderFaild", {"0"})},
        {R"({"code":1234})", true, TextTable::GetText("STip_OrderFaild", {"1234"})},
    };
    for (const auto& c : cases) {
        LoadStock("2330");
        ui->OnDealSelect(0);
        auto response = std::make_shared<Korvane::SimulateOrderResponse>();
        response->Decode(c.body);
        if (c.failed) ui->SimulateOrderFail(response);
        else ui->OnSimulateOrderResponse(response, 200);
        EXPECT_EQ(ShownText(), c.shown) << c.body;
        EXPECT_EQ(ui->curStockItem(), nullptr) << c.body;
        EXPECT_EQ(ui->curDeal(), -1);
        EXPECT_EQ(ui->curUnit(), 1);
        EXPECT_EQ(ui->tickEventIndex(), 0);
        ConfirmShown();
    }
}

TEST_F(Simulate, ParametersChooseTheStockAndOnlyBuyOrSell) {
    struct Case {
        int dealType, expected;
    } cases[] = {{0, 0}, {1, 1}, {2, -1}};
    for (const auto& c : cases) {
        auto params = std::make_shared<Korvane::SimulateUIParams>(
            *engine::json::Parse(R"({"stk":"2330","dealType":)" + std::to_string(c.dealType) + "}"));
        UI()->ShowUIWithUIParams(UIType::UI_SIMULATE, params, 0);
        driver.Frames(2);
        EXPECT_EQ(ui->curDeal(), c.expected) << c.dealType;
        ASSERT_TRUE(Until([&] { return ui->curStockItem() != nullptr; }));
        EXPECT_EQ(ui->curStockItem()->StockID(), "2330");
    }
    // No stock: the screen says so and stays empty.
    UI()->ShowUIWithUIParams(UIType::UI_SIMULATE, std::make_shared<Korvane::SimulateUIParams>(), 0);
    driver.Frames(2);
    EXPECT_EQ(ShownText(), TextTable::GetText("STip_ProductEmpty"));
    EXPECT_EQ(ui->curStockItem(), nullptr);
}

TEST_F(Simulate, ABuyOfTwoLotsFromTheScreenToTheOrderList) {
    // Typed into the field as a player would.
    driver.Tap(Part("InputStockNo"));
    driver.Type("2330");
    driver.Key(engine::ui::KeyCode::Return);
    ASSERT_TRUE(Until([&] { return ui->curStockItem() != nullptr; })) << ShownText();
    const std::string shownPrice = ui->inputPrice->text();
    EXPECT_EQ(shownPrice, SimulateUI::PriceFieldText(ui->curStockItem()->LastPrice()));

    driver.Tap(Part("Deal/Buy"));
    driver.Tap(Part("UnitPlus"));
    EXPECT_EQ(ui->inputUnit->text(), "2");
    driver.Tap(Part("Order"));
    ASSERT_TRUE(ui->IsConfirmOpen()) << ShownText();
    EXPECT_EQ(ui->confirmOrderDlg->txAmount->text(), TextTable::GetText("UI_SimUI_ConfirmFAmount", {"2"}));
    EXPECT_EQ(ui->confirmOrderDlg->txPrice->text(), shownPrice);
    EXPECT_EQ(ui->confirmOrderDlg->txProduct->text(),
              TextTable::GetText("UI_SimUI_ConfirmFProduct", {"2330", ui->curStockItem()->Name()}));

    driver.Tap(ui->confirmOrderDlg->btnOk.get());
    EXPECT_TRUE(ui->IsOrderInFlight());
    driver.Tap(ui->confirmOrderDlg->btnOk.get());  // a second tap while in flight does nothing
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ShownText(), TextTable::GetText("STip_OrderOK"));
    EXPECT_EQ(ui->curStockItem(), nullptr);  // every answer empties the screen
    EXPECT_EQ(ui->curDeal(), -1);
    ConfirmShown();

    // The order list holds one order of two lots of 2330 at the shown price.
    auto request = std::make_shared<Korvane::AcctOrderCheckRequest>();
    engine::Json rows;
    request->set_ResponseCB(Korvane::HttpJsonRequest::ResponseCallback::Make(
        nullptr,
        [&](Korvane::HttpJsonResponsePtr r, int64_t) {
            if (auto* q = dynamic_cast<Korvane::AcctQueryResponse*>(r.get()); q && q->Data())
                if (const auto* d = engine::json::Find(*q->Data(), "detail")) rows = *d;
        },
        1));
    Korvane::NetworkHandler::Instance()->SendRequest(request);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(rows.is_array()) << rows.dump();
    ASSERT_EQ(rows.size(), 1u) << rows.dump();
    EXPECT_EQ(engine::json::GetString(rows[0]["stock_id"]).value_or(""), "2330");
    EXPECT_EQ(engine::json::GetString(rows[0]["bs"]).value_or(""), "B");
    EXPECT_EQ(rows[0]["count"].dump().find('2') != std::string::npos, true) << rows[0].dump();
}

}  // namespace
}  // namespace screens_tests
