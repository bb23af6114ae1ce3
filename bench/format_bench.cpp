// Formatting a million prices and a million whole numbers in the game's shapes, beside fmt formatting the
// same values in its nearest shapes ("{:.2f}"; "{}" and grouped digits) in the same run.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/text/format.h"
#include "ui/common_func_format.h"

namespace {

constexpr size_t kCount = 1'000'000;

const std::vector<float>& Prices() {
    static const std::vector<float> prices = [] {
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> cents(1, 200'000);  // 0.01 .. 2,000.00
        std::vector<float> v(kCount);
        for (float& p : v) p = static_cast<float>(cents(rng)) / 100.0f;
        return v;
    }();
    return prices;
}

const std::vector<std::int64_t>& WholeNumbers() {
    static const std::vector<std::int64_t> numbers = [] {
        std::mt19937_64 rng(11);
        std::uniform_int_distribution<std::int64_t> money(-2'000'000'000LL, 20'000'000'000LL);
        std::vector<std::int64_t> v(kCount);
        for (auto& n : v) n = money(rng);
        return v;
    }();
    return numbers;
}

template <class F>
void RunAll(benchmark::State& state, size_t n, F&& format) {
    for (auto _ : state) {
        size_t total = 0;
        for (size_t i = 0; i < n; ++i) total += format(i).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

void BM_Prices_Ours(benchmark::State& state) {
    const auto& v = Prices();
    RunAll(state, v.size(), [&](size_t i) { return CommonFunc::NumberFormat(v[i]); });
}

// The same through the general entry, which parses the pattern at each call.
void BM_Prices_OursUncompiled(benchmark::State& state) {
    const auto& v = Prices();
    const auto& culture = engine::NumberCulture::Current();
    RunAll(state, v.size(), [&](size_t i) { return engine::Format(culture, CommonFunc::NUMBER_FORMAT, v[i]); });
}

void BM_Prices_Fmt(benchmark::State& state) {
    const auto& v = Prices();
    RunAll(state, v.size(), [&](size_t i) { return fmt::format("{:.2f}", v[i]); });
}

void BM_WholeNumbers_Ours(benchmark::State& state) {
    const auto& v = WholeNumbers();
    RunAll(state, v.size(), [&](size_t i) { return CommonFunc::NumberFormat(v[i]); });
}

void BM_WholeNumbers_Fmt(benchmark::State& state) {
    const auto& v = WholeNumbers();
    RunAll(state, v.size(), [&](size_t i) { return fmt::format("{}", v[i]); });
}

void BM_WholeNumbers_FmtGrouped(benchmark::State& state) {
    const auto& v = WholeNumbers();
    RunAll(state, v.size(), [&](size_t i) { return fmt::format("{}", fmt::group_digits(v[i])); });
}

}  // namespace

BENCHMARK(BM_Prices_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Prices_OursUncompiled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Prices_Fmt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeNumbers_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeNumbers_Fmt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeNumbers_FmtGrouped)->Unit(benchmark::kMillisecond);
