#include "screens/account/account_ui.h"

#include <algorithm>
#include <cmath>

#include "data/excel/excel_tables.h"
#include "data/text/text_table.h"
#include "engine/core/enum_traits.h"
#include "engine/text/culture.h"
#include "engine/text/decimal.h"
#include "engine/text/format.h"
#include "engine/ui/widgets/style.h"
#include "flow/user.h"
#include "model/account/daily_volume_pay_data.h"
#include "model/account/order_check_ui_data.h"
#include "model/tutorial/tutorial_system.h"
#include "protocol/messages/account_messages.h"
#include "protocol/messages/session_messages.h"
#include "protocol/network_handler.h"
#include "screens/trading/simulate_ui_params.h"
#include "ui/share_menu.h"
#include "ui/ui_manager.h"

namespace Korvane {
namespace {

using engine::SceneObject;

enum class Act : int { Prev, Next, Refresh, Back, PanelClosed, TradingClosed, Searched, Page0, Modify0 = 100, Order0 = 200 };

std::string Money(int64_t v) { return engine::Format(engine::NumberCulture::Invariant(), "{0:#,0}", v); }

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
    switch (option) {
        case THREE_DAYS: return {now.AddDays(-2), now};
        case WEEK: return {now.AddDays(-6), now};
        case MONTH: return {now.AddMonths(-1).AddDays(1), now};
        default: return {now, now};
    }
}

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
        return engine::DateTime::ParseExact(s, "yyyy/MM/dd", now.offsetMinutes());
    };
    const auto b = parse(begin);
    const auto e = parse(end);
    if (!b || !e) return "UI_AcctUI_ErrMsgSearchFormat";
    return Check(*b, *e, now);
}

// ---- Summary ---------------------------------------------------------------------------------------------------

double AccountUI::RateOf(float totalProfitRate) {
    const engine::Decimal r = engine::Decimal::FromFloat(totalProfitRate) * engine::Decimal(100);
    return static_cast<double>(r.Round(2, engine::Rounding::Ceiling).ToFloat());
}

float AccountUI::PointerZ(double rate) { return static_cast<float>(std::clamp(rate, -100.0, 100.0) * -0.9); }

std::string AccountUI::RateText(double rate) {
    const auto& inv = engine::NumberCulture::Invariant();
    // Zero shows as a rise, as "-0.00" would read oddly.
    if (rate == 0) rate = 0;
    const bool up = rate >= 0;
    const std::string value = engine::Format(inv, up ? "+{0:#,0.00}%" : "{0:#,0.00}%", rate);
    const std::string color = engine::ui::ToHtmlStringRGB(engine::ui::StyleColor(up ? "rise" : "fall"));
    return "<color=#" + color + ">" + value + "</color>";
}

