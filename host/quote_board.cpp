/*
 * Builds a stock's quote and its latest deals for a given time from the shared prices and the
 * walk's noise. Both methods turn the time into a trading day and step, where a negative step
 * means before the open: Quote then shows an untraded day, while Deals goes back a session.
 * Nothing is stored between calls, so equal inputs give equal results.
 */
#include "host/quote_board.h"

#include <algorithm>

#include "engine/text/datetime.h"

namespace host {
namespace {

using engine::Decimal;
using engine::Json;

// Salts that keep the volumes of deals, bids and asks apart.
constexpr std::uint64_t kDealSalt = 0xDEA1;
// The level index is added to the salt: five bids use 0xB1D to 0xB21, five asks 0xA5C to 0xA60.
// The ranges must stay apart if kBookLevels grows.
constexpr std::uint64_t kBidSalt = 0xB1D;
constexpr std::uint64_t kAskSalt = 0xA5C;

const Decimal kCent = Decimal::Scaled(1, 2);

// Gives 1 to `most`, never 0: with 300, noise 299 gives 300 and noise 300 gives 1. `most` must be
// positive.
std::string Volume(std::uint64_t noise, int most) { return std::to_string(1 + noise % static_cast<unsigned>(most)); }

}  // namespace

std::optional<Json> QuoteBoard::Quote(std::string_view code, std::int64_t now) const {
    const ListedStock* stock = tables_.Stock(code);
    if (!stock) return std::nullopt;
    const MarketPrices::Moment m = prices_.MomentAt(now);
    const Decimal ref = prices_.Reference(code, m.day);
    const Decimal up = prices_.LimitUp(code, m.day), down = prices_.LimitDown(code, m.day);
    const Decimal last = prices_.LastPrice(code, now);
    Decimal high = last, low = last;
    if (m.step >= 0) {
        const auto session = prices_.Session(code, m.day);
        // The end is exclusive, so the current step counts: at step 0 the range holds just the
        // opening price.
        const auto end = session->begin() + (m.step + 1);
        high = *std::max_element(session->begin(), end);
        low = *std::min_element(session->begin(), end);
    }
    const Decimal change = last - ref;
    // Multiplying first keeps two decimals of the percentage: from 585.00 to 590.00 is 500 / 585,
    // or 0.85. A zero reference gives 0 instead of a division by zero.
    const Decimal rate = ref.Sign() > 0 ? (change * 100).Divide(ref, 2) : Decimal();

    // The book around the last price: bids from it downwards, asks from one tick above it, inside the limits.
    const bool etf = ExchangeRules::IsEtf(code);
    // Before the open the volumes use the noise of step 0.
    const int step = std::max(m.step, 0);
    Json bids = Json::array(), asks = Json::array();
    Decimal p = last;
    for (int i = 0; i < kBookLevels && p >= down; ++i) {
        bids.push_back(p.ToString() + "_" + Volume(prices_.walk().Noise(code, m.day, step, kBidSalt + i), 300));
        // One cent less, rounded down, reaches the next lower grid price whatever the tick there:
        // with a tick of 1.00, 585.00 becomes 584.99, then 584.00.
        const Decimal next = ExchangeRules::FloorToGrid(etf, p - kCent);
        if (next >= p) break;
        p = next;
    }
    // At the upper limit the first ask already lies above it, so the list stays empty.
    p = ExchangeRules::CeilToGrid(etf, last + kCent);
    for (int i = 0; i < kBookLevels && p <= up; ++i) {
        asks.push_back(p.ToString() + "_" + Volume(prices_.walk().Noise(code, m.day, step, kAskSalt + i), 300));
        p = ExchangeRules::CeilToGrid(etf, p + kCent);
    }

    return Json{{"code", stock->code},
                {"name", stock->name},
                {"lastPrice", last.ToString()},
                {"preClosePrice", ref.ToString()},
                {"limitRisePrice", up.ToString()},
                {"limitFallPrice", down.ToString()},
                {"changeRange", rate.ToString()},
                {"change", change.ToString()},
                {"highPrice", high.ToString()},
                {"lowPrice", low.ToString()},
                {"market", stock->market},
                {"bestBuyInfo", std::move(bids)},
                {"bestSellInfo", std::move(asks)}};
}

std::optional<Json> QuoteBoard::Deals(std::string_view code, std::int64_t now) const {
    if (!tables_.Stock(code)) return std::nullopt;
    MarketPrices::Moment m = prices_.MomentAt(now);
    // Continues from the closing step of the previous trading day.
    if (m.step < 0) m = {prices_.calendar().TradingDayAtOrBefore(m.day - 1), prices_.stepsPerDay()};
    const auto session = prices_.Session(code, m.day);
    Json deals = Json::array();
    // Step 100 gives deals 100 down to 81; step 5 gives only six.
    for (int step = m.step; step >= 0 && step > m.step - kDealCount; --step) {
        const auto at = engine::DateTime::FromUnixMicros(prices_.StepTime(m.day, step), engine::kMarketOffsetMinutes);
        deals.push_back(Json{{"datetime", at.Format("yyyy-MM-dd HH:mm:ss")},
                             {"tradePrice", (*session)[static_cast<size_t>(step)].ToString()},
                             {"tradeAmount", Volume(prices_.walk().Noise(code, m.day, step, kDealSalt), 50)}});
    }
    return deals;
}

}  // namespace host
