/*
 * Pins down which assets pass the name check, how a collector releases what it holds over several
 * frames, and how the sweep of unused assets stays pending until its operation completes. The
 * fixture tests run frames by hand and read the outcome from object references, the collector's
 * size and the source's sweep counter, so the order of frames and checks matters.
 */
#include <gtest/gtest.h>

#include "framework/coroutine_machine.h"
#include "../resource_test_fixture.h"
#include "resources/center/assets_collector.h"

using namespace Korvane;
using namespace resources_test;

namespace {

TEST(ResourcesExtended, CheckAssetRefusesCopiesInstancesAndDefaultMaterials) {
    struct Case {
        const char* name;
        bool ok;
    };
    // "Material Only" has to pass, so a plain search for the word "Material" cannot be the test
    // for default materials.
    const Case cases[] = {
        {"HubBackground", true},        {"", false},
        {"Default UI Material", false}, {"Default-Material", false},
        {"Material Only", true},        {"Icon(Clone)", false},
        {"Mat (Instance)", false},      {"Font Instance", false},
    };
    for (const Case& c : cases) {
        FakeAsset a(c.name, EResourceType::RES_SPRITE);
        EXPECT_EQ(ResourcesExtended::CheckAsset(&a), c.ok) << c.name;
    }
    EXPECT_FALSE(ResourcesExtended::CheckAsset(nullptr));
}

TEST_F(ResourceTest, CollectorReleasesFivePerFrameThenCallsBack) {
    AssetsCollector collector;
    // These references report whether an asset still lives without holding it, and the clone below
    // is not among them.
    std::vector<engine::ObjectRef> refs;
    for (int i = 0; i < 12; ++i) {
        auto* a = source->Add("Tex" + std::to_string(i), EResourceType::RES_SPRITE);
        collector.Register(a);
        collector.Register(a);  // held once
        refs.emplace_back(a);
    }
    collector.Register(nullptr);
    EXPECT_EQ(collector.size(), 12u);
    auto* clone = engine::SceneObject::Create("Icon(Clone)");
    collector.Register(clone);
    int calls = 0;
    collector.ReleaseAssets(Action<>::Make(
        nullptr, [&] { ++calls; }, 1));
    auto alive = [&] { return std::count_if(refs.begin(), refs.end(), [](auto& r) { return r.alive(); }); };
    EXPECT_FALSE(collector.isDone());
    // The first five go inside ReleaseAssets itself, before any frame: 12 - 5 = 7, then 7 - 5 = 2,
    // and the callback comes with the last two.
    EXPECT_EQ(alive(), 7);
    engine::Engine::RunFrames(1);
    EXPECT_EQ(alive(), 2);
    EXPECT_EQ(calls, 0);
    engine::Engine::RunFrames(1);
    EXPECT_EQ(alive(), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(collector.isDone());
    EXPECT_EQ(collector.size(), 0u);
    engine::Engine::RunFrames(1);
    EXPECT_EQ(engine::FindSceneObject("Icon(Clone)"), nullptr);
}

TEST_F(ResourceTest, UnusedSweepWaitsForTheEngine) {
    CoroutineMachine::Instance();
    ResourcesExtended::UnloadUnuesdAssets();
    ResourcesExtended::UnloadUnuesdAssets();  // joins the pending sweep
    EXPECT_EQ(source->sweeps, 1);
    EXPECT_TRUE(ResourcesExtended::SweepPending());
    engine::Engine::RunFrames(2);
    // Frames alone do not end a sweep; it stays pending until the source's operation is completed.
    EXPECT_TRUE(ResourcesExtended::SweepPending());
    source->lastSweep->Complete();
    engine::Engine::RunFrames(2);
    EXPECT_FALSE(ResourcesExtended::SweepPending());
}

}  // namespace
