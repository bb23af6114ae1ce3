// Costs of the text layer on the paths the game runs often: parsing a quote reply and reading its
// members, formatting and parsing market times.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/datetime.h"
#include "engine/text/json.h"
#include "engine/text/number_parse.h"

namespace {

std::string QuoteReply() {
    std::string s = R"({"status":"success","code":0,"data":{"stock":{)";
    for (int i = 0; i < 50; ++i) {
        if (i) s += ',';
        s += '"';
        s += std::to_string(2300 + i);
        s += R"(":{"price":"512.00","change":"-3.5","volume":123456789,"name":"台積電"})";
    }
    return s + "}}}";
}

void BM_ParseQuoteReply(benchmark::State& state) {
    const std::string text = QuoteReply();
    for (auto _ : state) {
        auto v = engine::json::Parse(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseQuoteReply);

// Baseline: the library's own ordered parse, exceptions on.
void BM_ParseQuoteReplyBaseline(benchmark::State& state) {
    const std::string text = QuoteReply();
    for (auto _ : state) {
        auto v = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseQuoteReplyBaseline);

void BM_ReadMembers(benchmark::State& state) {
    const engine::Json root = *engine::json::Parse(QuoteReply());
    const engine::Json& stock = root["data"]["stock"];
    for (auto _ : state) {
        double sum = 0;
        for (const auto& [code, row] : stock.items()) {
            if (const auto* p = engine::json::Find(row, "price"))
                sum += engine::ParseDouble(engine::json::TextForm(*p)).value_or(0);
            if (const auto* v = engine::json::Find(row, "volume")) sum += double(engine::json::GetLong(*v).value_or(0));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadMembers);

void BM_FormatMarketTime(benchmark::State& state) {
    const engine::DateTime t = engine::DateTime::FromUnixSeconds(1714951800, engine::kMarketOffsetMinutes);
    for (auto _ : state) benchmark::DoNotOptimize(t.Format("yyyy/MM/dd HH:mm:ss"));
}
BENCHMARK(BM_FormatMarketTime);

void BM_ParseServerTime(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::DateTime::Parse("2024-05-06 14:05:00 +08:00", engine::kMarketOffsetMinutes));
}
BENCHMARK(BM_ParseServerTime);

}  // namespace
