/*
 * Follows pools through simulated time and counts the objects waiting in them after preloads,
 * returns and culls. Preloads queue behind those before them at 30 objects a second, and culling
 * runs in passes five seconds apart. The table tests reuse one manager, so each row starts by
 * destroying all pools, running a frame and clearing the preload total. Timed steps are checked
 * shortly before and shortly after they are due, so a step that comes too early fails as well as
 * one that comes too late.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/routine/scheduler.h"
#include "../resource_test_fixture.h"
#include "resources/pools/game_pool_manager.h"

using namespace Korvane;

namespace {

class GamePools : public resources_test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // Without general logging, the checks on the manager's messages would find nothing.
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
    EXPECT_EQ(p->preloadAmount, 64);
    // The total was zero, so there is no wait and all 64 objects exist as soon as the call
    // returns.
    EXPECT_EQ(p->despawnedCount(), 64u);
    EXPECT_EQ(p->cullAbove, 64);
    EXPECT_TRUE(p->cullDespawned);
    EXPECT_EQ(p->preloadDelay, 0.0f);
    EXPECT_EQ(pools->totalPreloadAmount(), 64);

    auto* other = engine::SceneObject::Create("Smoke");
    // Otherwise the 64 of Spark would still count, and Dust would wait (64 + 60) / 30 = 4.13 s.
    pools->RestTotalPreloadAmount();
    pools->AddPreload(other, 60, "FX");
    pools->AddPreload(engine::SceneObject::Create("Dust"), 1, "FX");
    EXPECT_FLOAT_EQ(GamePoolManager::TryGetValue("FX")->GetPrefabPool("Dust")->preloadDelay, 2.0f);

    EXPECT_EQ(pools->AddPreload(nullptr, 3, "FX"), nullptr);
    EXPECT_EQ(pools->AddPreload(prefab, 0, "FX"), prefab);
    EXPECT_TRUE(log.Contains("GamePoolManager::AddPreload(): number should greater or equal than one"));
}

TEST_F(GamePools, PreloadsWaitForTheirTurnAtThirtyASecond) {
    struct Case {
        int before;   // objects preloaded earlier
        int number;   // this preload
        float delay;  // seconds until it runs
    };
    // The delay is the earlier objects divided by 30, whatever this preload asks for: 30 give 1 s,
    // 60 give 2 s and 64 give 2.13 s. The last row also asks for 100, to show that the cap of 64
    // holds for a delayed preload.
    const Case cases[] = {{0, 5, 0.0f}, {30, 5, 1.0f}, {60, 1, 2.0f}, {64, 100, 64.0f / 30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        GamePoolManager::DestroyPool(nullptr);
        Frame();
        // If the 5 objects of the first row stayed in the total, the second row would wait 35 / 30
        // = 1.17 s and miss its check at 1.1 s.
        pools->RestTotalPreloadAmount();
        // A template of its own, so these objects take up time in the queue but are not counted in
        // the Spark pool.
        if (c.before > 0) pools->AddPreload(engine::SceneObject::Create("Earlier"), c.before, "FX");
        pools->AddPreload(prefab, c.number, "FX");
        PrefabPool* p = GamePoolManager::TryGetValue("FX")->GetPrefabPool("Spark");
        ASSERT_NE(p, nullptr);
        const size_t expected = static_cast<size_t>(std::min(c.number, 64));
        if (c.delay > 0) {
            // Looks 0.1 s before and 0.1 s after the due time; for a delay of 1 s that is at 0.9 s
            // and 1.1 s. A row without delay skips this, as its objects must be there with no
            // frame run.
            engine::Engine::RunFor(c.delay - 0.1f);
            EXPECT_EQ(p->despawnedCount(), 0u);
            engine::Engine::RunFor(0.2f);
        }
        EXPECT_EQ(p->despawnedCount(), expected);
    }
}

TEST_F(GamePools, SecondPreloadWidensThePool) {
    pools->AddPreload(prefab, 10, "FX");
    PrefabPool* p = GamePoolManager::TryGetValue("FX")->GetPrefabPool("Spark");
    EXPECT_EQ(p->despawnedCount(), 10u);
    pools->AddPreload(prefab, 10, "FX");
    EXPECT_EQ(p->preloadAmount, 20);
    EXPECT_EQ(p->preloadFrames, 10);
    EXPECT_FALSE(p->preloadTime);
    // The ten more come after the ten before them, a third of a second later.
    EXPECT_EQ(p->despawnedCount(), 10u);
    // The second batch waits for the first ten, 10 / 30 = 0.33 s, so 0.4 s is enough.
    engine::Engine::RunFor(0.4f);
    EXPECT_EQ(p->despawnedCount(), 20u);
}

TEST_F(GamePools, DespawnedObjectsAboveTheLimitAreCulledFiveAPassAfterFiveSeconds) {
    struct Case {
        int out;        // objects handed back at once
        int takenBack;  // spawned again before the first pass
        size_t afterFirstPass, afterSecondPass;
    };
    // A pass removes at most five and never goes below 64. So 66 loses only 2, 74 goes to 69 and
    // then 64, and 80 is still at 70 after two passes. In the last row 70 - 4 = 66 are left when
    // the first pass runs, and it removes 2.
    const Case cases[] = {{66, 0, 64, 64}, {74, 0, 69, 64}, {80, 0, 75, 70}, {70, 4, 64, 64}};
    for (const Case& c : cases) {
        // Puts both numbers into one label: 70 out with 4 taken back reads 7004.
        SCOPED_TRACE(c.out * 100 + c.takenBack);
        GamePoolManager::DestroyPool(nullptr);
        Frame();
        pools->RestTotalPreloadAmount();
        // Creates the pool with its cull limit. The one object made here is the first to be
        // spawned below, so it does not add to the count.
        pools->AddPreload(prefab, 1, "FX");
        std::vector<engine::SceneObject*> spawned;
        // All objects have to be out before the first goes back; otherwise the pool would hand the
        // same one out again and never grow past the limit.
        for (int i = 0; i < c.out; ++i) spawned.push_back(pools->Spawn(prefab, "FX"));
        for (auto* o : spawned) pools->Despawn(o, 0, "FX");
        PrefabPool* p = GamePoolManager::TryGetValue("FX")->GetPrefabPool("Spark");
        EXPECT_EQ(p->despawnedCount(), static_cast<size_t>(c.out));
        engine::Engine::RunFor(1.0f);
        // Taken at 1 s, while the first pass is still pending, which shows that a pass goes by the
        // number waiting when it runs.
        for (int i = 0; i < c.takenBack; ++i) pools->Spawn(prefab, "FX");
        engine::Engine::RunFor(3.9f);
        EXPECT_EQ(p->despawnedCount(), static_cast<size_t>(c.out - c.takenBack));
        // Moves from 4.9 s to 5.1 s, across the first pass; the next step ends at 10.1 s, just
        // after the second.
        engine::Engine::RunFor(0.2f);
        EXPECT_EQ(p->despawnedCount(), c.afterFirstPass);
        engine::Engine::RunFor(5.0f);
        EXPECT_EQ(p->despawnedCount(), c.afterSecondPass);
    }
}

TEST_F(GamePools, PendingPreloadsAndCullsGoWithTheirPool) {
    pools->AddPreload(engine::SceneObject::Create("Earlier"), 30, "FX");
    // Waits 30 / 30 = 1 s behind Earlier, so it is still pending when the pools are destroyed.
    pools->AddPreload(prefab, 66, "FX");
    std::vector<engine::SceneObject*> spawned;
    for (int i = 0; i < 66; ++i) spawned.push_back(pools->Spawn(prefab, "FX"));
    // 66 waiting objects are two above the limit of 64, which sets a cull going as well.
    for (auto* o : spawned) pools->Despawn(o, 0, "FX");
    GamePoolManager::DestroyPool(nullptr);
    engine::Engine::RunFor(6.0f);  // neither the preload nor the cull touches the destroyed pool
    EXPECT_TRUE(PoolManager::All().empty());
    // The routines must have ended, not merely have found nothing to do.
    EXPECT_EQ(engine::Scheduler::Global().RunningCount(), 0u);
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
    for (float delay : {0.0f, -1.0f}) {
        pools->Despawn(a, delay, "NEW");
        EXPECT_FALSE(pools->IsSpawnedByPool(a, "NEW"));
        EXPECT_FALSE(pools->TryGetPoolName(a, name));
        // The object went back while under Parent or at the root; spawning with a null parent must
        // leave it at the root.
        a = pools->Spawn(prefab, nullptr, "NEW");
        EXPECT_EQ(a->parent(), nullptr);
    }
    // With a positive delay the object counts as spawned until the time is up; 0.6 s of frames
    // passes the 0.5 s.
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
    // Missing names no pool and is passed over, and B, which is not listed, stays.
    GamePoolManager::DestroyPool(&some);
    engine::Engine::RunFrames(1);
    EXPECT_FALSE(PoolManager::ContainsKey("A"));
    EXPECT_TRUE(PoolManager::ContainsKey("B"));
    const std::vector<std::string> none;
    GamePoolManager::DestroyPool(&none);
    engine::Engine::RunFrames(1);
    EXPECT_TRUE(PoolManager::All().empty());
    pools->AddPreload(prefab, 1, "D");
    // Unlike the checks above, this one runs no frame: the name is free as soon as the call
    // returns.
    GamePoolManager::DestroyPool(nullptr);
    EXPECT_FALSE(PoolManager::ContainsKey("D"));
    EXPECT_EQ(GamePoolManager::GetUIPoolName("HubUI"), "HubUI_UI");
}

}  // namespace
