// The download manager against the local server: configuration, the queue, dependencies, the cache,
// retries, the checks before use, stopping and releasing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "../bundle_test_fixture.h"
#include "data/settings/utility_config.h"
#include "engine/io/preferences.h"
#include "support/tls_server.h"

using namespace Korvane;
using namespace resources_test;

namespace {

// A "Urls" resource with the address template of the desktop platform, and more members when given.
std::string UrlsNaming(const std::string& address, const std::string& more = "") {
    return "{\"downloadUrls\": {\"Standalones\": \"" + address + "\"}" + (more.empty() ? "" : ", " + more) + "}";
}

class DownloadManagerTest : public BundleTest {
protected:
    std::string Url(const std::string& file) const { return server().BaseUrl() + "/bundles/" + kPlatform + "/" + file; }
    static std::vector<std::string> Names(const std::vector<WWWRequestPtr>& requests) {
        std::vector<std::string> names;
        for (const auto& r : requests) names.push_back(r->requestString);
        return names;
    }
    static server::Fault Failing(int status, int times = -1) {
        server::Fault f;
        f.kind = server::Fault::Kind::Status;
        f.httpStatus = status;
        f.times = times;
        return f;
    }
    const BundleBuildState& State(const std::string& name) const {
        for (const auto& s : info().bundleState)
            if (s.bundleName == name) return s;
        throw std::runtime_error("no bundle " + name);
    }
};

TEST_F(DownloadManagerTest, ConfiguresFromTheDescriptionTheServerServes) {
    DownloadManager* m = DownloadManager::Instance();
    EXPECT_FALSE(m->ConfigLoaded());
    EXPECT_FALSE(m->BuildStates());
    EXPECT_FALSE(m->getDependList("ui"));
    EXPECT_TRUE(m->GetNotCachedList(true).empty());
    EXPECT_EQ(m->ProgressOfBundles({"ui.assetBundle"}), 0.0f);
    m = ConfiguredManager();

    EXPECT_EQ(m->downloadRootUrl(), server().BaseUrl() + "/bundles/Standalones");
    EXPECT_EQ(m->curPlatform(), BuildPlatform::Standalones);
    EXPECT_EQ(DownloadManager::bundleExtName(), ".assetBundle");
    EXPECT_EQ(UtilityConfig::ASSETBUNDLE_FILE_TYPE, ".assetBundle");
    EXPECT_EQ(m->BuildStates()->size(), 4u);
    EXPECT_EQ(m->GetBundleName("ui/panel"), "ui");  // keys are compared upper-cased
    EXPECT_EQ(m->GetFileNameWithoutEXT("UI/PANEL"), "Panel");
    EXPECT_EQ(m->GetBundleName("HubStage"), "hub");
    EXPECT_EQ(m->GetBundleName("UI/Missing"), "");
    EXPECT_EQ(m->GetFileNameWithoutEXT("UI/Missing"), "");
    EXPECT_TRUE(log.Contains("Bundle GetFileNameWithoutEXT failed : Key.ToUpper() = UI/MISSING"));
    EXPECT_EQ(*m->getDependList("hub"), (std::vector<std::string>{"ui", "base"}));
    EXPECT_TRUE(m->getDependList("nope")->empty());
    EXPECT_EQ(m->GetVersion("hub"), 3);
    EXPECT_EQ(m->GetVersion("nope"), -1);
    EXPECT_EQ(m->GetHash("ui"), Hash128::OfVersion(2));

    EXPECT_EQ(m->GetNotCachedList(false), (std::vector<std::string>{"base", "fx__hd__low", "hub", "ui"}));
    EXPECT_EQ(m->GetNotCahcedBundleListCount(), 4);
    int64_t compressed = 0, uncompressed = 0;
    for (const auto& s : info().bundleState) {
        compressed += s.size;
        uncompressed += s.uncompressedSize;
    }
    EXPECT_EQ(m->GetNotCachedCompressedBundleSize(), static_cast<float>(compressed));
    EXPECT_EQ(m->GetNotCachedUncompressedBundleSize(), static_cast<float>(uncompressed));
    // A bundle's size counts its dependencies; other names are warned about.
    EXPECT_EQ(m->TotalSizeOfBundles({"x/ui.ASSETBUNDLE", "readme.txt", ""}, true),
              State("ui").size + State("base").size);
    EXPECT_TRUE(log.Contains("ProgressOfBundles only accept bundle files. readme.txt is not a bundle file."));

    const std::string root = server().BaseUrl() + "/bundles/Standalones";
    EXPECT_EQ(m->ResolveUrl("ui.assetBundle"), root + "/ui.assetBundle");
    EXPECT_EQ(m->ResolveUrl("../Android/ui.assetBundle"), server().BaseUrl() + "/bundles/Android/ui.assetBundle");
    EXPECT_EQ(m->ResolveUrl("/other/x"), server().BaseUrl() + "/other/x");
    EXPECT_EQ(m->ResolveUrl("https://cdn.example/x"), "https://cdn.example/x");
}

TEST_F(DownloadManagerTest, ConfigurationProblemsAreLoggedAndLeaveItUnconfigured) {
    const std::string base = server().BaseUrl();
    struct Case {
        std::string urls;  // the "Urls" resource; empty: none
        const char* logged;
        bool configures;
    } cases[] = {
        {UrlsNaming("http://cdn.example/bundles"), "must be https", false},
        {UrlsNaming("$(PersistentDataPath)/bundles"), "must be https", false},
        {UrlsNaming("http://user@127.0.0.1:1/bundles"), "must be https", false},
        {UrlsNaming(base + "/bundles/Nowhere"), "Download VodraData failed. Error: HTTP/1.1 404 Not Found\n", false},
        {"", "There is no Urls resource", false},
        {UrlsNaming(base + "/bundles/$(Platform)$(Channel)"), "Unknown placeholder $(Channel)", true},
        {"{\"outputs\": {\"Standalones\": \"" + base + "/bundles/$(Platform)\"}, \"downloadFromOutput\": true}", "",
         true},
    };
    for (const Case& c : cases) {
        engine::Engine::Reset();
        log.Clear();
        std::filesystem::remove(resourcesDir / "Urls.json");
        store = std::make_unique<engine::AssetStore>(resourcesDir.path());
        SetResourceSource(MakeAssetStoreSource(*store));
        if (!c.urls.empty()) WriteUrls(c.urls);
        DownloadManager* m = DownloadManager::Instance();
        EXPECT_TRUE(RunFramesUntil([&] { return m->ConfigLoaded() || (*c.logged && log.Contains(c.logged)); }))
            << c.logged;
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged << log.Dump();
        }
        if (c.configures) {
            EXPECT_TRUE(RunFramesUntil([&] { return m->ConfigLoaded(); })) << log.Dump();
        } else {
            engine::Engine::RunFrames(3);
            EXPECT_FALSE(m->ConfigLoaded()) << c.logged;
        }
    }
}

