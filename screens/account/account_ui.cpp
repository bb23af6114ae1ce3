/*
 * Runs the account screen: a summary of the player's figures and, above it, one sheet that shows
 * any of the statement pages. A page button only sends a request; the answer reaches
 * OnSheetResponse, SetPanelType stores the data and column settings, and DrawPage paints rows,
 * middle line, arrows and filters from that state. Filters and paging work on the data already
 * loaded through shown_, a list of data row indexes, while refresh asks the server again. The
 * chosen search range and the last detail request are kept so they can be sent again, until
 * CloseSheet drops them.
 */
#include "screens/account/account_ui.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "data/excel/excel_tables.h"
#include "data/text/text_table.h"
#include "engine/core/enum_traits.h"
#include "engine/routine/routine.h"
#include "engine/text/culture.h"
#include "engine/text/decimal.h"
#include "engine/text/format.h"
#include "engine/ui/widgets/style.h"
#include "flow/user.h"
#include "model/account/daily_volume_pay_data.h"
#include "model/account/order_check_ui_data.h"
#include "model/account/profit_ui_data.h"
#include "model/tutorial/tutorial_system.h"
#include "protocol/messages/account_messages.h"
#include "protocol/messages/session_messages.h"
#include "protocol/network_handler.h"
#include "screens/trading/simulate_ui_params.h"
#include "framework/debug.h"
#include "ui/share_menu.h"
#include "ui/tween_animation_manager.h"
#include "ui/ui_manager.h"

