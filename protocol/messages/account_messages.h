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

#include "model/account/acct_ui_data_base.h"
#include "model/account/order_check_ui_data.h"
#include "model/account/profit_ui_data.h"
#include "protocol/http_json_request.h"
#include "protocol/http_json_response.h"
#include "protocol/messages/account_msg_key.h"

namespace Korvane {

class AcctQueryResponse : public HttpJsonResponse {
public:
    const engine::Json* Data = nullptr;
    std::shared_ptr<AcctUIDataBase> AcctAllData;

protected:
    // B, and on success the sheet of "data"."detail"; a profit reply first takes "detail" as its Data.
    template <class Sheet>
    void DecodeSheet(std::string_view content, bool profit);
};

template <class Sheet>
void AcctQueryResponse::DecodeSheet(std::string_view content, bool profit) {
    Data = nullptr;
    AcctAllData.reset();
    if (!ReadEnvelope(content)) return;
    Data = DataMember();
    if (!Data || !IsSuccess()) return;
    const engine::Json* detail = Member(Data, "detail");
    if (!detail) return;
    if (profit) Data = detail;
    if (detail->is_array()) AcctAllData = BuildAcctSheet<Sheet>(*detail);
}

template <class Sheet>
class AcctListResponse : public AcctQueryResponse {
public:
    void Decode(std::string_view content) override { DecodeSheet<Sheet>(content, false); }
};

template <class Sheet>
class AcctProfitResponse : public AcctQueryResponse {
public:
    void Decode(std::string_view content) override { DecodeSheet<Sheet>(content, true); }
};

class AcctOrderCheckResponse : public AcctListResponse<OrderCheckUIData> {};
class AcctDealDetailResponse : public AcctListResponse<DealDetailData> {};
class AcctUnrealProfitResponse : public AcctProfitResponse<UnrealProfitUIData> {};
class AcctUnrealProfitDetailResponse : public AcctProfitResponse<UnrealProfitUIData> {};
class AcctRealProfitResponse : public AcctProfitResponse<RealProfitUIData> {};
class AcctRealProfitDetailResponse : public AcctProfitResponse<RealProfitDetailUIData> {};

class AcctStorageCheckResponse : public AcctListResponse<StorageData> {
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
    std::string orderID;
};

// "order_id" "-1" asks for the deals of all orders.
class AcctDealDetailRequest : public JsonRequest<AcctDealDetailResponse> {
public:
    AcctDealDetailRequest() : JsonRequest("getDealDetail", URL_API_FORMAT_WITH_STOCK) {}
    void PackMessage() override;
    std::optional<std::string> OrderID;
};

class AcctUnrealProfitRequest : public JsonRequest<AcctUnrealProfitResponse> {
public:
    AcctUnrealProfitRequest() : JsonRequest("getUGL", URL_API_FORMAT_WITH_STOCK) {}
};

class AcctUnrealProfitDetailRequest : public JsonRequest<AcctUnrealProfitDetailResponse> {
public:
    AcctUnrealProfitDetailRequest() : JsonRequest("getUGLDetail", URL_API_FORMAT_WITH_STOCK) {}
    void PackMessage() override;
    std::optional<std::string> StockID;
};

// Dates "yyyyMMdd".
class AcctRealProfitRequest : public JsonRequest<AcctRealProfitResponse> {
public:
    AcctRealProfitRequest() : JsonRequest("getRGL", URL_API_FORMAT_WITH_STOCK) {}
    void PackMessage() override;
    std::optional<std::string> BeginDate;
    std::optional<std::string> EndDate;
};

// "begin" is the trade date "yyyyMMdd".
class AcctRealProfitDetailRequest : public JsonRequest<AcctRealProfitDetailResponse> {
public:
    AcctRealProfitDetailRequest() : JsonRequest("getRGLDetail", URL_API_FORMAT_WITH_STOCK) {}
    void PackMessage() override;
    std::optional<std::string> StockID;
    std::optional<std::string> TradeDate;
};

class AcctStorageCheckRequest : public JsonRequest<AcctStorageCheckResponse> {
public:
    AcctStorageCheckRequest() : JsonRequest("getStockList", URL_API_FORMAT_WITH_STOCK) {}
};

}  // namespace Korvane