void AccountUI::Init() {
    uiType = UIType::UI_ACCOUNT;
    TitleID = "UI_AcctUI_TMain";
    for (size_t i = 0; i < pageButtons.size(); ++i) {
        if (SceneObject* go = pageButtons[i].get()) {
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
    backCB = VoidDelegate::Make(this, [this](SceneObject*) { OnClickBack(); }, Act::Back);
    for (size_t r = 0; r < sheetRows.size(); ++r) {
        SceneObject* button = sheetRows[r] ? sheetRows[r]->Find("BtnModify") : nullptr;
        if (!button) continue;
        const int row = static_cast<int>(r);
        SetClickCB(button, VoidDelegate::Make(this, [this, row](SceneObject*) { OnClickModify(row); },
                                              static_cast<int>(Act::Modify0) + row));
        if (SceneObject* order = sheetRows[r]->Find("BtnOrder"))
            SetClickCB(order, VoidDelegate::Make(this, [this, row](SceneObject*) { OnClickOrder(row); },
                                                 static_cast<int>(Act::Order0) + row));
    }
    if (AcctSearchPanel* search = acctSearchPanel.get()) {
        search->Init(Callback<std::string, std::string>::Make(
            this,
            [this](std::string begin, std::string end) {
                if (AcctSearchPanel* p = acctSearchPanel.get()) p->HidePanel();
                keptSearch_ = std::make_pair(std::move(begin), std::move(end));
                SendRealProfit();
            },
            Act::Searched));
        search->gameObject()->SetActive(false);
    }
    if (AcctModifyOrderPanel* panel = modifyOrderPanel.get()) {
        panel->Init(Callback<bool>::Make(
            this,
            [this](bool answered) {
                if (answered) OnClickRefresh();
            },
            Act::PanelClosed));
        panel->gameObject()->SetActive(false);
    }
}

void AccountUI::OnClickOrder(int row) {
    if (!canOrder_ || !IsSheetOpen() || !uiData_ || !UIManager::CheckHasInstance()) return;
    const size_t index = static_cast<size_t>((curPage_ - 1) * kRowsPerPage + row);
    if (index >= uiData_->OrderIDList().size()) return;
    auto params = std::make_shared<SimulateUIParams>();
    params->stockID = uiData_->OrderIDList()[index];
    params->dealType = 0;
    // Closing the trading screen only closes it: it leaves the page history too, so this screen's back
    // and Escape act here again.
    params->onCloseUICB = Callback<>::Make(
        this,
        [this] {
            UIManager* ui = UIManager::Instance();
            ui->HideUI(UIType::UI_SIMULATE);
            ui->RemoveUIFromHistory(UIType::UI_SIMULATE);
            OnClickRefresh();
        },
        Act::TradingClosed);
    UIManager::Instance()->ShowUIWithUIParams(UIType::UI_SIMULATE, params, 0);
}

void AccountUI::OnClickModify(int row) {
    if (curPageType_ != AcctPageType::ORDER_CHECK || !IsSheetOpen()) return;
    const auto* orders = dynamic_cast<const OrderCheckUIData*>(uiData_.get());
    const size_t index = static_cast<size_t>((curPage_ - 1) * kRowsPerPage + row);
    if (!orders || index >= orders->serverDataList.size() || !orders->serverDataList[index].IsCanModify()) return;
    if (AcctModifyOrderPanel* panel = modifyOrderPanel.get()) panel->ShowPanel(orders->serverDataList[index]);
}

void AccountUI::ShowUI() {
    UIBase::ShowUI();
    if (ShareMenu* menu = shareMenu.get()) {
        menu->SetTitleText(TextTable::GetText(TitleID));
        menu->SetIsShowArrow(false);
    }
    if (SceneObject* s = sheetGo.get()) s->SetActive(false);
    uiData_.reset();
    DrawSummary();
    if (const auto* t = Excel::TutorialSettingTable::instance()) TutorialSystem::Instance()->StartTutorial(t->account);
}

void AccountUI::HideUI(const HideCallback& callback, UIType type) {
    keptSearch_.reset();
    if (AcctSearchPanel* search = acctSearchPanel.get()) search->HidePanel();
    if (AcctModifyOrderPanel* panel = modifyOrderPanel.get()) panel->HidePanel();
    if (SceneObject* s = sheetGo.get()) s->SetActive(false);
    UIBase::HideUI(callback, type);
}

void AccountUI::DrawSummary() {
    const UserData& u = User::Instance()->UserData();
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
    if (auto* t = txProfitLose.get())
        t->set_color(u.ProfitLose() > 0   ? engine::ui::StyleColor("rise")
                     : u.ProfitLose() < 0 ? engine::ui::StyleColor("fall")
                                          : engine::ui::StyleColor("text"));
}

// ---- Pages -------------------------------------------------------------------------------------------------------

void AccountUI::OnClickPage(AcctPageButton button) {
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
        case AcctPageButton::SETTLEMENT: Send(AcctPageType::SETTLEMENT, std::make_shared<PlayerInfoRequest>()); break;
        case AcctPageButton::STORAGE: Send(AcctPageType::STORAGE, std::make_shared<AcctStorageCheckRequest>()); break;
    }
}

void AccountUI::SendRealProfit() {
    auto r = std::make_shared<AcctRealProfitRequest>();
    r->set_BeginDate(keptSearch_->first);
    r->set_EndDate(keptSearch_->second);
    Send(AcctPageType::REALIZED_PROFITLOST, r);
}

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
    if (!gameObject()->activeSelf() || !response) return;
    // A refusal in a 200 answer is said, never shown as an empty statement.
    if (!response->IsSuccess()) {
        SysMsg(response->Message().value_or(TextTable::GetText("Ret_400")));
        return;
    }
    std::shared_ptr<AcctUIDataBase> data;
    if (page == AcctPageType::SETTLEMENT) {
        auto dvp = std::make_shared<DailyVolumePayData>();
        dvp->UpdateData();
        data = dvp;
    } else if (auto* q = dynamic_cast<AcctQueryResponse*>(response.get())) {
        data = q->AcctAllData();
    }
    const bool samePage = IsSheetOpen() && page == curPageType_;
    if (!samePage) curPage_ = 1;
    SetPanelType(page, std::move(data));
}