TEST_F(DownloadManagerTest, AManualAddressStandsForTheUrlsResourceOnlyBeforeTheInstance) {
    WriteUrls(UrlsNaming("https://127.0.0.1:1/nothing"));
    DownloadManager::SetManualUrl(server().BaseUrl() + "/bundles/$(Platform)");
    DownloadManager* m = ConfiguredManager();
    EXPECT_EQ(m->downloadRootUrl(), server().BaseUrl() + "/bundles/Standalones");
    DownloadManager::SetManualUrl("https://elsewhere");
    EXPECT_TRUE(log.Contains("Cannot use SetManualUrl after accessed DownloadManager.Instance."));
}

TEST_F(DownloadManagerTest, DownloadsAskedForBeforeConfigurationWaitForIt) {
    DownloadManager* m = DownloadManager::Instance();
    m->StartDownload("ui.assetBundle");
    m->StartDownload("ui.assetBundle");
    EXPECT_EQ(m->requestedBeforeInit().size(), 1u);
    EXPECT_TRUE(m->IsUrlRequested("ui.assetBundle"));  // compared as given
    EXPECT_FALSE(m->IsUrlRequested(Url("ui.assetBundle")));
    m->StopDownload("ui.assetBundle");
    EXPECT_TRUE(m->requestedBeforeInit().empty());
    m->StartDownload("ui.assetBundle");
    ASSERT_TRUE(RunFramesUntil([&] { return m->ConfigLoaded(); }));
    EXPECT_TRUE(m->requestedBeforeInit().empty());
    EXPECT_TRUE(m->IsUrlRequested(Url("ui.assetBundle")));  // resolved once configured
    EXPECT_TRUE(Settle(m));
    EXPECT_TRUE(m->FinishedRequest(Url("ui.assetBundle")));
    EXPECT_TRUE(m->FinishedRequest(Url("base.assetBundle")));
}

