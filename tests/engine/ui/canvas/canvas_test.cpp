// Canvases, the scaler, canvas groups, cameras and the screen; the draw order built from them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/application.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/draw_order.h"
#include "engine/ui/widgets/mask.h"
#include "engine/ui/canvas/screen.h"
#include "support/ui_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using namespace engine::ui;

class CanvasTest : public testing_support::UITest {
protected:
    // Lists object names from the first drawn to the last, so a later name appears on top where
    // they overlap.
    std::vector<std::string> DrawnNames() {
        std::vector<std::string> out;
        for (Graphic* g : DrawOrder::Graphics()) out.push_back(g->gameObject()->name());
        return out;
    }
};

// The width ratio is 1080 / 720 = 1.5 and the height ratio 1920 / 1600 = 1.2. A match of 0 takes
// the first and 1 the second; 0.5 gives their geometric mean, about 1.342, not the average 1.35.
// Expand takes the smaller ratio and Shrink the larger, whatever the match value.
TEST_F(CanvasTest, ScalerMatchesTheReferenceResolution) {
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float expected;  // for a 1080 x 1920 screen and a 720 x 1600 reference
    };
    const Case cases[] = {
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1.5f},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 1.2f},
        {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.5f * 1.2f)},
        {CanvasScaler::ScreenMatchMode::Expand, 0, 1.2f},
        {CanvasScaler::ScreenMatchMode::Shrink, 0, 1.5f},
    };
    auto* go = MakeCanvas();
    auto* canvas = go->GetComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1600};
    for (const Case& c : cases) {
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        // The scaler is set through plain fields, so the canvas has to be updated before the new
        // scale can be read.
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
        // The root is measured in canvas units, so it shrinks as the scale grows: at 1.5 it is 720
        // by 1280.
        const auto size = Rect(go)->rect().size();
        EXPECT_NEAR(size.x * c.expected, 1080, 1e-2f);
        EXPECT_NEAR(size.y * c.expected, 1920, 1e-2f);
        // Whatever the scale, the root covers the screen's pixels.
        Vector3 corners[4];
        Rect(go)->GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, 0, 1e-2f);
        EXPECT_NEAR(corners[2].y, 1920, 1e-2f);
    }
}

TEST_F(CanvasTest, RootFollowsTheRenderingResolution) {
    auto* go = MakeCanvas();
    auto* child = MakeUI("Full", go);
    // Anchors on opposite corners with no size delta make the child exactly as large as its
    // parent, so its rect reports the size of the root.
    Rect(child)->set_anchorMin({0, 0});
    Rect(child)->set_anchorMax({1, 1});
    Rect(child)->set_sizeDelta({0, 0});
    Screen::SetResolution(720, 1280, true);
    EXPECT_EQ(Screen::width(), 720);
    // The display itself still reports 1080; only the rendering size has changed.
    EXPECT_EQ(Screen::currentResolution().width, 1080);
    EXPECT_FLOAT_EQ(Screen::safeArea().height, 1280);  // scaled with the resolution
    Frame();                                           // the UI pass places root canvases
    EXPECT_FLOAT_EQ(Rect(child)->rect().width, 720);
    EXPECT_FLOAT_EQ(Rect(child)->rect().height, 1280);

    // A width of zero is refused with a logged error, and the earlier resolution stays in force.
    Screen::SetResolution(0, 100, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Screen.SetResolution"));
    EXPECT_EQ(Screen::width(), 720);
}

// An orthographic size of 5 is half the view height, so 10 world units span 1920 pixels, or 192
// pixels per unit. The box lies 270 and 480 pixels from the centre at (540, 960), which is screen
// point (810, 1440). The camera stands at z = -10 and the canvas plane 8.2 in front of it, hence
// world z = -1.8. Moving the camera off the origin ensures that its position is taken into
// account.
TEST_F(CanvasTest, CameraCanvasProjectsOntoTheScreen) {
    auto* camGo = SceneObject::Create("UICamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    camGo->transform()->set_position({3, 4, -10});
    auto* go = MakeCanvas();
    auto* canvas = go->GetComponent<Canvas>();
    canvas->set_renderMode(RenderMode::ScreenSpaceCamera);
    canvas->set_worldCamera(cam);
    canvas->set_planeDistance(8.2f);
    auto* box = MakeUI("Box", go, {270, 480}, {10, 10});  // a quarter of the screen up and right of the centre
    EXPECT_EQ(canvas->eventCamera(), cam);
    const Vector3 world = Rect(box)->position();
    EXPECT_NEAR(world.z, -1.8f, 1e-3f);
    const Vector3 screen = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, 810, 1e-2f);
    EXPECT_NEAR(screen.y, 1440, 1e-2f);
    EXPECT_NEAR(screen.z, 8.2f, 1e-3f);
    // The z of a screen point is its distance from the camera, so passing 8.2 again leads back to
    // the same world point.
    const Vector3 back = cam->ScreenToWorldPoint({810, 1440, 8.2f});
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
}

// The list runs from low to high depth, so b at -1 precedes a although a was created first. The
// inactive c is left out and is not found as main either, despite its tag; activating it is enough
// to make it so.
TEST_F(CanvasTest, CamerasListEnabledOnesByDepth) {
    auto* a = SceneObject::Create("A")->AddComponent<Camera>();
    auto* b = SceneObject::Create("B")->AddComponent<Camera>();
    auto* c = SceneObject::Create("C")->AddComponent<Camera>();
    a->depth = 5;
    b->depth = -1;
    c->gameObject()->set_tag("MainCamera");
    c->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a}));
    EXPECT_EQ(Camera::main(), nullptr);
    c->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), c);
}

