/*
 * Lets the player delete an order, take lots off it or change its price, and shows the stock's
 * best-five book beside the choices. ShowPanel copies the order, resets the choices and asks for a
 * quote; the first matching answer creates the stock and starts a repeating timer whose later
 * answers refresh the book. The input handlers only change the pending lot count and price.
 * Nothing goes to the server until OnClickConfirm has shown its message box and the player accepts
 * it, which runs Send. From that box until a cancel, an answer or a failure, isOperating_ blocks a
 * second confirm and the close button.
 */
#include "screens/account/acct_modify_order_panel.h"

#include <fmt/format.h>

#include "data/text/text_table.h"
#include "engine/text/culture.h"
#include "engine/text/format.h"
#include "engine/text/number_parse.h"
#include "flow/quenmar_platform.h"
#include "framework/delegate_extended.h"
#include "framework/debug.h"
#include "framework/json_data_extended.h"
#include "framework/timer.h"
#include "model/market/simulate_data_system.h"
#include "protocol/messages/order_messages.h"
#include "protocol/network_handler.h"
#include "ui/event_trigger_listener.h"
#include "ui/ui_manager.h"

namespace Korvane {
namespace {

using engine::SceneObject;
// Tokens that tell apart the delegates bound for the same panel. Close belongs to the panel's own
// cancel button, while Ok and Cancel are the two answers of the confirm box.
enum class Act : int { Plus, Minus, Confirm, Close, AmountEnd, PriceEnd, Ok, Cancel, Tick };

// Binds one button to a member function; a button not set in the template is skipped.
void Click(const engine::Ref<SceneObject>& go, AcctModifyOrderPanel* panel, Act token,
           void (AcctModifyOrderPanel::*fn)()) {
    if (SceneObject* o = go.get())
        EventTriggerListener::Bind(&EventTriggerListener::onClick, o,
                                   ui_delegates::VoidDelegate::Make(
                                       panel, [panel, fn](SceneObject*) { (panel->*fn)(); }, token),
                                   false);
}

}  // namespace

void AcctModifyOrderPanel::Init(const Callback<bool>& closed) {
    closed_ = closed;
    for (size_t i = 0; i < actionLabels.size(); ++i)
        if (auto* l = actionLabels[i].get()) {
            // The label's position becomes its index, the same number that Draw compares with
            // action_ to mark the selected choice.
            l->index = static_cast<int>(i);
            l->SetClickCB(SimulateLabelItem::ClickCallback::Bind(this, &AcctModifyOrderPanel::OnSelectAction));
        }
    Click(btnPlus, this, Act::Plus, &AcctModifyOrderPanel::OnClickPlus);
    Click(btnMinus, this, Act::Minus, &AcctModifyOrderPanel::OnClickMinus);
    Click(btnConfirm, this, Act::Confirm, &AcctModifyOrderPanel::OnClickConfirm);
    Click(btnCancel, this, Act::Close, &AcctModifyOrderPanel::OnClickClose);
    if (auto* f = newAmount.get()) f->onEndEdit.AddListener(this, [this](const std::string& t) { OnAmountEndEdit(t); });
    if (auto* f = newPrice.get()) f->onEndEdit.AddListener(this, [this](const std::string& t) { OnPriceEndEdit(t); });
}

void AcctModifyOrderPanel::ShowPanel(const OrderCheckData& order) {
    data_ = order;
    // The previous order's stock must go first: with no stock, OnTickQuote drops late ticks and
    // DrawBook passes null until OnQuote delivers the new quote.
    stock_.reset();
    isETF_ = SimulateDataSystem::CheckIsETF(order.StockID);
    action_ = DELETE_ORDER;
    curPrice_ = order.Price;
    // Shares become lots: 5000 shares at 1000 a lot give 5. A lot size of zero or less gives 0
    // instead of a division by zero, and Draw then hides the lot choice.
    curUint_ = order.TradeUint > 0 ? order.WorthCount / order.TradeUint : 0;
    // Must match the "1" written into the field below, because SetTextWithoutNotify does not run
    // OnAmountEndEdit.
    fixUint_ = 1;
    isOperating_ = false;
    const auto& inv = engine::NumberCulture::Invariant();
    topInfo_ = order.DealKindType + " " + order.ORCN + " " + order.StockName + " " +
               TextTable::GetText("UI_AcctUI_MUnitPrice", {engine::Format(inv, "{0:#,0.00}", order.Price)}) + " " +
               TextTable::GetText("UI_AcctUI_MUnit", {engine::Format(inv, "{0:#,0}", curUint_)});
    if (auto* f = newAmount.get()) f->SetTextWithoutNotify("1");
    if (auto* f = newPrice.get()) f->SetTextWithoutNotify(OrderNumberText(curPrice_));
    if (auto* t = txTipMessage.get()) t->SetText("");
    gameObject()->SetActive(true);
    gameObject()->SetAsLastSibling();
    Draw();
    DrawBook();
    // Stopping also zeroes the index, which OnQuote needs to see before it starts a timer for the
    // new order.
    StopTickTimer();
    QuenmarPlatform::GetSTKJson(order.StockID,
                                QuenmarPlatform::JsonCallback::Bind(this, &AcctModifyOrderPanel::OnQuote));
}

void AcctModifyOrderPanel::HidePanel() {
    StopTickTimer();
    gameObject()->SetActive(false);
}

bool AcctModifyOrderPanel::IsShown() const { return gameObject()->activeSelf(); }

void AcctModifyOrderPanel::OnDisable() {
    // A panel left with its screen forgets what it was doing and stops asking for quotes.
    isOperating_ = false;
    StopTickTimer();
}

// Takes the first quote after ShowPanel. The answer may come after the panel was closed or
// reopened for another order, so it counts only while shown and when its code matches the current
// order.
void AcctModifyOrderPanel::OnQuote(const engine::Json& json) {
    std::string code;
    JsonDataExtended::TryGetString(&json, StockItem::KEY_CODE, code);
    if (!IsShown() || code != data_.StockID) return;
    stock_ = std::make_unique<StockItem>(json);
    DrawBook();
    // A further answer for the same stock replaces the quote but keeps the timer already running.
    if (tickEventIndex_ == 0) StartTickTimer();
}

void AcctModifyOrderPanel::StartTickTimer() {
    StopTickTimer();
    if (!Timer::CheckHasInstance()) return;
    tickEventIndex_ = Timer::Instance()->AddEvent(
        kTickSeconds,
        TimerEventDelegete::Make(
            this,
            [this](const std::any&) {
                if (!IsShown() || !stock_) return;
                QuenmarPlatform::GetSTKJson(
                    stock_->StockID(), QuenmarPlatform::JsonCallback::Bind(this, &AcctModifyOrderPanel::OnTickQuote));
            },
            Act::Tick),
        0, true, true, false, true);
}

// An index of 0 means no timer, so this may be called repeatedly and when none was started.
void AcctModifyOrderPanel::StopTickTimer() {
    if (tickEventIndex_ != 0 && Timer::CheckHasInstance()) Timer::Instance()->RemoveEvent(tickEventIndex_);
    tickEventIndex_ = 0;
}

void AcctModifyOrderPanel::OnTickQuote(const engine::Json& json) {
    if (!IsShown() || !stock_) return;
    std::string code;
    JsonDataExtended::TryGetString(&json, StockItem::KEY_CODE, code);
    // Another stock's answer is dropped before it touches this one.
    if (code != stock_->StockID()) {
        Debug::Log(fmt::format("[Update Stock] Differenct stock: (previous){} / (now){}", stock_->StockID(), code));
        return;
    }
    // Ticks update the existing stock in place, whereas OnQuote builds a new one.
    stock_->UpdateByServerData(json);
    DrawBook();
}

void AcctModifyOrderPanel::DrawBook() {
    DrawBestFive(stock_.get(), bestFiveBuys, bestFiveSales, stockLoanRateBar.get(), txTotalBuyCount.get(),
                 txTotalSaleCount.get());
}

void AcctModifyOrderPanel::Draw() {
    if (auto* t = txTopInfo.get()) t->SetText(topInfo_);
    for (size_t i = 0; i < actionLabels.size(); ++i)
        if (auto* l = actionLabels[i].get()) l->SetSelect(static_cast<int>(i) == action_);
    // Taking lots off needs two or more.
    if (actionLabels.size() > 1)
        if (auto* l = actionLabels[1].get()) l->gameObject()->SetActive(curUint_ > 1);
    if (SceneObject* a = amountGo.get()) a->SetActive(action_ == FIX_AMOUNT);
    if (SceneObject* p = priceGo.get()) p->SetActive(action_ == FIX_PRICE);
    if (auto* t = originalPrice.get()) t->SetText(OrderNumberText(data_.Price));
}

void AcctModifyOrderPanel::OnSelectAction(int action) {
    // The lot choice is refused here as well as hidden in Draw, by the same limit of two lots.
    if (action < 0 || action > 2 || (action == FIX_AMOUNT && curUint_ <= 1)) return;
    action_ = action;
    if (auto* t = txTipMessage.get()) t->SetText("");
    Draw();
}

void AcctModifyOrderPanel::OnAmountEndEdit(const std::string& text) {
    const auto v = engine::ParseInt32(text);
    // At least one lot must remain: of 5 lots, 1 to 4 may be taken off. Removing all of them is
    // the delete action's job.
    if (v && *v >= 1 && *v < curUint_) {
        fixUint_ = *v;
        if (auto* t = txTipMessage.get()) t->SetText("");
    } else {
        // Zero marks the entry as unusable, so OnClickConfirm refuses it until a valid number is
        // entered.
        fixUint_ = 0;
        if (auto* t = txTipMessage.get()) t->SetText(TextTable::GetText("STip_AmountError"));
    }
}

void AcctModifyOrderPanel::OnPriceEndEdit(const std::string& text) {
    const auto v = engine::ParseDouble(text);
    const float p = v ? static_cast<float>(*v) : 0;
    // The limits come from the quote, so a typed price is refused until OnQuote has delivered one.
    const bool hasLimit = stock_ && stock_->PriceHasLimit();
    const bool ok = v && p > 0 && SimulateDataSystem::CheckPriceIsCorrect(isETF_, p) && hasLimit &&
                    p >= stock_->LimitFallPrice() && p <= stock_->LimitRisePrice();
    if (ok) {
        curPrice_ = p;
        if (auto* t = txTipMessage.get())
            t->SetText(TextTable::GetText(
                "UI_AcctUI_ModifyConfirmMsg",
                {engine::Format(engine::NumberCulture::Invariant(), "{0:#,0}", data_.WorthCount)}));
    } else if (auto* t = txTipMessage.get()) {
        t->SetText(TextTable::GetText("STip_PriceError"));
    }
    // Runs after success and failure alike: a refused entry is replaced by the last accepted
    // price, and curPrice_ stays unchanged.
    if (auto* f = newPrice.get()) f->SetTextWithoutNotify(OrderNumberText(curPrice_));
}

void AcctModifyOrderPanel::OnClickPlus() {
    curPrice_ = SimulateDataSystem::FixPriceToCorrect(isETF_, curPrice_, true);
    if (auto* f = newPrice.get()) f->SetTextWithoutNotify(OrderNumberText(curPrice_));
}

void AcctModifyOrderPanel::OnClickMinus() {
    // Stepping down stops at kMinPrice, so the price cannot fall below it.
    curPrice_ = std::max(SimulateDataSystem::FixPriceToCorrect(isETF_, curPrice_, false), kMinPrice);
    if (auto* f = newPrice.get()) f->SetTextWithoutNotify(OrderNumberText(curPrice_));
}

void AcctModifyOrderPanel::OnClickConfirm() {
    if (isOperating_ || !UIManager::CheckHasInstance()) return;
    std::string title, text;
    const auto& inv = engine::NumberCulture::Invariant();
    switch (action_) {
        case FIX_AMOUNT:
            // The field's text is checked too, since fixUint_ may still hold an earlier valid
            // number while the field is empty.
            if (fixUint_ < 1 || fixUint_ >= curUint_ || (newAmount && newAmount->text().empty())) {
                SysMsg(TextTable::GetText("STip_AmountError"));
                return;
            }
            title = "UI_AcctUI_FixAmountMsgTitle";
            text = TextTable::GetText("UI_AcctUI_FixAmountConfirmMsg", {topInfo_, std::to_string(fixUint_)});
            break;
        case FIX_PRICE:
            title = "UI_AcctUI_FixPriceMsgTitle";
            text = TextTable::GetText("UI_AcctUI_FixPriceConfirmMsg",
                                      {topInfo_, engine::Format(inv, "{0:#,0.00}", curPrice_)});
            break;
        default:
            title = "UI_AcctUI_DelOrderMsgTitle";
            text = topInfo_;
    }
    // Set before the box opens and cleared by its cancel; after Ok it stays set until OnAnswer,
    // OnFail or OnDisable clears it.
    isOperating_ = true;
    UIManager::Instance()->ShowMessageBox(
        text, title, false, Callback<>::Make(this, [this] { Send(); }, Act::Ok), false,
        Callback<>::Make(this, [this] { isOperating_ = false; }, Act::Cancel), "", "", false, false, false, false);
}

// Builds the request for the chosen action; any action other than the two changes deletes the
// order, matching the default text in OnClickConfirm.
void AcctModifyOrderPanel::Send() {
    std::shared_ptr<HttpJsonRequest> request;
    switch (action_) {
        case FIX_AMOUNT: {
            auto r = std::make_shared<AcctOrderFixAmountRequest>();
            r->set_OrderID(data_.OrderID);
            r->set_SubCount(fixUint_);
            request = r;
            break;
        }
        case FIX_PRICE: {
            auto r = std::make_shared<AcctOrderFixPriceRequest>();
            r->set_OrderID(data_.OrderID);
            r->set_Price(curPrice_);
            r->set_PriceType(0);
            request = r;
            break;
        }
        default: {
            auto r = std::make_shared<AcctOrderDeleteRequest>();
            r->set_OrderID(data_.OrderID);
            request = r;
        }
    }
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &AcctModifyOrderPanel::OnAnswer));
    request->set_FailCB(HttpJsonRequest::FailCallback::Bind(this, &AcctModifyOrderPanel::OnFail));
    NetworkHandler::Instance()->SendRequest(request);
}

