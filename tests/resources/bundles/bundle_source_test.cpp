// The resource centre loading through asset bundles: the same counting as the built-in path, the fallback
// to the built-in resources, the load limit, failures, bundle packages, scene bundles and unloading.
#include <gtest/gtest.h>

#include <algorithm>

#include "../bundle_test_fixture.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "resources/center/resource_center.h"

using namespace Korvane;
using namespace resources_test;
using S = EStorageType;
using T = EResourceType;

namespace {

class BundleSource : public BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        // The built-in copies of the bundled assets, and assets no bundle holds.
        for (const char* bundle : {"base", "ui"})
            std::filesystem::copy(
                Source() / bundle, resourcesDir / "ResourcesAB",
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        WriteText(resourcesDir / "ResourcesAB/OnlyLocal.json", R"({"name": "OnlyLocal"})");
        WriteText(resourcesDir / "OnlyLocalPlain.json", R"({"name": "OnlyLocalPlain"})");
        WriteText(resourcesDir / "Debug/OnlyDebug.txt", "debug");
        manager = ConfiguredManager();
        centre = ResourceCenter::Instance();
        centre->startLoadingSource = ELoadingSource::ASSET_BUNDLE;
        centre->Init();
    }

    int Count(const std::string& name, S storage) const {
        auto* e = centre->GetResourceFromResourceTable(name, storage);
        return e ? e->refCount : -1;
    }
    // Frames until the recorder holds n answers.
    bool Answers(const Recorder& r, size_t n) {
        return RunFramesUntil([&] { return r.answers.size() >= n; });
    }
    std::string Url(const std::string& file) const { return server().BaseUrl() + "/bundles/" + kPlatform + "/" + file; }
    static server::Fault Failing() {
        server::Fault f;
        f.kind = server::Fault::Kind::Status;
        f.httpStatus = 404;
        return f;
    }

    DownloadManager* manager = nullptr;
    ResourceCenter* centre = nullptr;
    Recorder rec;
};

// One run of requests and releases; each line what was answered and counted.
std::vector<std::string> CountingScript(ResourceCenter* centre, const std::function<bool(size_t)>& answered,
                                        Recorder& rec) {
    std::vector<std::string> lines;
    const auto count = [&](const std::string& name, S storage) {
        auto* e = centre->GetResourceFromResourceTable(name, storage);
        return e ? std::to_string(e->refCount) : std::string("none");
    };
    const auto retains = [](const engine::ObjectRef& obj) {
        auto* asset = dynamic_cast<engine::Asset*>(obj.get());
        return asset ? std::to_string(asset->retainCount()) : std::string("gone");
    };
    const auto table =
        ResourceItem::Make("StaticData/SampleTable", DataType{"SampleTable"}, S::STORAGE_PURE_DATA, true, false);
    centre->LoadSingleResource(table, rec.Finish(1));
    answered(1);
    auto* data = dynamic_cast<engine::JsonAsset*>(rec.answers.back().obj.get());
    lines.push_back("table ok=" + std::to_string(rec.answers.back().ok()) +
                    " type=" + (data ? data->dataType() : std::string("-")) +
                    " count=" + count("StaticData/SampleTable", S::STORAGE_PURE_DATA));
    centre->LoadSingleResource(table, rec.Finish(2));  // answered from the table, at once
    lines.push_back("again answers=" + std::to_string(rec.answers.size()) +
                    " count=" + count("StaticData/SampleTable", S::STORAGE_PURE_DATA));
    const auto permanent =
        ResourceItem::Make("StaticData/SampleTable", DataType{"SampleTable"}, S::STORAGE_PERMANENT, true, false);
    centre->LoadSingleResource(permanent, rec.Finish(3));
    answered(3);
    lines.push_back("other storage count=" + count("StaticData/SampleTable", S::STORAGE_PERMANENT) +
                    " same object=" + std::to_string(rec.answers[2].obj == rec.answers[0].obj) +
                    " retains=" + retains(rec.answers[0].obj));

    // A second request while the first loads waits for it and is answered with it.
    const auto panel = Req("UI/Panel", S::STORAGE_UI_PERMANENT, true);
    centre->LoadSingleResource(panel, rec.Finish(4));
    centre->LoadSingleResource(Req("UI/Panel", S::STORAGE_UI_PERMANENT, true), rec.Finish(5));
    answered(5);
    lines.push_back("duplicate ok=" + std::to_string(rec.answers[3].ok() && rec.answers[4].ok()) +
                    " count=" + count("UI/Panel", S::STORAGE_UI_PERMANENT));

    const bool first = centre->UnloadResource(*table, false);
    const bool second = centre->UnloadResource(*table, false);
    const bool third = centre->UnloadResource(*table, false);  // no entry left to release
    lines.push_back("release " + std::to_string(first) + std::to_string(second) + std::to_string(third) + " count=" +
                    count("StaticData/SampleTable", S::STORAGE_PURE_DATA) + " retains=" + retains(rec.answers[0].obj));
    centre->UnloadResource(*permanent, true);
    lines.push_back("instant release of the last entry: " + retains(rec.answers[0].obj));
    // A template is only forgotten at once; the sweep of unused assets takes it.
    centre->UnloadResource(*panel, true);
    centre->UnloadResource(*panel, true);
    lines.push_back("template released: " + retains(rec.answers[3].obj));

    centre->LoadSingleResource(Req("UI/Missing"), rec.Finish(6));
    answered(6);
    lines.push_back("missing ok=" + std::to_string(rec.answers.back().ok()) +
                    " count=" + count("UI/Missing", S::STORAGE_SCENE));
    return lines;
}

