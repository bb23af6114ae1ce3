#pragma once
// The simulated trading screen: a stock number, its live quote (best five bids and asks, the latest deals,
// the bid/ask ratio bar, refreshed once a second from the quote platform), the order selectors (trade,
// kind, condition ROD/IOC/FOK, limit or market, buy or sell), the amount in lots and the price with its
// presets (now, limit up, unchanged, limit down), and the order button. The order is checked here (order
// hours at market time, stock, market, amount, tick grid, buy or sell, holdings for a sale, the daily
// quota for a buy), confirmed in a dialog and sent as one PUT; every answer empties the screen and says
// how it went.
//
// Callbacks it hands out (quote answers, the quote timer, labels, requests) hold the screen weakly; the
// timer, the dialog and the busy cover end with the screen's hide.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_traits.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/slider.h"
#include "engine/text/datetime.h"
#include "engine/text/json.h"
#include "framework/callback.h"
#include "model/market/stock_item.h"
#include "protocol/http_json_request.h"
#include "screens/trading/simulate_widgets.h"
#include "ui/table_text.h"
#include "ui/ui_base.h"

namespace Korvane {

class SimulateUI : public UIBase {
public:
    enum class GetPriceSate : int32_t { NOW = 0, LIMIT_UP = 1, UNCHANGE = 2, LIMIT_DOWN = 3 };

    static constexpr int kMaxUnit = 99999;
    static constexpr float kMinPrice = 0.1f;
    static constexpr float kTickSeconds = 1.0f;
    static constexpr int kSharesPerLot = 1000;

    // Set in the template.
    engine::Ref<engine::ui::RectTransform> contentRT;
    engine::Ref<engine::ui::InputField> inputStockNo;
    engine::Ref<TableText> txCompanyName;
    engine::Ref<engine::SceneObject> btnSerch;
    std::vector<engine::Ref<SimulateLabelItem>> tradeGroup;
    std::vector<engine::Ref<SimulateLabelItem>> kindGroup;
    std::vector<engine::Ref<SimulateLabelItem>> conditionGroup;
    std::vector<engine::Ref<SimulateLabelItem>> typeGroup;
    std::vector<engine::Ref<SimulateLabelItem>> dealGroup;
    std::vector<engine::Ref<SimulateLabelItem>> priceMenuGroup;
    engine::Ref<engine::SceneObject> getPriceBtn;
    engine::Ref<TableText> getPriceText;
    engine::Ref<TableText> getPriceArrow;
    engine::Ref<engine::SceneObject> getPriceMenuGo;
    engine::Ref<engine::SceneObject> getPriceBg;
    engine::Ref<engine::ui::InputField> inputUnit;
    engine::Ref<engine::SceneObject> unitMinusBtn;
    engine::Ref<engine::SceneObject> unitPlusBtn;
    engine::Ref<engine::ui::InputField> inputPrice;
    engine::Ref<engine::SceneObject> priceMinusBtn;
    engine::Ref<engine::SceneObject> pricePlusBtn;
    engine::Ref<engine::SceneObject> titleGo;
    engine::Ref<TableText> txTitlePrice;
    engine::Ref<TableText> txTitleChange;
    std::vector<engine::Ref<DealInfoItem>> lastDealInfoList;
    std::vector<engine::Ref<BestFivePriceItem>> bestFiveBuys;
    std::vector<engine::Ref<BestFivePriceItem>> bestFiveSales;
    engine::Ref<engine::ui::Slider> stockLoanRateBar;
    engine::Ref<TableText> txTotalBuyCount;
    engine::Ref<TableText> txTotalSaleCount;
    engine::Ref<engine::SceneObject> orderBtn;
    engine::Ref<engine::SceneObject> cancelOrderBtn;
    engine::Ref<engine::SceneObject> loadingGo;
    engine::Ref<ConfirmOrderDialog> confirmOrderDlg;
    engine::Ref<engine::SceneObject> quoteEmptyGo;

    void Init() override;
    void ShowUI() override;
    void ShowUI(const ShowUIParamsPtr& params) override;
    void HideUI(const HideCallback& callback, UIType type) override;
    void OnEscClick() override;

    // ---- The player's actions (the template's controls call these) -------------------------------------
    void OnStockInputSelect();
    void OnStockInputEndEdit(const std::string& text);
    void OnClickSearch();
    void OnTradeSelect(int index);
    void OnKindSelect(int index);
    void OnConditionSelect(int index);
    void OnTypeSelect(int index);
    void OnDealSelect(int index);
    void OnClickGetPrice();
    void OnPriceMenuSelect(int index);
    void DoHidePriceMenu();
    void OnUnitEndEdit(const std::string& text);
    void OnClickUnitMinus();
    void OnClickUnitPlus();
    void OnPriceEndEdit(const std::string& text);
    void OnClickPriceMinus();
    void OnClickPricePlus();
    void OnClickOrder();
    void OnConfirmOrder();
    void OnCancelConfirm();
    void OnClickLeave();

