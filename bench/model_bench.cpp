// The runtime data model's hot paths, each beside a baseline in the same run:
// - building account sheets from a 1,000-row reply, beside parsing the same body (and, for the unrealised
//   profit sheet, the building alone from a parsed body);
// - the tick grid check and one step up over a million prices, beside a bare integer-cents version.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/excel/excel_tables.h"
#include "data/excel/game_excel_system.h"
#include "engine/core/application.h"
#include "engine/text/json.h"
#include "model/account/order_check_ui_data.h"
#include "model/account/profit_ui_data.h"
#include "model/market/simulate_data_system.h"

namespace {

// Times the building of account sheets from generated replies and the stepping of prices along a
// tick grid, each against a simpler loop over the same input. Reply bodies, prices and the
// registered tables are function statics: first use makes them, before a timed loop starts, and
// later benchmarks share them. The generators use fixed seeds, so the benchmarks that are compared
// see the same data.
constexpr int kRows = 1000;
constexpr size_t kPrices = 1'000'000;

// The tables the sheets read, registered once for the whole run.
void Tables() {
    // The lambda runs on the first call only, so later calls neither reset the engine nor register
    // again. Both tables are static because excelDic is given their addresses, which must stay
    // good after the lambda returns.
    static const bool ready = [] {
        engine::Engine::Reset();
        static Korvane::Excel::GameSettingTable settings;
        settings.dealFee = 1425;
        settings.tradeTex = 3;
        settings.marketCloseTime = "13:30:00";
        static Korvane::Excel::AcctUISettingTable pages;
        for (const char* page : {"ORDER_CHECK", "UNREALIZED_PROFITLOST", "REALIZED_PROFITLOST"})
            pages.Add(std::string(page), false, false, false, std::vector<std::string>(11, "t"));
        auto& dic = Korvane::GameExcelSystem::Instance()->excelDic;
        dic["GameSettingTable"] = engine::ObjectRef(&settings);
        dic["AcctUISettingTable"] = engine::ObjectRef(&pages);
        return true;
    }();
    (void)ready;
}

std::string Reply(const char* rowFormat) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> cents(1000, 100000);
    std::string body = R"({"status":"success","code":0,"message":"","data":{"detail":[)";
    for (int i = 0; i < kRows; ++i) {
        if (i) body += ',';
        const int c = cents(rng);
        // Arguments go by position: for c = 12305 they are the row, 123, 5, 123050 and 128050, and
        // {2:02} in the row pads the 5 to give 123.05. A row format may leave arguments unused, as
        // the order row does with the last two, but must double its literal braces.
        body += fmt::format(fmt::runtime(rowFormat), i, c / 100, c % 100, c * 10, c * 10 + 5000);
    }
    return body + "]}}";
}

const std::string& OrderReply() {
    static const std::string body = Reply(
        R"({{"order_id":"O{0}","stock_id":"2330","stockname":"台積電","order_type":"1","bs":"B","orcn":"R",)"
        R"("price_type":"0","price":"{1}.{2:02}","count":"3000","wvol":"2000","dvol":"1000","cvol":"0","act":"1",)"
        R"("wtype":"2","atype":"1","uint":"1000","odate":"2024-05-06","otime":"09:15:00","errmsg":""}})");
    return body;
}

const std::string& UnrealReply() {
    static const std::string body =
        Reply(R"({{"stock_id":"S{0}","stockname":"台積電","order_type":1,"count":1000,"nowprice":"{1}.{2:02}",)"
              R"("cost":"{3}","marketvalue":{4}}})");
    return body;
}