namespace Korvane {
namespace {

using engine::SceneObject;

// Ids passed with `this` when the callbacks are made. Buttons that repeat add their position to a
// base: page button 2 is 11, the modify button of row 3 is 103 and its order button 203. The bases
// must stay far enough apart that these ranges do not meet.
enum class Act : int {
    Prev,
    Next,
    Refresh,
    Back,
    PanelClosed,
    TradingClosed,
    Searched,
    Total,
    Filter,
    Page0,
    Modify0 = 100,
    Order0 = 200,
    Detail0 = 300
};

// Wait between the modify panel's callback and the new request. OnClickRefresh tests the sheet
// when the wait ends, so a sheet closed in the meantime is not asked for again.
constexpr float kRefreshDelaySeconds = 0.3f;
constexpr const char* kRefreshFade = "RefreshFade";
// Distance of the list's upper edge from the top, without and with the filter bar; the bar takes
// the difference, 136 units.
constexpr float kListTop = 168;
constexpr float kListTopWithFilters = 304;

// The invariant culture keeps the grouping the same whatever the device's language: 1234567 gives
// "1,234,567" and 0 gives "0".
std::string Money(int64_t v) { return engine::Format(engine::NumberCulture::Invariant(), "{0:#,0}", v); }

// A detail page carries the title of the list it was opened from. The return after the switch
// serves a value that is none of the cases.
const char* TitleOf(AcctPageType page) {
    switch (page) {
        case AcctPageType::ORDER_CHECK: return "UI_AcctUI_BOrderCheck";
        case AcctPageType::DEAL_CHECK: return "UI_AcctUI_BDealCheck";
        case AcctPageType::UNREALIZED_PROFITLOST:
        case AcctPageType::UNREALIZED_PROFITLOST_INFO: return "UI_AcctUI_BUnrealizePL";
        case AcctPageType::REALIZED_PROFITLOST:
        case AcctPageType::REALIZED_PROFITLOST_INFO: return "UI_AcctUI_BRealizePL";
        case AcctPageType::SETTLEMENT: return "UI_AcctUI_BSettlement";
        case AcctPageType::STORAGE: return "UI_AcctUI_BStorage";
    }
    return "UI_AcctUI_TMain";
}

}  // namespace

// ---- Search ranges ------------------------------------------------------------------------------------------

std::pair<engine::DateTime, engine::DateTime> AcctSearchRange::Of(int option, const engine::DateTime& now) {
    // Both end days count, so each step back is one day short of the name: three days up to 10 May
    // begin on 8 May, and a month up to 15 May begins on 16 April. An unknown option gives today
    // alone.
    switch (option) {
        case THREE_DAYS: return {now.AddDays(-2), now};
        case WEEK: return {now.AddDays(-6), now};
        case MONTH: return {now.AddMonths(-1).AddDays(1), now};
        default: return {now, now};
    }
}

// Returns the text id of the message to show, or an empty string when the range is good. The age
// of the range is tested first, so a range wrong on both counts reports that one. The end is
// compared by date alone, so begin and end on one day pass whatever their times.
std::string AcctSearchRange::Check(const engine::DateTime& begin, const engine::DateTime& end,
                                   const engine::DateTime& now) {
    if (begin < now.AddYears(-2)) return "UI_AcctUI_ErrMsgOverTwoYears";
    if (end.Date() < begin.Date()) return "UI_AcctUI_ErrMsgEndBeforeStart";
    return "";
}

std::string AcctSearchRange::Check(const std::string& begin, const std::string& end, const engine::DateTime& now) {
    // Exactly four, two and two digits: "2024/5/01" is refused.
    auto parse = [&](const std::string& s) -> std::optional<engine::DateTime> {
        if (s.size() != 10 || s[4] != '/' || s[7] != '/') return std::nullopt;
        // Read at the offset of `now`, so the range check compares times of one zone.
        return engine::DateTime::ParseExact(s, "yyyy/MM/dd", now.offsetMinutes());
    };
    const auto b = parse(begin);
    const auto e = parse(end);
    if (!b || !e) return "UI_AcctUI_ErrMsgSearchFormat";
    return Check(*b, *e, now);
}

// ---- Summary ---------------------------------------------------------------------------------------------------

double AccountUI::RateOf(float totalProfitRate) {
    // Turns a fraction into a percentage rounded up to two places: 0.12341 becomes 12.35, and
    // -0.12345 becomes -12.34, as a ceiling moves towards plus infinity. The product is taken in
    // decimal because a ceiling would turn a tiny binary excess into a whole extra hundredth.
    const engine::Decimal r = engine::Decimal::FromFloat(totalProfitRate) * engine::Decimal(100);
    return static_cast<double>(r.Round(2, engine::Rounding::Ceiling).ToFloat());
}

// Maps -100 to 100 percent onto a half turn: 50 gives -45 degrees and -100 gives 90. Rates beyond
// the scale stop at its end, so 250 gives -90.
float AccountUI::PointerZ(double rate) { return static_cast<float>(std::clamp(rate, -100.0, 100.0) * -0.9); }

std::string AccountUI::RateText(double rate) {
    const auto& inv = engine::NumberCulture::Invariant();
    // Zero shows as a rise, as "-0.00" would read oddly.
    if (rate == 0) rate = 0;
    const bool up = rate >= 0;
    // The plus is part of the pattern, while the minus comes from the number itself: 12.5 gives
    // "+12.50%" and -3 gives "-3.00%".
    const std::string value = engine::Format(inv, up ? "+{0:#,0.00}%" : "{0:#,0.00}%", rate);
    const std::string color = engine::ui::ToHtmlStringRGB(engine::ui::StyleColor(up ? "rise" : "fall"));
    return "<color=#" + color + ">" + value + "</color>";
}

// Connects the buttons and panels once; what they do is decided at click time from the current
// state. Scene objects are tested for null first, so a layout without one of them loses that
// control and the rest still works. The panels are initialised before they are switched off.
void AccountUI::Init() {
    uiType = UIType::UI_ACCOUNT;
    TitleID = "UI_AcctUI_TMain";
    for (size_t i = 0; i < pageButtons.size(); ++i) {
        if (SceneObject* go = pageButtons[i].get()) {
            // The position in pageButtons is taken as the enum value, so the scene's order must
            // follow AcctPageButton.
            const auto button = static_cast<AcctPageButton>(i);
            SetClickCB(go, VoidDelegate::Make(this, [this, button](SceneObject*) { OnClickPage(button); },
                                              static_cast<int>(Act::Page0) + static_cast<int>(i)));
        }
    }
    if (SceneObject* go = btnPrev.get())
        SetClickCB(go, VoidDelegate::Make(this, [this](SceneObject*) { OnClickPrev(); }, Act::Prev));
    if (SceneObject* go = btnNext.get())
        SetClickCB(go, VoidDelegate::Make(this, [this](SceneObject*) { OnClickNext(); }, Act::Next));
    if (SceneObject* go = btnRefresh.get())
        SetClickCB(go, VoidDelegate::Make(this, [this](SceneObject*) { OnClickRefresh(); }, Act::Refresh));
    if (SceneObject* go = btnTotal.get())
        SetClickCB(go, VoidDelegate::Make(this, [this](SceneObject*) { OnClickTotal(); }, Act::Total));
    for (size_t i = 0; i < filterLabels.size(); ++i)
        if (SimulateLabelItem* l = filterLabels[i].get()) {
            // A label's position is its meaning: OnClickFilter and DrawFilters both read it as a
            // FILTER_ constant, so the array must keep that order.
            l->index = static_cast<int>(i);
            l->SetClickCB(SimulateLabelItem::ClickCallback::Make(this, [this](int label) { OnClickFilter(label); },
                                                                 Act::Filter));
        }
    backCB = VoidDelegate::Make(this, [this](SceneObject*) { OnClickBack(); }, Act::Back);
    for (size_t r = 0; r < sheetRows.size(); ++r) {
        SceneObject* rowGo = sheetRows[r].get();
        if (!rowGo) continue;
        // The callbacks hold the row on the screen and not the data row. DataRowAt translates it
        // at click time, so turning a page or filtering needs no new callbacks.
        const int row = static_cast<int>(r);
        if (SceneObject* b = rowGo->Find("BtnModify"))
            SetClickCB(b, VoidDelegate::Make(this, [this, row](SceneObject*) { OnClickModify(row); },
                                             static_cast<int>(Act::Modify0) + row));
        if (SceneObject* b = rowGo->Find("BtnOrder"))
            SetClickCB(b, VoidDelegate::Make(this, [this, row](SceneObject*) { OnClickOrder(row); },
                                             static_cast<int>(Act::Order0) + row));
        if (SceneObject* b = rowGo->Find("BtnDetail"))
            SetClickCB(b, VoidDelegate::Make(this, [this, row](SceneObject*) { OnClickDetail(row); },
                                             static_cast<int>(Act::Detail0) + row));
    }
    if (AcctSearchPanel* search = acctSearchPanel.get()) {
        search->Init(Callback<std::string, std::string>::Make(
            this,
            [this](std::string begin, std::string end) {
                if (AcctSearchPanel* p = acctSearchPanel.get()) p->HidePanel();
                // Stored before the send, because SendRealProfit reads the range from here. It
                // also serves refreshes and the way back from a detail page.
                keptSearch_ = std::make_pair(std::move(begin), std::move(end));
                SendRealProfit();
            },
            Act::Searched));
        search->gameObject()->SetActive(false);
    }
    if (AcctModifyOrderPanel* panel = modifyOrderPanel.get()) {
        // The server has the change in hand a moment after its answer; the sheet asks again then.
        panel->Init(Callback<bool>::Make(
            this, [this](bool) { StartCoroutine(engine::After(kRefreshDelaySeconds, [this] { OnClickRefresh(); })); },
            Act::PanelClosed));
        panel->gameObject()->SetActive(false);
    }
    if (AcctTotalInfoPanel* total = totalPanel.get()) {
        total->Init();
        total->gameObject()->SetActive(false);
    }
}

// Translates a row on the screen into an index into the statement's data, or -1 when the row is
// empty. With 5 rows a page, row 1 of page 2 is position 6 in shown_; if a filter hides rows,
// shown_[6] may well be data row 9. Callers must test for -1 before using the result.
int AccountUI::DataRowAt(int row) const {
    if (row < 0 || row >= kRowsPerPage) return -1;
    const size_t index = static_cast<size_t>((curPage_ - 1) * kRowsPerPage + row);
    return index < shown_.size() ? shown_[index] : -1;
}

void AccountUI::OnClickOrder(int row) {
    const int d = DataRowAt(row);
    if (!canOrder_ || !IsSheetOpen() || !uiData_ || d < 0 || !UIManager::CheckHasInstance()) return;
    // The id list is checked on its own, as its length need not match DataCount. A row without an
    // id opens nothing.
    if (static_cast<size_t>(d) >= uiData_->OrderIDList().size() || uiData_->OrderIDList()[static_cast<size_t>(d)].empty())
        return;
    Debug::Log(fmt::format("[AccountUI] order row {}", d));
    auto params = std::make_shared<SimulateUIParams>();
    params->stockID = uiData_->OrderIDList()[static_cast<size_t>(d)];
    params->dealType = 0;
    // Closing the trading screen only closes it: it leaves the page history too, so this screen's back
    // and Escape act here again.
    params->onCloseUICB = Callback<>::Make(
        this,
        [this] {
            UIManager* ui = UIManager::Instance();
            ui->HideUI(UIType::UI_SIMULATE);
            ui->RemoveUIFromHistory(UIType::UI_SIMULATE);
            // Asks for the statement again, so the sheet shows what the server holds after the
            // visit to the trading screen.
            OnClickRefresh();
        },
        Act::TradingClosed);
    UIManager::Instance()->ShowUIWithUIParams(UIType::UI_SIMULATE, params, 0);
}

void AccountUI::OnClickModify(int row) {
    if (curPageType_ != AcctPageType::ORDER_CHECK || !IsSheetOpen()) return;
    // The page type alone does not prove the type of the data, which may also be absent; the cast
    // gives null in both cases.
    const auto* orders = dynamic_cast<const OrderCheckUIData*>(uiData_.get());
    const int d = DataRowAt(row);
    if (!orders || d < 0 || static_cast<size_t>(d) >= orders->serverDataList.size()) return;
    const OrderCheckData& order = orders->serverDataList[static_cast<size_t>(d)];
    // DrawPage hides the button on such rows; the same rule is held here for the click itself.
    if (!order.IsCanModify()) return;
    Debug::Log(fmt::format("[AccountUI] modify row {}", d));
    if (AcctModifyOrderPanel* panel = modifyOrderPanel.get()) panel->ShowPanel(order);
}

// Records what is asked for in detailAsk_ before sending, so a refresh of the detail page can
// repeat the request without the list row, whose data has been replaced by then. Pages other than
// the two profit lists have no detail request and return early.
void AccountUI::OnClickDetail(int row) {
    const int d = DataRowAt(row);
    if (!hasDetail_ || !IsSheetOpen() || !uiData_ || d < 0) return;
    Debug::Log(fmt::format("[AccountUI] detail row {}", d));
    const size_t i = static_cast<size_t>(d);
    if (curPageType_ == AcctPageType::REALIZED_PROFITLOST) {
        DetailAsk ask{AcctPageType::REALIZED_PROFITLOST_INFO, "", ""};
        if (const auto* real = dynamic_cast<const RealProfitUIData*>(uiData_.get());
            real && i < real->serverDataList.size()) {
            ask.stockID = real->serverDataList[i].StockID;
            ask.begin = real->serverDataList[i].TradeDate;
            // The slashes are taken out for the request: "2024/05/01" is sent as "20240501".
            std::erase(ask.begin, '/');
        }
        detailAsk_ = std::move(ask);
    } else if (curPageType_ == AcctPageType::UNREALIZED_PROFITLOST) {
        if (i >= uiData_->OrderIDList().size()) return;
        // The begin date stays empty, since the request for an unrealised position carries the
        // stock id alone.
        detailAsk_ = DetailAsk{AcctPageType::UNREALIZED_PROFITLOST_INFO, uiData_->OrderIDList()[i], ""};
    } else {
        return;
    }
    SendDetail();
}

// Shared by the first click and by refresh. It works from detailAsk_ only, and the page stored
// there picks the request type and later tells OnSheetResponse where the answer belongs.
void AccountUI::SendDetail() {
    if (!detailAsk_) return;
    if (detailAsk_->page == AcctPageType::REALIZED_PROFITLOST_INFO) {
        auto r = std::make_shared<AcctRealProfitDetailRequest>();
        r->set_TradeDate(detailAsk_->begin);
        r->set_StockID(detailAsk_->stockID);
        Send(detailAsk_->page, r);
    } else {
        auto r = std::make_shared<AcctUnrealProfitDetailRequest>();
        r->set_StockID(detailAsk_->stockID);
        Send(detailAsk_->page, r);
    }
}

void AccountUI::ShowUI() {
    UIBase::ShowUI();
    if (ShareMenu* menu = shareMenu.get()) {
        menu->SetTitleText(TextTable::GetText(TitleID));
        menu->SetIsShowArrow(false);
    }
    // The screen opens on its summary: a statement, search or filter left from before is dropped
    // first.
    CloseSheet();
    DrawSummary();
    if (const auto* t = Excel::TutorialSettingTable::instance()) TutorialSystem::Instance()->StartTutorial(t->account);
}

// Closes what lies on top before the base class hides the screen. The totals panel is not named
// here because CloseSheet hides it. An answer that arrives once the screen is inactive is dropped
// by OnSheetResponse.
void AccountUI::HideUI(const HideCallback& callback, UIType type) {
    if (AcctSearchPanel* search = acctSearchPanel.get()) search->HidePanel();
    if (AcctModifyOrderPanel* panel = modifyOrderPanel.get()) panel->HidePanel();
    CloseSheet();
    UIBase::HideUI(callback, type);
}

void AccountUI::DrawSummary() {
    const UserData& u = User::Instance()->UserData();
    // One rounded rate feeds both the text and the pointer, so the two agree.
    const double rate = RateOf(u.TotalProfitRate());
    if (auto* t = txTotalPL.get()) t->SetText(TextTable::GetText("UI_AcctUI_TTotalPL", {RateText(rate)}));
    if (auto* r = rtTpPointer.get()) r->set_localEulerAngles({0, 0, PointerZ(rate)});
    auto set = [](const engine::Ref<TableText>& l, int64_t v) {
        if (auto* t = l.get()) t->SetText(Money(v));
    };
    set(txCash, u.Cash());
    set(txSecurities, u.Securities());
    set(txNetAssets, u.NetAssets());
    set(txProfitLose, u.ProfitLose());
    set(txDailyQuota, u.DailyQuota());
    set(txSettlement, int64_t{u.SettlementDay1()} + int64_t{u.SettlementDay2()});
    set(txLoanCash, u.LoanCash());
    // Zero keeps the neutral text colour here, unlike the total rate and ProfitText, which colour
    // it as a rise.
    if (auto* t = txProfitLose.get())
        t->set_color(u.ProfitLose() > 0   ? engine::ui::StyleColor("rise")
                     : u.ProfitLose() < 0 ? engine::ui::StyleColor("fall")
                                          : engine::ui::StyleColor("text"));
}

// ---- Pages -------------------------------------------------------------------------------------------------------

void AccountUI::OnClickPage(AcctPageButton button) {
    // Nothing on the sheet changes yet: the old page stays until the answer arrives, and a refused
    // or failed request leaves it in place.
    switch (button) {
        case AcctPageButton::ORDER_CHECK:
            Send(AcctPageType::ORDER_CHECK, std::make_shared<AcctOrderCheckRequest>());
            break;
        case AcctPageButton::DEAL_CHECK: {
            auto r = std::make_shared<AcctDealDetailRequest>();
            r->set_OrderID("-1");
            Send(AcctPageType::DEAL_CHECK, r);
            break;
        }
        case AcctPageButton::UNREALIZED:
            Send(AcctPageType::UNREALIZED_PROFITLOST, std::make_shared<AcctUnrealProfitRequest>());
            break;
        case AcctPageButton::REALIZED:
            // The search in force again, else the player picks a range first.
            if (keptSearch_) SendRealProfit();
            else if (AcctSearchPanel* panel = acctSearchPanel.get()) panel->ShowPanel();
            break;
        // The settlement page has no statement request of its own. It asks for the player's info,
        // and OnSheetResponse then builds the page with DailyVolumePayData.
        case AcctPageButton::SETTLEMENT: Send(AcctPageType::SETTLEMENT, std::make_shared<PlayerInfoRequest>()); break;
        case AcctPageButton::STORAGE: Send(AcctPageType::STORAGE, std::make_shared<AcctStorageCheckRequest>()); break;
    }
}

// Needs keptSearch_ to be set, as it is read without a test; each caller either checks it or has
// just filled it.
void AccountUI::SendRealProfit() {
    auto r = std::make_shared<AcctRealProfitRequest>();
    r->set_BeginDate(keptSearch_->first);
    r->set_EndDate(keptSearch_->second);
    Send(AcctPageType::REALIZED_PROFITLOST, r);
}

// The page is bound into the response callback, so an answer is drawn as the page it was asked for
// even if another one is on the sheet by then. A failure is told to the player only when it brings
// a message.
void AccountUI::Send(AcctPageType page, std::shared_ptr<HttpJsonRequest> request) {
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Make(
        this, [this, page](HttpJsonResponsePtr r, int64_t) { OnSheetResponse(page, std::move(r)); },
        static_cast<int>(page)));
    request->set_FailCB(HttpJsonRequest::FailCallback::Make(
        this,
        [this](HttpJsonResponsePtr r) {
            if (r && r->Message()) SysMsg(*r->Message());
        },
        0));
    NetworkHandler::Instance()->SendRequest(std::move(request));
}