TEST_F(BundleSource, CountsAsTheBuiltInPathDoes) {
    const auto answered = [&](size_t n) {
        EXPECT_TRUE(Answers(rec, n)) << n;
        return true;
    };
    const std::vector<std::string> bundled = CountingScript(centre, answered, rec);
    EXPECT_EQ(bundled, (std::vector<std::string>{
                           "table ok=1 type=SampleTable count=1",
                           "again answers=2 count=2",
                           "other storage count=1 same object=1 retains=2",
                           "duplicate ok=1 count=2",
                           "release 010 count=none retains=1",
                           "instant release of the last entry: gone",
                           "template released: 0",
                           "missing ok=0 count=none",
                       }));

    // The same requests on the built-in copies.
    Recorder local;
    centre->SetLoadingSource(ELoadingSource::LOCAL);
    const auto answeredLocally = [&](size_t n) {
        EXPECT_TRUE(Answers(local, n)) << n;
        return true;
    };
    EXPECT_EQ(CountingScript(centre, answeredLocally, local), bundled);
}

TEST_F(BundleSource, ANameNoBundleHoldsFallsBackToTheBuiltInResources) {
    centre->LogFileNotInBundle = true;
    centre->LoadSingleResource(Req("OnlyLocal"), rec.Finish(1));
    ASSERT_EQ(rec.answers.size(), 1u);  // a synchronous load: inside the call
    EXPECT_TRUE(rec.answers[0].ok());
    EXPECT_TRUE(log.Contains("not in Bundle : OnlyLocal"));
    EXPECT_TRUE(log.Contains("Try to load from local resource: ResourcesAB/OnlyLocal"));

    // Without the "ResourcesAB/" try, only the name itself is looked up; an exclusion brings the try back.
    centre->tryToLoadLocalResourceAB = false;
    centre->LoadSingleResource(Req("OnlyLocal", S::STORAGE_PERMANENT), rec.Finish(2));
    EXPECT_FALSE(rec.answers[1].ok());
    EXPECT_TRUE(log.Contains("Load from ResourcesAB failed, try to load from local resource: OnlyLocal"));
    centre->LoadSingleResource(Req("OnlyLocalPlain", S::STORAGE_PERMANENT, true), rec.Finish(3));
    ASSERT_TRUE(Answers(rec, 3));
    EXPECT_TRUE(rec.answers[2].ok());
    centre->exclusions = {"ResourcesAB/OnlyLocal"};
    centre->LoadSingleResource(Req("OnlyLocal", S::STORAGE_PERMANENT), rec.Finish(4));
    EXPECT_TRUE(rec.answers[3].ok());

    // There is no third lookup under "Debug/" on this path.
    centre->LoadSingleResource(Req("OnlyDebug", S::STORAGE_SCENE, false, T::RES_TEXT_ASSET), rec.Finish(5));
    EXPECT_FALSE(rec.answers[4].ok());
}

