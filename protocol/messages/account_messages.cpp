#include "protocol/messages/account_messages.h"

#include "framework/debug.h"
#include "framework/json_data_extended.h"

namespace Korvane {

void AcctQueryResponse::DecodeSheet(std::string_view content, ModelLink::AcctSheet sheet, bool profit) {
    Data_ = nullptr;
    AcctAllData_.reset();
    if (!ReadEnvelope(content)) return;
    Data_ = DataMember();
    if (!Data_ || !IsSuccess()) return;
    const engine::Json* detail = Member(Data(), "detail");
    if (!detail) return;
    if (profit) Data_ = detail;
    if (detail->is_array()) AcctAllData_ = ModelLink::BuildAcctSheet(sheet, *detail);
}

bool AcctStorageCheckResponse::CheckStockCanSaleByStorageCount(const std::string& stockId, int32_t count) const {
    if (count <= 0 || stockId.empty()) return false;
    const engine::Json* detail = Member(Data(), "detail");
    if (!detail || !detail->is_array()) return false;
    for (const engine::Json& row : *detail) {
        std::string id;
        int32_t held = 0, unit = 0;
        const bool complete = row.is_object() && engine::json::Find(row, AccountMsgKey::ACCT_STOCK_ID) &&
                              engine::json::Find(row, AccountMsgKey::ACCT_COUNT) &&
                              engine::json::Find(row, AccountMsgKey::ACCT_UINT);
        if (!complete) continue;
        JsonDataExtended::TryGetString(&row, AccountMsgKey::ACCT_STOCK_ID, id);
        if (id != stockId) continue;
        int32_t selling = 0;
        if (!JsonDataExtended::TryGetInt(&row, AccountMsgKey::ACCT_COUNT, held) ||
            !JsonDataExtended::TryGetInt(&row, AccountMsgKey::ACCT_UINT, unit) ||
            !JsonDataExtended::TryGetInt(&row, AccountMsgKey::ACCT_DEAL_SALE, selling)) {
            Debug::LogError("[AcctStorageCheckResponse] the holding row of " + stockId + " is incomplete");
            return false;
        }
        return int64_t(held) - selling >= int64_t(count) * unit;
    }
    return false;
}

void AcctOrderCheckDetailResponse::Decode(std::string_view content) {
    Data_ = nullptr;
    if (!ReadEnvelope(content) || !IsSuccess()) return;
    Data_ = DataMember();
}

void AcctOrderCheckDetailRequest::set_OrderID(std::string id) {
    orderID_ = std::move(id);
    Debug::Log("[Order Detail] order: " + orderID_);
}

void AcctOrderCheckDetailRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(AccountMsgKey::ACCT_ORDER_ID, orderID_);
}

void AcctDealDetailRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(AccountMsgKey::ACCT_ORDER_ID, TextOrNull(OrderID_));
}

void AcctUnrealProfitDetailRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Add(AccountMsgKey::ACCT_STOCK_ID, TextOrNull(StockID_));
}

void AcctRealProfitRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Debug::Log("[RealP.L.Request] Begin: " + BeginDate_.value_or("") + " / End: " + EndDate_.value_or(""));
    Add(AccountMsgKey::ACCT_BEGIN_DATE, TextOrNull(BeginDate_));
    Add(AccountMsgKey::ACCT_END_DATE, TextOrNull(EndDate_));
}

void AcctRealProfitDetailRequest::PackMessage() {
    HttpJsonRequest::PackMessage();
    Debug::Log("[TradeDate] " + TradeDate_.value_or(""));
    Debug::Log("[StockID] " + StockID_.value_or(""));
    Add(AccountMsgKey::ACCT_BEGIN_DATE, TextOrNull(TradeDate_));
    Add(AccountMsgKey::ACCT_STOCK_ID, TextOrNull(StockID_));
}

}  // namespace Korvane
