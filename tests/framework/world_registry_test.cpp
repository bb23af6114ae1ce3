/*
 * Checks two registries: World, which runs update, late-update and GUI callbacks from a hook
 * component, and GameSystemManager, which keeps systems by world ID and type. Callbacks can be
 * registered before the hook exists, but run only once World::Init has made it. The manager tests
 * work on an instance made in SetUp, and run a frame after destroying something so that the
 * destruction has taken effect.
 */
#include "framework/world_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "support/engine_fixture.h"

namespace {

using Korvane::GameSystemManager;
using Korvane::VoidDelegate;
using Korvane::World;
using Korvane::WorldInstance;

// Only the distinct types matter here, since a system is looked up by its type within a world.
class SystemA : public engine::Component {};
class SystemB : public engine::Component {};
class SystemWithCreator : public engine::Component {
public:
    // Create calls this static function for a type that has one, passing the world ID; SystemB
    // takes the other path and lands on the manager's object.
    static SystemWithCreator* CreateInstance(int worldID) {
        auto* go = engine::SceneObject::Create("created " + std::to_string(worldID));
        return go->AddComponent<SystemWithCreator>();
    }
};

class WorldTest : public testing_support::EngineTest {};

TEST_F(WorldTest, InitMakesOnePersistentHookObject) {
    World::Init();
    World::Init();
    size_t named = 0;
    for (auto* w : engine::FindObjectsOfType<WorldInstance>()) named += w->gameObject()->name() == "_World";
    EXPECT_EQ(named, 1u);
    ASSERT_NE(World::instance(), nullptr);
    EXPECT_TRUE(World::instance()->gameObject()->scene()->isPersistent());
}

TEST_F(WorldTest, ASecondHookDestroysItsOwnObject) {
    World::Init();
    auto* second = engine::SceneObject::Create("Second");
    // A raw pointer could not tell that the object is gone; the Ref can.
    engine::Ref<engine::SceneObject> ref(second);
    second->AddComponent<WorldInstance>();
    Frame();
    EXPECT_FALSE(ref.alive());
    EXPECT_NE(World::instance(), nullptr);
}

TEST_F(WorldTest, SetsRunFromTheHookInOrder) {
    std::string trace;
    int key = 0;
    const VoidDelegate menu = VoidDelegate::Make(
        nullptr, [&] { trace += "M"; }, 1);
    const VoidDelegate info = VoidDelegate::Make(
        nullptr, [&] { trace += "i"; }, 2);
    const VoidDelegate update = VoidDelegate::Make(
        nullptr, [&] { trace += "u"; }, 3);
    const VoidDelegate late = VoidDelegate::Make(
        nullptr, [&] { trace += "l"; }, 4);
    // The last argument orders the set, lower first: info at 0 runs before menu at 1000 although
    // it is registered later, which gives iM in each GUI pass.
    World::RegisterOnGUI(menu, &key, 1000);
    World::RegisterOnGUI(info, &key, 0);
    World::RegisterUpdate(update, &key, 0);
    World::RegisterLateUpdate(late, &key, 0);
    Frame();
    EXPECT_EQ(trace, "");  // no hook yet
    World::Init();
    Frame();
    // The engine's GUI passes draw twice in a frame without input: Layout, then Repaint.
    EXPECT_EQ(trace, "uliMiM");
    // Registered under 1000, yet 42 takes it out too: the number plays no part in finding the
    // entry.
    World::UnregisterOnGUI(menu, &key, 42);
    World::UnregisterOnGUI(info, &key, 0);
    World::UnregisterUpdate(update, &key, 0);
    World::UnregisterLateUpdate(late, &key, 0);
    trace.clear();
    Frame();
    // Invoked directly as well, so the empty trace does not rest on the hook alone.
    World::InvokeOnGUI();
    EXPECT_EQ(trace, "");
}

class GameSystemManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager = engine::SceneObject::Create(GameSystemManager::kObjectName)->AddComponent<GameSystemManager>();
    }
    GameSystemManager* manager = nullptr;
};

TEST_F(GameSystemManagerTest, AccessorNeverYieldsAManager) {
    // SetUp has already made a manager and the accessor still returns null, so the tests go
    // through their own pointer.
    EXPECT_EQ(GameSystemManager::Instance(), nullptr);
    EXPECT_FALSE(GameSystemManager::CheckHasInstance());
}

TEST_F(GameSystemManagerTest, RegisterReplacesAndLookupsSkipTheDead) {
    auto* a1 = engine::SceneObject::Create("a1")->AddComponent<SystemA>();
    auto* a2 = engine::SceneObject::Create("a2")->AddComponent<SystemA>();
    manager->Register(1, a1);
    manager->Register(1, a2);
    SystemA* got = nullptr;
    EXPECT_TRUE(manager->TryGetSystem(1, got));
    EXPECT_EQ(got, a2);
    EXPECT_EQ(manager->GetSystems(1)->size(), 1u);
    EXPECT_FALSE(manager->GetSystems(2).has_value());

    engine::Destroy(a2);
    Frame();
    // The entry outlives its component. Contains looks at the entry alone, Get gives null for a
    // dead system, and TryGetSystem goes on to find a1, which is alive but no longer registered.
    EXPECT_TRUE(manager->Contains<SystemA>(1));
    EXPECT_EQ(manager->Get(1, typeid(SystemA)), nullptr);
    EXPECT_TRUE(manager->TryGetSystem(1, got));  // falls back to a scene search
    EXPECT_EQ(got, a1);

    manager->Unregister(a1);  // not registered: nothing
    EXPECT_TRUE(manager->Contains<SystemA>(1));
    manager->Remove<SystemA>(1, false);
    EXPECT_FALSE(manager->Contains<SystemA>(1));
}

TEST_F(GameSystemManagerTest, CreateUsesTheTypesOwnCreationOrThisObject) {
    SystemB* b = manager->GetOrCreateSystem<SystemB>(3);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject(), manager->gameObject());
    EXPECT_FALSE(manager->Contains<SystemB>(3));  // creating does not register
    EXPECT_EQ(manager->Create<SystemB>(3), b);    // found in the scene

    SystemWithCreator* c = manager->Create<SystemWithCreator>(7);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject()->name(), "created 7");
}

TEST_F(GameSystemManagerTest, RemoveAllDestroysTheRegisteredSystems) {
    auto* a = engine::SceneObject::Create("a")->AddComponent<SystemA>();
    auto* b = engine::SceneObject::Create("b")->AddComponent<SystemB>();
    engine::Ref<SystemA> ra(a);
    engine::Ref<SystemB> rb(b);
    manager->Register(1, a);
    manager->Register(2, b);
    EXPECT_EQ(manager->GetWorldIDs(), (std::vector<int>{1, 2}));
    // Empties world 1 and leaves world 2 alone; the Refs show which component was destroyed.
    manager->RemoveAll(1);
    Frame();
    EXPECT_FALSE(ra.alive());
    EXPECT_TRUE(rb.alive());
    // Unregister drops the entry but leaves the component alive, so b can be registered again for
    // the RemoveAll without a world ID.
    manager->Unregister(b);
    EXPECT_FALSE(manager->Contains<SystemB>(2));
    manager->Register(2, b);
    manager->RemoveAll();
    Frame();
    EXPECT_FALSE(rb.alive());
    EXPECT_TRUE(manager->GetWorldIDs().empty());
}

}  // namespace