TEST_F(BundleSource, AtMostTheLimitOfBundleLoadsRunAtOnce) {
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(centre->LoadSingleResource(Req("UI/Row" + std::to_string(i)), rec.Finish(i)));
    EXPECT_EQ(centre->bundleSource().resourcesLoadQuene().size(), 5u);
    EXPECT_TRUE(centre->bundleSource().nowLoadingResourceList().empty());
    Frame();  // one late update
    EXPECT_EQ(centre->bundleSource().nowLoadingResourceList().size(), 3u);
    EXPECT_EQ(centre->bundleSource().resourcesLoadQuene().size(), 2u);
    size_t most = 0;
    ASSERT_TRUE(RunFramesUntil([&] {
        most = std::max(most, centre->bundleSource().nowLoadingResourceList().size());
        return rec.answers.size() == 5;
    }));
    EXPECT_EQ(most, 3u);
    for (const Answer& a : rec.answers) EXPECT_TRUE(a.ok()) << a.name;
    EXPECT_TRUE(centre->bundleSource().nowLoadingResourceList().empty());
    EXPECT_TRUE(centre->WaitLoadingList().empty());
    // Done with its bundle, nothing else waiting: the bundle and its dependency are unloaded.
    EXPECT_FALSE(manager->IsUrlRequested("ui.assetBundle"));
    EXPECT_FALSE(manager->IsUrlRequested("base.assetBundle"));
}

TEST_F(BundleSource, ABundleThatCannotBeDownloadedFailsItsRequests) {
    manager->vodraConfiger.downloadRetryTime = 0;
    server().faults().Set("bundles/Standalones/ui.assetBundle", Failing());
    EXPECT_TRUE(centre->LoadSingleResource(Req("UI/Panel"), rec.Finish(1)));
    EXPECT_FALSE(centre->LoadSingleResource(Req("UI/Panel"), rec.Finish(2)));  // queued behind it
    ASSERT_TRUE(Answers(rec, 2));
    EXPECT_FALSE(rec.answers[0].ok());
    EXPECT_FALSE(rec.answers[1].ok());
    EXPECT_EQ(rec.answers[0].obj.get(), nullptr);
    EXPECT_EQ(Count("UI/Panel", S::STORAGE_SCENE), -1);
    EXPECT_TRUE(centre->bundleSource().nowLoadingResourceList().empty());
    EXPECT_TRUE(log.Contains("[UI/Panel] asset bundle load failed"));
}

// The bundle downloads but its dependency does not: it can never be whole, so whatever waits for it ends.
TEST_F(BundleSource, ABundleWhoseDependencyFailsEndsWhatWaitsForIt) {
    enum class Path { Resource, Package, Scene };
    for (Path path : {Path::Resource, Path::Package, Path::Scene}) {
        SCOPED_TRACE(static_cast<int>(path));
        manager->StopAll();
        manager->ResetFailRequest();
        manager->vodraConfiger.downloadRetryTime = 0;
        server().faults().Set("bundles/Standalones/base.assetBundle", Failing());
        Recorder answers;
        int sceneCalls = 0;
        switch (path) {
            case Path::Resource:
                centre->LoadSingleResource(Req("UI/Panel"), answers.Finish(1));
                break;
            case Path::Package:
                centre->AddToBundlePackage("ui", "uiOnly");
                centre->DownloadBundlePackage("uiOnly", {}, answers.Finish(1), {});
                break;
            case Path::Scene:
                centre->GetSceneResource("HubStage", LoadingDelegate::VoidDelegate::Make(
                                                         &sceneCalls, [&] { ++sceneCalls; }, 1));
                break;
        }
        ASSERT_TRUE(RunFramesUntil([&] { return !answers.answers.empty() || sceneCalls > 0; })) << log.Dump();
        switch (path) {
            case Path::Resource:
                EXPECT_FALSE(answers.answers[0].ok());
                EXPECT_TRUE(centre->bundleSource().nowLoadingResourceList().empty());
                break;
            case Path::Package:
                ASSERT_EQ(answers.answers[0].args.size(), 2u);
                EXPECT_FALSE(std::any_cast<bool>(answers.answers[0].args[1]));
                EXPECT_TRUE(centre->bundleSource().nowLoadingBundleList().empty());
                break;
            case Path::Scene:
                EXPECT_EQ(centre->bundleSource().SceneBundleCount(), 0u);
                EXPECT_TRUE(centre->bundleSource().sceneDependBundleLoadingList().empty());
                break;
        }
        server().faults().ClearAll();
        ASSERT_TRUE(Settle(manager));
    }
}

