// Costs of the text layer on the paths the game runs often: parsing a quote reply and reading its
// members, formatting and parsing market times; and parsing large replies (an object keyed by stock
// code, an array of rows), which must stay linear in their size.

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

// About 10 MB of quote rows, either as one object keyed by stock code or as an array of rows.
std::string LargeReply(bool keyed) {
    std::string s = keyed ? "{" : "[";
    for (int i = 0; s.size() < 10'000'000; ++i) {
        if (i) s += ',';
        const std::string code = std::to_string(100000 + (i * 7919) % 900000);
        if (keyed)
            s += '"' + code + "\":{";
        else
            s += R"({"code":")" + code + "\",";
        s += R"("price":"512.00","change":"-3.5","volume":123456789,"name":"台積電"})";
    }
    return s + (keyed ? "}" : "]");
}

void BM_ParseLarge(benchmark::State& state) {
    const std::string text = LargeReply(state.range(0) != 0);
    for (auto _ : state) {
        auto v = engine::json::Parse(text);
        if (!v) state.SkipWithError("not parsed");
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseLarge)->ArgName("keyed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Baseline: the library's unordered (sorted-map) parse of the same text.
void BM_ParseLargeBaseline(benchmark::State& state) {
    const std::string text = LargeReply(state.range(0) != 0);
    for (auto _ : state) {
        auto v = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseLargeBaseline)->ArgName("keyed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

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