void AccountUI::OnSheetResponse(AcctPageType page, HttpJsonResponsePtr response) {
    // An answer may come after the screen was hidden; drawing it then would reopen the sheet
    // behind the player's back.
    if (!gameObject()->activeSelf() || !response) return;
    Debug::Log(fmt::format("[AccountUI] {} answered {}", engine::EnumName(page), response->Code()));
    // A refusal in a 200 answer is said, never shown as an empty statement.
    if (!response->IsSuccess()) {
        SysMsg(response->Message().value_or(TextTable::GetText("Ret_400")));
        return;
    }
    // Stays null when the answer is not an account query. SetPanelType accepts that, and the page
    // is drawn with no rows.
    std::shared_ptr<AcctUIDataBase> data;
    if (page == AcctPageType::SETTLEMENT) {
        auto dvp = std::make_shared<DailyVolumePayData>();
        dvp->UpdateData();
        data = dvp;
    } else if (auto* q = dynamic_cast<AcctQueryResponse*>(response.get())) {
        data = q->AcctAllData();
    }
    // A refresh of the open page keeps the page number, and DrawPage pulls it back if the new data
    // is shorter. Another page, or a sheet that was closed, starts at 1.
    if (!IsSheetOpen() || page != curPageType_) curPage_ = 1;
    SetPanelType(page, std::move(data));
}

