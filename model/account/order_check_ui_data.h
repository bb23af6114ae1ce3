#pragma once
// The order side of the account: the open-order sheet (one OrderCheckData per order, with the rule for
// whether the player may still change or cancel it) and the deal sheet of one order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/datetime.h"
#include "engine/text/json.h"
#include "model/account/acct_ui_data_base.h"

// One open order.
class OrderCheckData {
public:
    static constexpr std::string_view DATETIME_FMT = "{0} {1}";
    static constexpr std::string_view KEY_DEAL_ALL = "UI_AcctUI_OrderDealAll";
    static constexpr std::string_view KEY_DEAL_PART = "UI_AcctUI_OrderDealPart";
    static constexpr std::string_view KEY_BOOKING = "UI_AcctUI_OrderBooking";
    static constexpr std::string_view KEY_ORDER_OK = "UI_AcctUI_OrderOK";
    static constexpr std::string_view KEY_ORDER_DELETE_OK = "UI_AcctUI_OrderDelOK";
    static constexpr std::string_view KEY_ORDER_FAILED = "UI_AcctUI_OrderFailed";
    static constexpr std::string_view KEY_RECEIVED = "UI_AcctUI_OrderReceived";
    static constexpr std::string_view KEY_MARKET = "UI_SimUI_MarketPrice";
    static constexpr std::string_view KEY_LIMIT_UP = "UI_SimUI_LimitUp";
    static constexpr std::string_view KEY_LIMIT_DOWN = "UI_SimUI_LimitDown";
    static constexpr std::string_view KEY_UNCHANGE = "UI_SimUI_Unchange";

    OrderCheckData() = default;
    // From one row; IsValid tells whether every required key read (FailReason says which did not).
    explicit OrderCheckData(const engine::Json& data);

    std::string OrderID, StockID, StockName;
    std::string DealKindType;
    int32_t PriceType = 0;
    float Price = 0;
    std::string ORCN;
    int32_t OriginalCount = 0, WorthCount = 0, DealCount = 0, CancelCount = 0;
    int32_t LastAction = 0, OrderState = 0, ActionType = 0, TradeUint = 0;
    std::string OrderDate, OrderTime, ErrorMessage;
    engine::DateTime OrderDTF;  // the order's moment at UTC+8

    bool IsCanModify() const noexcept { return isCanModify; }
    bool IsValid() const noexcept { return failReason_.empty(); }
    const std::string& FailReason() const noexcept { return failReason_; }

    // A working quantity, and either before today's close (UTC+8) or placed at or after it.
    bool ChecIsCanModify() const;
    std::string GetOrderTypeString() const;
    std::string GetPriceString() const;

private:
    bool isCanModify = false;
    std::string failReason_;
};

class OrderCheckUIData : public AcctUIDataBase {
public:
    explicit OrderCheckUIData(const engine::Json& data) { Setup(AcctPageType::ORDER_CHECK, &data); }
    std::vector<OrderCheckData> serverDataList;

protected:
    bool DecodeDataList(const engine::Json& dataList) override;
    void DropRows() override;
};

class DealDetailData : public AcctUIDataBase {
public:
    explicit DealDetailData(const engine::Json& data) { Setup(AcctPageType::DEAL_CHECK, &data); }

protected:
    bool DecodeDataList(const engine::Json& dataList) override;
};