// A name may be an address of its own; one outside the address rule is never fetched.
TEST_F(DownloadManagerTest, AddressesOutsideTheRuleAreNotFetched) {
    DownloadManager* m = ConfiguredManager();
    for (const char* address : {"http://cdn.example/ui.assetBundle", "ftp://127.0.0.1/x.txt",
                                "https://user@cdn.example/x.txt"}) {
        m->StartDownload(address);
        EXPECT_FALSE(m->IsUrlRequested(address)) << address;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("Refused download address")));
    }
    EXPECT_TRUE(m->waitingRequests().empty());
    EXPECT_TRUE(m->processingRequest().empty());
}

TEST_F(DownloadManagerTest, DependenciesComeFirstAndFinishedBundlesAreCached) {
    DownloadManager* m = ConfiguredManager();
    m->StartDownload("hub.assetBundle");
    // Queued with the default priority behind its dependencies (priority 0), deepest first.
    EXPECT_EQ(Names(m->waitingRequests()),
              (std::vector<std::string>{"base.assetBundle", "ui.assetBundle", "hub.assetBundle"}));
    EXPECT_EQ(m->waitingRequests()[2]->priority, -1);
    std::vector<std::string> started;
    size_t most = 0;
    ASSERT_TRUE(RunFramesUntil([&] {
        for (const auto& r : m->processingRequest())
            if (std::find(started.begin(), started.end(), r->requestString) == started.end())
                started.push_back(r->requestString);
        most = std::max(most, m->processingRequest().size());
        return m->waitingRequests().empty() && m->processingRequest().empty();
    }));
    EXPECT_EQ(started, (std::vector<std::string>{"base.assetBundle", "ui.assetBundle", "hub.assetBundle"}));
    EXPECT_EQ(most, 1u);  // the description's one download at a time
    for (const char* b : {"base", "ui", "hub"}) EXPECT_TRUE(m->isCached(b)) << b;
    EXPECT_FALSE(m->isCached("fx__hd__low"));
    EXPECT_FALSE(m->isCached("nope"));
    EXPECT_TRUE(log.Contains("Bundle [nope] Version error"));
    EXPECT_EQ(m->GetNotCachedList(true), std::vector<std::string>{"fx__hd__low.assetBundle"});
    EXPECT_TRUE(m->isBundleDependenciesReady("hub"));
    EXPECT_FLOAT_EQ(m->ProgressOfBundles({"hub.assetBundle"}), 1.0f);

    // Taking a bundle makes its dependencies' bundles first.
    BundleWebRequest* hub = m->GetRequest("hub.assetBundle");
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(hub->fromCache());
    EXPECT_FALSE(hub->bundleLoaded());
    const WWWRequest* base = m->FinishedRequest(Url("base.assetBundle"));
    const WWWRequest* ui = m->FinishedRequest(Url("ui.assetBundle"));
    EXPECT_TRUE(base->request->bundleLoaded());
    EXPECT_TRUE(ui->request->bundleLoaded());
    ASSERT_NE(hub->assetBundle(), nullptr);
    EXPECT_TRUE(hub->assetBundle()->HasScene("HubStage"));

    // A later run finds them in the cache: the server, broken meanwhile, is not asked again.
    engine::Engine::Reset();
    server().faults().Set("bundles/Standalones/ui.assetBundle", Failing(500));
    m = ConfiguredManager();
    EXPECT_EQ(m->GetNotCachedList(false), std::vector<std::string>{"fx__hd__low"});
    m->StartDownload("ui.assetBundle");
    ASSERT_TRUE(Settle(m));
    const WWWRequest* cached = m->FinishedRequest(Url("ui.assetBundle"));
    ASSERT_NE(cached, nullptr);
    EXPECT_TRUE(cached->request->fromCache());
    ASSERT_NE(m->GetRequest("ui.assetBundle")->assetBundle(), nullptr);
}

