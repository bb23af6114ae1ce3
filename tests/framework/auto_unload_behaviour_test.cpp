#include "framework/auto_unload_behaviour.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/io/assets.h"
#include "framework/application_status_sensor.h"
#include "framework/sprite_image.h"
#include "framework_state_fixture.h"
#include "resources/center/resource_center.h"
#include "resources/center/resource_source.h"
#include "support/temp_dir.h"

using namespace Korvane;

namespace {

std::vector<std::string> hooks;

class Screen : public AutoUnloadBehaviour {
public:
    int heldAtDestroy = -1;
    std::vector<ResourceItemPtr> seenAtDestroy;

protected:
    void MiddleLayerAwake() override {
        AutoUnloadBehaviour::MiddleLayerAwake();
        hooks.push_back("middle awake");
    }
    void ExtendedAwake() override { hooks.push_back("extended awake"); }
    void MiddleLayerOnEnable() override { hooks.push_back("middle enable"); }
    void ExtendedOnEnable() override { hooks.push_back("extended enable"); }
    void MiddleLayerOnDisable() override { hooks.push_back("middle disable"); }
    void ExtendedOnDisable() override { hooks.push_back("extended disable"); }
    void MiddleLayerUpdate() override { hooks.push_back("middle update"); }
    void ExtendedUpdate() override { hooks.push_back("extended update"); }
    void ExtendedOnDestroy() override {
        hooks.push_back("extended destroy");
        seenAtDestroy = loadResourceList();
        if (!seenAtDestroy.empty())
            heldAtDestroy =
                ResourceCenter::Instance()
                    ->GetResourceFromResourceTable(seenAtDestroy[0]->resourceName, seenAtDestroy[0]->storageType)
                    ->refCount;
    }
    void MiddleLayerOnDestroy() override {
        hooks.push_back("middle destroy");
        AutoUnloadBehaviour::MiddleLayerOnDestroy();
    }
};

class TestImage : public engine::Component, public SpriteImage {
public:
    void ShowSprite(engine::SpriteAsset* s) override {
        sprite = s;
        set_enabled(true);
    }
    engine::Ref<engine::SpriteAsset> sprite;
};

struct Outcomes : engine::Component {
    void Done(bool ok) { results.push_back(ok); }
    std::vector<bool> results;
};

class AutoUnloadBehaviourTest : public framework_tests::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        hooks.clear();
        Write("UI/Panel.json", "{}");
        Write("Icons/avatar.png", "not really a png");
        store = std::make_unique<engine::AssetStore>(assets.path());
        SetResourceSource(MakeAssetStoreSource(*store));
        ResourceCenter::Instance()->Init();
        EnableLogger({Logger::LogType::ResourceCenter});
        outcomes = engine::SceneObject::Create("outcomes")->AddComponent<Outcomes>();
    }
    void TearDown() override {
        engine::Engine::Reset();
        SetResourceSource(nullptr);
        store.reset();
        FrameworkTest::TearDown();
    }
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((assets / rel).parent_path());
        std::ofstream(assets / rel) << text;
    }
    static int Count(const std::string& name) {
        const auto* e = ResourceCenter::Instance()->GetResourceFromResourceTable(name, EStorageType::STORAGE_SCENE);
        return e ? e->refCount : 0;
    }
    Callback<bool> Done() { return Callback<bool>::Bind(outcomes, &Outcomes::Done); }
    // Background loads finish on a worker thread: frames run with a short real pause, bounded at ~5 s.
    static bool RunUntil(const std::function<bool()>& pred) {
        return engine::Engine::RunUntil(
            [&] {
                if (pred()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            5000);
    }
    bool WaitFor(size_t results) {
        return RunUntil([&] { return outcomes->results.size() >= results; });
    }

    testsupport::TempDir assets;
    std::unique_ptr<engine::AssetStore> store;
    Outcomes* outcomes = nullptr;
};

TEST_F(AutoUnloadBehaviourTest, HooksRunFrameworkLayerFirstAndGameLayerFirstOnDestroy) {
    auto* go = engine::SceneObject::Create("screen");
    go->AddComponent<Screen>();
    Frame();
    go->SetActive(false);
    engine::Destroy(go);
    Frame();
    EXPECT_EQ(hooks, (std::vector<std::string>{"middle awake", "extended awake", "middle enable", "extended enable",
                                               "middle update", "extended update", "middle disable", "extended disable",
                                               "extended destroy", "middle destroy"}));
}

TEST_F(AutoUnloadBehaviourTest, LoadedAssetsAreReleasedAfterTheGameLayerDestroyHook) {
    auto* screen = engine::SceneObject::Create("Hub")->AddComponent<Screen>();
    const auto item =
        ResourceItem::Make("UI/Panel", EResourceType::RES_GAMEOBJ, EStorageType::STORAGE_SCENE, true, false);
    int answered = 0;
    const auto finish = LoadingFinishedDelegate::Make(
        nullptr,
        [&](engine::Object* obj, const std::string&, const ResourceItemPtr&, const ResourceArgs&) {
            answered += obj ? 1 : 0;
        },
        1);
    screen->LoadSingleResource(item, finish);
    screen->LoadSingleResource("UI/Panel", finish);  // the same asset a second time
    EXPECT_EQ(answered, 2);
    ASSERT_EQ(screen->loadResourceList().size(), 2u);
    ResourceItemPtr found;
    EXPECT_TRUE(screen->TryGetResourceItem("UI/Panel", found));
    EXPECT_EQ(found, item);
    EXPECT_FALSE(screen->TryGetResourceItem("ui/panel", found));
    EXPECT_FALSE(screen->TryGetResourceItem("", found));
    EXPECT_EQ(Count("UI/Panel"), 2);

    engine::Ref<Screen> ref(screen);
    engine::Destroy(screen->gameObject());
    Frame();
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(Count("UI/Panel"), 0);
    // The first release left a user, so it was not confirmed.
    EXPECT_EQ(log.Count("Unload UI/Panel by Hub failed"), 1u);
}

TEST_F(AutoUnloadBehaviourTest, FailedLoadsAreLoggedNotRecordedAndStillAnswered) {
    auto* screen = engine::SceneObject::Create("Hub")->AddComponent<Screen>();
    bool answered = false;
    screen->LoadSingleResource("UI/Missing", LoadingFinishedDelegate::Make(
                                                 nullptr,
                                                 [&](engine::Object* obj, const std::string&, const ResourceItemPtr&,
                                                     const ResourceArgs&) { answered = obj == nullptr; },
                                                 1));
    EXPECT_TRUE(answered);
    EXPECT_TRUE(screen->loadResourceList().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "<color=magenta>[AutoUnloadBehaviour]</color>  Load failed.  Name = [UI/Missing]"));
}