void AccountUI::SetPanelType(AcctPageType page, std::shared_ptr<AcctUIDataBase> data) {
    curPageType_ = page;
    uiData_ = std::move(data);
    lastUpdateTime_ = engine::DateTime::Now();
    columnTitles_.clear();
    Excel::AcctUISettingDef row;
    canOrder_ = false;
    if (const auto* table = Excel::AcctUISettingTable::instance();
        table && table->TryGetValue(std::string(engine::EnumName(page)), row))
        for (const auto& id : row.colTitleID) columnTitles_.push_back(TextTable::GetText(id));
    canOrder_ = row.canOrder;
    if (SceneObject* s = sheetGo.get()) s->SetActive(true);
    if (ShareMenu* menu = shareMenu.get()) menu->SetTitleText(TextTable::GetText(TitleOf(page)));
    DrawPage();
}

bool AccountUI::IsSheetOpen() const {
    const SceneObject* s = sheetGo.get();
    return s && s->activeSelf();
}

void AccountUI::DrawPage() {
    const int count = uiData_ ? uiData_->DataCount : 0;
    maxPage_ = std::max(1, (count + kRowsPerPage - 1) / kRowsPerPage);
    curPage_ = std::clamp(curPage_, 1, maxPage_);
    const int first = (curPage_ - 1) * kRowsPerPage;
    for (size_t r = 0; r < sheetRows.size(); ++r) {
        SceneObject* row = sheetRows[r].get();
        if (!row) continue;
        const int index = first + static_cast<int>(r);
        const bool shown = index < count;
        row->SetActive(shown);
        if (!shown) continue;
        if (SceneObject* order = row->Find("BtnOrder")) order->SetActive(canOrder_);
        if (SceneObject* modify = row->Find("BtnModify")) {
            const auto* orders = dynamic_cast<const OrderCheckUIData*>(uiData_.get());
            const size_t i = static_cast<size_t>(index);
            modify->SetActive(orders && i < orders->serverDataList.size() && orders->serverDataList[i].IsCanModify());
        }
        for (int c = 0; c < kCellsPerRow; ++c) {
            SceneObject* cell = row->Find("C" + std::to_string(c));
            if (!cell) continue;
            const bool has = static_cast<size_t>(c) < columnTitles_.size();
            cell->SetActive(has);
            if (!has) continue;
            std::string value;
            const auto& dic = uiData_->AllDataDic();
            if (auto it = dic.find(c); it != dic.end() && static_cast<size_t>(index) < it->second.size())
                value = it->second[static_cast<size_t>(index)];
            if (SceneObject* t = cell->Find("Title"))
                if (auto* l = t->GetComponent<TableText>()) l->SetText(columnTitles_[static_cast<size_t>(c)]);
            if (SceneObject* v = cell->Find("Value"))
                if (auto* l = v->GetComponent<TableText>()) l->SetText(value);
        }
    }
    if (SceneObject* e = emptyGo.get()) e->SetActive(count == 0);
    // "rows {0}-{1} of {2}"
    const std::string countLine = TextTable::GetText(
        "UI_AcctUI_MidDataCount",
        {std::to_string(count ? first + 1 : 0), std::to_string(std::min(count, first + kRowsPerPage)),
         std::to_string(count)});
    std::string middle;
    switch (curPageType_) {
        case AcctPageType::ORDER_CHECK:
        case AcctPageType::DEAL_CHECK:
            middle = TextTable::GetText("UI_AcctUI_MidTime", {lastUpdateTime_.Format("HH:mm:ss")}) + countLine;
            break;
        case AcctPageType::SETTLEMENT: {
            const UserData& u = User::Instance()->UserData();
            middle = TextTable::GetText("UI_AcctUI_MidTReceiveable",
                                        {Money(int64_t{u.SettlementDay1()} + int64_t{u.SettlementDay2()})});
            break;
        }
        case AcctPageType::STORAGE: middle = countLine; break;
        default: {
            int64_t total = 0;
            if (const AcctSimpleData* simple = uiData_ ? uiData_->SimpleData() : nullptr)
                for (const int64_t p : simple->ProfitList()) total += p;
            middle = TextTable::GetText("UI_AcctUI_MidTProfit", {Money(total)}) + "\n" + countLine;
        }
    }
    if (auto* t = txMiddleInfo.get()) t->SetText(middle);
    if (auto* t = txPage.get()) t->SetText(std::to_string(curPage_) + " / " + std::to_string(maxPage_));
    if (SceneObject* b = btnPrev.get()) b->SetActive(curPage_ > 1);
    if (SceneObject* b = btnNext.get()) b->SetActive(curPage_ < maxPage_);
}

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