// Parses inside the loop, so the time covers parse and build together; ParseOnly on the same body
// shows how much of it is parsing.
template <class Sheet>
void BuildSheet(benchmark::State& state, const std::string& body) {
    Tables();
    for (auto _ : state) {
        auto reply = engine::json::Parse(body);
        auto sheet = BuildAcctSheet<Sheet>((*reply)["data"]["detail"]);
        benchmark::DoNotOptimize(sheet->DataCount);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

template <class Sheet>
void BuildOnly(benchmark::State& state, const std::string& body) {
    Tables();
    // Parsed once, outside the loop: every iteration builds from this same tree.
    auto reply = engine::json::Parse(body);
    for (auto _ : state) {
        auto sheet = BuildAcctSheet<Sheet>((*reply)["data"]["detail"]);
        benchmark::DoNotOptimize(sheet->DataCount);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void ParseOnly(benchmark::State& state, const std::string& body) {
    for (auto _ : state) {
        auto reply = engine::json::Parse(body);
        benchmark::DoNotOptimize(reply->size());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_OrderSheet_Build(benchmark::State& state) { BuildSheet<OrderCheckUIData>(state, OrderReply()); }
void BM_OrderSheet_ParseOnly(benchmark::State& state) { ParseOnly(state, OrderReply()); }
void BM_UnrealSheet_Build(benchmark::State& state) { BuildSheet<UnrealProfitUIData>(state, UnrealReply()); }
void BM_UnrealSheet_ParseOnly(benchmark::State& state) { ParseOnly(state, UnrealReply()); }
BENCHMARK(BM_OrderSheet_Build)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderSheet_ParseOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnrealSheet_Build)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnrealSheet_ParseOnly)->Unit(benchmark::kMicrosecond);
void BM_UnrealSheet_BuildOnly(benchmark::State& state) { BuildOnly<UnrealProfitUIData>(state, UnrealReply()); }
BENCHMARK(BM_UnrealSheet_BuildOnly)->Unit(benchmark::kMicrosecond);

// Prices as an order screen sees them: mostly on the grid, some typed off it, all bands.
const std::vector<float>& Prices() {
    static const std::vector<float> prices = [] {
        std::mt19937 rng(5);
        // Whole cents from 0.01 to 3000.00, evenly spread, so about two thirds of the prices are
        // 1000.00 or more, in the band with the widest tick.
        std::uniform_int_distribution<int> cents(1, 300'000);
        std::vector<float> v(kPrices);
        for (float& p : v) p = static_cast<float>(cents(rng)) / 100.0f;
        return v;
    }();
    return prices;
}

void BM_Tick_Ours(benchmark::State& state) {
    const auto& v = Prices();
    for (auto _ : state) {
        float sum = 0;
        int onGrid = 0;
        for (float p : v) {
            onGrid += SimulateDataSystem::CheckPriceIsCorrect(false, p);
            sum += SimulateDataSystem::FixPriceToCorrect(false, p, true);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(onGrid);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPrices));
}

// The same rules on whole cents: a price rounded to the cent, each band's tick in cents a constant, so
// no remainder divides by a variable.
template <int64_t kTick>
int64_t StepUp(int64_t c, int& onGrid) {
    // For c = 52340 and a tick of 100, r is 40: off the grid, and the result is 52400. For 52300,
    // r is 0: it is counted and the result is again 52400, so a price on the grid moves a full
    // tick. This holds for c of zero or more, since % takes the sign of c.
    const int64_t r = c % kTick;
    onGrid += r == 0;
    return c - r + kTick;
}

// Bands are tested from the top and include their lower bound: 100000 cents step by 500, 99950 by
// 100. Each bound is a multiple of the tick below it, so a step up can land on the bound but not
// jump over it: 99950 gives 100000.
int64_t NextCents(int64_t c, int& onGrid) {
    if (c >= 100000) return StepUp<500>(c, onGrid);
    if (c >= 50000) return StepUp<100>(c, onGrid);
    if (c >= 10000) return StepUp<50>(c, onGrid);
    if (c >= 5000) return StepUp<10>(c, onGrid);
    if (c >= 1000) return StepUp<5>(c, onGrid);
    return StepUp<1>(c, onGrid);
}

void BM_Tick_IntegerCents(benchmark::State& state) {
    const auto& v = Prices();
    for (auto _ : state) {
        float sum = 0;
        int onGrid = 0;
        for (float p : v) {
            // Rounds because a float seldom holds cents exactly: 10.15f times 100 is about
            // 1014.99996, which a plain cast would cut to 1014.
            const int64_t c = std::llround(static_cast<double>(p) * 100);
            sum += static_cast<float>(static_cast<double>(NextCents(c, onGrid)) / 100);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(onGrid);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPrices));
}
BENCHMARK(BM_Tick_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tick_IntegerCents)->Unit(benchmark::kMillisecond);

}  // namespace
