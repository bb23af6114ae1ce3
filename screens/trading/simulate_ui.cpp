/*
 * Runs a stock order form from the typed stock number to the server's answer. The handlers write
 * the player's choices into the cur fields, and UpdateUIView redraws the controls from them. A
 * stock number goes out as a quote request; an accepted answer becomes curStockItem_ and starts a
 * timer that keeps the quote fresh. OnClickOrder checks the form, asks the server about holdings
 * for a sale, and opens the confirm dialog, whose OK button sends the order. Answers arrive later,
 * so pendingQuote_, storageCheckFor_ and orderInFlight_ record what is still awaited, and must be
 * set before the request is sent.
 */
#include "screens/trading/simulate_ui.h"

#include <algorithm>
#include <fmt/format.h>

#include "data/excel/excel_tables.h"
#include "data/text/text_table.h"
#include "engine/text/datetime.h"
#include "engine/text/decimal.h"
#include "engine/text/number_parse.h"
#include "engine/ui/canvas/canvas.h"
#include "flow/quenmar_platform.h"
#include "flow/user.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"
#include "framework/json_data_extended.h"
#include "framework/timer.h"
#include "model/account/acct_ui_data_base.h"
#include "model/market/simulate_data_system.h"
#include "model/tutorial/tutorial_system.h"
#include "protocol/messages/account_messages.h"
#include "protocol/messages/order_messages.h"
#include "protocol/network_handler.h"
#include "screens/trading/simulate_ui_params.h"
#include "ui/share_menu.h"
#include "ui/ui_manager.h"

