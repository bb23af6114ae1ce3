/*
 * Binds the trading and account component classes to the string names their templates use.
 * Register makes one ComponentRegistry::Register call for each class and chains Field calls that
 * pair a key with a member pointer. It runs from the initializer of the file-level constant
 * registered, so it happens once per process however often the public function is called. The
 * compiler checks the member pointers but not the strings, so renaming a key also means changing
 * the templates that use it.
 */
#include "screens/trading/trading_component_types.h"

#include "engine/ui/templates/component_registry.h"
#include "screens/account/account_ui.h"
#include "screens/account/acct_total_info_panel.h"
#include "screens/trading/simulate_ui.h"
#include "screens/trading/simulate_widgets.h"
#include "ui/share_menu.h"

namespace Korvane {
namespace {

using engine::ui::ComponentRegistry;

// The registry has to be usable during static initialization, because this runs from the
// initializer of registered, and C++ leaves the order of such initializers between source files
// open. Keys belong to the type they are chained on, which is why txPrice can appear under several
// types below without a clash.
void Register() {
    // dragSpeed is declared in the base class EventToScroll, so its member pointer names the base.
    // It still has to be listed here to be bound for this type.
    ComponentRegistry::Register<SimulateLabelItem>("SimulateLabelItem")
        .Field("dragSpeed", &EventToScroll::dragSpeed)
        .Field("normalGo", &SimulateLabelItem::normalGo)
        .Field("selectGo", &SimulateLabelItem::selectGo)
        .Field("lockGo", &SimulateLabelItem::lockGo)
        .Field("lockImg", &SimulateLabelItem::lockImg)
        .Field("txLabel", &SimulateLabelItem::txLabel)
        .Field("normalTextColor", &SimulateLabelItem::normalTextColor)
        .Field("selectTextColor", &SimulateLabelItem::selectTextColor)
        .Field("index", &SimulateLabelItem::index);
    // The same keys txPrice and txAmount occur again in DealInfoItem and ConfirmOrderDialog. Each
    // chain binds its own class's member, so a change to one type leaves the others alone.
    ComponentRegistry::Register<BestFivePriceItem>("BestFivePriceItem")
        .Field("priceBgImg", &BestFivePriceItem::priceBgImg)
        .Field("priceNowLine", &BestFivePriceItem::priceNowLine)
        .Field("txPrice", &BestFivePriceItem::txPrice)
        .Field("txLabel", &BestFivePriceItem::txLabel)
        .Field("txAmount", &BestFivePriceItem::txAmount);
    // These four texts make up one row. A member added to the class stays unknown to the templates
    // until it gets a Field line here.
    ComponentRegistry::Register<DealInfoItem>("DealInfoItem")
        .Field("txTime", &DealInfoItem::txTime)
        .Field("txPrice", &DealInfoItem::txPrice)
        .Field("txDiff", &DealInfoItem::txDiff)
        .Field("txAmount", &DealInfoItem::txAmount);
    // Key and member are spelled alike throughout, but only the string is the template's contract.
    // A C++ member can be renamed by changing the pointer and keeping the key.
    ComponentRegistry::Register<ConfirmOrderDialog>("ConfirmOrderDialog")
        .Field("txProduct", &ConfirmOrderDialog::txProduct)
        .Field("txKindDeal", &ConfirmOrderDialog::txKindDeal)
        .Field("txCondition", &ConfirmOrderDialog::txCondition)
        .Field("txAmount", &ConfirmOrderDialog::txAmount)
        .Field("txPriceTitle", &ConfirmOrderDialog::txPriceTitle)
        .Field("txPrice", &ConfirmOrderDialog::txPrice)
        .Field("btnOk", &ConfirmOrderDialog::btnOk)
        .Field("btnCancel", &ConfirmOrderDialog::btnCancel);
    // No fields are bound, but the type still needs its entry so that it can be found by name.
    ComponentRegistry::Register<SimulateLockTipDialog>("SimulateLockTipDialog");
    // shareMenu and TitleID live in UIBase and are listed again under SimulateUI. A field added to
    // UIBase for templates therefore needs a line in each screen's chain.
    ComponentRegistry::Register<AccountUI>("AccountUI")
        .Field("shareMenu", &UIBase::shareMenu)
        .Field("TitleID", &UIBase::TitleID)
        .Field("rtTpPointer", &AccountUI::rtTpPointer)
        .Field("txTotalPL", &AccountUI::txTotalPL)
        .Field("txCash", &AccountUI::txCash)
        .Field("txSecurities", &AccountUI::txSecurities)
        .Field("txNetAssets", &AccountUI::txNetAssets)
        .Field("txProfitLose", &AccountUI::txProfitLose)
        .Field("txDailyQuota", &AccountUI::txDailyQuota)
        .Field("txSettlement", &AccountUI::txSettlement)
        .Field("txLoanCash", &AccountUI::txLoanCash)
        .Field("pageButtons", &AccountUI::pageButtons)
        .Field("sheetGo", &AccountUI::sheetGo)
        .Field("txMiddleInfo", &AccountUI::txMiddleInfo)
        .Field("emptyGo", &AccountUI::emptyGo)
        .Field("sheetRows", &AccountUI::sheetRows)
        .Field("btnPrev", &AccountUI::btnPrev)
        .Field("btnNext", &AccountUI::btnNext)
        .Field("btnRefresh", &AccountUI::btnRefresh)
        .Field("txPage", &AccountUI::txPage)
        .Field("modifyOrderPanel", &AccountUI::modifyOrderPanel)
        .Field("acctSearchPanel", &AccountUI::acctSearchPanel)
        .Field("filterGo", &AccountUI::filterGo)
        .Field("filterLabels", &AccountUI::filterLabels)
        .Field("btnTotal", &AccountUI::btnTotal)
        .Field("listRT", &AccountUI::listRT)
        .Field("emptyRT", &AccountUI::emptyRT)
        .Field("totalPanel", &AccountUI::totalPanel);
    // The account panels are types of their own, so their inner members are bound here and not
    // through AccountUI, which only lists totalPanel, acctSearchPanel and modifyOrderPanel.
    ComponentRegistry::Register<AcctTotalInfoPanel>("AcctTotalInfoPanel")
        .Field("btnConfirm", &AcctTotalInfoPanel::btnConfirm)
        .Field("txLineOneTitle", &AcctTotalInfoPanel::txLineOneTitle)
        .Field("txLineOne", &AcctTotalInfoPanel::txLineOne)
        .Field("txCost", &AcctTotalInfoPanel::txCost)
        .Field("txProfit", &AcctTotalInfoPanel::txProfit)
        .Field("txFee", &AcctTotalInfoPanel::txFee)
        .Field("txEstimateFee", &AcctTotalInfoPanel::txEstimateFee)
        .Field("estimateFeeGo", &AcctTotalInfoPanel::estimateFeeGo);
    // The begin and end date inputs and the error message pair errMsgGo and txErrorMsg are bound
    // separately, so a template has to supply each one under its own key.
    ComponentRegistry::Register<AcctSearchPanel>("AcctSearchPanel")
        .Field("dateOptions", &AcctSearchPanel::dateOptions)
        .Field("txCurDateState", &AcctSearchPanel::txCurDateState)
        .Field("customDateGo", &AcctSearchPanel::customDateGo)
        .Field("inputBeginDate", &AcctSearchPanel::inputBeginDate)
        .Field("inputEndDate", &AcctSearchPanel::inputEndDate)
        .Field("errMsgGo", &AcctSearchPanel::errMsgGo)
        .Field("txErrorMsg", &AcctSearchPanel::txErrorMsg)
        .Field("searchBtn", &AcctSearchPanel::searchBtn)
        .Field("closeBtn", &AcctSearchPanel::closeBtn);
    // bestFiveBuys, bestFiveSales, stockLoanRateBar, txTotalBuyCount and txTotalSaleCount are also
    // keys of SimulateUI. Keep both chains in step when one of these members changes in both
    // classes.
    ComponentRegistry::Register<AcctModifyOrderPanel>("AcctModifyOrderPanel")
        .Field("txTopInfo", &AcctModifyOrderPanel::txTopInfo)
        .Field("actionLabels", &AcctModifyOrderPanel::actionLabels)
        .Field("amountGo", &AcctModifyOrderPanel::amountGo)
        .Field("newAmount", &AcctModifyOrderPanel::newAmount)
        .Field("priceGo", &AcctModifyOrderPanel::priceGo)
        .Field("originalPrice", &AcctModifyOrderPanel::originalPrice)
        .Field("newPrice", &AcctModifyOrderPanel::newPrice)
        .Field("btnPlus", &AcctModifyOrderPanel::btnPlus)
        .Field("btnMinus", &AcctModifyOrderPanel::btnMinus)
        .Field("txTipMessage", &AcctModifyOrderPanel::txTipMessage)
        .Field("btnConfirm", &AcctModifyOrderPanel::btnConfirm)
        .Field("btnCancel", &AcctModifyOrderPanel::btnCancel)
        .Field("bestFiveBuys", &AcctModifyOrderPanel::bestFiveBuys)
        .Field("bestFiveSales", &AcctModifyOrderPanel::bestFiveSales)
        .Field("stockLoanRateBar", &AcctModifyOrderPanel::stockLoanRateBar)
        .Field("txTotalBuyCount", &AcctModifyOrderPanel::txTotalBuyCount)
        .Field("txTotalSaleCount", &AcctModifyOrderPanel::txTotalSaleCount);
    // Keys are taken letter for letter, btnSerch included, so a template entry must use exactly
    // that spelling to reach the member.
    ComponentRegistry::Register<SimulateUI>("SimulateUI")
        .Field("shareMenu", &UIBase::shareMenu)
        .Field("TitleID", &UIBase::TitleID)
        .Field("contentRT", &SimulateUI::contentRT)
        .Field("inputStockNo", &SimulateUI::inputStockNo)
        .Field("txCompanyName", &SimulateUI::txCompanyName)
        .Field("btnSerch", &SimulateUI::btnSerch)
        .Field("tradeGroup", &SimulateUI::tradeGroup)
        .Field("kindGroup", &SimulateUI::kindGroup)
        .Field("conditionGroup", &SimulateUI::conditionGroup)
        .Field("typeGroup", &SimulateUI::typeGroup)
        .Field("dealGroup", &SimulateUI::dealGroup)
        .Field("priceMenuGroup", &SimulateUI::priceMenuGroup)
        .Field("getPriceBtn", &SimulateUI::getPriceBtn)
        .Field("getPriceText", &SimulateUI::getPriceText)
        .Field("getPriceArrow", &SimulateUI::getPriceArrow)
        .Field("getPriceMenuGo", &SimulateUI::getPriceMenuGo)
        .Field("getPriceBg", &SimulateUI::getPriceBg)
        .Field("inputUnit", &SimulateUI::inputUnit)
        .Field("unitMinusBtn", &SimulateUI::unitMinusBtn)
        .Field("unitPlusBtn", &SimulateUI::unitPlusBtn)
        .Field("inputPrice", &SimulateUI::inputPrice)
        .Field("priceMinusBtn", &SimulateUI::priceMinusBtn)
        .Field("pricePlusBtn", &SimulateUI::pricePlusBtn)
        .Field("titleGo", &SimulateUI::titleGo)
        .Field("txTitlePrice", &SimulateUI::txTitlePrice)
        .Field("txTitleChange", &SimulateUI::txTitleChange)
        .Field("lastDealInfoList", &SimulateUI::lastDealInfoList)
        .Field("bestFiveBuys", &SimulateUI::bestFiveBuys)
        .Field("bestFiveSales", &SimulateUI::bestFiveSales)
        .Field("stockLoanRateBar", &SimulateUI::stockLoanRateBar)
        .Field("txTotalBuyCount", &SimulateUI::txTotalBuyCount)
        .Field("txTotalSaleCount", &SimulateUI::txTotalSaleCount)
        .Field("orderBtn", &SimulateUI::orderBtn)
        .Field("cancelOrderBtn", &SimulateUI::cancelOrderBtn)
        .Field("loadingGo", &SimulateUI::loadingGo)
        .Field("confirmOrderDlg", &SimulateUI::confirmOrderDlg)
        .Field("quoteEmptyGo", &SimulateUI::quoteEmptyGo);
}

// The lambda lets a void function run as an initializer. The value is true in every case and
// carries no result of the registration.
const bool registered = [] {
    Register();
    return true;
}();

}  // namespace

// The body only mentions the constant, since the work is done by its initializer. A call from
// elsewhere still matters: it makes the linker take this object file out of a static library,
// where it could otherwise be dropped together with its initializer.
void RegisterTradingComponentTypes() { (void)registered; }

}  // namespace Korvane
