// Rect transforms: the anchor, pivot and offset arithmetic, corners, parents that resize, placement helpers.
#include <gtest/gtest.h>

#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/layout/rect_transform_utility.h"
#include "support/ui_fixture.h"

namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

// Compares each component on its own with a tolerance of 1e-3, since the positions are float sums
// and products. Both checks are EXPECTs, so a miss in x still lets y report, and `what` is printed
// only on failure.
void ExpectNear(Vector2 a, Vector2 b, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

class RectTransformTest : public testing_support::UITest {
protected:
    // A 400 x 200 parent at the origin with its pivot in the middle.
    RectTransform* Parent() {
        auto* go = SceneObject::Create("Parent");
        auto* r = RectTransform::Ensure(go);
        // The object has no parent whose size could be added, so sizeDelta is the whole size.
        // Around the middle pivot the rect spans x -200 to 200 and y -100 to 100, the edges the
        // expected values below are worked out from.
        r->set_sizeDelta({400, 200});
        return r;
    }
};

// The table holds to these rules: offsetMin = pos - size * pivot, offsetMax = pos + size * (1 -
// pivot), and rect size = parent size * (anchorMax - anchorMin) + sizeDelta. The local position is
// the anchor point in the parent's space plus pos. For the last row the anchor point is (0, -100),
// so pos (0, 10) gives (0, -90), and pivot (1, 0) puts offsetMin at (0 - 80, 10).
TEST_F(RectTransformTest, OffsetsFollowFromAnchoredPositionSizeAndPivot) {
    struct Case {
        // The first five vectors are written to the rect; the next four are what must be read
        // back.
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Vector2 offsetMin, offsetMax, rectSize, localPos;
    };
    const Case cases[] = {
        // Centre anchors: the size is sizeDelta.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-40, -5}, {60, 45}, {100, 50}, {10, 20}},
        // Stretched: the rect is the parent's size plus sizeDelta, offsets are the insets.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {10, 5}, {-10, -5}, {380, 190}, {0, 0}},
        // Top-left anchor, top-left pivot.
        {{0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 30}, {5, -35}, {55, -5}, {50, 30}, {-195, 95}},
        // Pivot off centre shifts the rect around the anchored point.
        {{0.5f, 0}, {0.5f, 0}, {1, 0}, {0, 10}, {80, 20}, {-80, 10}, {0, 30}, {80, 20}, {0, -90}},
    };
    RectTransform* parent = Parent();
    for (const Case& c : cases) {
        auto* r = RectTransform::Ensure(SceneObject::Create("Item", parent->gameObject()));
        r->set_anchorMin(c.anchorMin);
        r->set_anchorMax(c.anchorMax);
        r->set_pivot(c.pivot);
        r->set_anchoredPosition(c.pos);
        r->set_sizeDelta(c.size);
        ExpectNear(r->offsetMin(), c.offsetMin, "offsetMin");
        ExpectNear(r->offsetMax(), c.offsetMax, "offsetMax");
        ExpectNear(r->rect().size(), c.rectSize, "rect size");
        ExpectNear(r->localPosition().xy(), c.localPos, "local position");
        // Writing the offsets back reproduces the same rect.
        auto* copy = RectTransform::Ensure(SceneObject::Create("Copy", parent->gameObject()));
        // Anchors and pivot go in before the offsets, which are turned into size and position with
        // the pivot. In the last row the size is (0 + 80, 30 - 10) = (80, 20) and the position
        // (-80 + 80 * 1, 10 + 20 * 0) = (0, 10). Writing offsetMax must also leave the offsetMin
        // written just before it in place.
        copy->set_anchorMin(c.anchorMin);
        copy->set_anchorMax(c.anchorMax);
        copy->set_pivot(c.pivot);
        copy->set_offsetMin(c.offsetMin);
        copy->set_offsetMax(c.offsetMax);
        ExpectNear(copy->sizeDelta(), c.size, "sizeDelta from offsets");
        ExpectNear(copy->anchoredPosition(), c.pos, "anchoredPosition from offsets");
    }
}

TEST_F(RectTransformTest, ChildrenFollowAParentThatResizesOrMoves) {
    RectTransform* parent = Parent();
    auto* r = RectTransform::Ensure(SceneObject::Create("Fill", parent->gameObject()));
    r->set_anchorMin({0, 0});
    r->set_anchorMax({1, 1});
    // With stretched anchors this leaves 10 free on each side: 380 x 180, so the corners lie at
    // 190 and 90 from the centre. The corner array runs bottom-left, top-left, top-right,
    // bottom-right.
    r->set_sizeDelta({-20, -20});
    Vector3 c[4];
    r->GetWorldCorners(c);
    ExpectNear(c[0].xy(), {-190, -90});
    ExpectNear(c[2].xy(), {190, 90});

    // Only the parent changes from here on; the child's corners must be right when read straight
    // afterwards, with no frame run in between.
    parent->set_sizeDelta({600, 300});
    parent->set_localScale({2, 2, 1});
    parent->set_anchoredPosition({100, 0});
    r->GetWorldCorners(c);
    // The rect's own size ignores scale: 600 - 20 by 300 - 20. The 580 in the corner checks is a
    // different quantity, half the width times the scale (290 * 2), measured from the parent's new
    // centre at x = 100.
    ExpectNear(r->rect().size(), {580, 280});
    ExpectNear(c[0].xy(), {100 - 580, -280});
    ExpectNear(c[1].xy(), {100 - 580, 280});
    ExpectNear(c[2].xy(), {100 + 580, 280});
}

TEST_F(RectTransformTest, SizeAndEdgeHelpers) {
    RectTransform* parent = Parent();
    auto* r = RectTransform::Ensure(SceneObject::Create("Item", parent->gameObject()));
    r->set_anchorMin({0, 0});
    r->set_anchorMax({0.5f, 1});
    // The anchors span half of the parent's 400, which already gives 200, so a width of 150 needs
    // a sizeDelta of -50.
    r->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, 150);
    EXPECT_FLOAT_EQ(r->rect().width, 150);
    EXPECT_FLOAT_EQ(r->sizeDelta().x, -50);

    // The vertical anchors were stretched over the parent's 200, yet the helper must give a height
    // of exactly 40.
    r->SetInsetAndSizeFromParentEdge(engine::ui::Edge::Top, 10, 40);
    EXPECT_FLOAT_EQ(r->rect().height, 40);
    Vector3 c[4];
    r->GetWorldCorners(c);
    EXPECT_NEAR(c[1].y, 100 - 10, 1e-3f);  // its top edge is 10 below the parent's
    // Replaces the width of 150 set above: the rect now runs from 5 to 5 + 30 = 35 inside the
    // parent's left edge at -200.
    r->SetInsetAndSizeFromParentEdge(engine::ui::Edge::Left, 5, 30);
    r->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, -200 + 5, 1e-3f);
    EXPECT_NEAR(c[3].x, -200 + 35, 1e-3f);
}