TEST_F(AutoUnloadBehaviourTest, LoadBeforeAwakeIsLoggedAndGoesAhead) {
    auto* go = engine::SceneObject::Create("Sleeping");
    go->SetActive(false);
    auto* screen = go->AddComponent<Screen>();
    EXPECT_FALSE(screen->doAwake());
    screen->LoadSingleResource("UI/Panel", EResourceType::RES_GAMEOBJ, EStorageType::STORAGE_SCENE, true, false, {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[AutoUnloadBehaviour] : Load <color=red>[UI/Panel]</color> must after Awake   "
                             "<color=red>[GoName = Sleeping] [script name = Sleeping]</color>"));
    EXPECT_EQ(screen->loadResourceList().size(), 1u);
    // The name-only variants make no check.
    log.Clear();
    screen->LoadSingleResource("UI/Panel", {});
    EXPECT_FALSE(log.Contains("must after Awake"));
}

TEST_F(AutoUnloadBehaviourTest, SpriteReachesTheImageAndTheCompletion) {
    auto* screen = engine::SceneObject::Create("Hub")->AddComponent<Screen>();
    auto* image = engine::SceneObject::Create("Avatar")->AddComponent<TestImage>();
    image->set_enabled(false);
    screen->LoadSingleSprite(engine::Ref<engine::Component>(image), "Icons/", "avatar", Done());
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(outcomes->results, (std::vector<bool>{true}));
    ASSERT_TRUE(image->sprite.alive());
    EXPECT_EQ(image->sprite->path(), "Icons/avatar");
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(screen->loadResourceList().size(), 1u);
}

TEST_F(AutoUnloadBehaviourTest, SpriteForADestroyedImageReportsFalseAndIsStillReleased) {
    auto* screen = engine::SceneObject::Create("Hub")->AddComponent<Screen>();
    auto* image = engine::SceneObject::Create("Avatar")->AddComponent<TestImage>();
    screen->LoadSingleSprite(engine::Ref<engine::Component>(image), "Icons/avatar", Done());
    engine::Destroy(image->gameObject());
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(outcomes->results, (std::vector<bool>{false}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnLoadSingleSprite Image is null."));
    EXPECT_EQ(screen->loadResourceList().size(), 1u);
    EXPECT_EQ(Count("Icons/avatar"), 1);
    engine::Destroy(screen->gameObject());
    Frame();
    EXPECT_EQ(Count("Icons/avatar"), 0);
}

TEST_F(AutoUnloadBehaviourTest, CompletionWithADeadEntryRunsNothing) {
    auto* screen = engine::SceneObject::Create("Hub")->AddComponent<Screen>();
    auto* image = engine::SceneObject::Create("Avatar")->AddComponent<TestImage>();
    auto* doomed = engine::SceneObject::Create("doomed")->AddComponent<Outcomes>();
    screen->LoadSingleSprite(engine::Ref<engine::Component>(image), "Icons/avatar",
                             Done() + Callback<bool>::Bind(doomed, &Outcomes::Done));
    engine::Destroy(doomed->gameObject());
    ASSERT_TRUE(RunUntil([&] { return image->sprite.alive(); }));
    Frame();
    EXPECT_TRUE(outcomes->results.empty());
}

TEST_F(AutoUnloadBehaviourTest, SingleReleaseGoesThroughTheCentreEvenWhenNotRecorded) {
    auto* screen = engine::SceneObject::Create("Hub")->AddComponent<Screen>();
    const auto item = ResourceItem::Make("UI/Panel", EStorageType::STORAGE_SCENE, true, false);
    ResourceCenter::Instance()->LoadSingleResource(item);
    EXPECT_EQ(Count("UI/Panel"), 1);
    EXPECT_TRUE(screen->UnloadSingleResource(item));
    EXPECT_EQ(Count("UI/Panel"), 0);
}

TEST_F(AutoUnloadBehaviourTest, NothingIsReleasedWhileQuitting) {
    auto* screen = engine::SceneObject::Create("Hub")->AddComponent<Screen>();
    screen->LoadSingleResource("UI/Panel", {});
    engine::SceneObject::Create("s")->AddComponent<ApplicationStatusSensor>()->OnApplicationQuit();
    EXPECT_FALSE(screen->UnloadResource());
    EXPECT_EQ(Count("UI/Panel"), 1);
}

}  // namespace
