#pragma once
// The asset-bundle path end to end: four tiny bundles built by the bundle builder and served by the local
// server over HTTPS (its own CA, trusted by the engine's HTTP client), a built-in resources folder holding
// the "Urls" resource that names the server, and a fresh app data folder (so a fresh bundle cache) per test.
//
//     base                 StaticData/SampleTable (data), Sprites/Icon (sprite)
//     ui      -> base      UI/Panel, UI/Row0..UI/Row4 (templates), Text/Notice (text)
//     hub     -> ui, base  the scene HubStage
//     fx__hd__low          Fx/Spark (text)
//
// The server starts once per test program; a test that changes the served files restores them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/io/assets.h"
#include "engine/io/paths.h"
#include "engine/net/http_client.h"
#include "framework/logger.h"
#include "resource_test_fixture.h"
#include "resources/bundles/bundle_cache.h"
#include "resources/bundles/download_manager.h"
#include "resources/center/resource_source.h"
#include "server/game_server.h"
#include "server/web_content.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"
#include "tools/bundle_builder.h"

namespace resources_test {

inline void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The smallest PNG header the asset store reads a size from.
inline std::string TinyPng() { return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x03", 24); }

// The files of the bundles, as under the built-in resources.
inline void WriteBundleSource(const std::filesystem::path& src) {
    WriteText(src / "base/StaticData/SampleTable.json", R"({"$type": "SampleTable", "rows": [{"id": 1}]})");
    WriteText(src / "base/Sprites/Icon.png", TinyPng());
    WriteText(src / "ui/bundle.json", R"({"depends": ["base"], "version": 2})");
    WriteText(src / "ui/UI/Panel.json", R"({"name": "Panel"})");
    for (int i = 0; i < 5; ++i) WriteText(src / ("ui/UI/Row" + std::to_string(i) + ".json"), R"({"name": "Row"})");
    WriteText(src / "ui/Text/Notice.txt", "bundled notice");
    WriteText(src / "hub/bundle.json", R"({"depends": ["ui"], "version": 3})");
    WriteText(src / "hub/Scenes/HubStage.scene.json",
              R"({"roots": [{"name": "HubRoot", "tag": "Hub", "children": [{"name": "Canvas", "active": false}]}]})");
    WriteText(src / "fx__hd__low/Fx/Spark.txt", "spark");
}

class BundleTest : public testing_support::EngineTest {
protected:
    static constexpr const char* kPlatform = "Standalones";

    static void SetUpTestSuite() {
        Suite& s = suite();
        s.dir = std::make_unique<testsupport::TempDir>();
        WriteBundleSource(*s.dir / "src");
        std::string error;
        ASSERT_TRUE(bundletools::BuildBundleSet(*s.dir / "src", *s.dir / "bundles" / kPlatform, {}, error, &s.info))
            << error;
        server::ServerOptions options;
        options.dataDir = *s.dir / "server";
        options.bundlesDir = *s.dir / "bundles";
        options.inMemory = true;
        s.server = std::make_unique<server::GameServer>(options);
        ASSERT_TRUE(s.server->Start(&error)) << error;
    }
    static void TearDownTestSuite() {
        Suite& s = suite();
        if (s.server) s.server->Stop();
        s.server.reset();
        s.dir.reset();
    }

    void SetUp() override {
        EngineTest::SetUp();
        engine::SetAppDataDir(dataDir.path());
        engine::Application::set_isDevelopmentBuild(true);
        Korvane::Logger::SetEnabled(Korvane::Logger::LogType::ResourceCenter, true);
        Korvane::Logger::SetEnabled(Korvane::Logger::LogType::AssetBundle, true);
        ASSERT_TRUE(engine::net::HttpClient::Shared().SetExtraCaFile(server().caFile()));
        WriteUrls(server::BundleUrls(server().BaseUrl()));
        store = std::make_unique<engine::AssetStore>(resourcesDir.path());
        Korvane::SetResourceSource(Korvane::MakeAssetStoreSource(*store));
    }
    void TearDown() override {
        server().faults().ClearAll();
        EngineTest::TearDown();
        Korvane::SetResourceSource(nullptr);
        store.reset();
        engine::SetAppDataDir(std::nullopt);
    }

    static server::GameServer& server() { return *suite().server; }
    static const Korvane::BundleInfo& info() { return suite().info; }
    // The folder the bundles were built from.
    static std::filesystem::path Source() { return *suite().dir / "src"; }
    // A served bundle file.
    static std::filesystem::path Served(const std::string& file) { return *suite().dir / "bundles" / kPlatform / file; }
    void WriteUrls(std::string_view text) { WriteText(resourcesDir / "Urls.json", text); }

    // The manager, configured from the server (fails the test when it is not).
    Korvane::DownloadManager* ConfiguredManager() {
        Korvane::DownloadManager* m = Korvane::DownloadManager::Instance();
        EXPECT_TRUE(RunFramesUntil([&] { return m->ConfigLoaded(); })) << log.Dump();
        return m;
    }
    // Runs frames until nothing waits or downloads.
    bool Settle(Korvane::DownloadManager* m) {
        return RunFramesUntil([&] { return m->waitingRequests().empty() && m->processingRequest().empty(); });
    }

    testsupport::TempDir dataDir;
    testsupport::TempDir resourcesDir;
    std::unique_ptr<engine::AssetStore> store;

private:
    struct Suite {
        std::unique_ptr<testsupport::TempDir> dir;
        std::unique_ptr<server::GameServer> server;
        Korvane::BundleInfo info;
    };
    static Suite& suite() {
        static Suite s;
        return s;
    }
};

// Restores a served file when the test ends.
class ServedFileChange {
public:
    explicit ServedFileChange(std::filesystem::path path) : path_(std::move(path)), saved_(ReadText(path_)) {}
    ~ServedFileChange() { WriteText(path_, saved_); }
    const std::string& original() const noexcept { return saved_; }
    void Write(std::string_view bytes) { WriteText(path_, bytes); }

private:
    std::filesystem::path path_;
    std::string saved_;
};

}  // namespace resources_test
