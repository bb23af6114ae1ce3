/*
 * Keeps one stock's quote up to date from platform JSON and compares stocks for sorting. Quote
 * updates are partial: a key that is absent or cannot be read leaves its field as it was. Deals
 * take a separate, asynchronous path: UpdateLastDealInfo stores the caller's callback and sends
 * the request, and OnGetSTKDetail fills the deal list and then calls back. The deal differences
 * are taken against the previous close held at that moment, so a quote should have been read
 * first.
 */
#include "model/market/stock_item.h"

#include <optional>

#include "engine/text/decimal.h"
#include "engine/text/number_parse.h"
#include "flow/quenmar_platform.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"
#include "framework/json_data_extended.h"

namespace {

// A decimal number in text as the nearest float; the platform's quote sends its prices this way.
std::optional<float> FloatOfText(std::string_view text) {
    // The exact decimal is tried first; only text it rejects goes through a double, and text that
    // neither accepts gives no value.
    if (auto d = engine::Decimal::Parse(text)) return d->ToFloat();
    if (auto v = engine::ParseDouble(text)) return static_cast<float>(*v);
    return std::nullopt;
}

void ReadPrice(const engine::Json& json, std::string_view key, float& field) {
    const engine::Json* v = engine::json::Find(json, key);
    // A price sent as a JSON number is ignored, just like a missing one, and the field keeps its
    // old value.
    if (!v || !v->is_string()) return;
    if (auto f = FloatOfText(v->get_ref<const std::string&>())) field = *f;
}

constexpr int kDetailToken = 1;

int Ordinal(const std::string& a, const std::string& b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Reversed on purpose of the sort direction: 12 against 10 gives -1, so the higher value comes
// first.
int Descending(float mine, float theirs) { return mine > theirs ? -1 : (mine == theirs ? 0 : 1); }

}  // namespace

StockItem::StockItem() : self_(std::make_shared<StockItem*>(this)) {}

StockItem::StockItem(const engine::Json& json) : StockItem() { UpdateByServerData(json); }

// Delegating to the default constructor gives the copy its own self_. Sharing the other item's
// self_ would let an answer reach the wrong object, or one already destroyed.
StockItem::StockItem(const StockItem& other) : StockItem() { *this = other; }

// self_ and the stored callback are left out, so a request this item has pending still comes back
// to this item. A field added to the quote must be added here too, or copies will lose it.
StockItem& StockItem::operator=(const StockItem& other) {
    if (this == &other) return *this;
    stockID = other.stockID;
    stockName = other.stockName;
    lastPrice = other.lastPrice;
    preClosePrice = other.preClosePrice;
    limitRisePrice = other.limitRisePrice;
    limitFallPrice = other.limitFallPrice;
    highPrice = other.highPrice;
    lowPrice = other.lowPrice;
    change = other.change;
    changeRange = other.changeRange;
    marketType = other.marketType;
    bestBuyInfoList = other.bestBuyInfoList;
    bestSellInfoList = other.bestSellInfoList;
    lastDealInfoList = other.lastDealInfoList;
    return *this;
}

void StockItem::UpdateByServerData(const engine::Json& json) {
    if (!json.is_object()) return;
    if (const auto* v = engine::json::Find(json, KEY_CODE)) stockID = engine::json::TextForm(*v);
    if (const auto* v = engine::json::Find(json, KEY_NAME)) stockName = engine::json::TextForm(*v);
    ReadPrice(json, KEY_LAST_PRICE, lastPrice);
    ReadPrice(json, KEY_PRE_CLOSE_PRICE, preClosePrice);
    ReadPrice(json, KEY_LIMIT_RISE_PRICE, limitRisePrice);
    ReadPrice(json, KEY_LIMIT_FALL_PRICE, limitFallPrice);
    ReadPrice(json, KEY_CHANGE_RANGE, changeRange);
    ReadPrice(json, KEY_CHANGE, change);
    ReadPrice(json, KEY_HIGH_PRICE, highPrice);
    ReadPrice(json, KEY_LOW_PRICE, lowPrice);
    int32_t market = 0;
    int64_t longMarket = 0;
    if (Korvane::JsonDataExtended::TryGetInt(&json, KEY_MARKET, market)) {
        // The 32-bit read comes first; the long read catches what it refuses. 4294967297, for
        // example, would be cut to 1.
        marketType = market;
    } else if (Korvane::JsonDataExtended::TryGetLong(&json, KEY_MARKET, longMarket)) {
        marketType = static_cast<int32_t>(longMarket);  // a long is cut to 32 bits
    }
    if (const auto* v = engine::json::Find(json, KEY_BEST_BUY_INFO)) DecodeBestInfo(*v, bestBuyInfoList);
    if (const auto* v = engine::json::Find(json, KEY_BEST_SELL_INFO)) DecodeBestInfo(*v, bestSellInfoList);
}

void StockItem::DecodeBestInfo(const engine::Json& value, std::vector<StockBestDealInfo>& list) {
    // The old list is cleared only once an array has arrived: another type keeps the previous
    // entries, while an empty array empties the list.
    if (!value.is_array()) return;
    list.clear();
    for (const engine::Json& element : value) {
        if (!element.is_string()) continue;
        const std::string& text = element.get_ref<const std::string&>();
        const size_t cut = text.find('_');
        if (cut == std::string::npos) {
            Korvane::Debug::Log("[Oreth] stock item best info fail");
            continue;
        }
        const size_t next = text.find('_', cut + 1);
        auto price = FloatOfText(std::string_view(text).substr(0, cut));
        // For "10.05_300_x" cut is 5 and next is 9, so 3 characters, "300", are read. Without a
        // second underscore next is npos, the length becomes huge, and substr stops at the end of
        // the text.
        auto count = engine::ParseInt32(std::string_view(text).substr(cut + 1, next - cut - 1));
        if (!price || !count) {
            Korvane::Debug::LogWarning("[StockItem] best price entry is not a price and a count: " + text);
            continue;
        }
        list.push_back({*price, *count});
    }
}

void StockItem::UpdateLastDealInfo(const Korvane::Callback<>& cb) {
    onGetSTKDetailSetDataDone = cb;
    if (stockID.empty()) return;
    // The answer may come after the item is gone. The weak pointer expires with the item, so a
    // late answer is dropped instead of reaching a dead object.
    std::weak_ptr<StockItem*> self = self_;
    Korvane::QuenmarPlatform::GetSTKDetail(stockID, Korvane::QuenmarPlatform::JsonCallback::Make(
                                                        nullptr,
                                                        [self](const engine::Json& json) {
                                                            if (auto item = self.lock()) (*item)->OnGetSTKDetail(json);
                                                        },
                                                        kDetailToken));
}

void StockItem::OnGetSTKDetail(const engine::Json& json) {
    if (json.is_array()) {
        lastDealInfoList.clear();
        // Subtracting as decimals keeps float noise out of the difference: 10.05 less 10 gives
        // 0.05, where plain floats would give about 0.0500002.
        const engine::Decimal previousClose = engine::Decimal::FromFloat(preClosePrice);
        for (const engine::Json& element : json) {
            if (!element.is_object()) continue;
            StockLastDealInfo deal;
            if (const auto* v = engine::json::Find(element, "datetime")) deal.Time = engine::json::TextForm(*v);
            if (const auto* v = engine::json::Find(element, "tradePrice"))
                deal.Price = FloatOfText(engine::json::TextForm(*v)).value_or(0);
            if (const auto* v = engine::json::Find(element, "tradeAmount"))
                deal.Amount = engine::ParseInt32(engine::json::TextForm(*v)).value_or(0);
            deal.DiffPrice = (engine::Decimal::FromFloat(deal.Price) - previousClose).ToFloat();
            lastDealInfoList.push_back(std::move(deal));
        }
    }
    // Invokes a copy because the callback may call UpdateLastDealInfo again, which overwrites the
    // member while it would be running. The callback is also reached when the answer was no array;
    // the old deals are then still in the list.
    const Korvane::Callback<> done = onGetSTKDetailSetDataDone;
    if (Korvane::DelegateExtended::CheckAllValidity(done)) done.Invoke();
}

int StockItem::SortGameItemByType(const StockItem& that, std::string_view type) const {
    // Equal for any pair, so arrival order survives only under a stable sort.
    if (type == CompareItemType::OBTAIN_ORDER) return 0;
    if (type == CompareItemType::KIND_ID) return Ordinal(stockID, that.stockID);
    if (type == CompareItemType::NAME) return Ordinal(stockName, that.stockName);
    if (type == CompareItemType::LAST_PRICE) return Descending(lastPrice, that.lastPrice);
    if (type == CompareItemType::CHANGE_RANGE) return Descending(changeRange, that.changeRange);
    // This value is negative, so a caller that tests only the sign would take it for "comes
    // before"; compare with the constant first.
    return NOT_COMPARE_RESULT;
}