TEST_F(DownloadManagerTest, TheQueueRunsByPriorityWithinTheThreadLimit) {
    for (const char* f : {"p1.bin", "p2.bin", "p3.bin", "p4.bin"}) WriteText(Served(f), std::string(64, 'x'));
    DownloadManager* m = ConfiguredManager();
    m->vodraConfiger.downloadThreadsCount = 2;
    m->StartDownload("p1.bin", 0);
    m->StartDownload("p2.bin", 0);
    m->StartDownload("p3.bin", 5);
    m->StartDownload("p4.bin");  // not a bundle: the default priority counts as 0
    EXPECT_EQ(Names(m->waitingRequests()), (std::vector<std::string>{"p3.bin", "p1.bin", "p2.bin", "p4.bin"}));
    m->StartDownload("p1.bin", 9);  // already waiting: not queued again
    EXPECT_EQ(m->waitingRequests().size(), 4u);

    Frame();
    EXPECT_EQ(Names(m->processingRequest()), (std::vector<std::string>{"p3.bin", "p1.bin"}));
    bool p2BeforeAnEnd = false;
    size_t most = 0;
    ASSERT_TRUE(RunFramesUntil([&] {
        const auto inFlight = Names(m->processingRequest());
        most = std::max(most, inFlight.size());
        const bool oneEnded = m->FinishedRequest(Url("p3.bin")) || m->FinishedRequest(Url("p1.bin"));
        if (std::count(inFlight.begin(), inFlight.end(), "p2.bin") && !oneEnded) p2BeforeAnEnd = true;
        return m->waitingRequests().empty() && m->processingRequest().empty();
    }));
    EXPECT_FALSE(p2BeforeAnEnd);
    EXPECT_EQ(most, 2u);
    for (const char* f : {"p1.bin", "p2.bin", "p3.bin", "p4.bin"}) {
        // Not bundles: kept as they came, with no archive read.
        ASSERT_TRUE(m->FinishedRequest(Url(f))) << f;
        EXPECT_EQ(m->GetRequest(f)->body(), std::string(64, 'x'));
        EXPECT_EQ(m->GetRequest(f)->assetBundle(), nullptr);
    }
    for (const char* f : {"p1.bin", "p2.bin", "p3.bin", "p4.bin"}) std::filesystem::remove(Served(f));
}

TEST_F(DownloadManagerTest, FailedDownloadsAreRetriedThenKeptUntilDisposed) {
    DownloadManager* m = ConfiguredManager();
    // Two failures, then the file: the second of the two retries gets it.
    server().faults().Set("bundles/Standalones/base.assetBundle", Failing(503, 2));
    m->StartDownload("base.assetBundle");
    ASSERT_TRUE(Settle(m));
    ASSERT_NE(m->FinishedRequest(Url("base.assetBundle")), nullptr);
    EXPECT_EQ(m->FinishedRequest(Url("base.assetBundle"))->triedTimes, 3);
    EXPECT_EQ(log.Count("Download assetbundle fail : HTTP/1.1 503 Service Unavailable"), 2u);

    // Always failing: three tries, then failed for good.
    server().faults().Set("bundles/Standalones/ui.assetBundle", Failing(404));
    m->StartDownload("ui.assetBundle");
    ASSERT_TRUE(Settle(m));
    const WWWRequest* failed = m->FailedRequest(Url("ui.assetBundle"));
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->triedTimes, 3);
    EXPECT_EQ(m->GetError("ui.assetBundle").value_or(""), "HTTP/1.1 404 Not Found");
    EXPECT_TRUE(log.Contains("Download " + Url("ui.assetBundle") + " failed for 3 times.\nError: HTTP/1.1 404"));
    EXPECT_TRUE(m->IsUrlRequested("ui.assetBundle"));
    EXPECT_FALSE(m->isCached("ui"));
    EXPECT_LT(m->ProgressOfBundles({"ui.assetBundle"}), 1.0f);

    // Stopping everything keeps the failures; resetting them forgets them.
    m->StopAll();
    EXPECT_FALSE(m->FinishedRequest(Url("base.assetBundle")));
    EXPECT_TRUE(m->GetError("ui.assetBundle"));
    m->ResetFailRequest();
    EXPECT_FALSE(m->GetError("ui.assetBundle"));
    EXPECT_FALSE(m->IsUrlRequested("ui.assetBundle"));

    // Without retries a failure is final at once.
    m->vodraConfiger.downloadRetryTime = 0;
    server().faults().Set("bundles/Standalones/fx__hd__low.assetBundle", Failing(500));
    m->StartDownload("fx__hd__low.assetBundle");
    ASSERT_TRUE(Settle(m));
    ASSERT_NE(m->FailedRequest(Url("fx__hd__low.assetBundle")), nullptr);
    EXPECT_EQ(m->FailedRequest(Url("fx__hd__low.assetBundle"))->triedTimes, 1);

    // Once the file is there again, a new download of it succeeds and the old failure is over.
    server().faults().ClearAll();
    m->StartDownload("fx__hd__low.assetBundle");
    ASSERT_TRUE(Settle(m));
    EXPECT_TRUE(m->FinishedRequest(Url("fx__hd__low.assetBundle")));
    EXPECT_FALSE(m->GetError("fx__hd__low.assetBundle"));
}

