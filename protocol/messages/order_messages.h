#pragma once
// The trading messages: the simulated order (PUT, the only request that is not a POST), the three changes
// to a pending order (delete it, reduce its count, change its price) and sell-all. Every body value is a
// JSON string, numbers included; a price is the float's shortest text of at most 7 significant digits
// ("23.45", "100", "0.1"). Setters log what they are given, as the trading screens' trace.
//
// The three order changes decode alike: "data" on success, and a text "data" as the failure message
// otherwise, so an ordinary refusal (HTTP 200, status "error") reaches the caller as such instead of an
// undecoded reply that reads as code 0 and restarts the game.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/http_json_request.h"
#include "protocol/http_json_response.h"
#include "protocol/messages/account_msg_key.h"
#include "protocol/model_link.h"

namespace Korvane {

// A+C: "data" on success; with status "fail", a text "data" is FailMessage.
class SimulateOrderResponse : public HttpJsonResponse {
public:
    void Decode(std::string_view content) override;
    const std::optional<std::string>& FailMessage() const noexcept { return FailMessage_; }
    const engine::Json* Data() const noexcept { return Data_; }

private:
    std::optional<std::string> FailMessage_;
    const engine::Json* Data_ = nullptr;
};

// A+C: "data" on success; a text "data" of any other status replaces Message.
class AcctOrderChangeResponse : public HttpJsonResponse {
public:
    void Decode(std::string_view content) override;
    const engine::Json* Data() const noexcept { return Data_; }

private:
    const engine::Json* Data_ = nullptr;
};

class AcctOrderDeleteResponse : public AcctOrderChangeResponse {
public:
    // never set
    const std::shared_ptr<AcctUIDataBase>& AcctAllData() const noexcept { return AcctAllData_; }

private:
    std::shared_ptr<AcctUIDataBase> AcctAllData_;
};
class AcctOrderFixAmountResponse : public AcctOrderChangeResponse {};
class AcctOrderFixPriceResponse : public AcctOrderChangeResponse {};

// B: "data" whatever the status.
class SellAllStockResponse : public HttpJsonResponse {
public:
    void Decode(std::string_view content) override;
    const engine::Json* Data() const noexcept { return Data_; }

private:
    const engine::Json* Data_ = nullptr;
};

// PUT "{server}/stock/" (no API name).
class SimulateOrderRequest : public JsonRequest<SimulateOrderResponse> {
public:
    static constexpr std::string_view KEY_ID = "stock_id";
    static constexpr std::string_view KEY_BS_TYPE = "bs";
    static constexpr std::string_view KEY_MARKET = "market";
    static constexpr std::string_view KEY_ORDER_TYPE = "order_type";
    static constexpr std::string_view KEY_COUNT = "count";
    static constexpr std::string_view KEY_PRICE_TYPE = "price_type";
    static constexpr std::string_view KEY_PRICE = "price";
    static constexpr std::string_view KEY_ORCN = "orcn";

    SimulateOrderRequest() : JsonRequest("", URL_API_FORMAT_WITH_STOCK) {}
    std::string Method() const override { return "PUT"; }
    void PackMessage() override;

    void set_StockID(std::string value);
    void set_BuyOrSale(std::string value);  // "B" or "S"
    void set_Market(int32_t value);
    void set_OrderType(int32_t value);  // 1, 3, 4 or 9
    void set_Count(int32_t value);      // lots
    void set_Price(float value);
    void set_PriceType(int32_t value);  // 0 to 4
    void set_ORCN(std::string value);   // "R", "I" or "F"

private:
    std::string stockID_;
    std::string buyOrSale_;
    int32_t market_ = 0;
    int32_t orderType_ = 0;
    int32_t count_ = 0;
    float price_ = 0;
    int32_t priceType_ = 0;
    std::string orcn_;
};

class AcctOrderDeleteRequest : public JsonRequest<AcctOrderDeleteResponse> {
public:
    AcctOrderDeleteRequest() : JsonRequest("delOrder", URL_API_FORMAT_WITH_STOCK) {}
    void PackMessage() override;
    void set_OrderID(std::string id);

private:
    std::string orderID_;
};

// Takes SubCount off the order's pending quantity.
class AcctOrderFixAmountRequest : public JsonRequest<AcctOrderFixAmountResponse> {
public:
    AcctOrderFixAmountRequest() : JsonRequest("subOrderCount", URL_API_FORMAT_WITH_STOCK) {}
    void PackMessage() override;
    void set_OrderID(std::string id);
    void set_SubCount(int32_t count_);

private:
    std::string orderID_;
    int32_t subCount_ = 0;
};

class AcctOrderFixPriceRequest : public JsonRequest<AcctOrderFixPriceResponse> {
public:
    AcctOrderFixPriceRequest() : JsonRequest("changeOrderPrice", URL_API_FORMAT_WITH_STOCK) {}
    void PackMessage() override;
    void set_OrderID(std::string id);
    void set_Price(float value);
    void set_PriceType(int32_t value);

private:
    std::string orderID_;
    float price_ = 0;
    int32_t priceType_ = 0;
};

class SellAllStockRequest : public JsonRequest<SellAllStockResponse> {
public:
    SellAllStockRequest() : JsonRequest("sellAllStock", URL_API_FORMAT_WITH_STOCK) {}
};

// A float's text as the order messages send it.
std::string OrderNumberText(float value);

}  // namespace Korvane
