#pragma once
// The holdings side of the account: holdings, unrealised profit (the list of all holdings and the detail
// of one stock alike), realised profit, and realised profit by buy and sell leg. Each works out costs
// with fee, receivables, profits, rates, break-even and average prices with the fee and tax arithmetic
// of AcctUIDataBase.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/json.h"
#include "model/account/acct_ui_data_base.h"

class StorageData : public AcctUIDataBase {
public:
    explicit StorageData(const engine::Json& data);

    const std::vector<std::string>& BuyOrderList() const noexcept { return buyOrderList; }
    const std::vector<std::string>& BuyDealList() const noexcept { return buyDealList; }
    const std::vector<std::string>& SaleOrderList() const noexcept { return saleOrderList; }
    const std::vector<std::string>& SaleDealList() const noexcept { return saleDealList; }

    // count x price (the price's 7-significant-digit decimal), its fraction dropped toward zero.
    static int64_t GetMarketPrice(int64_t count, float price);

protected:
    bool DecodeDataList(const engine::Json& dataList) override;
    void DropRows() override;

private:
    std::vector<std::string> buyOrderList, buyDealList, saleOrderList, saleDealList;
};

class UnrealProfitUIData : public AcctUIDataBase {
public:
    explicit UnrealProfitUIData(const engine::Json& data);
    ProfitTotalInfo totalInfo;

protected:
    bool DecodeDataList(const engine::Json& dataList) override;
    void DropRows() override;
};

// One realised-profit row.
class RealProfitData {
public:
    RealProfitData() = default;
    // From one row; IsValid tells whether every required key read.
    explicit RealProfitData(const engine::Json& data);

    std::string OrderID, StockID, StockName;
    std::string OrderType;  // the full text of the order type
    int32_t Count = 0;
    float Price = 0;
    int64_t CostWithFee = 0, Receiveable = 0, Fee = 0, Tex = 0, Profit = 0;
    float ProfitRatio = 0;  // percent
    std::string TradeDate;  // "yyyy/MM/dd"

    bool IsValid() const noexcept { return failReason_.empty(); }
    const std::string& FailReason() const noexcept { return failReason_; }

private:
    std::string failReason_;
};

class RealProfitUIData : public AcctUIDataBase {
public:
    explicit RealProfitUIData(const engine::Json& data);
    std::vector<RealProfitData> serverDataList;
    ProfitTotalInfo totalInfo;

protected:
    bool DecodeDataList(const engine::Json& dataList) override;
    void DropRows() override;
};

// One buy or sell leg of a realised trade.
class RealProfitDeailData {
public:
    RealProfitDeailData() = default;
    explicit RealProfitDeailData(const engine::Json& data);

    std::string OrderID, StockID, StockName;
    std::string OrderType;
    std::string DealType;  // "B" for a buy leg
    int32_t Count = 0;
    float Price = 0;
    int64_t CostWithFee = 0, Receiveable = 0, Fee = 0, Tex = 0, Profit = 0;
    std::string TradeDate;

    bool IsValid() const noexcept { return failReason_.empty(); }
    const std::string& FailReason() const noexcept { return failReason_; }

private:
    std::string failReason_;
};

class RealProfitDetailUIData : public AcctUIDataBase {
public:
    static constexpr std::string_view DEAL_BUY = "UI_SimUI_Buy";
    static constexpr std::string_view DEAL_SALE = "UI_SimUI_Sale";

    explicit RealProfitDetailUIData(const engine::Json& data);
    std::vector<RealProfitDeailData> serverDataList;

protected:
    bool DecodeDataList(const engine::Json& dataList) override;
    void DropRows() override;
};
