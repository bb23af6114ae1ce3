// Transforms: local and world placement, caching across changes, re-parenting, replacement.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

// Compares each axis on its own with an absolute tolerance, since rotations and divisions leave
// small float errors.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public testing_support::EngineTest {};

// Scale is applied first, then rotation, then the move. For the child, (1, 0, 0) becomes (2, 0,
// 0), turns to (0, 2, 0) and lands on (10, 2, 0).
TEST_F(TransformTest, WorldPlacementComposesParentsAndFollowsChanges) {
    auto* parent = SceneObject::Create("Parent");
    auto* child = SceneObject::Create("Child", parent);
    auto* grandchild = SceneObject::Create("Grandchild", child);
    parent->transform()->set_localPosition({10, 0, 0});
    parent->transform()->set_localRotation(Quaternion::Euler(0, 0, 90));
    parent->transform()->set_localScale({2, 2, 2});
    child->transform()->set_localPosition({1, 0, 0});
    grandchild->transform()->set_localPosition({0, 1, 0});

    // Scaled by 2 and turned a quarter anticlockwise: +x becomes +y.
    ExpectNear(child->transform()->position(), {10, 2, 0});
    // The child has no rotation or scale of its own, so the offsets add to (1, 1, 0). That scales
    // to (2, 2, 0), turns to (-2, 2, 0) and moves by 10 to (8, 2, 0).
    ExpectNear(grandchild->transform()->position(), {8, 2, 0});
    ExpectNear(grandchild->transform()->lossyScale(), {2, 2, 2});
    ExpectNear(grandchild->transform()->InverseTransformPoint(grandchild->transform()->position()), {0, 0, 0});

    // A change high up reaches cached descendants.
    parent->transform()->set_localPosition({0, 0, 0});
    // The earlier reads have already worked out this placement, so a stale cached value would
    // still give (8, 2, 0). Without the parent's offset it is (-2, 2, 0).
    ExpectNear(grandchild->transform()->position(), {-2, 2, 0});
    parent->transform()->set_localRotation(Quaternion::identity());
    ExpectNear(grandchild->transform()->position(), {2, 2, 0});

    // Setting a world position works through the parent.
    grandchild->transform()->set_position({4, 4, 0});
    // The parent now just scales by 2: (4, 4, 0) halves to (2, 2, 0), and taking off the child's
    // (1, 0, 0) leaves (1, 2, 0).
    ExpectNear(grandchild->transform()->localPosition(), {1, 2, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    // Several angle triples can describe one rotation. These keep x well below 90 degrees, so the
    // same triple is expected back.
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 348.885f}, {30, 45, 60}, {10, 350, 270}, {0, 90, 0}};
    for (const Vector3& e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        ExpectNear(q.eulerAngles(), e, 1e-2f);
        // Compares the rotations themselves, which does not depend on which triple was chosen to
        // describe them.
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(q.eulerAngles())), 0.01f);
    }
    // Angles wrap into [0, 360): a dial turned by -11.115 degrees reads 348.885.
    auto* go = SceneObject::Create("Dial");
    go->transform()->set_localEulerAngles({0, 0, -11.115f});
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 348.885f, 1e-2f);
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    auto* a = SceneObject::Create("A");
    auto* b = SceneObject::Create("B");
    b->transform()->set_localPosition({5, 5, 0});
    b->transform()->set_localScale({2, 2, 2});
    auto* item = SceneObject::Create("Item", a);
    item->transform()->set_localPosition({1, 2, 3});

    item->SetParent(b);  // world placement stays by default
    ExpectNear(item->transform()->position(), {1, 2, 3});
    // World (1, 2, 3) less b's (5, 5, 0) is (-4, -3, 3), and dividing by b's scale of 2 gives (-2,
    // -1.5, 1.5). The local scale halves so that the world scale stays 1.
    ExpectNear(item->transform()->localPosition(), {-2, -1.5f, 1.5f});
    ExpectNear(item->transform()->localScale(), {0.5f, 0.5f, 0.5f});

    item->SetParent(a, false);  // local placement stays
    ExpectNear(item->transform()->localPosition(), {-2, -1.5f, 1.5f});
    // Parent a sits at the origin unscaled, so the world position now equals the local one and the
    // item visibly jumps.
    ExpectNear(item->transform()->position(), {-2, -1.5f, 1.5f});
}

TEST_F(TransformTest, TransformAnswersGetComponentAndIsReplacedCleanly) {
    auto* go = SceneObject::Create("Go");
    auto* child = SceneObject::Create("Child", go);
    go->transform()->set_localPosition({1, 2, 3});
    child->transform()->set_localPosition({1, 0, 0});
    EXPECT_EQ(go->GetComponent<engine::Transform>(), go->transform());
    // The search starts at the object itself, so the child finds its own transform before its
    // parent's.
    EXPECT_EQ(child->GetComponentInParent<engine::Transform>(), child->transform());
    ExpectNear(child->transform()->position(), {2, 2, 3});

    // A handle rather than a raw pointer, because replacing destroys the old transform and the
    // test has to ask afterwards whether it is gone.
    engine::Ref<engine::Transform> old(go->transform());
    go->ReplaceTransform(std::make_unique<engine::Transform>());
    EXPECT_FALSE(old.alive());
    // The new transform was made with default values; the replacement carries the local placement
    // over to it.
    ExpectNear(go->transform()->localPosition(), {1, 2, 3});
    // The child follows the new transform.
    go->transform()->set_localPosition({0, 0, 0});
    ExpectNear(child->transform()->position(), {1, 0, 0});
}

TEST_F(TransformTest, HierarchyVersionCountsTreeChanges) {
    auto* a = SceneObject::Create("A");
    auto* b = SceneObject::Create("B");
    uint64_t v = engine::HierarchyVersion();
    // Moves v forward after each change, so a step has to raise the version by itself and cannot
    // pass on an earlier step's increase.
    auto step = [&](const char* what, auto&& change) {
        change();
        EXPECT_GT(engine::HierarchyVersion(), v) << what;
        v = engine::HierarchyVersion();
    };
    step("create", [&] { SceneObject::Create("C", a); });
    step("reparent", [&] { b->SetParent(a); });
    // C was put under a before b was, so making b the first sibling really changes the order.
    step("reorder", [&] { b->SetAsFirstSibling(); });
    step("deactivate", [&] { a->SetActive(false); });
    step("destroy", [&] { engine::DestroyImmediate(b); });
    a->transform()->set_localPosition({1, 1, 1});
    EXPECT_EQ(engine::HierarchyVersion(), v) << "moving is not a tree change";
}

}  // namespace
