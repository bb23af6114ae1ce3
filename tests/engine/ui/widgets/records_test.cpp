// The animator record, 2D colliders and particle systems.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/method_table.h"
#include "engine/ui/widgets/animator.h"
#include "engine/ui/widgets/collider2d.h"
#include "engine/ui/widgets/particle_system.h"
#include "support/ui_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace engine::ui;

// Checks animators, 2D colliders and particle systems on bare scene objects. Time moves only
// through Advance and Simulate with chosen seconds, not through frames, so each expected state
// follows from the sum of those steps. Colliders are asked about world points while their object
// is moved, scaled and turned. Animator events reach EventSink through its method table, by the
// function name stored in the event.
class RecordsTest : public testing_support::UITest {};

// Receives animation events by name.
class EventSink : public engine::Component {
public:
    void UIFadeInFinish() { calls.push_back("UIFadeInFinish"); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    // Built on the first call and shared by every EventSink. An event's function must match a name
    // listed here; Say takes a string, which comes from the event's stringParameter.
    const engine::MethodTable* GetMethodTable() const override {
        static const engine::MethodTable table(
            nullptr, {engine::MethodTable::Member("UIFadeInFinish", &EventSink::UIFadeInFinish),
                      engine::MethodTable::Member("Say", &EventSink::Say)});
        return &table;
    }
    std::vector<std::string> calls;
};

TEST_F(RecordsTest, AnimatorPlaysStatesByTimeAndFollowsTransitions) {
    auto* go = SceneObject::Create("Dialog");
    auto* sink = go->AddComponent<EventSink>();
    auto* a = go->AddComponent<Animator>();
    const int base = a->AddLayer("Base Layer");
    a->AddState(base, {"Normal", 1, true});
    a->AddState(base, {"Pressed", 0.5f, false});
    a->AddState(base, {"Show", 2, false});
    // from is left unset, and the transition still fires while Normal plays.
    Animator::Transition press;
    press.to = "Pressed";
    press.trigger = "Pressed";
    a->AddTransition(base, press);
    Animator::Transition back;
    back.from = "Pressed";
    back.to = "Normal";
    // Exit time is counted in lengths of the state, so 1.0 of Pressed is 0.5 s. The cross-fade
    // then takes another 0.1 s.
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    back.duration = 0.1f;
    a->AddTransition(base, back);
    Animator::Event finish;
    finish.state = "Show";
    finish.normalizedTime = 0.9f;
    finish.function = "UIFadeInFinish";
    a->AddEvent(base, finish);
    Animator::Event half;
    half.state = "Normal";
    half.normalizedTime = 0.5f;
    half.function = "Say";
    half.stringParameter = "half";
    a->AddEvent(base, half);
    a->Play("Normal");

    auto info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Normal"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Normal"));
    a->Advance(0.6f);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-5f);
    // Going from 0.6 to 1.6 passes 1.5, the middle of the second cycle; the first call came at
    // 0.5.
    a->Advance(1.0f);  // a loop passes its event once per cycle
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Say half", "Say half"}));

    a->SetTrigger("Pressed");
    a->Advance(0.01f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Pressed"));
    EXPECT_FALSE(a->IsTriggerSet("Pressed"));  // consumed
    a->Advance(0.5f);                          // exit time reached: a cross-fade back to Normal begins
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Normal"));
    a->Advance(0.1f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Normal"));

    sink->calls.clear();
    // Show lasts 2 s, so each second adds 0.5 to its normalized time.
    a->Play("Show", 0, 0.5f);
    a->Advance(1.0f);  // 0.5 -> 1.0 of the state passes 0.9
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"UIFadeInFinish"}));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-5f);
    a->Advance(1.0f);  // a state that does not loop keeps counting past its end
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-5f);

    a->Play("Missing");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Missing"));
    EXPECT_EQ(a->GetLayerWeight(0), 1);
    // Only one layer was added; asking for layer 5 gives an info with hash 0.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(5).fullPathHash, 0);
}

TEST_F(RecordsTest, CollidersTestPointsInTheirObjectsSpace) {
    auto* go = SceneObject::Create("Shape");
    go->transform()->set_position({100, 50, 0});
    go->transform()->set_localScale({2, 2, 1});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = {10, 20};
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->radius = 5;
    circle->offset = {20, 0};
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {10, 0}, {0, 10}};  // a right triangle
    struct Case {
        Collider2D* c;
        Vector2 p;
        bool inside;
    };
    // With scale 2 around (100,50), the box covers x 90 to 110 and y 30 to 70. The circle's offset
    // scales too: centre (140,50), radius 10. For the triangle, (111,61) is (5.5,5.5) locally, and
    // 11 is beyond the slanted edge x + y = 10, while (110,60) is (5,5), right on it.
    const Case cases[] = {
        {box, {109, 69}, true},  {box, {111, 50}, false},  {circle, {140, 59}, true}, {circle, {140, 61}, false},
        {poly, {104, 54}, true}, {poly, {111, 61}, false}, {poly, {110, 60}, true},  // on the slanted edge
    };
    for (const Case& c : cases) EXPECT_EQ(c.c->OverlapPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    // The quarter turn swaps the box's extents: x 80 to 120, y 40 to 60.
    go->transform()->set_localRotation(engine::Quaternion::Euler(0, 0, 90));
    EXPECT_TRUE(box->OverlapPoint({80, 59}));  // turned: the tall box now lies along x
    box->set_enabled(false);
    // This is the box's own centre, so only being disabled can make it false.
    EXPECT_FALSE(box->OverlapPoint({100, 50}));
}

TEST_F(RecordsTest, ParticleSystemsLiveUntilTheirParticlesDie) {
    auto* go = SceneObject::Create("Effect");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->loop = false;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    ps->Simulate(0.9f);
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(0.2f);  // emission ended at 1.0, particles live half a second more
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // The total is now 1.6 s; particles born by 1.0 are gone by 1.5.
    ps->Simulate(0.5f);
    EXPECT_FALSE(ps->IsAlive());

    // A child system keeps the parent alive; looping never ends by itself; stop lets particles die out.
    auto* child = SceneObject::Create("Sparks", go)->AddComponent<ParticleSystem>();
    child->loop = true;
    ps->Play();
    // Five seconds is well past the parent's 1.5, so only the child can keep IsAlive(true) true.
    ps->Simulate(5);
    child->Simulate(5);
    EXPECT_TRUE(ps->IsAlive(true));
    EXPECT_FALSE(ps->IsAlive(false));
    child->Stop();
    child->Simulate(4.9f);
    EXPECT_TRUE(child->IsAlive());
    // Now 5.1 s after the stop, the child's last particles have outlived their default lifetime.
    child->Simulate(0.2f);
    EXPECT_FALSE(ps->IsAlive(true));
    child->Play();
    // Clearing removes the particles at once, so no time has to be simulated before IsAlive turns
    // false.
    child->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->IsAlive());
}

}  // namespace