TEST_F(BundleSource, WithoutInstantLoadOrWithoutTheAssetABundleLoadSucceedsEmpty) {
    centre->LoadSingleResource(ResourceItem::Make("Text/Notice", T::RES_TEXT_ASSET, S::STORAGE_SCENE, false, false),
                               rec.Finish(1));
    centre->LoadSingleResource(Req("UI/Panel", S::STORAGE_SCENE, false, T::RES_SPRITE), rec.Finish(2));
    ASSERT_TRUE(Answers(rec, 2));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(rec.answers[i].ok()) << i;
        EXPECT_EQ(rec.answers[i].obj.get(), nullptr) << i;
    }
    centre->LoadSingleResource(Req("Text/Notice", S::STORAGE_PERMANENT, false, T::RES_TEXT_ASSET), rec.Finish(3));
    ASSERT_TRUE(Answers(rec, 3));
    EXPECT_TRUE(log.Contains("[UI/Panel] loaded failed"));
    EXPECT_EQ(Count("Text/Notice", S::STORAGE_SCENE), -1);
    auto* text = dynamic_cast<engine::Asset*>(rec.answers[2].obj.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->bytes(), "bundled notice");
}

TEST_F(BundleSource, BundlesStayWhileAWaitingRequestNeedsThem) {
    manager->StartDownload("hub.assetBundle");
    ASSERT_TRUE(Settle(manager));
    centre->DownloadThreadLimit = 0;  // the request waits in the bundle load queue
    centre->LoadSingleResource(Req("UI/Panel"), rec.Finish(1));
    centre->TryToUnloadDependBundle("hub");
    EXPECT_FALSE(manager->IsUrlRequested("hub.assetBundle"));
    EXPECT_TRUE(manager->IsUrlRequested("ui.assetBundle"));
    EXPECT_TRUE(manager->IsUrlRequested("base.assetBundle"));

    centre->DownloadThreadLimit = 3;
    ASSERT_TRUE(Answers(rec, 1));
    EXPECT_TRUE(rec.answers[0].ok());
    EXPECT_FALSE(manager->IsUrlRequested("ui.assetBundle"));
    EXPECT_FALSE(manager->IsUrlRequested("base.assetBundle"));
    // The asset outlives its bundle.
    ASSERT_NE(rec.answers[0].obj.get(), nullptr);
    EXPECT_EQ(rec.answers[0].obj->name(), "Panel");
}

TEST_F(BundleSource, ExpiredSceneRequestsLeaveTheBundleQueue) {
    centre->DownloadThreadLimit = 0;
    centre->LoadSingleResource(Req("UI/Row0", S::STORAGE_SCENE), rec.Finish(1));
    centre->LoadSingleResource(Req("UI/Row1", S::STORAGE_PERMANENT), rec.Finish(2));
    centre->MarkExpiredSceneResource();
    ASSERT_EQ(centre->bundleSource().resourcesLoadQuene().size(), 1u);
    EXPECT_EQ(centre->bundleSource().resourcesLoadQuene()[0]->resourceName, "UI/Row1");
    centre->DownloadThreadLimit = 3;
    ASSERT_TRUE(Answers(rec, 1));
    engine::Engine::RunFrames(5);
    ASSERT_EQ(rec.answers.size(), 1u);
    EXPECT_EQ(rec.answers[0].name, "UI/Row1");
}

TEST_F(BundleSource, APackageDownloadsEveryBundleNotCachedAndReportsEachAndAll) {
    manager->vodraConfiger.downloadRetryTime = 0;
    server().faults().Set("bundles/Standalones/fx__hd__low.assetBundle", Failing());
    Recorder package;
    size_t mostAtOnce = 0;
    manager->DownloadAllAssetBundle(package.Finish(100), rec.Finish());
    ASSERT_TRUE(RunFramesUntil([&] {
        mostAtOnce = std::max(mostAtOnce, centre->bundleSource().nowLoadingBundleList().size());
        return !package.answers.empty();
    }));
    EXPECT_EQ(mostAtOnce, 1u);
    ASSERT_EQ(rec.answers.size(), 4u);
    std::vector<std::string> outcomes;
    for (const Answer& a : rec.answers) {
        ASSERT_EQ(a.args.size(), 2u);
        EXPECT_EQ(std::any_cast<std::string>(a.args[0]), std::string(DownloadManager::packageName));
        outcomes.push_back(a.name + "=" + (std::any_cast<bool>(a.args[1]) ? "ok" : "failed"));
    }
    EXPECT_EQ(outcomes, (std::vector<std::string>{"base=ok", "fx__hd__low=failed", "hub=ok", "ui=ok"}));
    ASSERT_EQ(package.answers.size(), 1u);
    EXPECT_EQ(package.answers[0].name, std::string(DownloadManager::packageName));
    EXPECT_TRUE(package.answers[0].args.empty());
    EXPECT_FALSE(centre->bundleSource().HasBundlePackage(std::string(DownloadManager::packageName)));
    // Cached, and let go once the package is done.
    EXPECT_EQ(manager->GetNotCachedList(false), std::vector<std::string>{"fx__hd__low"});
    EXPECT_FALSE(manager->IsUrlRequested("base.assetBundle"));
    EXPECT_FALSE(manager->IsUrlRequested("hub.assetBundle"));
}