TEST_F(DownloadManagerTest, EveryBundleIsCheckedBeforeUseOrCaching) {
    DownloadManager* m = ConfiguredManager();
    m->vodraConfiger.downloadRetryTime = 0;
    ServedFileChange change(Served("fx__hd__low.assetBundle"));
    std::string flipped = change.original();
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x20);
    struct Case {
        std::string served;
        const char* error;
    } cases[] = {
        {flipped, "CRC Mismatch"},
        {change.original() + "x", "Size Mismatch"},
        {change.original().substr(0, change.original().size() - 1), "Size Mismatch"},
    };
    const std::string url = Url("fx__hd__low.assetBundle");
    for (const Case& c : cases) {
        change.Write(c.served);
        m->StartDownload("fx__hd__low.assetBundle");
        ASSERT_TRUE(Settle(m));
        EXPECT_EQ(m->GetError("fx__hd__low.assetBundle").value_or("none"), c.error);
        EXPECT_FALSE(m->isCached("fx__hd__low"));
        EXPECT_EQ(m->GetRequest("fx__hd__low.assetBundle"), nullptr);
        m->DisposeWWW("fx__hd__low.assetBundle");
    }

    // A cached copy that no longer passes its checks is dropped and downloaded again. Kept uncompressed, as
    // the game keeps it, so the copy is found by its size.
    BundleCache::Shared().set_compressionEnabled(false);
    change.Write(change.original());
    m->StartDownload("fx__hd__low.assetBundle");
    ASSERT_TRUE(Settle(m));
    ASSERT_TRUE(m->isCached("fx__hd__low"));
    for (const auto& e : std::filesystem::recursive_directory_iterator(dataDir / "BundleCache"))
        if (e.is_regular_file() && std::filesystem::file_size(e.path()) == change.original().size())
            WriteText(e.path(), flipped);
    engine::Engine::Reset();
    m = ConfiguredManager();
    m->StartDownload("fx__hd__low.assetBundle");
    ASSERT_TRUE(Settle(m));
    const WWWRequest* again = m->FinishedRequest(url);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->request->fromCache());
    EXPECT_TRUE(log.Contains("The cached copy of " + url + " fails its checks"));
}

TEST_F(DownloadManagerTest, StoppingAndReleasing) {
    DownloadManager* m = ConfiguredManager();
    m->StartDownload("hub.assetBundle");
    m->StopDownload("hub.assetBundle");
    EXPECT_EQ(Names(m->waitingRequests()), (std::vector<std::string>{"base.assetBundle", "ui.assetBundle"}));
    Frame();
    EXPECT_EQ(Names(m->processingRequest()), std::vector<std::string>{"base.assetBundle"});
    m->StopAll();
    EXPECT_TRUE(m->waitingRequests().empty());
    EXPECT_TRUE(m->processingRequest().empty());
    EXPECT_FALSE(m->IsUrlRequested("ui.assetBundle"));

    m->StartDownload("base.assetBundle");
    ASSERT_TRUE(Settle(m));
    BundleWebRequest* base = m->GetRequest("base.assetBundle");
    ASSERT_NE(base->assetBundle(), nullptr);
    m->UnloadBundle("base.assetBundle");  // the bundle only: the download stays
    EXPECT_FALSE(base->bundleLoaded());
    EXPECT_EQ(m->GetRequest("base.assetBundle"), base);
    m->DisposeWWW("base.assetBundle");
    EXPECT_FALSE(m->IsUrlRequested("base.assetBundle"));

    // Bundles others depend on can be kept through disposals.
    m->StartDownload("hub.assetBundle");
    ASSERT_TRUE(Settle(m));
    m->SetDoNotUnloadShareBundle(true);
    for (const char* f : {"base.assetBundle", "ui.assetBundle", "hub.assetBundle"}) m->DisposeWWW(f);
    EXPECT_TRUE(m->IsUrlRequested("base.assetBundle"));
    EXPECT_TRUE(m->IsUrlRequested("ui.assetBundle"));
    EXPECT_FALSE(m->IsUrlRequested("hub.assetBundle"));
}

