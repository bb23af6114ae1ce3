/*
 * Generates repeatable prices by hashing the seed, the code and the day index, so no random state
 * is kept. A code starts at a base price taken from its hash, and a chain of daily closes grows
 * from there, each one the next day's reference. Day then fills a session between its open and
 * close. The chains and finished sessions are cached per code under mutex_, and arithmetic is in
 * whole cents until prices are returned as decimals.
 */
#include "host/price_walk.h"

#include <algorithm>

namespace host {
namespace {

using engine::Decimal;

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Hashing b first makes the order of the arguments matter, so a day and a step that swap values do
// not give the same result.
std::uint64_t Mix(std::uint64_t a, std::uint64_t b) { return SplitMix(a ^ SplitMix(b)); }

std::uint64_t CodeHash(std::string_view code) {
    std::uint64_t h = 0xCBF29CE484222325ULL;  // FNV-1a
    // Reading the bytes as unsigned char gives the same hash whether or not plain char is signed.
    for (unsigned char c : code) h = (h ^ c) * 0x100000001B3ULL;
    return h;
}

// Uniform in [lo, hi].
std::int64_t Uniform(std::uint64_t h, std::int64_t lo, std::int64_t hi) {
    // Needs lo <= hi. For -600..600 the span is 1201, so h = 1300 gives 99 - 600 = -501.
    return lo + static_cast<std::int64_t>(h % static_cast<std::uint64_t>(hi - lo + 1));
}

Decimal FromCents(std::int64_t cents) { return Decimal::Scaled(cents, 2); }
std::int64_t ToCents(const Decimal& d) { return (d * 100).Round(0).ToInt64(); }

// Salts that keep the day's close, its opening gap and its steps apart.
constexpr std::uint64_t kCloseSalt = 0xC105E;
constexpr std::uint64_t kOpenSalt = 0x0BE11;
constexpr std::uint64_t kStepSalt = 0x57E95;

}  // namespace

// At least one step is kept because the session arithmetic divides by steps_.
PriceWalk::PriceWalk(std::uint64_t seed, const PriceGrid& grid, int stepsPerDay)
    : seed_(seed), grid_(grid), steps_(std::max(1, stepsPerDay)) {}

std::int64_t PriceWalk::Snap(std::string_view code, std::int64_t cents) const {
    // The floor of one cent is applied before and after the grid, so a price is never zero. On the
    // ExchangeRules grid, 1234 cents lies between 1230 and 1235 and becomes 1235.
    return std::max<std::int64_t>(ToCents(grid_.Nearest(code, FromCents(std::max<std::int64_t>(cents, 1)))), 1);
}

std::int64_t PriceWalk::Clamp(std::string_view code, std::int64_t refCents, std::int64_t cents) const {
    const Decimal ref = FromCents(refCents);
    const std::int64_t up = ToCents(grid_.LimitUp(code, ref));
    const std::int64_t down = ToCents(grid_.LimitDown(code, ref));
    // std::clamp requires low <= high, which the min guarantees even if a grid returned crossed
    // limits. With ExchangeRules, a reference of 10000 cents allows 9000 to 11000.
    return std::clamp(cents, std::min(down, up), up);
}

Decimal PriceWalk::BasePrice(std::string_view code) const {
    std::lock_guard lock(mutex_);
    return FromCents(StateLocked(code).baseCents);
}

// The caller must hold mutex_. The base price depends on the code alone, so a different seed
// changes the moves but not the starting point.
PriceWalk::CodeState& PriceWalk::StateLocked(std::string_view code) const {
    auto it = codes_.find(std::string(code));
    if (it != codes_.end()) return it->second;
    CodeState state;
    // Most listings trade between 10 and 150; a few are dear.
    const std::uint64_t h = CodeHash(code);
    const int tier = static_cast<int>(h % 10);
    // Hashing again separates the price within a tier from the digit that chose the tier. A hash
    // ending in digit 5 falls in the second tier, 50.00 to 150.00.
    const std::uint64_t pick = SplitMix(h);
    std::int64_t cents = tier < 4   ? Uniform(pick, 1000, 5000)
                         : tier < 7 ? Uniform(pick, 5000, 15000)
                         : tier < 9 ? Uniform(pick, 15000, 60000)
                                    : Uniform(pick, 60000, 120000);
    state.baseCents = Snap(code, cents);
    // refCents[i] is the reference of day i, so entry 0 is the base price.
    state.refCents.push_back(state.baseCents);
    return codes_.emplace(std::string(code), std::move(state)).first->second;
}

// The caller must hold mutex_. Each close builds on the one before, so a far day first computes
// every day up to it; days at or below 0 stay at the base price.
std::int64_t PriceWalk::ReferenceCentsLocked(CodeState& state, std::string_view code, int day) const {
    if (day <= 0) return state.baseCents;
    const std::uint64_t codeSeed = Mix(seed_, CodeHash(code));
    while (static_cast<int>(state.refCents.size()) <= day) {
        const int d = static_cast<int>(state.refCents.size()) - 1;
        const std::int64_t ref = state.refCents.back();
        const std::uint64_t h = Mix(Mix(codeSeed, kCloseSalt), static_cast<std::uint64_t>(d));
        // A daily move of up to 6%, now and then one to the limit, pulled back when the price has
        // wandered far from where the code started.
        std::int64_t bp = Uniform(h, -600, 600);
        // About one day in 40 moves 10% in the direction already drawn, with 0 counted as up. The
        // choice uses the higher bits of the same hash.
        if ((h >> 40) % 40 == 0) bp = bp < 0 ? -1000 : 1000;
        if (ref > 3 * state.baseCents) bp -= 150;
        if (ref * 3 < state.baseCents) bp += 150;
        // A reference of 10000 with bp 250 gives 10250. The clamp also holds a limit move that the
        // pull has pushed past 10%, such as -1150.
        state.refCents.push_back(Clamp(code, ref, Snap(code, ref * (10000 + bp) / 10000)));
    }
    return state.refCents[static_cast<size_t>(day)];
}

Decimal PriceWalk::Reference(std::string_view code, int day) const {
    std::lock_guard lock(mutex_);
    CodeState& state = StateLocked(code);
    return FromCents(ReferenceCentsLocked(state, code, day));
}

std::shared_ptr<const std::vector<Decimal>> PriceWalk::Day(std::string_view code, int day) const {
    std::lock_guard lock(mutex_);
    CodeState& state = StateLocked(code);
    if (auto it = state.days.find(day); it != state.days.end()) return it->second;

    const std::int64_t ref = ReferenceCentsLocked(state, code, day);
    // Today's close is read as tomorrow's reference, so the last step of one day and step -1 of
    // the next agree.
    const std::int64_t close = ReferenceCentsLocked(state, code, day + 1);
    auto prices = std::make_shared<std::vector<Decimal>>();
    prices->reserve(static_cast<size_t>(steps_) + 1);
    if (day < 0) {
        prices->assign(static_cast<size_t>(steps_) + 1, FromCents(ref));
    } else {
        const std::uint64_t daySeed = Mix(Mix(Mix(seed_, CodeHash(code)), kStepSalt), static_cast<std::uint64_t>(day));
        const std::uint64_t openHash = Mix(Mix(Mix(seed_, CodeHash(code)), kOpenSalt), static_cast<std::uint64_t>(day));
        // The open lies within about 1% of the reference: a draw of 50 on 10000 gives 10050.
        const std::int64_t open = Clamp(code, ref, Snap(code, ref * (10000 + Uniform(openHash, -100, 100)) / 10000));
        // A random walk pinned to the open at step 0 and to the close at the last step (a bridge).
        std::vector<std::int64_t> walk(static_cast<size_t>(steps_) + 1, 0);
        for (int i = 1; i <= steps_; ++i)
            walk[static_cast<size_t>(i)] =
                walk[static_cast<size_t>(i - 1)] + Uniform(Mix(daySeed, static_cast<std::uint64_t>(i)), -1000, 1000);
        const std::int64_t end = walk.back();
        for (int i = 0; i <= steps_; ++i) {
            std::int64_t cents;
            if (i == 0) {
                cents = open;
            } else if (i == steps_) {
                cents = close;
            } else {
                // The straight line from open to close: from 10000 to 10200 in 100 steps, step 25
                // is 10050.
                const std::int64_t trend = open + (close - open) * i / steps_;
                // Subtracting the walk's own drift in proportion to i brings the wobble to zero at
                // both ends, so the path meets the close without a jump.
                const std::int64_t wobble = walk[static_cast<size_t>(i)] - end * i / steps_;
                // The wobble scales with the reference: 5000 on a reference of 10000 adds 20
                // cents. Snapping and clamping keep each step on the grid and within the day's
                // limits.
                cents = Clamp(code, ref, Snap(code, trend + wobble * ref * 4 / 10'000'000));
            }
            prices->push_back(FromCents(cents));
        }
    }
    if (state.days.size() > 64) state.days.clear();  // a bounded cache: a few days per code are in use
    // Callers share ownership, so a vector already handed out survives a clear, and a dropped day
    // is rebuilt with the same prices.
    state.days.emplace(day, prices);
    return prices;
}

std::uint64_t PriceWalk::Noise(std::string_view code, int day, int step, std::uint64_t salt) const {
    // Depends only on the seed and the arguments and touches no cached state, so it takes no lock.
    const std::uint64_t h = Mix(Mix(seed_, CodeHash(code)), salt);
    return Mix(Mix(h, static_cast<std::uint64_t>(day)), static_cast<std::uint64_t>(step));
}

Decimal PriceWalk::PriceAt(std::string_view code, int day, int step) const {
    // No lock is taken here, since Reference and Day each take mutex_ themselves.
    if (step < 0) return Reference(code, day);
    auto prices = Day(code, day);
    // A step past the end reads the close.
    return (*prices)[static_cast<size_t>(std::min(step, steps_))];
}

}  // namespace host
