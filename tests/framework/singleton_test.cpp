/*
 * Checks how Singleton and PerSceneSingleton find, create, keep and give up their instance.
 * Instance() returns the held reference, else adopts a component already in the scene, else
 * creates an object named after kFullTypeName. The policy set in a service's constructor decides
 * whether a created object survives a scene load and whether it joins the list of objects to
 * destroy on reset. After an application quit, Instance() returns null and creates nothing.
 */
#include "framework/singleton.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "framework/per_scene_singleton.h"
#include "framework_state_fixture.h"

using namespace Korvane;

namespace {

// Turning killWhenReset off in the constructor keeps the created object off the kill list; it also
// survives a scene load.
struct KeptService : Singleton<KeptService> {
    static constexpr std::string_view kFullTypeName = "StageManager";
    KeptService() { killWhenReset = false; }
};
// Survives a scene load like KeptService, but goes on the kill list, so a reset destroys it.
struct KilledService : Singleton<KilledService> {
    static constexpr std::string_view kFullTypeName = "Korvane.UIManager";
    KilledService() { set_SingletonType(SingletonType::GlobalInstance); }
};
// Also on the kill list, but its object stays in the scene it was created in and dies when that
// scene is replaced.
struct SceneBoundService : Singleton<SceneBoundService> {
    static constexpr std::string_view kFullTypeName = "Korvane.TimeManager";
    SceneBoundService() { set_SingletonType(SingletonType::GlobalInstanceDataSpecify); }
};
struct PlacedService : Singleton<PlacedService> {
    static constexpr std::string_view kFullTypeName = "PlacedService";
};
struct SelfReadingService : Singleton<SelfReadingService> {
    static constexpr std::string_view kFullTypeName = "SelfReadingService";
    // Runs while Instance() is still creating the component, so the read is nested inside the
    // creating call.
    void Awake() override { seenInAwake = Instance(); }
    SelfReadingService* seenInAwake = nullptr;
};
struct QuittingService : Singleton<QuittingService> {
    static constexpr std::string_view kFullTypeName = "QuittingService";
};
struct CleanedService : Singleton<CleanedService> {
    static constexpr std::string_view kFullTypeName = "CleanedService";
    void ExtendedOnDestroy() override { ++cleanups; }
    // Static, so the count outlives the destroyed component. It has to be set to zero before the
    // step being measured.
    static inline int cleanups = 0;
};
struct ScenePool : PerSceneSingleton<ScenePool> {
    static constexpr std::string_view kFullTypeName = "GamePoolManager";
};

bool OnKillList(engine::SceneObject* go) {
    const auto& list = killWhenResetList();
    // Compares addresses without dereferencing them, so entries whose object is gone do no harm to
    // the search.
    return std::any_of(list.begin(), list.end(), [go](const auto& r) { return r.get() == go; });
}

class SingletonTest : public framework_tests::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::SceneManager::Register("Next", [](engine::Scene&) {});
    }
    void LoadNext() {
        engine::SceneManager::LoadSceneAsync("Next");
        // The load is asynchronous; the frames let it finish and the old scene go before a test
        // looks at what survived.
        Frame(2);
    }
};

TEST_F(SingletonTest, CreatedServicesFollowTheirPolicies) {
    EnableLogger({Logger::LogType::General});
    KeptService* kept = KeptService::Instance();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->gameObject()->name(), "(singleton[0]) StageManager");
    EXPECT_FALSE(OnKillList(kept->gameObject()));
    EXPECT_TRUE(
        log.Contains("[Singleton] An instance of StageManager is needed in the scene, so '(singleton[0]) "
                     "StageManager' was created with DontDestroyOnLoad."));
    EXPECT_EQ(KeptService::Instance(), kept);

    KilledService* killed = KilledService::Instance();
    EXPECT_TRUE(OnKillList(killed->gameObject()));
    SceneBoundService* bound = SceneBoundService::Instance();
    EXPECT_TRUE(OnKillList(bound->gameObject()));

    // Weak references are taken before the load because a raw pointer can't tell whether its
    // object is gone, and calling Instance() would create a new one.
    engine::Ref<KeptService> keptRef(kept);
    engine::Ref<KilledService> killedRef(killed);
    engine::Ref<SceneBoundService> boundRef(bound);
    LoadNext();
    EXPECT_TRUE(keptRef.alive());
    EXPECT_TRUE(killedRef.alive());
    EXPECT_FALSE(boundRef.alive());  // created with the data-specify policy: dies with its scene
    EXPECT_NE(SceneBoundService::Instance(), nullptr);
}

TEST_F(SingletonTest, ResetKillListDestroysAndNextReadCreatesAnew) {
    engine::Ref<KilledService> first(KilledService::Instance());
    // Carries out a reset by hand: destroy the listed objects, empty the list, then run a frame so
    // that the destruction takes effect. The list is cleared after the loop, since clearing it
    // inside would invalidate the iteration.
    for (const auto& go : killWhenResetList()) engine::Destroy(go);
    killWhenResetList().clear();
    Frame();
    EXPECT_FALSE(first.alive());
    KilledService* second = KilledService::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(OnKillList(second->gameObject()));
}

