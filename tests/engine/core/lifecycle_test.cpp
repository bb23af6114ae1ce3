/*
 * Checks the order in which components receive their hooks as objects are created, switched,
 * destroyed, paused and moved between scenes. Recorder writes each hook to the shared trace under
 * its own label; a test acts, steps Frame where needed, and compares what Take returns. The Scenes
 * fixture adds two registered scenes and a load listener on top of the same trace. Exact sequences
 * are compared, so a changed hook order shows up as a failure here.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/activation_batch.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> trace;

struct Recorder : Component {
    // Switching off in the constructor means the component is already disabled when it is
    // attached, before any hook can run.
    explicit Recorder(std::string label, bool startEnabled = true) : label(std::move(label)) {
        if (!startEnabled) set_enabled(false);
    }
    void Awake() override { trace.push_back(label + ".Awake"); }
    void OnEnable() override { trace.push_back(label + ".OnEnable"); }
    void Start() override { trace.push_back(label + ".Start"); }
    void Update() override { trace.push_back(label + ".Update"); }
    void LateUpdate() override { trace.push_back(label + ".LateUpdate"); }
    void OnDisable() override { trace.push_back(label + ".OnDisable"); }
    void OnDestroy() override { trace.push_back(label + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { trace.push_back(label + (p ? ".Pause" : ".Resume")); }
    void OnApplicationFocus(bool f) override { trace.push_back(label + (f ? ".Focus" : ".Blur")); }
    void OnApplicationQuit() override { trace.push_back(label + ".Quit"); }
    std::string label;
};

// Adds nothing to Recorder; it gives the type queries a derived class to find.
struct Special : Recorder {
    using Recorder::Recorder;
};

class Lifecycle : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        trace.clear();
    }
    // Returns the trace and leaves it empty, so each expectation covers only what happened since
    // the last Take.
    std::vector<std::string> Take() { return std::exchange(trace, {}); }
};

using Trace = std::vector<std::string>;

TEST_F(Lifecycle, AddToActiveObjectWakesAtOnceAndStartsNextFrame) {
    auto* go = SceneObject::Create("A");
    go->AddComponent<Recorder>("a");
    // Both hooks ran inside AddComponent, with no frame stepped. Start waits for the next frame
    // and comes before the first Update.
    EXPECT_EQ(Take(), (Trace{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Trace{"a.Start", "a.Update", "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Trace{"a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWakesAtFirstActivationOnly) {
    auto* go = SceneObject::Create("A");
    // Must come before AddComponent, or Awake would run at once.
    go->SetActive(false);
    go->AddComponent<Recorder>("a");
    Frame();
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"a.Awake", "a.OnEnable"}));
    go->SetActive(false);
    // Awake does not repeat on the second activation, and Start has not run yet, because no frame
    // has passed since the object first became active.
    go->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"a.OnDisable", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Trace{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveParentKeepsChildAsleep) {
    auto* parent = SceneObject::Create("P");
    auto* child = SceneObject::Create("C", parent);
    parent->SetActive(false);
    child->AddComponent<Recorder>("c");
    // The child's own flag stays true; the inactive parent alone keeps it asleep. That is why
    // activating the parent wakes the child without a call on the child.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"c.Awake", "c.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentWakesButNeitherEnablesNorStarts) {
    auto* go = SceneObject::Create("A");
    auto* r = go->AddComponent<Recorder>("a", false);
    Frame(2);
    // Awake depends on the object being active, while OnEnable and Start also need the component
    // enabled. Start is put off, not lost: it runs in the first frame after enabling.
    EXPECT_EQ(Take(), (Trace{"a.Awake"}));
    r->set_enabled(true);
    Frame();
    EXPECT_EQ(Take(), (Trace{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// Switched off and on again, a component updates in its creation place; one switched on during the update
// pass gets its LateUpdate in that frame (after the others) and its Update from the next, in its place.
TEST_F(Lifecycle, UpdatesKeepCreationOrderAcrossSwitchingOffAndOn) {
    auto* a = SceneObject::Create("A")->AddComponent<Recorder>("a");
    auto* holder = SceneObject::Create("B");
    holder->AddComponent<Recorder>("b");
    SceneObject::Create("C")->AddComponent<Recorder>("c");
    Frame();
    Take();
    a->set_enabled(false);
    holder->SetActive(false);
    Frame();
    EXPECT_EQ(Take(), (Trace{"a.OnDisable", "b.OnDisable", "c.Update", "c.LateUpdate"}));
    // The holder is switched on before a, so the OnEnable hooks come as b, a. The updates still
    // come as a, b, c, which shows that they follow creation and not switching.
    holder->SetActive(true);
    a->set_enabled(true);
    Frame();
    EXPECT_EQ(Take(), (Trace{"b.OnEnable", "a.OnEnable", "a.Update", "b.Update", "c.Update", "a.LateUpdate",
                             "b.LateUpdate", "c.LateUpdate"}));

    struct Switcher : Component {
        Recorder* target = nullptr;
        void Update() override { target->set_enabled(true); }
    };
    a->set_enabled(false);
    Frame();
    Take();
    // D is created last, so its Update runs when a's place in the pass has already gone by.
    SceneObject::Create("D")->AddComponent<Switcher>()->target = a;
    Frame();  // the switcher's Start
    Take();
    // The switcher has turned a on during its first frame, so a must go off again for the next
    // frame to show the switch.
    a->set_enabled(false);
    Take();
    Frame();
    EXPECT_EQ(Take(), (Trace{"b.Update", "c.Update", "a.OnEnable", "b.LateUpdate", "c.LateUpdate", "a.LateUpdate"}));
    // The switcher calls set_enabled(true) again here, but a is already on, so no second OnEnable
    // appears.
    Frame();
    EXPECT_EQ(Take(), (Trace{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}
TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    auto* parent = SceneObject::Create("P");
    auto* child = SceneObject::Create("C", parent);
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    Frame();
    Take();
    // The handles turn false when their objects die. The raw parent and child pointers must not be
    // used after the next Frame.
    Ref<SceneObject> p(parent), c(child);
    Destroy(parent);
    Destroy(parent);  // twice is harmless
    EXPECT_TRUE(p);   // still usable until the end of the frame
    Frame();
    // The doomed objects still get a full last frame. Then the whole tree is disabled, parent
    // first, before any OnDestroy runs. The second Destroy adds no second set of hooks.
    EXPECT_EQ(Take(), (Trace{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable", "c.OnDisable",
                             "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    Destroy(p);  // a dead handle is a no-op
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, OnlyWokenComponentsGetOnDestroy) {
    auto* go = SceneObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>("a");
    Destroy(go);
    Frame();
    // OnDestroy is paired with Awake: this component never woke, so it goes without a hook.
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    auto* go = SceneObject::Create("A");
    auto* a = go->AddComponent<Recorder>("a");
    go->AddComponent<Recorder>("b");
    Take();
    Destroy(a);
    Frame();
    // Although a was marked before its first frame, it still gets Start, Update and LateUpdate,
    // since removal waits for the end of the frame.
    EXPECT_EQ(Take(), (Trace{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                             "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(go->components().size(), 1u);
    EXPECT_EQ(go->GetComponent<Recorder>()->label, "b");
}

TEST_F(Lifecycle, HookExceptionIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before a, so the throw comes earlier in the update pass and would cut a off if it
    // were not caught for each hook.
    SceneObject::Create("T")->AddComponent<Thrower>();
    SceneObject::Create("A")->AddComponent<Recorder>("a");
    Take();
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
    EXPECT_EQ(Take(), (Trace{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, FindObjectsOfTypeCountsDerivedTypesInCreationOrderAndSkipsInactive) {
    auto* a = SceneObject::Create("A")->AddComponent<Recorder>("a");
    auto* s = SceneObject::Create("S")->AddComponent<Special>("s");
    auto* hidden = SceneObject::Create("H");
    hidden->AddComponent<Recorder>("h");
    hidden->SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{a, s}));
    EXPECT_EQ(FindObjectsOfType<Special>(), (std::vector<Special*>{s}));
    // The true argument brings in components on inactive objects, so h is counted as well.
    // FindSceneObject below also passes over the inactive H.
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 3u);
    EXPECT_EQ(FindSceneObject("S"), s->gameObject());
    EXPECT_EQ(FindSceneObject("H"), nullptr);
}

TEST_F(Lifecycle, HierarchyQueriesAndSiblingOrder) {
    auto* root = SceneObject::Create("Root");
    auto* a = SceneObject::Create("A", root);
    auto* b = SceneObject::Create("B", root);
    auto* close = SceneObject::Create("Close", b);
    EXPECT_EQ(root->Find("B/Close"), close);
    EXPECT_EQ(root->Find("B/Missing"), nullptr);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    // Moving b to the front pushes a from index 0 to 1.
    b->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    close->SetParent(a);
    EXPECT_EQ(a->childCount(), 1u);
    EXPECT_EQ(close->parent(), a);
    // The chain is Root, A, Close, so putting Root under Close would close a loop. The call logs
    // an error and leaves the parent as it was.
    root->SetParent(close);  // a cycle is refused
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetParent"));
    close->AddComponent<Recorder>("x");
    // The component sits two levels below root, so the search must go deeper than direct children.
    EXPECT_NE(root->GetComponentInChildren<Recorder>(), nullptr);
    // No ancestor of close has a Recorder, so the hit can only be the one on close itself: the
    // upward search starts at the object it is called on.
    EXPECT_NE(close->GetComponentInParent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, PauseFocusAndQuitReachEveryComponentInTheDevicesOrder) {
    SceneObject::Create("A")->AddComponent<Recorder>("a");
    // The persistent object is here to show that application hooks reach it as well as objects in
    // an ordinary scene.
    SceneManager::DontDestroyOnLoad(SceneObject::Create("B")->AddComponent<Recorder>("b"));
    Take();
    Engine::EnterBackground();
    // Leaving takes focus away before pausing, and coming back mirrors it: resume first, then
    // focus. Each step reaches all components before the next begins.
    EXPECT_EQ(Take(), (Trace{"a.Blur", "b.Blur", "a.Pause", "b.Pause"}));
    Engine::EnterForeground();
    EXPECT_EQ(Take(), (Trace{"a.Resume", "b.Resume", "a.Focus", "b.Focus"}));
    Engine::Quit();
    // Everyone is told before anything is destroyed.
    EXPECT_EQ(Take(), (Trace{"a.Quit", "b.Quit", "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(Application::isPlaying());
}

class Scenes : public Lifecycle {
protected:
    void SetUp() override {
        Lifecycle::SetUp();
        SceneManager::Register("First", [](Scene&) {
            auto* a = SceneObject::Create("A");
            a->AddComponent<Recorder>("first.a");
        });
        SceneManager::Register("Second", [](Scene&) {
            // b's Awake can already see c: the whole scene is built before anything wakes.
            struct Seeker : Component {
                void Awake() override { trace.push_back(FindSceneObject("C") ? "seeker.sees.C" : "seeker.blind"); }
            };
            // B is created before C. If Awake ran at creation, the seeker would find nothing and
            // log "seeker.blind".
            SceneObject::Create("B")->AddComponent<Seeker>();
            SceneObject::Create("C")->AddComponent<Recorder>("second.c");
        });
        SceneManager::AddSceneLoaded([](Scene& s, LoadSceneMode) { trace.push_back("loaded:" + s.name()); });
    }
};

TEST_F(Scenes, SingleLoadReplacesScenesAndKeepsPersistentObjects) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    auto* keeper = SceneObject::Create("Keeper");
    keeper->AddComponent<Recorder>("keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    Frame();
    Take();

    auto op = SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    // The call only queues the load; the swap happens in the next Frame.
    EXPECT_FALSE(op->isDone());
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    const Trace t = Take();
    const Trace expectedTail{"first.a.OnDisable", "first.a.OnDestroy", "seeker.sees.C",
                             "second.c.Awake",    "second.c.OnEnable", "loaded:Second"};
    // The keeper's updates from the same frame may come before the load, so only the last six
    // entries are compared. This check must stay ahead of the subtraction below, which would
    // otherwise step before the start of a shorter trace.
    ASSERT_GE(t.size(), expectedTail.size()) << testing::PrintToString(t);
    EXPECT_EQ(Trace(t.end() - static_cast<long>(expectedTail.size()), t.end()), expectedTail);
    Frame();
    // The keeper updates first because it was created first. It gets no new OnEnable or Start, so
    // the load left it untouched.
    EXPECT_EQ(Take(), (Trace{"second.c.Start", "keeper.Update", "second.c.Update", "keeper.LateUpdate",
                             "second.c.LateUpdate"}));
    EXPECT_NE(FindSceneObject("Keeper"), nullptr);
    EXPECT_EQ(FindSceneObject("A"), nullptr);
}

TEST_F(Scenes, LoadRequestedInsideAFrameCompletesInALaterFrame) {
    struct Requester : Component {
        void Update() override {
            // The test for an existing operation keeps it to one request; without it every Update
            // would ask for another load.
            if (!op) op = SceneManager::LoadSceneAsync("First");
        }
        AsyncOperationPtr op;
    };
    auto* r = SceneObject::Create("R")->AddComponent<Requester>();
    // The load replaces the current scene, and r->op is read afterwards, so the requester has to
    // survive it.
    SceneManager::DontDestroyOnLoad(r);
    Frame();  // Start, then the Update that asks
    ASSERT_TRUE(r->op);
    EXPECT_FALSE(r->op->isDone());
    Frame();
    EXPECT_TRUE(r->op->isDone());
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveSceneAndBuildsIntoTheNewOne) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    auto op = SceneManager::LoadSceneAsync("Second", LoadSceneMode::Additive);
    Frame(2);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // First stays the active scene, yet C lands in Second: objects made by a scene's builder
    // belong to the scene being built.
    EXPECT_EQ(FindSceneObject("C")->scene()->name(), "Second");
    EXPECT_NE(FindSceneObject("A"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsRefusedWithAnError) {
    EXPECT_FALSE(SceneManager::IsInBuild("Nowhere"));
    // A refused load returns null, not an operation that never finishes, so callers must test the
    // result before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
}

TEST_F(Scenes, ListenerWithADeadOwnerIsDropped) {
    auto* owner = SceneObject::Create("Owner");
    int calls = 0;
    // The ObjectRef ties the listener to the owner, and the listener is called only while that
    // object is alive.
    SceneManager::AddSceneLoaded([&](Scene&, LoadSceneMode) { ++calls; }, ObjectRef(owner));
    // An additive load keeps the scene that holds the owner, so only the Destroy below can end it.
    SceneManager::LoadScene("First", LoadSceneMode::Additive);
    EXPECT_EQ(calls, 1);
    Destroy(owner);
    // Destruction is deferred, so the owner is really gone only after this frame.
    Frame();
    SceneManager::LoadScene("First", LoadSceneMode::Additive);
    EXPECT_EQ(calls, 1);
}

TEST_F(Lifecycle, ActivationBatchWakesInAddOrderWhenClosed) {
    {
        // While the batch is in scope, adding components runs no hooks. Its end at the closing
        // brace wakes them, a completely before b, not every Awake first.
        ActivationBatch batch;
        SceneObject::Create("A")->AddComponent<Recorder>("a");
        SceneObject::Create("B")->AddComponent<Recorder>("b");
        EXPECT_TRUE(trace.empty());
    }
    EXPECT_EQ(Take(), (Trace{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

}  // namespace