void AccountUI::SetPanelType(AcctPageType page, std::shared_ptr<AcctUIDataBase> data) {
    // Both flags must be taken before curPageType_ is overwritten and the sheet is switched on, or
    // each answer would look like a refresh.
    const bool wasOpen = IsSheetOpen();
    const bool newPage = !wasOpen || page != curPageType_;
    TweenAnimationManager* tweens = tweenManager();
    // Rewound while the sheet is still off, so it does not appear at full strength for a moment
    // before the fade starts.
    if (!wasOpen && tweens) tweens->DORewind(kRefreshFade);
    curPageType_ = page;
    uiData_ = std::move(data);
    lastUpdateTime_ = engine::DateTime::Now();
    Excel::AcctUISettingDef row;
    if (const auto* table = Excel::AcctUISettingTable::instance();
        table && table->TryGetValue(std::string(engine::EnumName(page)), row)) {
        // A page without its settings row keeps the columns it had.
        columnTitles_.clear();
        for (const auto& id : row.colTitleID) columnTitles_.push_back(TextTable::GetText(id));
        canOrder_ = row.canOrder;
        canModify_ = row.canModify;
        hasDetail_ = row.hasDetail;
    }
    if (SceneObject* s = sheetGo.get()) s->SetActive(true);
    if (ShareMenu* menu = shareMenu.get()) menu->SetTitleText(TextTable::GetText(TitleOf(page)));
    // Comes after the settings above, since DrawPage reads the column titles and the button
    // switches.
    DrawPage();
    // A new statement fades in; a refresh of the one shown does not.
    if (newPage && tweens) tweens->DORestartByID(kRefreshFade);
}

