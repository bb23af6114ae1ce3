/*
 * Packs the trading requests and reads their replies. Setters store and log single values;
 * PackMessage lets the base class pack first, then adds the stored values as text. Decode goes the
 * other way: ReadEnvelope must accept the reply before the status and the data member are
 * consulted, and the responses differ in which statuses let Data_ through.
 */
#include "protocol/messages/order_messages.h"

#include "engine/text/format.h"
#include "framework/debug.h"

namespace Korvane {

// The invariant culture keeps the point as decimal separator, so 23.45 does not become "23,45"
// under a comma locale.
std::string OrderNumberText(float value) { return engine::Format(engine::NumberCulture::Invariant(), "{0}", value); }

void SimulateOrderResponse::Decode(std::string_view content) {
    // Cleared first, so a reply that cannot be read leaves null and not a pointer from an earlier
    // Decode.
    Data_ = nullptr;
    if (!ReadEnvelope(content)) return;
    const engine::Json* data = DataMember();
    // Only a text can be taken as the message; an object under status "fail" leaves FailMessage_
    // as it was.
    if (Status() == "fail" && data && data->is_string()) FailMessage_ = data->get<std::string>();
    if (IsSuccess()) Data_ = data;
}

void AcctOrderChangeResponse::Decode(std::string_view content) {
    Data_ = nullptr;
    if (!ReadEnvelope(content)) return;
    const engine::Json* data = DataMember();
    // Data_ can be null on success too, so callers have to test the pointer as well as the status.
    if (!data) return;
    if (IsSuccess()) {
        Data_ = data;
    } else {
        TakeTextDataAsMessage();
    }
}

void SellAllStockResponse::Decode(std::string_view content) {
    Data_ = nullptr;
    // The status plays no part here: a non-null Data_ does not tell that the sale succeeded.
    if (ReadEnvelope(content)) Data_ = DataMember();
}

void SimulateOrderRequest::set_StockID(std::string value) {
    stockID_ = std::move(value);
    Debug::Log("[Request] ID:" + stockID_);
}
void SimulateOrderRequest::set_BuyOrSale(std::string value) {
    buyOrSale_ = std::move(value);
    Debug::Log("[Request] BuyOrSale:" + buyOrSale_);
}
void SimulateOrderRequest::set_Market(int32_t value) {
    market_ = value;
    Debug::Log("[Request] Market:" + std::to_string(value));
}
void SimulateOrderRequest::set_OrderType(int32_t value) {
    orderType_ = value;
    Debug::Log("[Request] OrderType:" + std::to_string(value));
}
void SimulateOrderRequest::set_Count(int32_t value) {
    count_ = value;
    Debug::Log("[Request] Count:" + std::to_string(value));
}
void SimulateOrderRequest::set_Price(float value) {
    price_ = value;
    Debug::Log("[Request] Price:" + OrderNumberText(value));
}
void SimulateOrderRequest::set_PriceType(int32_t value) {
    priceType_ = value;
    Debug::Log("[Request] PriceType:" + std::to_string(value));
}
void SimulateOrderRequest::set_ORCN(std::string value) {
    orcn_ = std::move(value);
    Debug::Log("[Request] ORCN:" + orcn_);
}

// Adds every field whether or not its setter ran: an unset count goes out as "0", an unset
// stockID_ as an empty text.
void SimulateOrderRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(KEY_ID, stockID_);
    Add(KEY_BS_TYPE, buyOrSale_);
    Add(KEY_MARKET, std::to_string(market_));
    Add(KEY_ORDER_TYPE, std::to_string(orderType_));
    Add(KEY_COUNT, std::to_string(count_));
    Add(KEY_PRICE_TYPE, std::to_string(priceType_));
    Add(KEY_PRICE, OrderNumberText(price_));
    Add(KEY_ORCN, orcn_);
}

void AcctOrderDeleteRequest::set_OrderID(std::string id) {
    orderID_ = std::move(id);
    Debug::Log("[Delete] order: " + orderID_);
}

void AcctOrderDeleteRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(AccountMsgKey::ACCT_ORDER_ID, orderID_);
}

void AcctOrderFixAmountRequest::set_OrderID(std::string id) {
    orderID_ = std::move(id);
    Debug::Log("[OrderID] order: " + orderID_);
}
// The amount to take off, not the one to keep: going from 5 to 3 needs 2.
void AcctOrderFixAmountRequest::set_SubCount(int32_t count) {
    subCount_ = count;
    Debug::Log("[SubCount] count: " + std::to_string(count));
}

void AcctOrderFixAmountRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(AccountMsgKey::ACCT_ORDER_ID, orderID_);
    Add(AccountMsgKey::ACCT_COUNT, std::to_string(subCount_));
}

void AcctOrderFixPriceRequest::set_OrderID(std::string id) {
    orderID_ = std::move(id);
    Debug::Log("[Request] order: " + orderID_);
}
void AcctOrderFixPriceRequest::set_Price(float value) {
    price_ = value;
    Debug::Log("[Request] Price:" + OrderNumberText(value));
}
void AcctOrderFixPriceRequest::set_PriceType(int32_t value) {
    priceType_ = value;
    Debug::Log("[Request] PriceType:" + std::to_string(value));
}

// Price and price type travel together, so a caller changing just the price must still set the
// type, or "0" is sent.
void AcctOrderFixPriceRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(AccountMsgKey::ACCT_ORDER_ID, orderID_);
    Add(AccountMsgKey::ACCT_PRICE, OrderNumberText(price_));
    Add(AccountMsgKey::ACCT_PRICE_TYPE, std::to_string(priceType_));
}

}  // namespace Korvane
