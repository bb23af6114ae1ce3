/*
 * Checks how GamePoolManager fills, widens, uses and destroys named pools, mostly through the
 * settings and counts it leaves on them. The tests share a "Spark" template and look pools up
 * again by name. The manager keeps a running total of preloaded objects that decides how long the
 * next preload waits, so a test that works out a new delay resets that total first.
 */
#include <gtest/gtest.h>

#include "resource_test_fixture.h"
#include "resources/game_pool_manager.h"

using namespace Korvane;

namespace {

class GamePools : public resources_test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // The tests look for the manager's messages in the log, so general logging has to be on.
        Logger::SetEnabled(Logger::LogType::General, true);
        pools = GamePoolManager::Instance();
        prefab = engine::SceneObject::Create("Spark");
    }
    GamePoolManager* pools = nullptr;
    engine::SceneObject* prefab = nullptr;
};

TEST_F(GamePools, PreloadIsCappedAndSpacedInTime) {
    EXPECT_EQ(pools->AddPreload(prefab, 100, "FX"), prefab);
    PrefabPool* p = GamePoolManager::TryGetValue("FX")->GetPrefabPool("Spark");
    ASSERT_NE(p, nullptr);
    // The 100 asked for are cut to 64, and the same number becomes the limit above which waiting
    // objects are culled.
    EXPECT_EQ(p->preloadAmount, 64);
    EXPECT_EQ(p->despawnedCount(), 64u);
    EXPECT_EQ(p->cullAbove, 64);
    EXPECT_TRUE(p->cullDespawned);
    EXPECT_EQ(p->preloadDelay, 0.0f);
    EXPECT_EQ(pools->totalPreloadAmount(), 64);

    auto* other = engine::SceneObject::Create("Smoke");
    // Drops the 64 from the total, so the delay below depends on the 60 of Smoke alone.
    pools->RestTotalPreloadAmount();
    pools->AddPreload(other, 60, "FX");
    pools->AddPreload(engine::SceneObject::Create("Dust"), 1, "FX");
    // 60 objects come first at 30 a second, so Dust waits 60 / 30 = 2 s. Its own single object
    // does not count.
    EXPECT_FLOAT_EQ(GamePoolManager::TryGetValue("FX")->GetPrefabPool("Dust")->preloadDelay, 2.0f);

    EXPECT_EQ(pools->AddPreload(nullptr, 3, "FX"), nullptr);
    // A number below one logs a message but still hands the prefab back; only a null prefab gives
    // null.
    EXPECT_EQ(pools->AddPreload(prefab, 0, "FX"), prefab);
    EXPECT_TRUE(log.Contains("GamePoolManager::AddPreload(): number should greater or equal than one"));
}

TEST_F(GamePools, SecondPreloadWidensThePool) {
    pools->AddPreload(prefab, 10, "FX");
    // The same prefab in the same pool adds to its amount, 10 + 10 = 20, and does not start a
    // second pool.
    pools->AddPreload(prefab, 10, "FX");
    PrefabPool* p = GamePoolManager::TryGetValue("FX")->GetPrefabPool("Spark");
    EXPECT_EQ(p->preloadAmount, 20);
    EXPECT_EQ(p->preloadFrames, 10);
    EXPECT_FALSE(p->preloadTime);
}

TEST_F(GamePools, SpawnMakesThePoolOnDemandAndDespawnHandsBack) {
    auto* parent = engine::SceneObject::Create("Parent");
    engine::SceneObject* a = pools->Spawn(prefab, parent, "NEW");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(log.Contains("Auto Create prefab pool for Spark"));
    EXPECT_TRUE(pools->IsSpawnedByPool(a, "NEW"));
    EXPECT_TRUE(pools->ContainsInPool("Spark", "NEW"));
    EXPECT_EQ(a->parent(), parent);
    std::string name;
    EXPECT_TRUE(pools->TryGetPoolName(a, name));
    EXPECT_EQ(name, "NEW");
    // Zero and negative delays both hand the object back within the call, without a frame.
    for (float delay : {0.0f, -1.0f}) {
        pools->Despawn(a, delay, "NEW");
        EXPECT_FALSE(pools->IsSpawnedByPool(a, "NEW"));
        EXPECT_FALSE(pools->TryGetPoolName(a, name));
        // Spawns again so that the next round, and the delayed despawn after the loop, have an
        // object that is out. With a null parent it must not stay under Parent.
        a = pools->Spawn(prefab, nullptr, "NEW");
        EXPECT_EQ(a->parent(), nullptr);
    }
    pools->Despawn(a, 0.5f, "NEW");
    EXPECT_TRUE(pools->IsSpawnedByPool(a, "NEW"));
    engine::Engine::RunFor(0.6f);
    EXPECT_FALSE(pools->IsSpawnedByPool(a, "NEW"));
    pools->Despawn(a, 0, "Elsewhere");  // not out of that pool: nothing
    EXPECT_EQ(pools->GetAllPrefabs("").size(), 1u);
}

TEST_F(GamePools, DestroyPoolByNameOrAll) {
    for (const char* n : {"A", "B", "C"}) pools->AddPreload(prefab, 1, n);
    const std::vector<std::string> some{"A", "", "Missing"};
    GamePoolManager::DestroyPool(&some);
    engine::Engine::RunFrames(1);
    EXPECT_FALSE(PoolManager::ContainsKey("A"));
    EXPECT_TRUE(PoolManager::ContainsKey("B"));
    const std::vector<std::string> none;
    // An empty list means all pools, just as null does below, and not none.
    GamePoolManager::DestroyPool(&none);
    engine::Engine::RunFrames(1);
    EXPECT_TRUE(PoolManager::All().empty());
    pools->AddPreload(prefab, 1, "D");
    GamePoolManager::DestroyPool(nullptr);
    EXPECT_FALSE(PoolManager::ContainsKey("D"));
    EXPECT_EQ(GamePoolManager::GetUIPoolName("HubUI"), "HubUI_UI");
}

}  // namespace