// Alphas multiply along the parents, 0.5 x 0.5 = 0.25, and one group that is not interactable
// blocks everything below it. Ignoring parent groups ends the walk at the inner group.
TEST_F(CanvasTest, CanvasGroupsCombineUpTheTree) {
    auto* root = MakeCanvas();
    auto* outer = MakeUI("Outer", root);
    auto* inner = MakeUI("Inner", outer);
    auto* leaf = MakeUI("Leaf", inner);
    auto* g1 = outer->AddComponent<CanvasGroup>();
    auto* g2 = inner->AddComponent<CanvasGroup>();
    g1->set_alpha(0.5f);
    g2->set_alpha(0.5f);
    g1->interactable = false;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.25f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
    g2->set_ignoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));
    // A disabled group is passed over along with its wish to ignore parents. The alpha is 0.5
    // before and after, from different groups, so it is the interaction check that shows the outer
    // group applies again.
    g2->set_enabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);  // only the outer group counts now
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
}

// Canvases sort by their order first; within one, a parent is drawn before its children and
// siblings follow in turn. F1 is created first and still comes last, so creation order plays no
// part.
TEST_F(CanvasTest, DrawOrderSortsCanvasesThenFollowsTheHierarchy) {
    auto* back = MakeCanvas("Back");
    auto* front = MakeCanvas("Front");
    back->GetComponent<Canvas>()->set_sortingOrder(1);
    front->GetComponent<Canvas>()->set_sortingOrder(5);
    MakeImage("F1", front);
    auto* b1 = MakeImage("B1", back);
    MakeImage("B2", back);
    MakeImage("B1a", b1);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"B1", "B1a", "B2", "F1"}));

    b1->SetAsLastSibling();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"B2", "B1", "B1a", "F1"}));

    // A nested canvas sorts on its own only with override sorting.
    auto* nested = MakeUI("Nested", back);
    auto* nc = nested->AddComponent<Canvas>();
    nc->set_sortingOrder(10);
    MakeImage("N1", nested);
    // As first sibling, N1 comes first while the canvas order of 10 is ignored. Once override
    // sorting is on, 10 beats the 5 of the front canvas and N1 moves to the end.
    nested->SetAsFirstSibling();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"N1", "B2", "B1", "B1a", "F1"}));
    nc->set_overrideSorting(true);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"B2", "B1", "B1a", "F1", "N1"}));

    // A disabled canvas hides its subtree; an inactive object and a disabled graphic are not drawn.
    nc->set_enabled(false);
    // Unlike a disabled canvas, a disabled image hides only itself, so its child B1a is still
    // drawn.
    b1->GetComponent<Image>()->set_enabled(false);
    front->SetActive(false);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"B2", "B1a"}));
}

// The position of a layer in the list outranks the sorting order: UI has order 50 and is still
// drawn before Top, which sets none. The order of 100 does not lift the camera canvas above the
// overlay ones.
TEST_F(CanvasTest, OverlayCanvasesDrawAboveCameraCanvasesAndLayersSort) {
    Canvas::SetSortingLayers({"Default", "UI", "Top"});
    auto* cam = SceneObject::Create("Cam")->AddComponent<Camera>();
    auto* world = MakeCanvas("CameraCanvas");
    world->GetComponent<Canvas>()->set_renderMode(RenderMode::ScreenSpaceCamera);
    world->GetComponent<Canvas>()->set_worldCamera(cam);
    world->GetComponent<Canvas>()->set_sortingOrder(100);
    MakeImage("OnCamera", world);
    auto* top = MakeCanvas("Top");
    top->GetComponent<Canvas>()->set_sortingLayerName("Top");
    MakeImage("TopLayer", top);
    auto* ui = MakeCanvas("UI");
    ui->GetComponent<Canvas>()->set_sortingLayerName("UI");
    ui->GetComponent<Canvas>()->set_sortingOrder(50);
    MakeImage("UILayer", ui);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"OnCamera", "UILayer", "TopLayer"}));
}

// The viewport is 200 wide around the centre at 540, so the clip starts at 440 and ends at 640.
// The item is centred at 690 and spans 590 to 790: its corners are kept uncut and the clip travels
// beside them. Its alpha is the colour's 0.8 times the group's 0.5.
TEST_F(CanvasTest, DrawItemsCarryClipsAndAlpha) {
    auto* canvas = MakeCanvas();
    auto* viewport = MakeUI("Viewport", canvas, {0, 0}, {200, 200});
    viewport->AddComponent<RectMask2D>();
    auto* group = viewport->AddComponent<CanvasGroup>();
    group->set_alpha(0.5f);
    auto* item = MakeImage("Item", viewport, {150, 0}, {200, 50});
    Color c = Color::white();
    c.a = 0.8f;
    item->GetComponent<Image>()->set_color(c);
    std::vector<DrawItem> items;
    DrawOrder::Collect(items);
    // The viewport has a mask and a group but no graphic, so the image is the only item. The two
    // assertions guard the indexing and the optional clip read below.
    ASSERT_EQ(items.size(), 1u);
    ASSERT_TRUE(items[0].clip.has_value());
    EXPECT_FLOAT_EQ(items[0].clip->x, 440);
    EXPECT_FLOAT_EQ(items[0].clip->width, 200);
    EXPECT_FLOAT_EQ(items[0].corners[0].x, 590);
    EXPECT_FLOAT_EQ(items[0].corners[2].x, 790);
    EXPECT_FLOAT_EQ(items[0].alpha, 0.4f);
}

}  // namespace
