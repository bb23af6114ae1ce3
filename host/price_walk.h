#pragma once
// The simulated quote platform's prices: a deterministic, seeded walk per stock code. The local server
// fills orders at these prices and the simulated quote host shows them, so both agree on every price.
//
// Time is counted in trading days (an index the caller derives from its own calendar) and in steps of a
// session: step 0 is the opening price, step `stepsPerDay` the closing price. A day's reference price is
// the previous day's close; every price of the day lies within the day's price limits and on the tick
// grid, both of which the caller's `PriceGrid` defines. Days before day 0 trade flat at the base price,
// which is derived from the code alone. The same seed, code, day and step always give the same price.
//
// Thread-safe: paths are computed on demand and cached.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/decimal.h"

namespace host {

// The exchange's price rules as the walk needs them.
class PriceGrid {
public:
    virtual ~PriceGrid() = default;
    virtual engine::Decimal LimitUp(std::string_view code, const engine::Decimal& reference) const = 0;
    virtual engine::Decimal LimitDown(std::string_view code, const engine::Decimal& reference) const = 0;
    // The grid price nearest to `price` (ties go up).
    virtual engine::Decimal Nearest(std::string_view code, const engine::Decimal& price) const = 0;
};

class PriceWalk {
public:
    // 1620 steps are ten seconds each in a 09:00-13:30 session.
    static constexpr int kDefaultStepsPerDay = 1620;

    PriceWalk(std::uint64_t seed, const PriceGrid& grid, int stepsPerDay = kDefaultStepsPerDay);

    int stepsPerDay() const noexcept { return steps_; }

    // The code's starting price, from the code's text only (not the seed): 10 to 1200, on the grid.
    engine::Decimal BasePrice(std::string_view code) const;
    // The previous day's close.
    engine::Decimal Reference(std::string_view code, int day) const;
    engine::Decimal Close(std::string_view code, int day) const { return Reference(code, day + 1); }
    // The price at `step` of `day`; a step below 0 is the reference, one beyond the session the close.
    engine::Decimal PriceAt(std::string_view code, int day, int step) const;
    // Every price of the day, steps 0..stepsPerDay.
    std::shared_ptr<const std::vector<engine::Decimal>> Day(std::string_view code, int day) const;
    // Seeded noise for what goes with a price (deal volumes, order book depth): the same for the same
    // seed, code, day, step and salt.
    std::uint64_t Noise(std::string_view code, int day, int step, std::uint64_t salt) const;

private:
    struct CodeState {
        std::int64_t baseCents = 0;
        std::vector<std::int64_t> refCents;  // refCents[d] = reference of day d (refCents[0] = base)
        std::unordered_map<int, std::shared_ptr<const std::vector<engine::Decimal>>> days;
    };
    CodeState& StateLocked(std::string_view code) const;
    std::int64_t ReferenceCentsLocked(CodeState& state, std::string_view code, int day) const;
    std::int64_t Snap(std::string_view code, std::int64_t cents) const;
    std::int64_t Clamp(std::string_view code, std::int64_t refCents, std::int64_t cents) const;

    std::uint64_t seed_;
    const PriceGrid& grid_;
    int steps_;
    mutable std::mutex mutex_;
    mutable std::unordered_map<std::string, CodeState> codes_;
};

}  // namespace host