namespace Korvane {
namespace {

using engine::SceneObject;

// Handed over with the screen whenever a delegate is made from a lambda, since a lambda has no
// identity of its own to compare. A new button gets its own value.
enum class Act : int {
    Search,
    GetPrice,
    PriceBg,
    UnitMinus,
    UnitPlus,
    PriceMinus,
    PricePlus,
    Order,
    Leave,
    Ok,
    Cancel,
    StockSelect,
    StockEnd,
    UnitEnd,
    PriceEnd,
    Tick,
};

// Indexed by curKind_ and curCondition_, so the order has to match the label groups and the
// switches in GetOrderTypeToServer and GetConditionToServer. Reordering one of them alone would
// make the dialog name something other than what is sent.
constexpr const char* kKindTextIDs[] = {"C_Stock", "C_LoanStock", "C_StockLoan", "C_DayTrading"};
constexpr const char* kConditionTexts[] = {"ROD", "IOC", "FOK"};

// An empty text passes, because all_of is true for an empty range; OnStockInputEndEdit turns empty
// input away before it gets here.
bool AllDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Seconds since midnight of an "HH:mm:ss" text; none for fewer than three parts or a part that is no number.
std::optional<int> SecondsOfDay(std::string_view text) {
    // "09:05:30" gives 9 * 3600 + 5 * 60 + 30 = 32730. The last part runs to the end of the text,
    // so a further colon ends up inside it. The parts aren't held to clock ranges: "24:00:00"
    // gives 86400, one more than the last second of a day.
    int parts[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t end = i < 2 ? text.find(':', start) : text.size();
        if (end == std::string_view::npos) return std::nullopt;
        const auto v = engine::ParseInt32(text.substr(start, end - start));
        if (!v) return std::nullopt;
        parts[i] = *v;
        start = end + 1;
    }
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

template <class T>
T* Get(const engine::Ref<T>& r) {
    return r.get();
}

}  // namespace

// ---- Life cycle ---------------------------------------------------------------------------------------------

void SimulateUI::Init() {
    uiType = UIType::UI_SIMULATE;
    TitleID = "UI_Hub_Simulate";
    // Each handler receives the position of the pressed label in its group, so the order of the
    // labels in the template decides what a number means: in dealGroup 0 is buy and 1 is sell.
    BindGroup(tradeGroup, &SimulateUI::OnTradeSelect);
    BindGroup(kindGroup, &SimulateUI::OnKindSelect);
    BindGroup(conditionGroup, &SimulateUI::OnConditionSelect);
    BindGroup(typeGroup, &SimulateUI::OnTypeSelect);
    BindGroup(dealGroup, &SimulateUI::OnDealSelect);
    BindGroup(priceMenuGroup, &SimulateUI::OnPriceMenuSelect);

    // Leaves out a button the template didn't set. The inner lambda copies fn because it outlives
    // this call to Init.
    auto click = [this](const engine::Ref<SceneObject>& go, Act token, void (SimulateUI::*fn)()) {
        if (SceneObject* o = go.get())
            SetClickCB(o, VoidDelegate::Make(this, [this, fn](SceneObject*) { (this->*fn)(); }, token));
    };
    click(btnSerch, Act::Search, &SimulateUI::OnClickSearch);
    click(getPriceBtn, Act::GetPrice, &SimulateUI::OnClickGetPrice);
    // Shown and hidden together with the price menu, so a press on it closes the menu.
    click(getPriceBg, Act::PriceBg, &SimulateUI::DoHidePriceMenu);
    click(unitMinusBtn, Act::UnitMinus, &SimulateUI::OnClickUnitMinus);
    click(unitPlusBtn, Act::UnitPlus, &SimulateUI::OnClickUnitPlus);
    click(priceMinusBtn, Act::PriceMinus, &SimulateUI::OnClickPriceMinus);
    click(pricePlusBtn, Act::PricePlus, &SimulateUI::OnClickPricePlus);
    click(orderBtn, Act::Order, &SimulateUI::OnClickOrder);
    click(cancelOrderBtn, Act::Leave, &SimulateUI::OnClickLeave);
    if (ConfirmOrderDialog* dlg = confirmOrderDlg.get()) {
        click(dlg->btnOk, Act::Ok, &SimulateUI::OnConfirmOrder);
        click(dlg->btnCancel, Act::Cancel, &SimulateUI::OnCancelConfirm);
    }
    if (auto* f = inputStockNo.get()) {
        f->onSelect.AddListener(this, [this](const std::string&) { OnStockInputSelect(); });
        f->onEndEdit.AddListener(this, [this](const std::string& t) { OnStockInputEndEdit(t); });
    }
    if (auto* f = inputUnit.get()) f->onEndEdit.AddListener(this, [this](const std::string& t) { OnUnitEndEdit(t); });
    if (auto* f = inputPrice.get()) f->onEndEdit.AddListener(this, [this](const std::string& t) { OnPriceEndEdit(t); });
    ResetUI();
}

// An empty entry is skipped but still counts, so the labels after it keep their position as index.
void SimulateUI::BindGroup(std::vector<engine::Ref<SimulateLabelItem>>& group, void (SimulateUI::*handler)(int)) {
    for (size_t i = 0; i < group.size(); ++i) {
        if (SimulateLabelItem* item = group[i].get()) {
            item->index = static_cast<int>(i);
            item->SetClickCB(SimulateLabelItem::ClickCallback::Bind(this, handler));
        }
    }
}

void SimulateUI::ShowTitle() {
    if (ShareMenu* menu = shareMenu.get()) {
        menu->SetTitleText(TextTable::GetText(TitleID));
        menu->SetIsShowArrow(false);
    }
}

void SimulateUI::ShowUI() {
    // Drops the callback of an earlier opening; otherwise leaving would return to an opener that
    // has nothing to do with this one.
    OnCloseUICallback = {};
    UIBase::ShowUI();
    ShowTitle();
    ResetUI();
    UpdateUIView();
    if (auto* rt = contentRT.get()) rt->set_anchoredPosition({rt->anchoredPosition().x, 0});
    if (const auto* t = Excel::TutorialSettingTable::instance()) TutorialSystem::Instance()->StartTutorial(t->simulate);
}

void SimulateUI::ShowUI(const ShowUIParamsPtr& params) {
    // Null parameters and parameters of another class both give a null p, and the form then opens
    // empty.
    auto p = std::dynamic_pointer_cast<SimulateUIParams>(params);
    UIBase::ShowUI();
    ShowTitle();
    if (auto* rt = contentRT.get()) rt->set_anchoredPosition({rt->anchoredPosition().x, 0});
    if (!p) {
        ResetUI();
        UpdateUIView();
        return;
    }
    // Only buy (0) and sell (1) are deals; anything else leaves the choice to the player.
    curDeal_ = (p->dealType == 0 || p->dealType == 1) ? p->dealType : -1;
    OnCloseUICallback = p->onCloseUICB;
    // ResetUI sets the deal back to -1, so a deal type passed without a stock number isn't kept.
    // With a number, the choice stays while the quote is fetched, and OnGetStockJason carries it
    // over to the new stock.
    if (p->stockID.empty()) {
        SysMsg(TextTable::GetText("STip_ProductEmpty"));
        ResetUI();
        UpdateUIView();
    } else {
        // The field is filled without notifying, so the end-edit handler is called by hand to
        // request the quote.
        if (auto* f = inputStockNo.get()) f->SetTextWithoutNotify(p->stockID);
        OnStockInputEndEdit(p->stockID);
        UpdateUIView();
    }
    if (const auto* t = Excel::TutorialSettingTable::instance()) TutorialSystem::Instance()->StartTutorial(t->simulate);
}

void SimulateUI::HideUI(const HideCallback& callback, UIType type) {
    // With the timer stopped and both markers empty, a quote or holdings answer still on its way
    // is dropped when it arrives. orderInFlight_ is left alone: an order already sent stays sent,
    // and its answer clears the flag in CloseAfterAnswer.
    StopTickTimer();
    pendingQuote_.clear();
    storageCheckFor_.clear();
    if (ConfirmOrderDialog* dlg = confirmOrderDlg.get()) dlg->gameObject()->SetActive(false);
    if (SceneObject* m = getPriceMenuGo.get()) m->SetActive(false);
    if (SceneObject* bg = getPriceBg.get()) bg->SetActive(false);
    ShowLoading(false);
    UIBase::HideUI(callback, type);
}

void SimulateUI::OnEscClick() {
    // The dialog is asked first because it lies on top. While an order is being sent, neither
    // branch does anything: OnCancelConfirm has the same check as the line after this block.
    if (IsConfirmOpen()) {
        OnCancelConfirm();
        return;
    }
    if (orderInFlight_) return;
    OnClickLeave();
}

void SimulateUI::OnClickLeave() {
    // One press closes one layer: an open price menu first, then the screen, through the opener's
    // callback if there is one and otherwise by going back a page.
    if (IsPriceMenuOpen()) {
        DoHidePriceMenu();
        return;
    }
    if (OnCloseUICallback) {
        // Copied and cleared before the call, since the callback may open this screen again with a
        // new callback, which clearing afterwards would erase.
        const Callback<> cb = OnCloseUICallback;
        OnCloseUICallback = {};
        DelegateExtended::SmartInvoke(cb);
        return;
    }
    OnPrePageButtonClick(nullptr);
}

// ---- State ------------------------------------------------------------------------------------------------------

void SimulateUI::ResetUI() {
    // Puts the form back to no stock, a limit order and one lot, and forgets the awaited answers
    // so that late ones find nothing to match. The text of the stock field stays; callers that
    // want it empty clear it themselves.
    StopTickTimer();
    curStockItem_.reset();
    pendingQuote_.clear();
    storageCheckFor_.clear();
    isETF_ = false;
    curTrade_ = 0;
    curKind_ = 0;
    curCondition_ = 0;
    curType_ = 0;
    // -1 means neither buy nor sell. The player has to choose before OnClickOrder lets an order
    // through.
    curDeal_ = -1;
    curUnit_ = 1;
    curPrice_ = 0;
    curMenuState_ = GetPriceSate::NOW;
    if (auto* f = inputUnit.get()) f->SetTextWithoutNotify("1");
    if (auto* f = inputPrice.get()) f->SetTextWithoutNotify("");
    if (SceneObject* m = getPriceMenuGo.get()) m->SetActive(false);
    if (SceneObject* bg = getPriceBg.get()) bg->SetActive(false);
    UpdateUIView();
}

void SimulateUI::UpdateUIView() {
    const StockItem* stock = curStockItem_.get();
    const bool has = stock != nullptr;
    // Only the first trade and the first kind are open. OnTradeSelect and OnKindSelect read these
    // locks back, and each redraw sets them again, so another entry has to be opened here; a lock
    // changed elsewhere lasts until the next redraw.
    for (size_t i = 0; i < tradeGroup.size(); ++i)
        if (auto* l = tradeGroup[i].get()) l->SetLock(i != 0);
    for (size_t i = 0; i < kindGroup.size(); ++i)
        if (auto* l = kindGroup[i].get()) l->SetLock(i != 0);
    SelectInGroup(tradeGroup, curTrade_);
    SelectInGroup(kindGroup, curKind_);
    SelectInGroup(conditionGroup, curCondition_);
    SelectInGroup(typeGroup, curType_);
    SelectInGroup(dealGroup, curDeal_);
    SelectInGroup(priceMenuGroup, static_cast<int>(curMenuState_));
    // A limit of zero or less counts as having no limit, so its menu entry is locked. The size
    // check covers both indexes used below.
    if (priceMenuGroup.size() > 3) {
        if (auto* l = priceMenuGroup[1].get()) l->SetLock(!has || stock->LimitRisePrice() <= 0);
        if (auto* l = priceMenuGroup[3].get()) l->SetLock(!has || stock->LimitFallPrice() <= 0);
    }
    if (auto* t = txCompanyName.get()) t->SetText(has ? stock->Name() : std::string());
    if (SceneObject* t = titleGo.get()) t->SetActive(has);
    if (SceneObject* e = quoteEmptyGo.get()) e->SetActive(!has);
    // Price controls work only for a limit order (type 0) with a stock loaded. A market order
    // keeps the amount controls and greys out the price ones.
    const bool limitPrice = has && curType_ == 0;
    SetButtonEnabled(getPriceBtn, limitPrice);
    SetButtonEnabled(priceMinusBtn, limitPrice);
    SetButtonEnabled(pricePlusBtn, limitPrice);
    SetButtonEnabled(unitMinusBtn, has);
    SetButtonEnabled(unitPlusBtn, has);
    if (auto* f = inputPrice.get()) f->set_interactable(limitPrice);
    if (auto* f = inputUnit.get()) f->set_interactable(has);
    // Comes after the buttons are set, because the caption's colour is taken from whether
    // getPriceBtn is enabled.
    UpdateGetPriceBtnText();
    UpdatePriceField();
    DrawQuote();
}

// An index that matches no label clears the whole group, which is how a curDeal_ of -1 shows
// neither buy nor sell.
void SimulateUI::SelectInGroup(std::vector<engine::Ref<SimulateLabelItem>>& group, int index) {
    for (size_t i = 0; i < group.size(); ++i)
        if (auto* l = group[i].get()) l->SetSelect(static_cast<int>(i) == index);
}

// The CanvasGroup, added on first use, is also where the state is kept: the click handlers ask
// IsButtonEnabled, which reads the same flag, before they act.
void SimulateUI::SetButtonEnabled(const engine::Ref<SceneObject>& go, bool on) {
    SceneObject* o = go.get();
    if (!o) return;
    auto* group = o->GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = o->AddComponent<engine::ui::CanvasGroup>();
    group->set_alpha(on ? 1.0f : 0.4f);
    group->interactable = on;
}

bool SimulateUI::IsButtonEnabled(const engine::Ref<SceneObject>& go) const {
    SceneObject* o = go.get();
    if (!o) return false;
    const auto* group = o->GetComponent<engine::ui::CanvasGroup>();
    // An object without a group has not been switched off yet, so it counts as enabled; a missing
    // object doesn't.
    return !group || group->interactable;
}

bool SimulateUI::IsPriceMenuOpen() const {
    const SceneObject* m = getPriceMenuGo.get();
    return m && m->activeSelf();
}

bool SimulateUI::IsConfirmOpen() const {
    const ConfirmOrderDialog* d = confirmOrderDlg.get();
    return d && d->gameObject()->activeSelf();
}

std::string SimulateUI::PriceFieldText(float price) { return OrderNumberText(price); }

void SimulateUI::UpdatePriceField() {
    auto* f = inputPrice.get();
    if (!f) return;
    engine::ui::Color color = trading_colors::Text();
    std::string text;
    if (curStockItem_) {
        // A market order shows a word, and so does a price picked from the menu, such as limit up;
        // only the NOW state shows the number. curPrice_ holds a number in all three cases.
        // Without a stock the field is empty.
        if (curType_ == 1) {
            text = TextTable::GetText("UI_SimUI_MarketPrice");
        } else if (curMenuState_ != GetPriceSate::NOW) {
            // The enum's string value serves as the text id and is dereferenced directly, so each
            // state needs one.
            text = TextTable::GetText(std::string(*engine::EnumStringValue(curMenuState_)));
            color = curMenuState_ == GetPriceSate::LIMIT_UP     ? trading_colors::Up()
                    : curMenuState_ == GetPriceSate::LIMIT_DOWN ? trading_colors::Down()
                                                                : trading_colors::Unchange();
        } else {
            text = PriceFieldText(curPrice_);
        }
    }
    f->SetTextWithoutNotify(text);
    if (auto* label = f->textComponent()) label->set_color(color);
}

void SimulateUI::UpdateGetPriceBtnText() {
    auto* t = getPriceText.get();
    if (!t) return;
    // The open/closed mark is an icon beside the caption: the table's "C_Up"/"C_Down" read as rise and fall.
    t->SetText(TextTable::GetText(std::string(*engine::EnumStringValue(curMenuState_))));
    const auto color = IsButtonEnabled(getPriceBtn) ? trading_colors::Light() : trading_colors::Dark();
    t->set_color(color);
    if (auto* arrow = getPriceArrow.get()) {
        arrow->SetText(IsPriceMenuOpen() ? "\uE5C7" : "\uE5C5");  // arrow_drop_up / arrow_drop_down
        arrow->set_color(color);
    }
}

// ---- Quote ------------------------------------------------------------------------------------------------------

bool SimulateUI::CheckStockIDIsIllegal(std::string_view stockNo) {
    // Digits alone are accepted; a number with letters in it passes only if CheckIsETF knows it.
    return !(SimulateDataSystem::CheckIsETF(stockNo) || AllDigits(stockNo));
}

void SimulateUI::OnStockInputSelect() {
    // Entering the field starts a new order. The old stock goes at once, so nothing can be ordered
    // while another number is being typed.
    if (auto* f = inputStockNo.get()) f->SetTextWithoutNotify("");
    ResetUI();
    UpdateUIView();
}

void SimulateUI::OnStockInputEndEdit(const std::string& text) {
    if (text.empty()) {
        SysMsg(TextTable::GetText("STip_StockIDEmpty"));
        return;
    }
    if (CheckStockIDIsIllegal(text)) {
        SysMsg(TextTable::GetText("STip_ProductEmpty"));
        ResetUI();
        return;
    }
    // The old stock's timer stops before the new request. The awaited number is stored before the
    // call, so even an immediate answer finds it. The last request wins: after 1234 and then 5678,
    // the answer for 1234 no longer matches and is dropped.
    StopTickTimer();
    pendingQuote_ = text;
    QuenmarPlatform::GetSTKJson(text, QuenmarPlatform::JsonCallback::Bind(this, &SimulateUI::OnGetStockJason));
}

void SimulateUI::OnClickSearch() { QuenmarPlatform::OpenNativeSearch(""); }

void SimulateUI::OnGetStockJason(const engine::Json& json) {
    if (!gameObject()->activeSelf()) return;
    std::string code;
    JsonDataExtended::TryGetString(&json, StockItem::KEY_CODE, code);
    // Only the answer for the number asked for is applied; anything else (or an answer nobody waits for)
    // is dropped.
    if (pendingQuote_.empty() || code != pendingQuote_) {
        // Picks the number to name in the log: the one awaited, else the stock on show, else
        // nothing.
        const std::string asked = !pendingQuote_.empty() ? pendingQuote_
                                  : curStockItem_        ? curStockItem_->StockID()
                                                         : std::string();
        Debug::Log(fmt::format("[Update Stock] Differenct stock: (previous){} / (now){}", asked, code));
        return;
    }
    // The wait is over, so a second answer to the same request is dropped by the check above.
    pendingQuote_.clear();
    auto stock = std::make_unique<StockItem>(json);
    // An answer without a name is treated as an unknown product.
    if (stock->Name().empty()) {
        SysMsg(TextTable::GetText("STip_ProductEmpty"));
        ResetUI();
        return;
    }
    // Only market types 1 and 2 can be ordered here. OnClickOrder tests this again before an order
    // goes on.
    if (stock->MarketType() != 1 && stock->MarketType() != 2) {
        SysMsg(TextTable::GetText("STip_CantTradeMarket"));
        ResetUI();
        return;
    }
    const int deal = curDeal_;
    curStockItem_ = std::move(stock);
    curDeal_ = deal;
    // Kept beside the stock because price checks and price steps both depend on it, so it has to
    // change whenever the stock does.
    isETF_ = SimulateDataSystem::CheckIsETF(curStockItem_->StockID());
    curPrice_ = curStockItem_->LastPrice();
    curMenuState_ = GetPriceSate::NOW;
    if (auto* f = inputStockNo.get()) f->SetTextWithoutNotify(curStockItem_->StockID());
    // DrawQuote accepts having no stock, so it may also be called back after the form has been
    // reset.
    curStockItem_->UpdateLastDealInfo(Callback<>::Bind(this, &SimulateUI::DrawQuote));
    UpdateUIView();
    StartTickTimer();
}

void SimulateUI::StartTickTimer() {
    // Removes a running timer first, since its index is about to be overwritten and could not be
    // removed afterwards.
    StopTickTimer();
    tickEventIndex_ = Timer::Instance()->AddEvent(
        kTickSeconds, TimerEventDelegete::Make(this, [this](const std::any&) { OnTick(); }, Act::Tick), 0, true, true,
        false, true);
}

void SimulateUI::StopTickTimer() {
    // An index of 0 means no timer is running. It is set to 0 even when the Timer instance is
    // gone, so stopping twice does nothing more.
    if (tickEventIndex_ != 0 && Timer::CheckHasInstance()) Timer::Instance()->RemoveEvent(tickEventIndex_);
    tickEventIndex_ = 0;
}

void SimulateUI::OnTick() { UpdateTickInfo(); }

void SimulateUI::UpdateTickInfo() {
    if (!curStockItem_ || !gameObject()->activeSelf()) return;
    QuenmarPlatform::GetSTKJson(curStockItem_->StockID(),
                                QuenmarPlatform::JsonCallback::Bind(this, &SimulateUI::OnGetStockTickJason));
}

void SimulateUI::OnGetStockTickJason(const engine::Json& json) {
    if (!curStockItem_ || !gameObject()->activeSelf()) return;
    std::string code;
    JsonDataExtended::TryGetString(&json, StockItem::KEY_CODE, code);
    // Compared with the stock on show, not with pendingQuote_: the player may have changed stocks
    // while this poll was under way.
    if (code != curStockItem_->StockID()) {
        Debug::Log(
            fmt::format("[Update Stock] Differenct stock: (previous){} / (now){}", curStockItem_->StockID(), code));
        return;
    }
    // A tick changes the quote, not the order. If 50.0 was taken as the price and the last price
    // moves to 50.5, curPrice_ and the price field stay at 50.0 until the player picks a price
    // again.
    curStockItem_->UpdateByServerData(json);
    curStockItem_->UpdateLastDealInfo(Callback<>::Bind(this, &SimulateUI::DrawQuote));
    DrawQuote();
}

void SimulateUI::DrawQuote() {
    const StockItem* stock = curStockItem_.get();
    const auto& inv = engine::NumberCulture::Invariant();
    if (stock) {
        const float pre = stock->PreClosePrice();
        const float last = stock->LastPrice();
        // The last price is compared with the previous close, and both title texts share the
        // resulting colour.
        const auto c = last > pre ? trading_colors::Up() : last < pre ? trading_colors::Down() : trading_colors::Unchange();
        if (auto* t = txTitlePrice.get()) {
            t->SetText(PriceText(last));
            t->set_color(c);
        }
        if (auto* t = txTitleChange.get()) {
            const float ch = stock->Change();
            // A negative number brings its own sign, so only a rise needs a plus added: 1.5 and 3
            // give "+1.50 (+3.00%)", -1.5 and -3 give "-1.50 (-3.00%)", and zero has no sign. The
            // percent sign stands outside the braces, so it is plain text.
            t->SetText(engine::Format(inv, ch > 0 ? "+{0:#,0.00} (+{1:0.00}%)" : "{0:#,0.00} ({1:0.00}%)", ch,
                                      stock->ChangeRange()));
            t->set_color(c);
        }
    }
    DrawBestFive(stock, bestFiveBuys, bestFiveSales, stockLoanRateBar.get(), txTotalBuyCount.get(),
                 txTotalSaleCount.get());
    // Rows beyond the end of the list are cleared so they don't keep older deals: with five rows
    // and three deals, the last two are emptied.
    for (size_t i = 0; i < lastDealInfoList.size(); ++i) {
        DealInfoItem* row = lastDealInfoList[i].get();
        if (!row) continue;
        if (stock && i < stock->LastDealInfoList().size()) row->SetData(stock->LastDealInfoList()[i]);
        else row->Clear();
    }
}

// ---- Selectors ---------------------------------------------------------------------------------------------------

void SimulateUI::OnTradeSelect(int index) {
    // Pressing the current choice does nothing, and the range is checked before the index is used
    // on the group.
    if (index == curTrade_ || index < 0 || index >= static_cast<int>(tradeGroup.size())) return;
    // A locked label still reports its click, so the lock is tested here and answered with a
    // message.
    if (auto* l = tradeGroup[static_cast<size_t>(index)].get(); l && l->IsLock()) {
        SysMsg(TextTable::GetText("C_Unopened"));
        return;
    }
    curTrade_ = index;
    UpdateUIView();
}

void SimulateUI::OnKindSelect(int index) {
    if (index == curKind_ || index < 0 || index >= static_cast<int>(kindGroup.size())) return;
    if (auto* l = kindGroup[static_cast<size_t>(index)].get(); l && l->IsLock()) {
        SysMsg(TextTable::GetText("C_Unopened"));
        return;
    }
    curKind_ = index;
    UpdateUIView();
}

void SimulateUI::OnConditionSelect(int index) {
    if (index < 0 || index >= static_cast<int>(conditionGroup.size())) return;
    curCondition_ = index;
    UpdateUIView();
}

void SimulateUI::OnDealSelect(int index) {
    if (index < 0 || index > 1) return;
    curDeal_ = index;
    UpdateUIView();
}

void SimulateUI::OnTypeSelect(int index) {
    // A stock is required because switching to a market order takes its last price.
    if (!curStockItem_ || index < 0 || index > 1) return;
    curType_ = index;
    // The menu choice doesn't apply to a market order. With the state back at NOW and the price at
    // the last one, the price check in OnClickOrder has a current number, and a switch back to a
    // limit order starts from there.
    if (curType_ == 1) {
        DoHidePriceMenu();
        curMenuState_ = GetPriceSate::NOW;
        curPrice_ = curStockItem_->LastPrice();
    }
    UpdateUIView();
}

// ---- Price menu --------------------------------------------------------------------------------------------------

void SimulateUI::OnClickGetPrice() {
    if (!IsButtonEnabled(getPriceBtn) || !curStockItem_ || curType_ != 0) return;
    const bool open = !IsPriceMenuOpen();
    if (SceneObject* m = getPriceMenuGo.get()) m->SetActive(open);
    if (SceneObject* bg = getPriceBg.get()) bg->SetActive(open);
    // The arrow is drawn from whether the menu is active, so this follows the switch.
    UpdateGetPriceBtnText();
}

void SimulateUI::DoHidePriceMenu() {
    if (SceneObject* m = getPriceMenuGo.get()) m->SetActive(false);
    if (SceneObject* bg = getPriceBg.get()) bg->SetActive(false);
    UpdateGetPriceBtnText();
}

void SimulateUI::OnPriceMenuSelect(int index) {
    // The index is cast straight to GetPriceSate below, so the menu labels have to stand in the
    // order of the enum's values 0 to 3.
    if (!curStockItem_ || index < 0 || index > 3) return;
    if (static_cast<size_t>(index) < priceMenuGroup.size())
        if (auto* l = priceMenuGroup[static_cast<size_t>(index)].get(); l && l->IsLock()) return;
    UpdatePriceByState(static_cast<GetPriceSate>(index));
    DoHidePriceMenu();
    UpdateUIView();
}

void SimulateUI::UpdatePriceByState(GetPriceSate state) {
    // The caller has to make sure there is a stock. A missing limit returns before anything is
    // written, so the price and the state change together or not at all.
    const StockItem& s = *curStockItem_;
    switch (state) {
        case GetPriceSate::LIMIT_UP:
            if (s.LimitRisePrice() <= 0) return;
            curPrice_ = s.LimitRisePrice();
            break;
        case GetPriceSate::UNCHANGE: curPrice_ = s.PreClosePrice(); break;
        case GetPriceSate::LIMIT_DOWN:
            if (s.LimitFallPrice() <= 0) return;
            curPrice_ = s.LimitFallPrice();
            break;
        case GetPriceSate::NOW: curPrice_ = s.LastPrice(); break;
    }
    curMenuState_ = state;
}

// ---- Amount and price ---------------------------------------------------------------------------------------------

void SimulateUI::OnUnitEndEdit(const std::string& text) {
    if (text.empty()) {
        curUnit_ = 1;  // the field stays empty, and the order is refused until it holds a number
        return;
    }
    // Parsed in 64 bits so that a number too large for int is still compared with kMaxUnit, and
    // the cast below loses nothing. Zero is accepted here but refused by OnClickOrder.
    const auto v = engine::ParseInt64(text);
    if (!v || *v < 0 || *v > kMaxUnit) {
        SysMsg(TextTable::GetText("STip_AmountError"));
        // Puts the last accepted amount back in the field.
        if (auto* f = inputUnit.get()) f->SetTextWithoutNotify(std::to_string(curUnit_));
        return;
    }
    curUnit_ = static_cast<int>(*v);
}

void SimulateUI::OnClickUnitMinus() {
    if (!curStockItem_ || !IsButtonEnabled(unitMinusBtn)) return;
    // One lot is the floor, so a typed 0 also becomes 1 on the first press.
    curUnit_ = std::max(curUnit_ - 1, 1);
    if (auto* f = inputUnit.get()) f->SetTextWithoutNotify(std::to_string(curUnit_));
}

void SimulateUI::OnClickUnitPlus() {
    if (!curStockItem_ || !IsButtonEnabled(unitPlusBtn)) return;
    curUnit_ = std::min(curUnit_ + 1, kMaxUnit);
    if (auto* f = inputUnit.get()) f->SetTextWithoutNotify(std::to_string(curUnit_));
}

void SimulateUI::OnPriceEndEdit(const std::string& text) {
    if (!curStockItem_) return;
    // A text that isn't a number, such as the caption UpdatePriceField writes for a menu price,
    // changes neither price nor state.
    const auto v = engine::ParseDouble(text);
    if (v) {
        const float p = static_cast<float>(*v);
        if (p <= 0 || !SimulateDataSystem::CheckPriceIsCorrect(isETF_, p)) {
            SysMsg(TextTable::GetText("STip_PriceError"));
        } else {
            curPrice_ = p;
            // A typed price is an ordinary one: with NOW the server gets price type 0, even if
            // limit up had been picked before.
            curMenuState_ = GetPriceSate::NOW;
        }
    }
    // Refused or not, the field shows the price that would be sent.
    UpdateGetPriceBtnText();
    UpdatePriceField();
}

void SimulateUI::OnClickPriceMinus() {
    if (!curStockItem_ || !IsButtonEnabled(priceMinusBtn)) return;
    // Stepping away from a menu price turns it into a plain number, so the order no longer goes
    // out as limit up or limit down.
    curMenuState_ = GetPriceSate::NOW;
    curType_ = 0;
    float p = SimulateDataSystem::FixPriceToCorrect(isETF_, curPrice_, false);
    // The fall limit holds the step back: if it is 45.05, a step from 45.05 to 45.00 ends at 45.05
    // again. kMinPrice is applied last and so also covers stocks without a limit.
    if (curStockItem_->PriceHasLimit()) p = std::max(p, curStockItem_->LimitFallPrice());
    curPrice_ = std::max(p, kMinPrice);
    UpdateUIView();
}

void SimulateUI::OnClickPricePlus() {
    if (!curStockItem_ || !IsButtonEnabled(pricePlusBtn)) return;
    curMenuState_ = GetPriceSate::NOW;
    curType_ = 0;
    float p = SimulateDataSystem::FixPriceToCorrect(isETF_, curPrice_, true);
    // The rise limit is the only ceiling, and it applies only to stocks that have limits.
    if (curStockItem_->PriceHasLimit()) p = std::min(p, curStockItem_->LimitRisePrice());
    curPrice_ = p;
    UpdateUIView();
}

// ---- Order ----------------------------------------------------------------------------------------------------------

bool SimulateUI::CheckIsInOrderTime(std::string_view closeTime, std::string_view bookingStart,
                                    const engine::DateTime& marketNow) {
    const auto close = SecondsOfDay(closeTime);
    const auto booking = SecondsOfDay(bookingStart);
    // A time that can't be read doesn't block orders.
    if (!close || !booking) return true;
    // Brought to the market's own offset first, so the caller's time may carry any offset.
    const engine::DateTime t = marketNow.ToOffset(engine::kMarketOffsetMinutes);
    const int now = t.hour() * 3600 + t.minute() * 60 + t.second();
    // Orders are refused from the close up to, but not including, the booking start. With a close
    // at 13:30:00 (48600) and booking from 14:00:00 (50400), 13:45:00 (49500) is refused and
    // 14:00:00 is accepted. If booking starts at or before the close, the gap is empty and no time
    // is refused.
    return !(*close <= now && now < *booking);
}

int SimulateUI::GetOrderTypeToServer() const {
    // The server's numbers aren't the group positions: kind 1 is sent as 3, and kind 0 takes the
    // default, 1.
    switch (curKind_) {
        case 1: return 3;
        case 2: return 4;
        case 3: return 9;
        default: return 1;
    }
}

int SimulateUI::GetPriceTypeToServer() const {
    // The market type is tested first, so it wins whatever the menu state is.
    if (curType_ == 1) return 4;
    switch (curMenuState_) {
        case GetPriceSate::LIMIT_UP: return 3;
        case GetPriceSate::UNCHANGE: return 1;
        case GetPriceSate::LIMIT_DOWN: return 2;
        default: return 0;
    }
}

std::string SimulateUI::GetConditionToServer() const {
    switch (curCondition_) {
        case 0: return "R";
        case 1: return "I";
        default: return "F";
    }
}

void SimulateUI::OnClickOrder() {
    // The checks run in order and the first failure ends the attempt with its own message. Nothing
    // is sent to the server until all the local ones up to the deal choice have passed.
    if (orderInFlight_ || IsConfirmOpen()) return;
    const auto* settings = Excel::GameSettingTable::instance();
    // Without a settings table the time of day isn't checked.
    if (settings &&
        !CheckIsInOrderTime(settings->marketCloseTime, settings->bookingStartTime, engine::DateTime::MarketNow())) {
        SysMsg(TextTable::GetText("STip_NotInOrderTime"));
        return;
    }
    const StockItem* stock = curStockItem_.get();
    if (!stock) {
        SysMsg(TextTable::GetText("STip_ProductEmpty"));
        return;
    }
    if (stock->MarketType() != 1 && stock->MarketType() != 2) {
        SysMsg(TextTable::GetText("STip_CantTradeMarket"));
        return;
    }
    const auto* unitField = inputUnit.get();
    // The text is tested as well because OnUnitEndEdit leaves curUnit_ at 1 for an empty field, so
    // the number alone would pass.
    if (curUnit_ < 1 || curUnit_ > kMaxUnit || (unitField && unitField->text().empty())) {
        SysMsg(TextTable::GetText("STip_AmountError"));
        return;
    }
    // The price has to be a valid step for both order types, but only a limit order needs it to be
    // above zero.
    if (!SimulateDataSystem::CheckPriceIsCorrect(isETF_, curPrice_) || (curType_ == 0 && curPrice_ <= 0)) {
        SysMsg(TextTable::GetText("STip_PriceError"));
        return;
    }
    if (curDeal_ != 0 && curDeal_ != 1) {
        SysMsg(TextTable::GetText("STip_DealTypeError"));
        return;
    }
    // A sale depends on what the player holds, which the server is asked for. The method ends
    // here, and OnStorageCheckResponse opens the dialog if the holdings suffice.
    if (curDeal_ == 1) {
        ShowLoading(true);
        storageCheckFor_ = stock->StockID();
        auto request = std::make_shared<AcctStorageCheckRequest>();
        request->set_ResponseCB(
            HttpJsonRequest::ResponseCallback::Bind(this, &SimulateUI::OnStorageCheckResponse));
        request->set_FailCB(HttpJsonRequest::FailCallback::Bind(this, &SimulateUI::OnStorageCheckFail));
        NetworkHandler::Instance()->SendRequest(request);
        return;
    }
    if (curKind_ == 0) {
        // Whole lots of 1,000 shares at the exact decimal price, in 64 bits.
        const engine::Decimal cost =
            (engine::Decimal::FromFloat(curPrice_) * engine::Decimal(int64_t{curUnit_}) * engine::Decimal(kSharesPerLot))
                .Ceiling();
        // Two lots at 45.05 cost 45.05 * 2 * 1,000 = 90,100, and the fee goes on top. A quota
        // exactly equal to the total is enough.
        const int64_t withFee = AcctUIDataBase::GetCostWithFee(cost.ToInt64());
        if (User::Instance()->UserData().DailyQuota() < withFee) {
            SysMsg(TextTable::GetText("STip_QuotaLessError"));
            return;
        }
    }
    OpenConfirmDialog();
}

void SimulateUI::OnStorageCheckResponse(HttpJsonResponsePtr response, int64_t) {
    // Copied and cleared at once, so a repeated answer finds no check waiting and can't open the
    // dialog again.
    const std::string forStock = storageCheckFor_;
    storageCheckFor_.clear();
    // Dropped when the screen was hidden or another stock is shown now.
    if (forStock.empty() || !gameObject()->activeSelf() || !curStockItem_ || curStockItem_->StockID() != forStock) {
        ShowLoading(false);
        return;
    }
    ShowLoading(false);
    auto* r = dynamic_cast<AcctStorageCheckResponse*>(response.get());
    if (!r || !r->IsSuccess()) {
        // The server's own message is preferred; without one, the general text for insufficient
        // holdings is shown.
        SysMsg(r && r->Message() ? *r->Message() : TextTable::GetText("STip_StorageLessError"));
        return;
    }
    if (!r->CheckStockCanSaleByStorageCount(forStock, curUnit_)) {
        SysMsg(TextTable::GetText("STip_StorageLessError"));
        return;
    }
    OpenConfirmDialog();
}

void SimulateUI::OnStorageCheckFail(HttpJsonResponsePtr response) {
    // Ends the wait without opening the dialog. A failure that carries no message only takes the
    // loading display away.
    storageCheckFor_.clear();
    ShowLoading(false);
    if (response && response->Message()) SysMsg(*response->Message());
}

void SimulateUI::OpenConfirmDialog() {
    ConfirmOrderDialog* dlg = confirmOrderDlg.get();
    const StockItem* stock = curStockItem_.get();
    if (!dlg || !stock) return;
    dlg->SetProduct(TextTable::GetText("UI_SimUI_ConfirmFProduct", {stock->StockID(), stock->Name()}));
    // Keeps the index inside the table of four texts.
    const int kind = std::clamp(curKind_, 0, 3);
    dlg->SetKindDeal(TextTable::GetText(kKindTextIDs[kind]) + TextTable::GetText(curDeal_ == 0 ? "C_Buy" : "C_Sale"));
    dlg->SetCondition(kConditionTexts[std::clamp(curCondition_, 0, 2)]);
    dlg->SetAmount(TextTable::GetText("UI_SimUI_ConfirmFAmount", {std::to_string(curUnit_)}));
    dlg->SetPriceTitle(TextTable::GetText(curDeal_ == 0 ? "UI_SimUI_ConfirmTBuyPrice" : "UI_SimUI_ConfirmTSalePrice"));
    const auto* f = inputPrice.get();
    const auto* label = f ? f->textComponent() : nullptr;
    // Text and colour are taken from the price field, so a market or limit-up order reads in the
    // dialog as it does on the form. Without a field the plain number is shown.
    dlg->SetPrice(f ? f->text() : PriceFieldText(curPrice_), label ? label->color() : trading_colors::Text());
    dlg->gameObject()->SetActive(true);
    dlg->gameObject()->SetAsLastSibling();
}

void SimulateUI::OnCancelConfirm() {
    // Once the order has been sent, the dialog stays until the answer closes it.
    if (orderInFlight_) return;
    if (ConfirmOrderDialog* dlg = confirmOrderDlg.get()) dlg->gameObject()->SetActive(false);
}

void SimulateUI::OnConfirmOrder() {
    // Stops a second press from sending the order twice.
    if (orderInFlight_) return;
    const StockItem* stock = curStockItem_.get();
    if (!stock) {
        SysMsg(TextTable::GetText("STip_ProductEmpty"));
        return;
    }
    auto request = std::make_shared<SimulateOrderRequest>();
    request->set_StockID(stock->StockID());
    request->set_BuyOrSale(curDeal_ == 0 ? "B" : "S");
    request->set_Market(stock->MarketType());
    request->set_OrderType(GetOrderTypeToServer());
    request->set_Count(curUnit_);
    request->set_PriceType(GetPriceTypeToServer());
    // Sent for every price type, including market orders and limit prices, where the type goes
    // along beside it.
    request->set_Price(curPrice_);
    request->set_ORCN(GetConditionToServer());
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Bind(this, &SimulateUI::OnSimulateOrderResponse));
    request->set_FailCB(HttpJsonRequest::FailCallback::Bind(this, &SimulateUI::SimulateOrderFail));
    // Set before sending, because an answer that came during the call would clear it, and setting
    // it afterwards would then block all further orders.
    orderInFlight_ = true;
    ShowLoading(true);
    NetworkHandler::Instance()->SendRequest(request);
}

// Shared by both ways an order can end. The form is emptied after a refusal too, so the player
// starts again from the stock number.
void SimulateUI::CloseAfterAnswer() {
    orderInFlight_ = false;
    ShowLoading(false);
    if (ConfirmOrderDialog* dlg = confirmOrderDlg.get()) dlg->gameObject()->SetActive(false);
    if (auto* f = inputStockNo.get()) f->SetTextWithoutNotify("");
    ResetUI();
}

void SimulateUI::OnSimulateOrderResponse(HttpJsonResponsePtr response, int64_t) {
    // Runs before any return below, so the in-flight flag is cleared whatever the answer holds.
    CloseAfterAnswer();
    auto* r = dynamic_cast<SimulateOrderResponse*>(response.get());
    if (r && r->IsSuccess()) {
        SysMsg(TextTable::GetText("STip_OrderOK"));
        return;
    }
    const int32_t code = r ? r->Code() : 0;
    // With the status "fail", FailMessage comes before Message. If both are missing or empty, or
    // the status is anything else, the general text with the code is shown; the code is 0 for an
    // answer of another class.
    if (r && r->Status() && *r->Status() == "fail" && r->FailMessage() && !r->FailMessage()->empty()) {
        SysMsg(*r->FailMessage());
        return;
    }
    if (r && r->Message() && !r->Message()->empty() && r->Status() && *r->Status() == "fail") {
        SysMsg(*r->Message());
        return;
    }
    SysMsg(TextTable::GetText("STip_OrderFaild", {std::to_string(code)}));
}

void SimulateUI::SimulateOrderFail(HttpJsonResponsePtr response) {
    CloseAfterAnswer();
    SysMsg(TextTable::GetText("STip_OrderFaild", {std::to_string(response ? response->Code() : 0)}));
}

void SimulateUI::ShowLoading(bool on) {
    if (SceneObject* l = loadingGo.get()) {
        l->SetActive(on);
        if (on) l->SetAsLastSibling();
    }
}

void SimulateUI::SysMsg(const std::string& text) {
    // Answers can arrive late, so a message is dropped when there is no UIManager to show it.
    if (!UIManager::CheckHasInstance()) return;
    UIManager::Instance()->ShowSystemMessage(text, true, {}, false, {}, "", "", false, false, false);
}

}  // namespace Korvane
