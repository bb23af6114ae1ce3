// Pooled particle effects that go back to their pool when done, and spawning at a place.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/widgets/particle_system.h"
#include "framework/logger.h"
#include "../resource_test_fixture.h"
#include "resources/pools/auto_destroy_particle.h"
#include "resources/pools/game_pool_manager.h"

using namespace Korvane;

namespace {

// Covers the effect both as a clone out of a pool and as an object placed by hand. Each MakeEffect
// call builds a separate template, though they share the name Spark.
class AutoDestroyParticleTest : public resources_test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // One test also checks that a warning is absent, which would prove nothing with general
        // logging off.
        Logger::SetEnabled(Logger::LogType::General, true);
    }
    // An inactive effect template: a particle system of 1 s with particles of 0.5 s, and a renderer.
    engine::SceneObject* MakeEffect(bool loop) {
        auto* prefab = engine::SceneObject::Create("Spark");
        // Switched off before the components are added, so the template itself does not start to
        // play or count down. Tests that place it without a pool switch it on themselves.
        prefab->SetActive(false);
        auto* ps = prefab->AddComponent<engine::ui::ParticleSystem>();
        ps->duration = 1;
        ps->startLifetime = 0.5f;
        ps->loop = loop;
        prefab->AddComponent<engine::ui::ParticleSystemRenderer>();
        prefab->AddComponent<AutoDestroyParticle>();
        return prefab;
    }
};

TEST_F(AutoDestroyParticleTest, AnEffectGoesBackToItsPoolWhenItsTimeIsUp) {
    auto* manager = GamePoolManager::Instance();
    engine::SceneObject* prefab = MakeEffect(false);
    engine::SceneObject* fx =
        manager->Spawn(prefab, engine::Vector3{10, 20, 0}, engine::Quaternion::Euler(0, 0, 30), "FX");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->name(), "Spark(Clone)");
    EXPECT_NEAR(fx->transform()->position().y, 20, 1e-4f);
    EXPECT_NEAR(fx->transform()->eulerAngles().z, 30, 1e-2f);
    auto* effect = fx->GetComponent<AutoDestroyParticle>();
    EXPECT_EQ(effect->specificPool, "FX");
    EXPECT_FALSE(effect->alreadyDespawn);
    // The system's 1 s plus the 0.5 s its last particles may live gives 1.5 s.
    EXPECT_FLOAT_EQ(effect->currentLifeTime, 1.5f);
    EXPECT_TRUE(manager->IsSpawnedByPool(fx, "FX"));
    // A renderer switched off by the effect comes back when the pool takes it.
    fx->GetComponent<engine::ui::ParticleSystemRenderer>()->set_enabled(false);
    // The counts fit frames of a sixtieth of a second: 80 frames are 1.33 s, short of 1.5, and the
    // 15 more make 1.58 s.
    Frame(80);
    EXPECT_TRUE(manager->IsSpawnedByPool(fx, "FX"));
    Frame(15);
    EXPECT_FALSE(manager->IsSpawnedByPool(fx, "FX"));
    // Going back only deactivates the object, which is why fx can still be read here.
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_TRUE(fx->GetComponent<engine::ui::ParticleSystemRenderer>()->enabled());

    // The next spawn reuses it and counts down again; a custom lifetime overrides once.
    engine::SceneObject* again = manager->Spawn(prefab, "FX");
    // Since the same object comes back, the effect pointer fetched earlier stays valid for the
    // checks below.
    EXPECT_EQ(again, fx);
    effect->SetCustomLifeTime(3);
    // 120 frames are 2 s, past the usual 1.5 s but short of the custom 3 s; with 70 more it is
    // 3.17 s.
    Frame(120);
    EXPECT_TRUE(manager->IsSpawnedByPool(fx, "FX"));
    Frame(70);
    EXPECT_FALSE(manager->IsSpawnedByPool(fx, "FX"));
    manager->Spawn(prefab, "FX");
    // The custom 3 s is gone with this spawn, and the time is worked out from the particle system
    // again.
    EXPECT_FLOAT_EQ(effect->currentLifeTime, 1.5f);
}

TEST_F(AutoDestroyParticleTest, LoopingSystemsAreSetToPlayOnceUnlessToldOtherwise) {
    engine::SceneObject* prefab = MakeEffect(true);
    engine::SceneObject* fx = GamePoolManager::Instance()->Spawn(prefab, "FX");
    // The loop check has run by the end of the first frame. A system left looping would have no
    // end to time the return by.
    Frame();
    EXPECT_FALSE(fx->GetComponent<engine::ui::ParticleSystem>()->loop);
    EXPECT_TRUE(
        log.Contains("'Spark(Clone)' has loop particle, named 'Spark(Clone)'. The loop option is auto turn off "
                     "by AutoDestroyParticle."));

    engine::SceneObject* keep = MakeEffect(true);
    // Set while the object is still inactive, so the flag is in place when the check runs.
    keep->GetComponent<AutoDestroyParticle>()->ignoreLoopCheck = true;
    keep->SetActive(true);
    Frame();
    EXPECT_TRUE(keep->GetComponent<engine::ui::ParticleSystem>()->loop);
}

TEST_F(AutoDestroyParticleTest, AnEffectPlacedWithoutAPoolNeverDespawnsAndAStoppedOneWarns) {
    engine::SceneObject* placed = MakeEffect(false);
    placed->SetActive(true);
    // 200 frames are far beyond the 1.5 s lifetime, yet an effect without a pool stays active and
    // logs nothing.
    Frame(200);
    EXPECT_TRUE(placed->activeSelf());
    EXPECT_FALSE(log.Contains("is not spawn by pool"));

    auto* effect = placed->GetComponent<AutoDestroyParticle>();
    // Clearing the flag by hand lets Stop lead to a despawn attempt in the next frame. With no
    // pool to go to, that attempt ends in the warning.
    effect->alreadyDespawn = false;
    effect->Stop();
    Frame();
    EXPECT_TRUE(log.Contains("[AutoDestroyParticle] 'Spark' is not spawn by pool, but try to despawn."));
    EXPECT_FALSE(effect->refParticleSystem->isPlaying());
}

}  // namespace
