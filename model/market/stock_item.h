#pragma once
// One stock's current quote as the quote platform gives it: name, prices, market, the best bids and
// asks, and (on request) the latest deals. Later quotes of the same stock overwrite only what they carry.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/json.h"
#include "framework/callback.h"

struct StockBestDealInfo {
    float price = 0;
    int32_t count = 0;  // volume at that price
};

struct StockLastDealInfo {
    std::string Time;  // as the platform gives it
    float Price = 0;
    int32_t Amount = 0;
    float DiffPrice = 0;  // Price minus the previous close when the deal was read
};

// The sort keys of stock lists.
struct CompareItemType {
    static constexpr std::string_view KIND_ID = "KIND_ID";
    static constexpr std::string_view OBTAIN_ORDER = "OBTAIN_ORDER";
    static constexpr std::string_view NAME = "NAME";
    static constexpr std::string_view LAST_PRICE = "PRICE";
    static constexpr std::string_view CHANGE_RANGE = "RATE";
};

struct CompareOrder {
    static constexpr int DESCENDING = 0;
    static constexpr int AESCENDING = 1;
};

class StockItem {
public:
    static constexpr std::string_view KEY_CODE = "code";
    static constexpr std::string_view KEY_NAME = "name";
    static constexpr std::string_view KEY_LAST_PRICE = "lastPrice";
    static constexpr std::string_view KEY_PRE_CLOSE_PRICE = "preClosePrice";
    static constexpr std::string_view KEY_LIMIT_RISE_PRICE = "limitRisePrice";
    static constexpr std::string_view KEY_LIMIT_FALL_PRICE = "limitFallPrice";
    static constexpr std::string_view KEY_CHANGE = "change";
    static constexpr std::string_view KEY_CHANGE_RANGE = "changeRange";
    static constexpr std::string_view KEY_HIGH_PRICE = "highPrice";
    static constexpr std::string_view KEY_LOW_PRICE = "lowPrice";
    static constexpr std::string_view KEY_MARKET = "market";
    static constexpr std::string_view KEY_BEST_BUY_INFO = "bestBuyInfo";
    static constexpr std::string_view KEY_BEST_SELL_INFO = "bestSellInfo";
    static constexpr int NOT_COMPARE_RESULT = -2;

    StockItem();
    explicit StockItem(const engine::Json& json);
    // A copy has the quote, not the pending tick-detail request.
    StockItem(const StockItem& other);
    StockItem& operator=(const StockItem& other);
    ~StockItem() = default;

    const std::string& StockID() const noexcept { return stockID; }
    const std::string& Name() const noexcept { return stockName; }
    float LastPrice() const noexcept { return lastPrice; }
    float PreClosePrice() const noexcept { return preClosePrice; }
    float LimitRisePrice() const noexcept { return limitRisePrice; }
    float LimitFallPrice() const noexcept { return limitFallPrice; }
    float HighPrice() const noexcept { return highPrice; }
    float LowPrice() const noexcept { return lowPrice; }
    float Change() const noexcept { return change; }
    float ChangeRange() const noexcept { return changeRange; }
    int32_t MarketType() const noexcept { return marketType; }
    const std::vector<StockBestDealInfo>& BestBuyInfoList() const noexcept { return bestBuyInfoList; }
    const std::vector<StockBestDealInfo>& BestSaleInfoList() const noexcept { return bestSellInfoList; }
    const std::vector<StockLastDealInfo>& LastDealInfoList() const noexcept { return lastDealInfoList; }
    bool PriceHasLimit() const noexcept { return limitRisePrice > 0 && limitFallPrice > 0; }

    // Overwrites what the quote carries; anything but a JSON object changes nothing. Prices are read only
    // from strings of decimal numbers.
    void UpdateByServerData(const engine::Json& json);
    // Asks the platform for the latest deals and calls `cb` when they are in (a later call replaces the
    // pending one). A stock without a code is never asked.
    void UpdateLastDealInfo(const Korvane::Callback<>& cb);

    int CompareTo(const StockItem&) const { return 0; }
    // Three-way comparison by sort key: ids and names ascending, price and rate descending, arrival order
    // kept; NOT_COMPARE_RESULT for an unknown key.
    int SortGameItemByType(const StockItem& that, std::string_view type) const;
    void ObtainTime(int64_t) {}
    int64_t ObtainTime() const { return 0; }

    // The tick-detail answer (what the platform bridge hands back).
    void OnGetSTKDetail(const engine::Json& json);

private:
    static void DecodeBestInfo(const engine::Json& value, std::vector<StockBestDealInfo>& list);

    std::string stockID;
    std::string stockName;
    float lastPrice = 0, preClosePrice = 0, limitRisePrice = 0, limitFallPrice = 0;
    float highPrice = 0, lowPrice = 0, change = 0, changeRange = 0;
    int32_t marketType = 0;
    std::vector<StockBestDealInfo> bestBuyInfoList;
    std::vector<StockBestDealInfo> bestSellInfoList;
    std::vector<StockLastDealInfo> lastDealInfoList;
    Korvane::Callback<> onGetSTKDetailSetDataDone;
    // The bridge's answer finds the item through this; it dies with the item.
    std::shared_ptr<StockItem*> self_;
};
