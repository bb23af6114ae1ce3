#pragma once
// The quote platform's quote and tick details of a listed stock at a moment, as the JSON texts the game
// reads. Every price comes from the shared market prices, so a quote shows what an order placed at the
// same moment would fill at; prices are decimal texts ("585.00"), the market code a number, book levels
// "price_count" texts (volumes in lots), and a deal's fields texts. Volumes are seeded noise of the
// walk, so a seed replays the whole quote.
//
//     host::QuoteBoard board(tables, prices);
//     std::string text = engine::json::Write(*board.Quote("2330", now));

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/text/json.h"
#include "host/market_prices.h"
#include "host/market_tables.h"

namespace host {

class QuoteBoard {
public:
    static constexpr int kBookLevels = 5;
    static constexpr int kDealCount = 20;

    QuoteBoard(const MarketTables& tables, const MarketPrices& prices) : tables_(tables), prices_(prices) {}

    // {"code", "name", "lastPrice", "preClosePrice", "limitRisePrice", "limitFallPrice", "changeRange" (percent),
    // "change", "highPrice", "lowPrice", "market", "bestBuyInfo", "bestSellInfo"}: the day so far of the
    // trading day whose prices stand at `now` (before the open: its reference, untraded). Nothing for a
    // code neither exchange lists.
    std::optional<engine::Json> Quote(std::string_view code, std::int64_t now) const;

    // The latest deals up to `now`, newest first, at most kDealCount: [{"datetime" ("yyyy-MM-dd HH:mm:ss",
    // market time), "tradePrice", "tradeAmount" (lots)}]. Before the open, those of the trading day
    // before. Nothing for a code neither exchange lists.
    std::optional<engine::Json> Deals(std::string_view code, std::int64_t now) const;

private:
    const MarketTables& tables_;
    const MarketPrices& prices_;
};

}  // namespace host
