// Loading 100 small data assets from a cached asset bundle beside loading the same files from the built-in
// resources, in the same run. The bundle path is the whole of it: the cached file read, its size and CRC-32
// checked, its archive read (gzip, as the builder makes it, and plain), then the assets made. What was loaded
// is let go outside the timing on both sides.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/temp_folder.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "resources/bundles/bundle_cache.h"
#include "resources/bundles/bundle_web_request.h"
#include "resources/center/resource_source.h"
#include "tools/bundle_builder.h"

namespace {

namespace fs = std::filesystem;
using namespace Korvane;

constexpr int kAssets = 100;

struct Fixture {
    fs::path root;
    std::vector<std::string> names;
    BundleBuildState gzip, plain;
};

BundleBuildState StateOf(const BundleInfo& info, const std::string& name) {
    for (const auto& s : info.bundleState)
        if (s.bundleName == name) return s;
    std::abort();
}

// The assets as built-in resources (ResourcesAB/Data) and as one bundle, built both ways; made once per run.
const Fixture& Files() {
    static const bench::TempFolder folder("bundlebench");
    static const Fixture f = [] {
        Fixture f;
        f.root = folder.path();
        fs::create_directories(f.root / "ResourcesAB" / "Data");
        fs::create_directories(f.root / "src" / "items" / "Data");
        fs::create_directories(f.root / "src-plain" / "itemsplain" / "Data");
        for (int i = 0; i < kAssets; ++i) {
            const std::string name = "Item" + std::to_string(i);
            const std::string text =
                R"({"$type": "Item", "rows": [{"id": )" + std::to_string(i) + R"(, "name": "item", "price": 12.5}]})";
            for (const fs::path& dir : {f.root / "ResourcesAB" / "Data", f.root / "src" / "items" / "Data",
                                        f.root / "src-plain" / "itemsplain" / "Data"})
                std::ofstream(dir / (name + ".json")) << text;
            f.names.push_back(name);
        }
        std::string error;
        BundleInfo gz, plain;
        bundletools::BuildOptions options;
        if (!bundletools::BuildBundleSet(f.root / "src", f.root / "out", options, error, &gz)) std::abort();
        options.gzip = false;
        if (!bundletools::BuildBundleSet(f.root / "src-plain", f.root / "out", options, error, &plain)) std::abort();
        f.gzip = StateOf(gz, "items");
        f.plain = StateOf(plain, "itemsplain");
        return f;
    }();
    return f;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BundleLoad(benchmark::State& state, const BundleBuildState& built) {
    engine::Log::SetConsoleEcho(false);
    engine::Engine::Reset();
    const Fixture& f = Files();
    engine::AssetStore store(f.root);
    SetResourceSource(MakeAssetStoreSource(store));
    BundleCache cache(f.root / "cache");
    const std::string url = "https://127.0.0.1/bundles/" + built.bundleName + ".assetBundle";
    const Hash128 hash = Hash128::OfVersion(built.version);
    cache.Store(url, hash, ReadAll(f.root / "out" / (built.bundleName + ".assetBundle")));
    const AssetKind kind{EResourceType::RES_SELF_DEFINE, DataType{"Item"}};
    int64_t loaded = 0;
    for (auto _ : state) {
        BundleWebRequest::Options options;
        options.url = url;
        options.cacheHash = hash;
        options.crc = built.crc;
        options.expectedSize = built.size;
        options.version = built.version;
        BundleWebRequest request(std::move(options), &cache);
        request.SendWebRequest();
        AssetBundle* bundle = request.assetBundle();
        if (!bundle || !request.fromCache()) {
            state.SkipWithError("the cached bundle did not load");
            break;
        }
        for (const std::string& name : f.names) loaded += bundle->LoadAsset(name, kind) != nullptr;
        state.PauseTiming();
        bundle->UnloadLoadedAssets();
        state.ResumeTiming();
    }
    if (loaded != state.iterations() * kAssets) state.SkipWithError("an asset did not load");
    state.SetItemsProcessed(state.iterations() * kAssets);
    SetResourceSource(nullptr);
}

void BM_CachedBundleLoad(benchmark::State& state) { BundleLoad(state, Files().gzip); }
BENCHMARK(BM_CachedBundleLoad);

void BM_CachedPlainBundleLoad(benchmark::State& state) { BundleLoad(state, Files().plain); }
BENCHMARK(BM_CachedPlainBundleLoad);

// The baseline: the same files from the built-in resources, through a store of their own.
void BM_BuiltInLoad(benchmark::State& state) {
    const Fixture& f = Files();
    std::vector<std::string> paths;
    for (const std::string& name : f.names) paths.push_back("ResourcesAB/Data/" + name);
    int64_t loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<engine::AssetStore>(f.root);
        state.ResumeTiming();
        for (const std::string& path : paths) loaded += store->Load(path, engine::AssetKind::Data, "Item") != nullptr;
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    if (loaded != state.iterations() * kAssets) state.SkipWithError("an asset did not load");
    state.SetItemsProcessed(state.iterations() * kAssets);
}
BENCHMARK(BM_BuiltInLoad);

}  // namespace