// The sheet object's own active flag is the state, and a missing object counts as closed. Test
// this before relying on curPageType_, which keeps its last value after the sheet closes.
bool AccountUI::IsSheetOpen() const {
    const SceneObject* s = sheetGo.get();
    return s && s->activeSelf();
}

// Rebuilds the list of data rows that pass the filter, in data order. With four orders of which
// rows 1 and 3 can be modified, the modifiable filter gives {1, 3}; without a filter it is {0, 1,
// 2, 3}.
void AccountUI::RecomputeShown() {
    shown_.clear();
    if (!uiData_) return;
    // Null on other pages, where the modifiable filter therefore hides nothing.
    const auto* orders =
        curPageType_ == AcctPageType::ORDER_CHECK ? dynamic_cast<const OrderCheckUIData*>(uiData_.get()) : nullptr;
    const AcctSimpleData* simple = uiData_->SimpleData();
    for (int d = 0; d < uiData_->DataCount; ++d) {
        const size_t i = static_cast<size_t>(d);
        bool hide = false;
        if (filter_ == Filter::MODIFIABLE) {
            hide = orders && (i >= orders->serverDataList.size() || !orders->serverDataList[i].IsCanModify());
        } else if (filter_ == Filter::KIND) {
            // A row without a kind is none of them.
            hide = !simple || i >= simple->OrderTypeList().size() || simple->OrderTypeList()[i] != filterKind_;
        }
        if (!hide) shown_.push_back(d);
    }
}

// Changes the state only; the caller redraws.
void AccountUI::ClearFilter() {
    filter_ = Filter::NONE;
    filterKind_ = 0;
}

void AccountUI::OnClickSelectAll() {
    ClearFilter();
    curPage_ = 1;
    DrawPage();
}