void AcctModifyOrderPanel::OnAnswer(HttpJsonResponsePtr response, int64_t) {
    isOperating_ = false;
    StopTickTimer();
    // A refusal is said, and the panel still closes so the sheet shows the order as it is.
    if (response && !response->IsSuccess()) SysMsg(response->Message().value_or(""));
    HidePanel();
    // True tells the owner that the server answered, even with a refusal; OnClickClose passes
    // false. The panel is already hidden when the callback runs.
    DelegateExtended::SmartInvoke(closed_, true);
}

// Unlike OnAnswer, this leaves the panel open with its values and quote timer, so the player can
// confirm again, and closed_ is not called.
void AcctModifyOrderPanel::OnFail(HttpJsonResponsePtr response) {
    isOperating_ = false;
    if (response && response->Message()) SysMsg(*response->Message());
}

void AcctModifyOrderPanel::OnClickClose() {
    if (isOperating_) return;
    HidePanel();
    DelegateExtended::SmartInvoke(closed_, false);
}

void AcctModifyOrderPanel::SysMsg(const std::string& text) {
    // Empty text shows nothing, which covers a refusal that arrives without a message.
    if (!text.empty() && UIManager::CheckHasInstance())
        UIManager::Instance()->ShowSystemMessage(text, true, {}, false, {}, "", "", false, false, false);
}

}  // namespace Korvane
