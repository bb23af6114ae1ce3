// The resource centre's two hot paths beside their raw counterparts in the same run:
// - a cached hit as the game makes it (a new request per call through a component's AutoUnloadBehaviour
//   loader, which records what arrived) against a bare hash-map lookup of the name;
// - a load of small data assets through the centre against open / read / close of the same files with the
//   same parse.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/game_scenes.h"
#include "bench/temp_folder.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/assets.h"
#include "engine/text/json.h"
#include "framework/auto_unload_behaviour.h"
#include "resources/center/resource_center.h"

namespace {

namespace fs = std::filesystem;
using namespace Korvane;

constexpr int kHits = 10000;
constexpr int kLoads = 1000;

// Small data assets under ResourcesAB/, made once per run.
const fs::path& Folder() {
    static const bench::TempFolder folder("resbench");
    static const fs::path dir = [] {
        fs::path root = folder.path();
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
    stockgame::InstallLowerLayerInterfaces();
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

class Screen final : public AutoUnloadBehaviour {};

// Every screen's path: a new request per call, answered from the table and recorded by the component. A
// screen holds tens of assets, so the calls are spread over screens of 50 loads, each made and destroyed
// (releasing what it recorded) outside the timing. The batches are timed by hand: pausing the library's
// timer reads the process CPU clock, a system call that would count twice per batch.
void BM_CachedHitThroughComponent(benchmark::State& state) {
    constexpr int kPerScreen = 50;
    engine::AssetStore store(Folder());
    ResourceCenter* centre = FreshCentre(store);
    const auto names = Names();
    // Held by the centre's own requests, so the screens' releases never empty the table.
    for (const auto& n : names) centre->LoadSingleResource(n, EStorageType::STORAGE_SCENE);
    int64_t got = 0;
    const auto finish = LoadingFinishedDelegate::Make(
        nullptr,
        [&](engine::Object* o, const std::string&, const ResourceItemPtr&, const ResourceArgs&) {
            got += o != nullptr;
        },
        1);
    for (auto _ : state) {
        std::chrono::steady_clock::duration timed{};
        for (int first = 0; first < kHits; first += kPerScreen) {
            engine::SceneObject* go = engine::SceneObject::Create("Screen");
            Screen* screen = go->AddComponent<Screen>();
            const auto start = std::chrono::steady_clock::now();
            for (int i = first; i < first + kPerScreen; ++i) screen->LoadSingleResource(names[i % kLoads], finish);
            timed += std::chrono::steady_clock::now() - start;
            engine::DestroyImmediate(go);
        }
        state.SetIterationTime(std::chrono::duration<double>(timed).count());
    }
    if (got != state.iterations() * kHits) state.SkipWithError("a hit was not answered");
    state.SetItemsProcessed(state.iterations() * kHits);
    engine::Engine::Reset();
}
BENCHMARK(BM_CachedHitThroughComponent)->UseManualTime();

// open / fstat / read / close of the same files, with the same parse, keeping what was parsed as a store
// keeps its assets (let go outside the timing, as the loaders' stores are).
void BM_RawReadAndParse(benchmark::State& state) {
    const auto names = Names();
    std::vector<std::string> files;
    for (const auto& n : names) files.push_back((Folder() / "ResourcesAB" / (n + ".json")).string());
    std::vector<engine::Json> kept;
    kept.reserve(files.size());
    for (auto _ : state) {
        for (const auto& f : files) {
            const int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
            struct stat st {};
            ::fstat(fd, &st);
            std::string bytes(static_cast<size_t>(st.st_size), '\0');
            const ssize_t n = ::read(fd, bytes.data(), bytes.size());
            ::close(fd);
            bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
            auto json = engine::json::Parse(bytes);
            if (json) kept.push_back(std::move(*json));
        }
        state.PauseTiming();
        kept.clear();
        state.ResumeTiming();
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