void AccountUI::OnClickModifyFilter() {
    if (curPageType_ != AcctPageType::ORDER_CHECK) return;
    ClearFilter();
    filter_ = Filter::MODIFIABLE;
    curPage_ = 1;
    DrawPage();
}

// Kinds 1 to 4 filter by that kind and other values show all rows. The page number is kept, and
// DrawPage lowers it if need be: on page 3, a kind that fills only one page ends up on page 1.
void AccountUI::UpdateFilterSkipListByOrder(int kind) {
    ClearFilter();
    if (kind >= 1 && kind <= 4) {
        filter_ = Filter::KIND;
        filterKind_ = kind;
    }
    DrawPage();
}

void AccountUI::OnClickFilter(int label) {
    switch (label) {
        case FILTER_ALL:
            // "All" of the kinds keeps the page, as the kinds do.
            if (curPageType_ == AcctPageType::ORDER_CHECK) OnClickSelectAll();
            else UpdateFilterSkipListByOrder(0);
            break;
        case FILTER_MODIFIABLE: OnClickModifyFilter(); break;
        case FILTER_STOCK:
        case FILTER_LOANSTOCK:
        case FILTER_STOCKLOAN:
        // Gives FILTER_STOCK kind 1 and FILTER_DAYTRADING kind 4, which needs the four constants
        // to be consecutive. DrawFilters uses the same sum to mark the selected label.
        case FILTER_DAYTRADING: UpdateFilterSkipListByOrder(label - FILTER_STOCK + 1); break;
        default: break;
    }
}

void AccountUI::OnClickTotal() {
    AcctTotalInfoPanel* panel = totalPanel.get();
    if (!panel || !IsSheetOpen()) return;
    // Points into uiData_, so it is used within this call and not kept. It stays null when the
    // data is not of the page's type, and the panel is then reset instead of showing older sums.
    const ProfitTotalInfo* totals = nullptr;
    if (curPageType_ == AcctPageType::REALIZED_PROFITLOST) {
        panel->SetLineOneTitle(TextTable::GetText("UI_AcctUI_TolTReceivealbe"));
        if (const auto* real = dynamic_cast<const RealProfitUIData*>(uiData_.get())) totals = &real->totalInfo;
    } else if (curPageType_ == AcctPageType::UNREALIZED_PROFITLOST) {
        panel->SetLineOneTitle(TextTable::GetText("UI_AcctUI_TolTMarketPrice"));
        if (const auto* unreal = dynamic_cast<const UnrealProfitUIData*>(uiData_.get())) totals = &unreal->totalInfo;
    } else {
        return;
    }
    // The two lists share one panel: the first line is the market price for unrealised and the
    // receivable amount for realised results, and this flag is also handed over with the estimated
    // fee.
    const bool unrealised = curPageType_ == AcctPageType::UNREALIZED_PROFITLOST;
    if (totals) {
        panel->LineOnePrice(Money(unrealised ? totals->MarketPrice : totals->Receiveable));
        panel->Cost(Money(totals->Cost));
        panel->Profit(ProfitText(totals->Profit));
        panel->Fee(Money(totals->Fee));
        panel->SetEstimateFee(unrealised, Money(totals->EstimateFee));
    } else {
        panel->ResetPanel();
        panel->SetEstimateFee(unrealised, "0");
    }
    panel->ShowPanel();
}

// Colours an amount by its sign, with zero counted as a rise. No plus is added, unlike RateText:
// 1500 gives "1,500" and -1500 gives "-1,500".
std::string AccountUI::ProfitText(int64_t profit) {
    const std::string color = engine::ui::ToHtmlStringRGB(engine::ui::StyleColor(profit < 0 ? "fall" : "rise"));
    return "<color=#" + color + ">" + Money(profit) + "</color>";
}

