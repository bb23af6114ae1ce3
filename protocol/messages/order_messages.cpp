#include "protocol/messages/order_messages.h"

#include "engine/text/format.h"
#include "framework/debug.h"

namespace Korvane {

std::string OrderNumberText(float value) { return engine::Format(engine::NumberCulture::Invariant(), "{0}", value); }

void SimulateOrderResponse::Decode(std::string_view content) {
    Data = nullptr;
    if (!ReadEnvelope(content)) return;
    const engine::Json* data = DataMember();
    if (Status() == "fail" && data && data->is_string()) FailMessage = data->get<std::string>();
    if (IsSuccess()) Data = data;
}

void AcctOrderChangeResponse::Decode(std::string_view content) {
    Data = nullptr;
    if (!ReadEnvelope(content)) return;
    const engine::Json* data = DataMember();
    if (!data) return;
    if (IsSuccess()) {
        Data = data;
    } else {
        TakeTextDataAsMessage();
    }
}

void SellAllStockResponse::Decode(std::string_view content) {
    Data = nullptr;
    if (ReadEnvelope(content)) Data = DataMember();
}

void SimulateOrderRequest::set_StockID(std::string value) {
    stockID = std::move(value);
    Debug::Log("[Request] ID:" + stockID);
}
void SimulateOrderRequest::set_BuyOrSale(std::string value) {
    buyOrSale = std::move(value);
    Debug::Log("[Request] BuyOrSale:" + buyOrSale);
}
void SimulateOrderRequest::set_Market(int32_t value) {
    market = value;
    Debug::Log("[Request] Market:" + std::to_string(value));
}
void SimulateOrderRequest::set_OrderType(int32_t value) {
    orderType = value;
    Debug::Log("[Request] OrderType:" + std::to_string(value));
}
void SimulateOrderRequest::set_Count(int32_t value) {
    count = value;
    Debug::Log("[Request] Count:" + std::to_string(value));
}
void SimulateOrderRequest::set_Price(float value) {
    price = value;
    Debug::Log("[Request] Price:" + OrderNumberText(value));
}
void SimulateOrderRequest::set_PriceType(int32_t value) {
    priceType = value;
    Debug::Log("[Request] PriceType:" + std::to_string(value));
}
void SimulateOrderRequest::set_ORCN(std::string value) {
    orcn = std::move(value);
    Debug::Log("[Request] ORCN:" + orcn);
}

void SimulateOrderRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(KEY_ID, stockID);
    Add(KEY_BS_TYPE, buyOrSale);
    Add(KEY_MARKET, std::to_string(market));
    Add(KEY_ORDER_TYPE, std::to_string(orderType));
    Add(KEY_COUNT, std::to_string(count));
    Add(KEY_PRICE_TYPE, std::to_string(priceType));
    Add(KEY_PRICE, OrderNumberText(price));
    Add(KEY_ORCN, orcn);
}

void AcctOrderDeleteRequest::set_OrderID(std::string id) {
    orderID = std::move(id);
    Debug::Log("[Delete] order: " + orderID);
}

void AcctOrderDeleteRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(AccountMsgKey::ACCT_ORDER_ID, orderID);
}

void AcctOrderFixAmountRequest::set_OrderID(std::string id) {
    orderID = std::move(id);
    Debug::Log("[OrderID] order: " + orderID);
}
void AcctOrderFixAmountRequest::set_SubCount(int32_t count) {
    subCount = count;
    Debug::Log("[SubCount] count: " + std::to_string(count));
}

void AcctOrderFixAmountRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(AccountMsgKey::ACCT_ORDER_ID, orderID);
    Add(AccountMsgKey::ACCT_COUNT, std::to_string(subCount));
}

void AcctOrderFixPriceRequest::set_OrderID(std::string id) {
    orderID = std::move(id);
    Debug::Log("[Request] order: " + orderID);
}
void AcctOrderFixPriceRequest::set_Price(float value) {
    price = value;
    Debug::Log("[Request] Price:" + OrderNumberText(value));
}
void AcctOrderFixPriceRequest::set_PriceType(int32_t value) {
    priceType = value;
    Debug::Log("[Request] PriceType:" + std::to_string(value));
}

void AcctOrderFixPriceRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(AccountMsgKey::ACCT_ORDER_ID, orderID);
    Add(AccountMsgKey::ACCT_PRICE, OrderNumberText(price));
    Add(AccountMsgKey::ACCT_PRICE_TYPE, std::to_string(priceType));
}

}  // namespace Korvane
