#pragma once
// The panel over the order sheet that changes a pending order: delete it (0), take lots off it (1) or
// change its price (2). It shows the order on one line, asks for a confirmation in the message box and
// sends one request; while that is under way a second confirm does nothing. Any answer closes the panel
// and hands back to the sheet (which refreshes); a refusal is said first.
//
// Typed prices must lie on the tick grid and within the stock's limits, so the panel asks the quote
// platform for the stock when it opens; without limits every typed price is refused. The lots taken off
// lie between 1 and one less than the order's lots. While the panel is open the stock's best five and
// bid/ask ratio are asked again once a second; the asking stops when the panel closes or its object is
// disabled (the account screen hidden).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/json.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/slider.h"
#include "framework/callback.h"
#include "model/account/order_check_ui_data.h"
#include "model/market/stock_item.h"
#include "protocol/http_json_request.h"
#include "screens/trading/simulate_widgets.h"
#include "ui/table_text.h"

namespace Korvane {

class AcctModifyOrderPanel : public engine::Component {
public:
    enum Action { DELETE_ORDER = 0, FIX_AMOUNT = 1, FIX_PRICE = 2 };
    static constexpr float kMinPrice = 0.1f;

    // Set in the template.
    engine::Ref<TableText> txTopInfo;
    std::vector<engine::Ref<SimulateLabelItem>> actionLabels;  // delete, reduce, price
    engine::Ref<engine::SceneObject> amountGo;
    engine::Ref<engine::ui::InputField> newAmount;
    engine::Ref<engine::SceneObject> priceGo;
    engine::Ref<TableText> originalPrice;
    engine::Ref<engine::ui::InputField> newPrice;
    engine::Ref<engine::SceneObject> btnPlus;
    engine::Ref<engine::SceneObject> btnMinus;
    engine::Ref<TableText> txTipMessage;
    engine::Ref<engine::SceneObject> btnConfirm;
    engine::Ref<engine::SceneObject> btnCancel;
    std::vector<engine::Ref<BestFivePriceItem>> bestFiveBuys;
    std::vector<engine::Ref<BestFivePriceItem>> bestFiveSales;
    engine::Ref<engine::ui::Slider> stockLoanRateBar;
    engine::Ref<TableText> txTotalBuyCount;
    engine::Ref<TableText> txTotalSaleCount;

    static constexpr float kTickSeconds = 1.0f;

    // Wires the controls once; `closed` runs after every close (with whether a request was answered).
    void Init(const Callback<bool>& closed);
    void ShowPanel(const OrderCheckData& order);
    void HidePanel();
    bool IsShown() const;

    void OnSelectAction(int action);
    void OnAmountEndEdit(const std::string& text);
    void OnPriceEndEdit(const std::string& text);
    void OnClickPlus();
    void OnClickMinus();
    void OnClickConfirm();
    void OnClickClose();
    void OnQuote(const engine::Json& json);
    void OnTickQuote(const engine::Json& json);
    void OnAnswer(HttpJsonResponsePtr response, int64_t status);
    void OnFail(HttpJsonResponsePtr response);

    int action() const noexcept { return action_; }
    int curUint() const noexcept { return curUint_; }
    int fixUint() const noexcept { return fixUint_; }
    float curPrice() const noexcept { return curPrice_; }
    bool isOperating() const noexcept { return isOperating_; }
    const std::string& topInfo() const noexcept { return topInfo_; }
    const OrderCheckData& data() const noexcept { return data_; }
    const StockItem* stock() const noexcept { return stock_.get(); }
    bool IsTicking() const noexcept { return tickEventIndex_ != 0; }

    void OnDisable() override;

private:
    void Draw();
    void DrawBook();
    void StartTickTimer();
    void StopTickTimer();
    void Send();
    void SysMsg(const std::string& text);

    OrderCheckData data_;
    std::unique_ptr<StockItem> stock_;
    bool isETF_ = false;
    int action_ = DELETE_ORDER;
    int curUint_ = 0;
    int fixUint_ = 1;
    float curPrice_ = 0;
    bool isOperating_ = false;
    std::string topInfo_;
    Callback<bool> closed_;
    int tickEventIndex_ = 0;
};

}  // namespace Korvane