void AccountUI::DrawPage() {
    // Must come first: the page count, DataRowAt and the profit sum below all read shown_.
    RecomputeShown();
    const int count = ShownCount();
    // Rounds up, so 11 rows at 5 a page make 3 pages. An empty statement still has one page, which
    // also keeps the bounds of the clamp below in order.
    maxPage_ = std::max(1, (count + kRowsPerPage - 1) / kRowsPerPage);
    curPage_ = std::clamp(curPage_, 1, maxPage_);
    const auto* orders = dynamic_cast<const OrderCheckUIData*>(uiData_.get());
    const auto* holdings = curPageType_ == AcctPageType::STORAGE ? dynamic_cast<const StorageData*>(uiData_.get())
                                                                 : nullptr;
    for (size_t r = 0; r < sheetRows.size(); ++r) {
        SceneObject* row = sheetRows[r].get();
        if (!row) continue;
        const int d = DataRowAt(static_cast<int>(r));
        // Rows are reused from page to page, so those past the end of the data are switched off
        // and not just left alone.
        row->SetActive(d >= 0);
        if (d < 0) continue;
        const size_t i = static_cast<size_t>(d);
        if (SceneObject* b = row->Find("BtnOrder")) b->SetActive(canOrder_);
        if (SceneObject* b = row->Find("BtnDetail")) b->SetActive(hasDetail_);
        if (SceneObject* b = row->Find("BtnModify"))
            b->SetActive(canModify_ && orders && i < orders->serverDataList.size() &&
                         orders->serverDataList[i].IsCanModify());
        // The holdings block belongs to the storage page alone and is switched off for other
        // pages, as the same row objects serve them all.
        if (SceneObject* hold = row->Find("Hold")) {
            hold->SetActive(holdings != nullptr);
            if (holdings) {
                auto put = [&](const char* cell, const std::vector<std::string>& list) {
                    // A list that is too short writes an empty text, so the value from the
                    // previous drawing does not stay in the cell.
                    if (SceneObject* v = hold->Find(std::string(cell) + "/Value"))
                        if (auto* l = v->GetComponent<TableText>()) l->SetText(i < list.size() ? list[i] : "");
                };
                put("BuyOrder", holdings->BuyOrderList());
                put("BuyDeal", holdings->BuyDealList());
                put("SaleOrder", holdings->SaleOrderList());
                put("SaleDeal", holdings->SaleDealList());
            }
        }
        // Reached only for a row found in shown_, which is empty without data, so uiData_ is set
        // here.
        const auto& dic = uiData_->AllDataDic();
        for (int c = 0; c < kCellsPerRow; ++c) {
            SceneObject* cell = row->Find("C" + std::to_string(c));
            if (!cell) continue;
            // The column titles decide how many cells a row shows. A column with a title but no
            // value for this row stays visible and blank.
            const bool has = static_cast<size_t>(c) < columnTitles_.size();
            cell->SetActive(has);
            if (!has) continue;
            std::string value;
            if (auto it = dic.find(c); it != dic.end() && i < it->second.size()) value = it->second[i];
            if (SceneObject* t = cell->Find("Title"))
                if (auto* l = t->GetComponent<TableText>()) l->SetText(columnTitles_[static_cast<size_t>(c)]);
            if (SceneObject* v = cell->Find("Value"))
                if (auto* l = v->GetComponent<TableText>()) l->SetText(value);
        }
    }
    if (SceneObject* e = emptyGo.get()) e->SetActive(count == 0);
    const std::string countLine = TextTable::GetText(
        "UI_AcctUI_MidDataCount", {std::to_string(count), std::to_string(curPage_), std::to_string(maxPage_)});
    std::string middle;
    switch (curPageType_) {
        case AcctPageType::ORDER_CHECK:
        case AcctPageType::DEAL_CHECK:
            middle = TextTable::GetText("UI_AcctUI_MidTime", {lastUpdateTime_.Format("HH:mm:ss")}) + countLine;
            break;
        case AcctPageType::SETTLEMENT: {
            // The same sum as the summary's settlement figure. Each day is widened to 64 bits
            // before the addition, so a narrower type cannot overflow.
            const UserData& u = User::Instance()->UserData();
            middle = TextTable::GetText("UI_AcctUI_MidTReceiveable",
                                        {Money(int64_t{u.SettlementDay1()} + int64_t{u.SettlementDay2()})});
            break;
        }
        case AcctPageType::STORAGE: middle = countLine; break;
        default: {
            int64_t total = 0;
            if (const AcctSimpleData* simple = uiData_ ? uiData_->SimpleData() : nullptr) {
                // With no row hidden the statement's own total is shown. Otherwise the visible
                // rows are added up: for profits of 100, -40 and 25 with the second one hidden,
                // the line shows 125.
                if (count == uiData_->DataCount) {
                    total = simple->TotalProfit();
                } else {
                    for (const int d : shown_)
                        if (static_cast<size_t>(d) < simple->ProfitList().size())
                            total += simple->ProfitList()[static_cast<size_t>(d)];
                }
            }
            middle = TextTable::GetText("UI_AcctUI_MidTProfit", {Money(total)}) + "\n" + countLine;
        }
    }
    if (auto* t = txMiddleInfo.get()) t->SetText(middle);
    if (auto* t = txPage.get()) t->SetText(std::to_string(curPage_) + " / " + std::to_string(maxPage_));
    if (SceneObject* b = btnPrev.get()) b->SetActive(curPage_ > 1);
    if (SceneObject* b = btnNext.get()) b->SetActive(curPage_ < maxPage_);
    DrawFilters();
}

void AccountUI::DrawFilters() {
    // These flags depend on the page type alone: the order page, the pages that filter by kind,
    // and the pages with a totals button. The unrealised list belongs to both of the last two.
    const bool orderPage = curPageType_ == AcctPageType::ORDER_CHECK;
    const bool kinds = curPageType_ == AcctPageType::STORAGE || curPageType_ == AcctPageType::UNREALIZED_PROFITLOST;
    const bool totals =
        curPageType_ == AcctPageType::UNREALIZED_PROFITLOST || curPageType_ == AcctPageType::REALIZED_PROFITLOST;
    for (size_t i = 0; i < filterLabels.size(); ++i) {
        SimulateLabelItem* l = filterLabels[i].get();
        if (!l) continue;
        bool on = false;
        switch (static_cast<int>(i)) {
            case FILTER_ALL: on = orderPage || kinds; break;
            case FILTER_MODIFIABLE: on = orderPage; break;
            case FILTER_DAYTRADING: on = curPageType_ == AcctPageType::UNREALIZED_PROFITLOST; break;
            default: on = kinds;
        }
        l->gameObject()->SetActive(on);
        // At most one label is marked, because filter_ holds a single value. For a kind, the
        // label's position is turned back into its number, so filterKind_ 1 marks FILTER_STOCK.
        const bool selected = (i == FILTER_ALL && filter_ == Filter::NONE) ||
                              (i == FILTER_MODIFIABLE && filter_ == Filter::MODIFIABLE) ||
                              (i >= FILTER_STOCK && filter_ == Filter::KIND &&
                               filterKind_ == static_cast<int>(i) - FILTER_STOCK + 1);
        l->SetSelect(selected);
    }
    if (SceneObject* b = btnTotal.get()) b->SetActive(totals);
    const bool bar = orderPage || kinds || totals;
    if (SceneObject* f = filterGo.get()) f->SetActive(bar);
    // Without the bar the list takes its room.
    const float top = bar ? kListTopWithFilters : kListTop;
    // The upper offset is negative because it runs down from the top edge: 304 is set as -304. The
    // x value is passed through unchanged.
    if (auto* rt = listRT.get()) rt->set_offsetMax({rt->offsetMax().x, -top});
    if (auto* rt = emptyRT.get()) rt->set_offsetMax({rt->offsetMax().x, -top});
}

