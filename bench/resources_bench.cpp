// The resource centre's two hot paths beside their raw counterparts in the same run: a cached hit against a
// bare hash-map lookup of the name, and a load of small data assets against reading and parsing the same
// files directly.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "engine/text/json.h"
#include "resources/resource_center.h"

namespace {

namespace fs = std::filesystem;
using namespace Korvane;

constexpr int kHits = 10000;
constexpr int kLoads = 1000;

// Small data assets under ResourcesAB/, made once per run.
const fs::path& Folder() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "resbench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        fs::path root = pattern;
        fs::create_directories(root / "ResourcesAB" / "Data");
        for (int i = 0; i < kLoads; ++i) {
            std::ofstream(root / "ResourcesAB" / "Data" / ("Item" + std::to_string(i) + ".json"))
                << R"({"$type": "Item", "rows": [{"id": )" << i << R"(, "name": "item", "price": 12.5}]})";
        }
        return root;
    }();
    return dir;
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < kLoads; ++i) names.push_back("Data/Item" + std::to_string(i));
    return names;
}

ResourceCenter* FreshCentre(engine::AssetStore& store) {
    engine::Log::SetConsoleEcho(false);
    engine::Engine::Reset();
    SetResourceSource(MakeAssetStoreSource(store));
    ResourceCenter* centre = ResourceCenter::Instance();
    centre->Init();
    return centre;
}

void BM_BareLookup(benchmark::State& state) {
    std::unordered_map<std::string, int> table;
    const auto names = Names();
    for (int i = 0; i < kLoads; ++i) table[names[i]] = i;
    for (auto _ : state) {
        for (int i = 0; i < kHits; ++i) benchmark::DoNotOptimize(table.find(names[i % kLoads]));
    }
    state.SetItemsProcessed(state.iterations() * kHits);
}
BENCHMARK(BM_BareLookup);

void BM_CachedHit(benchmark::State& state) {
    engine::AssetStore store(Folder());
    ResourceCenter* centre = FreshCentre(store);
    const auto names = Names();
    std::vector<ResourceItemPtr> items;
    for (const auto& n : names) {
        items.push_back(ResourceItem::Make(n, DataType{"Item"}, EStorageType::STORAGE_PURE_DATA, true, false));
        centre->LoadSingleResource(items.back());
    }
    int got = 0;
    const auto finish = LoadingFinishedDelegate::Make(
        nullptr,
        [&](engine::Object* o, const std::string&, const ResourceItemPtr&, const ResourceArgs&) {
            got += o != nullptr;
        },
        1);
    for (auto _ : state) {
        for (int i = 0; i < kHits; ++i) centre->LoadSingleResource(items[i % kLoads], finish);
        state.PauseTiming();
        for (int i = 0; i < kHits; ++i) centre->UnloadResource(*items[i % kLoads], false);
        state.ResumeTiming();
    }
    if (got == 0) state.SkipWithError("no hits");
    state.SetItemsProcessed(state.iterations() * kHits);
    engine::Engine::Reset();
}
BENCHMARK(BM_CachedHit);

void BM_RawReadAndParse(benchmark::State& state) {
    const auto names = Names();
    for (auto _ : state) {
        for (const auto& n : names) {
            std::ifstream in(Folder() / "ResourcesAB" / (n + ".json"), std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            auto json = engine::json::Parse(s.str());
            benchmark::DoNotOptimize(json);
        }
    }
    state.SetItemsProcessed(state.iterations() * kLoads);
}
BENCHMARK(BM_RawReadAndParse);

void BM_CentreLoad(benchmark::State& state) {
    const auto names = Names();
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<engine::AssetStore>(Folder());
        ResourceCenter* centre = FreshCentre(*store);
        state.ResumeTiming();
        for (const auto& n : names)
            centre->LoadSingleResource(
                ResourceItem::Make(n, DataType{"Item"}, EStorageType::STORAGE_PURE_DATA, true, false));
        state.PauseTiming();
        engine::Engine::Reset();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLoads);
}
BENCHMARK(BM_CentreLoad);

}  // namespace

namespace {
// The engine store alone, to tell the centre's share of a load from the store's.
void BM_StoreLoad(benchmark::State& state) {
    const auto names = Names();
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<engine::AssetStore>(Folder());
        state.ResumeTiming();
        for (const auto& n : names)
            benchmark::DoNotOptimize(store->Load("ResourcesAB/" + n, engine::AssetKind::Data, "Item"));
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLoads);
}
BENCHMARK(BM_StoreLoad);
}  // namespace