TEST_F(BundleSource, SceneBundlesAreFoundByTheSceneLoader) {
    int called = 0;
    const auto done = LoadingDelegate::VoidDelegate::Make(
        &called, [&] { ++called; }, 1);
    // With the built-in source every scene is ready at once.
    centre->SetLoadingSource(ELoadingSource::LOCAL);
    centre->GetSceneResource("HubStage", done);
    EXPECT_EQ(called, 1);
    Frame();
    EXPECT_EQ(centre->bundleSource().SceneBundleCount(), 0u);

    centre->SetLoadingSource(ELoadingSource::ASSET_BUNDLE);
    centre->GetSceneResource("NoSuchScene", done);  // no bundle holds it
    EXPECT_EQ(called, 2);
    centre->GetSceneResource("HubStage", done);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(centre->bundleSource().sceneDependBundleLoadingList(), (std::vector<std::string>{"ui", "base", "hub"}));
    ASSERT_TRUE(RunFramesUntil([&] { return called == 3; }));
    ASSERT_NE(centre->bundleSource().SceneBundle("hub"), nullptr);
    EXPECT_TRUE(centre->bundleSource().sceneDependBundleLoadingList().empty());
    EXPECT_TRUE(engine::SceneManager::IsContentScene("HubStage"));

    auto op = engine::SceneManager::LoadSceneAsync("HubStage");
    ASSERT_NE(op, nullptr);
    ASSERT_TRUE(RunFramesUntil([&] { return op->isDone(); }));
    engine::SceneObject* root = engine::FindSceneObject("HubRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Hub");
    ASSERT_EQ(root->childCount(), 1u);
    EXPECT_FALSE(root->GetChild(0)->activeSelf());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "HubStage");

    // At the stage change the scene bundle goes, and the scene with it.
    centre->ClearSceneABTable();
    EXPECT_EQ(centre->bundleSource().SceneBundleCount(), 0u);
    EXPECT_FALSE(manager->IsUrlRequested("hub.assetBundle"));
    EXPECT_FALSE(engine::SceneManager::IsContentScene("HubStage"));
    EXPECT_EQ(engine::SceneManager::LoadSceneAsync("HubStage"), nullptr);
}

TEST_F(BundleSource, ASceneBundleThatCannotBeDownloadedStillCallsBack) {
    manager->vodraConfiger.downloadRetryTime = 0;
    server().faults().Set("bundles/Standalones/hub.assetBundle", Failing());
    int called = 0;
    centre->GetSceneResource("HubStage", LoadingDelegate::VoidDelegate::Make(
                                             &called, [&] { ++called; }, 1));
    ASSERT_TRUE(RunFramesUntil([&] { return called == 1; }));
    EXPECT_EQ(centre->bundleSource().SceneBundleCount(), 0u);
    EXPECT_TRUE(centre->bundleSource().sceneDependBundleLoadingList().empty());
    EXPECT_FALSE(engine::SceneManager::IsContentScene("HubStage"));
    EXPECT_TRUE(log.Contains("Download SceneBundle [hub.assetBundle] fail"));
}

TEST_F(BundleSource, TheCleanCacheSettingEmptiesTheCacheWhenTheCentreWakes) {
    manager->StartDownload("base.assetBundle");
    ASSERT_TRUE(Settle(manager));
    ASSERT_TRUE(manager->isCached("base"));
    engine::Engine::Reset();
    engine::SceneObject* go = engine::SceneObject::Create("ResourceCenter");
    go->SetActive(false);
    go->AddComponent<ResourceCenter>()->CleanCache = true;
    go->SetActive(true);
    EXPECT_EQ(BundleCache::Shared().spaceOccupied(), 0);
}

}  // namespace