    // ---- What the platform and the server answer ---------------------------------------------------------
    void OnGetStockJason(const engine::Json& json);
    void OnGetStockTickJason(const engine::Json& json);
    void OnStorageCheckResponse(HttpJsonResponsePtr response, int64_t status);
    void OnStorageCheckFail(HttpJsonResponsePtr response);
    void OnSimulateOrderResponse(HttpJsonResponsePtr response, int64_t status);
    void SimulateOrderFail(HttpJsonResponsePtr response);

    // ---- State ------------------------------------------------------------------------------------------------
    // No stock, first trade/kind/condition/type label, no buy or sell, 1 lot, no price, timer stopped.
    void ResetUI();
    void UpdateUIView();
    // Whether orders are taken now (market time): not from the close to the booking start.
    static bool CheckIsInOrderTime(std::string_view closeTime, std::string_view bookingStart,
                                   const engine::DateTime& marketNow);
    // The stock number is neither a fund's nor all digits.
    static bool CheckStockIDIsIllegal(std::string_view stockNo);

    int GetOrderTypeToServer() const;
    int GetPriceTypeToServer() const;
    std::string GetConditionToServer() const;

    int curTrade() const noexcept { return curTrade_; }
    int curKind() const noexcept { return curKind_; }
    int curCondition() const noexcept { return curCondition_; }
    int curType() const noexcept { return curType_; }
    int curDeal() const noexcept { return curDeal_; }
    int curUnit() const noexcept { return curUnit_; }
    float curPrice() const noexcept { return curPrice_; }
    GetPriceSate curMenuState() const noexcept { return curMenuState_; }
    const StockItem* curStockItem() const noexcept { return curStockItem_.get(); }
    bool isETF() const noexcept { return isETF_; }
    int tickEventIndex() const noexcept { return tickEventIndex_; }
    bool IsOrderInFlight() const noexcept { return orderInFlight_; }
    bool IsPriceMenuOpen() const;
    bool IsConfirmOpen() const;
    // For tests and the account sheet: choose without the pointer.
    void set_curKind(int kind) noexcept { curKind_ = kind; }
    void set_curPrice(float price) noexcept { curPrice_ = price; }

    // The price's text in the field: a number in the general format, or the preset's caption.
    static std::string PriceFieldText(float price);

private:
    void ShowTitle();
    void SelectInGroup(std::vector<engine::Ref<SimulateLabelItem>>& group, int index);
    void BindGroup(std::vector<engine::Ref<SimulateLabelItem>>& group, void (SimulateUI::*handler)(int));
    void UpdatePriceField();
    void UpdateGetPriceBtnText();
    void UpdatePriceByState(GetPriceSate state);
    void UpdateTickInfo();
    void DrawQuote();
    void SetButtonEnabled(const engine::Ref<engine::SceneObject>& go, bool on);
    bool IsButtonEnabled(const engine::Ref<engine::SceneObject>& go) const;
    void StopTickTimer();
    void StartTickTimer();
    void OnTick();
    void ShowLoading(bool on);
    void OpenConfirmDialog();
    void CloseAfterAnswer();
    void SysMsg(const std::string& text);

    int curTrade_ = 0;
    int curKind_ = 0;
    int curCondition_ = 0;
    int curType_ = 0;
    int curDeal_ = -1;
    int curUnit_ = 1;
    float curPrice_ = 0;
    GetPriceSate curMenuState_ = GetPriceSate::NOW;
    std::unique_ptr<StockItem> curStockItem_;
    bool isETF_ = false;
    int tickEventIndex_ = 0;
    Callback<> OnCloseUICallback;
    bool orderInFlight_ = false;
    // The stock a sale's holdings check was asked for; a later answer for anything else is dropped.
    std::string storageCheckFor_;
    std::string pendingQuote_;
};

ENGINE_ENUM_TABLE(SimulateUI::GetPriceSate, "GetPriceSate",
                  ENGINE_ENUM_MEMBER(NOW, "UI_SimUI_GetPrice"), ENGINE_ENUM_MEMBER(LIMIT_UP, "UI_SimUI_LimitUp"),
                  ENGINE_ENUM_MEMBER(UNCHANGE, "UI_SimUI_Unchange"),
                  ENGINE_ENUM_MEMBER(LIMIT_DOWN, "UI_SimUI_LimitDown"))

}  // namespace Korvane