TEST_F(SingletonTest, FoundComponentIsAdoptedAndItsRootKept) {
    EnableLogger({Logger::LogType::General});
    auto* root = engine::SceneObject::Create("Root");
    auto* placed = engine::SceneObject::Create("Placed", root)->AddComponent<PlacedService>();
    // With true the check also searches the scene; with false it reports just the held reference.
    // The search adopts nothing, so the second check is still false until Instance() has been
    // read.
    EXPECT_TRUE(PlacedService::CheckHasInstance(true));
    EXPECT_FALSE(PlacedService::CheckHasInstance(false));

    EXPECT_EQ(PlacedService::Instance(), placed);
    EXPECT_TRUE(log.Contains("[Singleton] Using instance already created: Placed"));
    // The component sits on a child object, and it is the root that moves to the persistent scene,
    // taking the child with it. An adopted object isn't put on the kill list.
    EXPECT_TRUE(root->scene()->isPersistent());
    EXPECT_FALSE(OnKillList(placed->gameObject()));
    EXPECT_TRUE(PlacedService::CheckHasInstance(false));
}

TEST_F(SingletonTest, TwoFoundComponentsUseTheFirstWithAnError) {
    EnableLogger({Logger::LogType::General});
    auto* a = engine::SceneObject::Create("A")->AddComponent<CleanedService>();
    auto* b = engine::SceneObject::Create("B")->AddComponent<CleanedService>();
    EXPECT_EQ(CleanedService::Instance(), a);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                             "Reopenning the scene might fix it."));
    // With two candidates the first is used, but neither object is made persistent.
    EXPECT_FALSE(a->gameObject()->scene()->isPersistent());
    EXPECT_FALSE(b->gameObject()->scene()->isPersistent());

    // Destroying either component clears the reference; the next read looks again.
    CleanedService::cleanups = 0;
    // b isn't the instance in use, yet its destruction drops the held reference to a. The next
    // read searches again, finds a alone and returns it.
    engine::Destroy(b);
    Frame();
    EXPECT_EQ(CleanedService::cleanups, 1);
    EXPECT_EQ(CleanedService::Instance(), a);
}

TEST_F(SingletonTest, AwakeMayReadItsOwnInstance) {
    SelfReadingService* s = SelfReadingService::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->seenInAwake, s);
    // A count of 1 shows that the nested read returned the component under construction and didn't
    // create a second one.
    EXPECT_EQ(engine::FindObjectsOfType<SelfReadingService>().size(), 1u);
}

TEST_F(SingletonTest, NothingIsCreatedAfterQuit) {
    EnableLogger({Logger::LogType::General});
    QuittingService* s = QuittingService::Instance();
    // Calls the quit handler directly; the object itself is still alive, so the null results below
    // come from the quit state and not from a missing component.
    s->OnApplicationQuit();
    EXPECT_TRUE(QuittingService::ApplicationIsQuitting());
    EXPECT_EQ(QuittingService::Instance(), nullptr);
    EXPECT_EQ(QuittingService::Instance(), nullptr);
    // The message is logged on each refused read, so two reads give two lines.
    EXPECT_EQ(log.Count("[Singleton] Instance 'QuittingService' already destroyed on application quit. Won't create "
                        "again - returning null."),
              2u);
    EXPECT_FALSE(QuittingService::CheckHasInstance(true));
}

TEST_F(SingletonTest, WorldIdReadsZero) {
    KeptService* s = KeptService::Instance();
    s->set_WorldID(5);
    // The value given to set_WorldID isn't read back. The number passed to CreateInstance shows up
    // in the object's name instead.
    EXPECT_EQ(s->WorldID(), 0);
    EXPECT_EQ(KeptService::CreateInstance(3)->gameObject()->name(), "(singleton[3]) StageManager");
}

TEST_F(SingletonTest, PerSceneSingletonDiesWithItsScene) {
    EnableLogger({Logger::LogType::General});
    ScenePool* pool = ScenePool::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject()->name(), "(PerSceneSingleton[0]) GamePoolManager");
    // Unlike the created Singleton services with a kill policy, a per-scene instance relies on its
    // scene to end it and isn't listed for reset.
    EXPECT_TRUE(killWhenResetList().empty());
    EXPECT_EQ(ScenePool::Instance(), pool);
    engine::Ref<ScenePool> ref(pool);
    LoadNext();
    EXPECT_FALSE(ref.alive());
    ScenePool* again = ScenePool::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->gameObject()->scene()->isPersistent());

    again->OnApplicationQuit();
    EXPECT_EQ(ScenePool::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("[PerSceneSingleton] Instance 'GamePoolManager' already destroyed on application quit."));
}

}  // namespace
