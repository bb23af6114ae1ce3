#pragma once
// The account queries: open orders, one order's detail, deals, unrealised profit (and per stock),
// realised profit over a date range (and per stock and trade date), and the holdings. Each reply carries
// its rows in "data"."detail"; on success the rows become the query's account sheet (AcctAllData), built
// whole or not at all. The list replies keep "data" in Data; the profit replies keep the rows themselves
// after a successful decode. The request sender hands the unrealised-profit reply's Data to the player's
// holdings totals.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "protocol/http_json_request.h"
#include "protocol/http_json_response.h"
#include "protocol/messages/account_msg_key.h"
#include "protocol/model_link.h"

namespace Korvane {

class AcctQueryResponse : public HttpJsonResponse {
public:
    const engine::Json* Data() const noexcept { return Data_; }
    const std::shared_ptr<AcctUIDataBase>& AcctAllData() const noexcept { return AcctAllData_; }

protected:
    // B, and on success the sheet of "data"."detail"; a profit reply first takes "detail" as its Data.
    void DecodeSheet(std::string_view content, ModelLink::AcctSheet sheet, bool profit);

    const engine::Json* Data_ = nullptr;
    std::shared_ptr<AcctUIDataBase> AcctAllData_;
};

// A list reply (Data keeps "data") or a profit reply (Data becomes the rows) of one sheet.
template <ModelLink::AcctSheet kSheet, bool kProfit>
class AcctSheetResponse : public AcctQueryResponse {
public:
    void Decode(std::string_view content) override { DecodeSheet(content, kSheet, kProfit); }
};

using ModelLink::AcctSheet;
// OrderCheckUIData.
class AcctOrderCheckResponse : public AcctSheetResponse<AcctSheet::ORDER_CHECK, false> {};
// DealDetailData.
class AcctDealDetailResponse : public AcctSheetResponse<AcctSheet::DEAL_CHECK, false> {};
// UnrealProfitUIData.
class AcctUnrealProfitResponse : public AcctSheetResponse<AcctSheet::UNREALIZED_PROFITLOST, true> {};
class AcctUnrealProfitDetailResponse : public AcctSheetResponse<AcctSheet::UNREALIZED_PROFITLOST, true> {};
// RealProfitUIData.
class AcctRealProfitResponse : public AcctSheetResponse<AcctSheet::REALIZED_PROFITLOST, true> {};
// RealProfitDetailUIData.
class AcctRealProfitDetailResponse : public AcctSheetResponse<AcctSheet::REALIZED_PROFITLOST_INFO, true> {};

// StorageData.
class AcctStorageCheckResponse : public AcctSheetResponse<AcctSheet::STORAGE, false> {
public:
    // Whether `count` lots of the stock may be sold: the first row holding "stock_id", "count" and "uint"
    // for the stock decides, by "count" - "dsvol" >= count x "uint" (integers or integer texts; a row
    // without a readable "dsvol" answers false). False for no stock, a count of 0 or less, or no rows.
    bool CheckStockCanSaleByStorageCount(const std::string& stockId, int32_t count) const;
};

// A: "data" on success; it builds no sheet.
class AcctOrderCheckDetailResponse : public AcctQueryResponse {
public:
    void Decode(std::string_view content) override;
};

class AcctOrderCheckRequest : public JsonRequest<AcctOrderCheckResponse> {
public:
    AcctOrderCheckRequest() : JsonRequest("getOrderList", URL_API_FORMAT_WITH_STOCK) {}
};

class AcctOrderCheckDetailRequest : public JsonRequest<AcctOrderCheckDetailResponse> {
public:
    AcctOrderCheckDetailRequest() : JsonRequest("getOrderDetail", URL_API_FORMAT_WITH_STOCK) {}
    void PackMessage() override;
    void set_OrderID(std::string id);

private:
    std::string orderID_;
};

// "order_id" "-1" asks for the deals of all orders.
class AcctDealDetailRequest : public JsonRequest<AcctDealDetailResponse> {
public:
    AcctDealDetailRequest() : JsonRequest("getDealDetail", URL_API_FORMAT_WITH_STOCK) {}
    void PackMessage() override;
    const std::optional<std::string>& OrderID() const noexcept { return OrderID_; }
    void set_OrderID(std::optional<std::string> value) { OrderID_ = std::move(value); }

private:
    std::optional<std::string> OrderID_;
};

class AcctUnrealProfitRequest : public JsonRequest<AcctUnrealProfitResponse> {
public:
    AcctUnrealProfitRequest() : JsonRequest("getUGL", URL_API_FORMAT_WITH_STOCK) {}
};

class AcctUnrealProfitDetailRequest : public JsonRequest<AcctUnrealProfitDetailResponse> {
public:
    AcctUnrealProfitDetailRequest() : JsonRequest("getUGLDetail", URL_API_FORMAT_WITH_STOCK) {}
    void PackMessage() override;
    const std::optional<std::string>& StockID() const noexcept { return StockID_; }
    void set_StockID(std::optional<std::string> value) { StockID_ = std::move(value); }

private:
    std::optional<std::string> StockID_;
};

// Dates "yyyyMMdd".
class AcctRealProfitRequest : public JsonRequest<AcctRealProfitResponse> {
public:
    AcctRealProfitRequest() : JsonRequest("getRGL", URL_API_FORMAT_WITH_STOCK) {}
    void PackMessage() override;
    const std::optional<std::string>& BeginDate() const noexcept { return BeginDate_; }
    void set_BeginDate(std::optional<std::string> value) { BeginDate_ = std::move(value); }
    const std::optional<std::string>& EndDate() const noexcept { return EndDate_; }
    void set_EndDate(std::optional<std::string> value) { EndDate_ = std::move(value); }

private:
    std::optional<std::string> BeginDate_;
    std::optional<std::string> EndDate_;
};

// "begin" is the trade date "yyyyMMdd".
class AcctRealProfitDetailRequest : public JsonRequest<AcctRealProfitDetailResponse> {
public:
    AcctRealProfitDetailRequest() : JsonRequest("getRGLDetail", URL_API_FORMAT_WITH_STOCK) {}
    void PackMessage() override;
    const std::optional<std::string>& StockID() const noexcept { return StockID_; }
    void set_StockID(std::optional<std::string> value) { StockID_ = std::move(value); }
    const std::optional<std::string>& TradeDate() const noexcept { return TradeDate_; }
    void set_TradeDate(std::optional<std::string> value) { TradeDate_ = std::move(value); }

private:
    std::optional<std::string> StockID_;
    std::optional<std::string> TradeDate_;
};

class AcctStorageCheckRequest : public JsonRequest<AcctStorageCheckResponse> {
public:
    AcctStorageCheckRequest() : JsonRequest("getStockList", URL_API_FORMAT_WITH_STOCK) {}
};

// Empty scene components with no behaviour: they carry no message (the order detail is
// AcctOrderCheckDetailRequest).
class AcctOrderDetailRequest : public engine::Component {
public:
    static constexpr std::string_view kFullTypeName = "Korvane.AcctOrderDetailRequest";
};

class AcctOrderDetailResponse : public engine::Component {
public:
    static constexpr std::string_view kFullTypeName = "Korvane.AcctOrderDetailResponse";
};

}  // namespace Korvane