TEST_F(RectTransformTest, LocalPositionSetsTheAnchoredPosition) {
    RectTransform* parent = Parent();
    auto* r = RectTransform::Ensure(SceneObject::Create("Item", parent->gameObject()));
    r->set_anchorMin({1, 1});
    r->set_anchorMax({1, 1});
    // The anchor is the parent's top-right corner (200, 100), so local (150, 50) is (-50, -50)
    // from it. Anchors do not affect z, which passes through unchanged.
    r->set_localPosition({150, 50, 7});
    ExpectNear(r->anchoredPosition(), {-50, -50});
    EXPECT_FLOAT_EQ(r->anchoredPosition3D().z, 7);
}

TEST_F(RectTransformTest, BecomingAUIObjectOrMovingKeepsTheWorldPlace) {
    RectTransform* parent = Parent();
    parent->set_anchoredPosition({30, 40});
    auto* go = SceneObject::Create("Item", parent->gameObject());
    go->transform()->set_localPosition({10, 10, 0});
    // World place (30 + 10, 40 + 10) = (40, 50), taken before the transform becomes a
    // RectTransform so that both later steps can be compared with it.
    const Vector3 before = go->transform()->position();
    RectTransform* r = RectTransform::Ensure(go);
    EXPECT_EQ(RectTransform::Of(go), r);
    EXPECT_EQ(go->GetComponent<RectTransform>(), r);
    EXPECT_NEAR(r->position().x, before.x, 1e-3f);
    EXPECT_NEAR(r->position().y, before.y, 1e-3f);

    auto* other = RectTransform::Ensure(SceneObject::Create("Other"));
    other->set_anchoredPosition({-300, 0});
    // The new parent's centre is at x = -300, so staying at world x 40 takes an anchored x of 340.
    // The size of 100 is the default one, as nothing here sets it.
    go->SetParent(other->gameObject());
    EXPECT_NEAR(r->position().x, before.x, 1e-3f);
    EXPECT_NEAR(r->anchoredPosition().x, before.x + 300, 1e-3f);
    EXPECT_FLOAT_EQ(r->sizeDelta().x, 100);  // the size stays
}

TEST_F(RectTransformTest, ScreenPointsMapIntoRects) {
    auto* canvas = MakeCanvas();
    auto* box = MakeUI("Box", canvas, {0, 0}, {200, 100});
    Rect(box)->set_localRotation(engine::Quaternion::Euler(0, 0, 90));
    // The canvas's centre is the screen's; the box is turned a quarter.
    Vector2 local;
    // An ASSERT, because `local` means something only when the call succeeds. The point is 40
    // above the screen's centre (540, 960), and after the quarter turn the box's own x axis points
    // up, hence (40, 0).
    ASSERT_TRUE(
        engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(Rect(box), {540, 1000}, nullptr, local));
    ExpectNear(local, {40, 0});
    // The turned box covers 100 to each side vertically and 50 horizontally. A point 90 above the
    // centre is inside, though it would miss the unturned box; one 100 to the right is outside.
    EXPECT_TRUE(engine::ui::RectTransformUtility::RectangleContainsScreenPoint(Rect(box), {540, 1050}, nullptr));
    EXPECT_FALSE(engine::ui::RectTransformUtility::RectangleContainsScreenPoint(Rect(box), {640, 960}, nullptr));
}

}  // namespace