// Turns the page within the loaded data, with no request. The limit is tested here as well as by
// hiding the arrow in DrawPage.
void AccountUI::OnClickPrev() {
    if (curPage_ <= 1) return;
    --curPage_;
    DrawPage();
}

void AccountUI::OnClickNext() {
    if (curPage_ >= maxPage_) return;
    ++curPage_;
    DrawPage();
}

// Sends the current page's request again; the sheet is redrawn when the answer comes. It does
// nothing without an open sheet, which matters for the callers that run late, such as the delayed
// one after the modify panel.
void AccountUI::OnClickRefresh() {
    if (!IsSheetOpen()) return;
    switch (curPageType_) {
        case AcctPageType::ORDER_CHECK: OnClickPage(AcctPageButton::ORDER_CHECK); break;
        case AcctPageType::DEAL_CHECK: OnClickPage(AcctPageButton::DEAL_CHECK); break;
        case AcctPageType::UNREALIZED_PROFITLOST: OnClickPage(AcctPageButton::UNREALIZED); break;
        case AcctPageType::REALIZED_PROFITLOST:
            // Unlike the page button, a refresh without a kept range does not open the search
            // panel.
            if (keptSearch_) SendRealProfit();
            break;
        case AcctPageType::UNREALIZED_PROFITLOST_INFO:
        case AcctPageType::REALIZED_PROFITLOST_INFO:
            // detailAsk_ outlives the return to the list, so its page is compared to avoid
            // repeating a request of the other kind.
            if (detailAsk_ && detailAsk_->page == curPageType_) SendDetail();
            break;
        case AcctPageType::SETTLEMENT: OnClickPage(AcctPageButton::SETTLEMENT); break;
        case AcctPageType::STORAGE: OnClickPage(AcctPageButton::STORAGE); break;
    }
}

// Each press closes one layer, from the top down: an open panel, then the sheet, then the screen
// itself. The order of the tests is the order in which they are left, so a new panel needs its own
// test before the sheet's.
void AccountUI::OnClickBack() {
    if (AcctSearchPanel* search = acctSearchPanel.get(); search && search->IsShown()) {
        search->HidePanel();
        return;
    }
    if (AcctModifyOrderPanel* panel = modifyOrderPanel.get(); panel && panel->IsShown()) {
        panel->OnClickClose();
        return;
    }
    if (AcctTotalInfoPanel* total = totalPanel.get(); total && total->IsShown()) {
        total->HidePanel();
        return;
    }
    if (!IsSheetOpen()) {
        OnPrePageButtonClick(nullptr);
        return;
    }
    // A detail page goes back to its list.
    if (curPageType_ == AcctPageType::REALIZED_PROFITLOST_INFO) {
        // The search range is still kept at this point, so the list is asked for again without
        // showing the search panel.
        OnClickPage(AcctPageButton::REALIZED);
        return;
    }
    if (curPageType_ == AcctPageType::UNREALIZED_PROFITLOST_INFO) {
        OnClickPage(AcctPageButton::UNREALIZED);
        return;
    }
    CloseSheet();
    if (ShareMenu* menu = shareMenu.get()) menu->SetTitleText(TextTable::GetText(TitleID));
    // The player's figures may have moved with the statements; the answer's hook refreshes them.
    auto request = std::make_shared<PlayerInfoRequest>();
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Make(
        this, [this](HttpJsonResponsePtr, int64_t) { DrawSummary(); }, 99));
    NetworkHandler::Instance()->SendRequest(request);
    // Draws the figures at hand at once; the callback above draws again when the answer is in.
    DrawSummary();
}

// Returns to the state with no statement. uiData_ and shown_ are emptied together, since shown_
// holds indexes into that data. The column settings and curPageType_ stay as they were until the
// next answer.
void AccountUI::CloseSheet() {
    if (SceneObject* s = sheetGo.get()) s->SetActive(false);
    if (AcctTotalInfoPanel* total = totalPanel.get()) total->HidePanel();
    uiData_.reset();
    shown_.clear();
    keptSearch_.reset();
    detailAsk_.reset();
    ClearFilter();
    curPage_ = 1;
}

// Without a UI manager the message is dropped silently.
void AccountUI::SysMsg(const std::string& text) {
    if (UIManager::CheckHasInstance())
        UIManager::Instance()->ShowSystemMessage(text, true, {}, false, {}, "", "", false, false, false);
}

}  // namespace Korvane