void AccountUI::OnClickRefresh() {
    if (!IsSheetOpen()) return;
    switch (curPageType_) {
        case AcctPageType::ORDER_CHECK: OnClickPage(AcctPageButton::ORDER_CHECK); break;
        case AcctPageType::DEAL_CHECK: OnClickPage(AcctPageButton::DEAL_CHECK); break;
        case AcctPageType::UNREALIZED_PROFITLOST:
        case AcctPageType::UNREALIZED_PROFITLOST_INFO: OnClickPage(AcctPageButton::UNREALIZED); break;
        case AcctPageType::REALIZED_PROFITLOST:
        case AcctPageType::REALIZED_PROFITLOST_INFO: OnClickPage(AcctPageButton::REALIZED); break;
        case AcctPageType::SETTLEMENT: OnClickPage(AcctPageButton::SETTLEMENT); break;
        case AcctPageType::STORAGE: OnClickPage(AcctPageButton::STORAGE); break;
    }
}

void AccountUI::OnClickBack() {
    if (AcctSearchPanel* search = acctSearchPanel.get(); search && search->IsShown()) {
        search->HidePanel();
        return;
    }
    if (AcctModifyOrderPanel* panel = modifyOrderPanel.get(); panel && panel->IsShown()) {
        panel->OnClickClose();
        return;
    }
    if (!IsSheetOpen()) {
        OnPrePageButtonClick(nullptr);
        return;
    }
    if (SceneObject* s = sheetGo.get()) s->SetActive(false);
    uiData_.reset();
    keptSearch_.reset();
    if (ShareMenu* menu = shareMenu.get()) menu->SetTitleText(TextTable::GetText(TitleID));
    // The player's figures may have moved with the statements; the answer's hook refreshes them.
    auto request = std::make_shared<PlayerInfoRequest>();
    request->set_ResponseCB(HttpJsonRequest::ResponseCallback::Make(
        this, [this](HttpJsonResponsePtr, int64_t) { DrawSummary(); }, 99));
    NetworkHandler::Instance()->SendRequest(request);
    DrawSummary();
}

void AccountUI::SysMsg(const std::string& text) {
    if (UIManager::CheckHasInstance())
        UIManager::Instance()->ShowSystemMessage(text, true, {}, false, {}, "", "", false, false, false);
}

}  // namespace Korvane