TEST_F(DownloadManagerTest, TagFiltersChooseWhatIsListedAsNotCached) {
    DownloadManager* m = ConfiguredManager();
    DownloadManager::SetResourceFilter(std::vector<std::string>{"hd", "sd"}, filterOperation::AND, false);
    EXPECT_TRUE(m->GetNotCachedList(false).empty());
    DownloadManager::SetResourceFilter(std::vector<std::string>{"hd", "sd"}, filterOperation::OR, false);
    EXPECT_EQ(m->GetNotCachedList(false), std::vector<std::string>{"fx__hd__low"});
    DownloadManager::SetResourceFilter(std::vector<std::string>{"low"}, filterOperation::AND, true);
    EXPECT_EQ(m->GetNotCachedList(false), (std::vector<std::string>{"base", "fx__hd__low", "hub", "ui"}));
    EXPECT_EQ(m->GetNotCachedCompressedBundleSize(), static_cast<float>(State("base").size + State("fx__hd__low").size +
                                                                        State("hub").size + State("ui").size));
}

TEST_F(DownloadManagerTest, TheDescriptionServesOfflineFromTheCache) {
    WriteUrls(UrlsNaming(server().BaseUrl() + "/bundles/$(Platform)", "\"offlineCache\": true"));
    ConfiguredManager();
    Frame();  // the preferences are written at the end of a frame
    EXPECT_EQ(engine::Preferences::Shared().GetInt("VodraDataVersion"), 1);

    // The next start cannot reach the server: the copy cached last time serves.
    engine::Engine::Reset();
    server().faults().Set("bundles/Standalones/Vodra.data", Failing(500));
    DownloadManager* m = ConfiguredManager();
    EXPECT_TRUE(log.Contains("Cannot load VodraData from target url. Try load it from cache."));
    EXPECT_EQ(m->BuildStates()->size(), 4u);
    EXPECT_EQ(engine::Preferences::Shared().GetInt("VodraDataVersion"), 1);
}

TEST_F(DownloadManagerTest, ProgressCountsWhatHasArrivedOfABundleAndItsDependencies) {
    // A bundle server that sends half of ui.assetBundle and holds the rest back.
    const std::string uiBytes = ReadText(Served("ui.assetBundle"));
    const size_t half = uiBytes.size() / 2;
    std::atomic<bool> release{false};
    testsupport::TlsServer tls;
    tls.server().Get(R"(/b/Standalones/([A-Za-z0-9._-]+))", [&](const httplib::Request& req, httplib::Response& res) {
        const std::string file = req.matches[1].str();
        if (file != "ui.assetBundle") {
            res.set_content(ReadText(Served(file)), "application/octet-stream");
            return;
        }
        res.set_content_provider(uiBytes.size(), "application/octet-stream",
                                 [&](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset == 0) return sink.write(uiBytes.data(), half);
                                     while (!release && !tls.stopping())
                                         std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                     return sink.write(uiBytes.data() + offset, uiBytes.size() - offset);
                                 });
    });
    tls.server().set_keep_alive_timeout(0);  // nothing to wait for when it stops
    ASSERT_TRUE(tls.Start());
    ASSERT_TRUE(engine::net::HttpClient::Shared().SetExtraCaFile(testsupport::TestPki::Get().caCert));
    WriteUrls(UrlsNaming(tls.Url("/b/$(Platform)")));

    DownloadManager* m = ConfiguredManager();
    m->StartDownload("ui.assetBundle");
    EXPECT_TRUE(RunFramesUntil([&] {
        const auto& inFlight = m->processingRequest();
        return m->FinishedRequest(tls.Url("/b/Standalones/base.assetBundle")) && !inFlight.empty() &&
               inFlight[0]->request->progress() > 0.4f;
    }));
    // The finished dependency whole, and half of the bundle (to a byte).
    const double total = static_cast<double>(State("base").size + State("ui").size);
    EXPECT_NEAR(m->ProgressOfBundles({"ui.assetBundle"}), (State("base").size + half) / total, 1.0 / total);
    release = true;
    ASSERT_TRUE(Settle(m));
    EXPECT_FLOAT_EQ(m->ProgressOfBundles({"ui.assetBundle"}), 1.0f);
    tls.Stop();
}

}  // namespace
