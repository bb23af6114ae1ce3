// Frames drawn only when something drawn changed: an idle frame walks nothing, and each kind of change
// after idle frames is drawn, the picture shown being the one a frame drawn in full gives.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/scene_object.h"
#include "engine/render/bitmap.h"
#include "engine/render/scaled_copies.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/screen.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/tweens/tween.h"
#include "engine/ui/widgets/font_asset.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/mask.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "render_fixture.h"

namespace {

using engine::SceneObject;
using engine::SpriteAsset;
using engine::Vector2;
using namespace engine::render;
namespace ui = engine::ui;

// Both ways of drawing in Next are given this same colour. With two different ones the pictures
// would differ wherever the background shows.
constexpr Rgba kWhite{1, 1, 1, 1};

// Every check goes through one idea: the renderer may skip a frame, but what is left on the screen
// must equal a frame drawn in full. Next tests that and records whether the draw list was walked,
// and ExpectIdle uses it to show that nothing is left to draw.
class IdleFrameTest : public testing_support::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        canvas = MakeCanvas();
    }

    // One frame run and drawn as the display draws it; the picture left on the screen must be the one a
    // frame drawn in full gives. True when it drew.
    bool Next(const char* what) {
        Frame();
        // The order from here on matters. The statistics and the pixels belong to the latest
        // drawing, so both are taken before the full frame below replaces them.
        const bool drew = renderer->DrawFrameIfChanged(kWhite);
        walked = renderer->stats().items > 0;
        const Bitmap shown = context->ReadAll();
        // The full frame is drawn on the same target, so it is also what the next call starts
        // from. A wrongly skipped change is reported once, under its own name, and does not spoil
        // the pictures of the cases after it.
        renderer->Invalidate();
        renderer->DrawFrame(kWhite);
        EXPECT_TRUE(shown.pixels == context->ReadAll().pixels) << what << ": the screen is not what is drawn";
        return drew;
    }

    // Frames with nothing changed draw nothing and do not walk the draw list.
    void ExpectIdle(const char* after) {
        // Two frames, so that the second one follows a frame that was itself idle.
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(Next(after)) << "an idle frame after " << after << " drew";
            EXPECT_FALSE(walked) << "an idle frame after " << after << " walked the draw list";
        }
    }

    SceneObject* canvas = nullptr;
    // Set by each call of Next from its first drawing, not from the full one. A frame can be
    // walked and still not drawn, when the list turns out to give the same picture.
    bool walked = false;
};

TEST_F(IdleFrameTest, IdleFramesDrawNothingAndEachKindOfChangeIsDrawn) {
    // With a frame width of 0 these two are a single colour each, so changing one for the other
    // changes every pixel of the image.
    SpriteAsset* red = MakeSprite("UI/red", Framed(8, 8, 0, 0xFF0000FF, 0));
    SpriteAsset* blue = MakeSprite("UI/blue", Framed(8, 8, 0, 0x0000FFFF, 0));
    SpriteAsset* framed = MakeSprite("UI/framed", Framed(16, 16, 4, 0xFFFF00FF, 0x000000FF), engine::SpriteBorder{4, 4, 4, 4});
    ASSERT_TRUE(red && blue && framed);
    SceneObject* group = MakeUI("Group", canvas, {-100, 0}, {160, 160});
    // Two groups, one inside the other, because ignoring the parents' alpha shows only when a
    // parent has one to ignore.
    auto* outerGroup = group->AddComponent<ui::CanvasGroup>();
    SceneObject* inner = MakeUI("Inner", group, {}, {160, 160});
    auto* innerGroup = inner->AddComponent<ui::CanvasGroup>();
    auto* image = MakeImage("Image", inner, {}, {100, 100})->GetComponent<ui::Image>();
    image->set_sprite(red);
    auto* under = MakeImage("Under", canvas, {100, 0}, {80, 80})->GetComponent<ui::Image>();
    under->set_color({0, 1, 0, 1});
    // Overlaps the image before it, which spans 60 to 140 across while this one spans 80 to 160.
    // Without a common part a new sibling order would leave the picture as it was.
    auto* over = MakeImage("Over", canvas, {120, 20}, {80, 80})->GetComponent<ui::Image>();
    over->set_color({0, 0, 1, 1});
    auto* sliced = MakeImage("Sliced", canvas, {0, 100}, {120, 60})->GetComponent<ui::Image>();
    sliced->set_sprite(framed);
    sliced->set_type(ui::Image::Type::Sliced);
    ui::Label* label = MakeLabel(canvas, "42.10", {0, -100}, {200, 60});
    SceneObject* row = MakeUI("Row", canvas, {120, -100}, {160, 40});
    auto* layout = row->AddComponent<ui::HorizontalLayoutGroup>();
    // Two children are needed, since spacing has an effect only between neighbours.
    for (const char* name : {"A", "B"}) MakeImage(name, row, {}, {30, 30})->GetComponent<ui::Image>()->set_color({0, 0, 0, 1});
    SceneObject* view = MakeUI("View", canvas, {-150, -100}, {60, 60});
    view->AddComponent<ui::RectMask2D>();
    // The content is 120 high in a view of 60, so there is something to scroll and something for
    // the mask to cut off.
    SceneObject* content = MakeImage("Content", view, {}, {60, 120});
    content->GetComponent<ui::Image>()->set_sprite(framed);
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->set_content(Rect(content));
    auto* camera = SceneObject::Create("Camera")->AddComponent<ui::Camera>();
    camera->orthographic = true;
    camera->clearFlags = ui::CameraClearFlags::SolidColor;
    // The same white as the frames are drawn with, so the camera's clearing becomes visible only
    // when a case changes this colour.
    camera->backgroundColor = {1, 1, 1, 1};
    ASSERT_TRUE(Next("the first frame"));
    ExpectIdle("the first frame");

    // Filled in by the case that adds a node and used by the two that take it apart. The lambdas
    // hold it by reference, so they see the value it has when they run.
    SceneObject* added = nullptr;
    ui::FontAsset* font = ui::FontAsset::Create("Fonts/Idle");
    ui::FontAsset* fallback = ui::FontAsset::Create("Fonts/IdleFallback");
    struct Case {
        const char* what;
        std::function<void()> change;
        // A case that leaves this out must draw. With false the frame has to be walked, and
        // whether it is also drawn is left open.
        bool newPicture = true;  // else the change is only seen (the list walked)
    };
    // The cases run in this order on one scene, and each change stays in place for those after it.
    // The fill amount needs the filled type set before it, and switching on needs the switching
    // off. A case moved elsewhere may change nothing and fail.
    const Case cases[] = {
        {"a move", [&] { Rect(image->gameObject())->set_anchoredPosition({10, 0}); }},
        {"a scale", [&] { Rect(image->gameObject())->set_localScale({0.5f, 0.5f, 1}); }},
        {"a rotation", [&] { Rect(image->gameObject())->set_localEulerAngles({0, 0, 30}); }},
        {"a parent's move", [&] { Rect(group)->set_anchoredPosition({-90, 10}); }},
        {"a size", [&] { Rect(under->gameObject())->set_sizeDelta({60, 90}); }},
        {"an object deactivated", [&] { image->gameObject()->SetActive(false); }},
        {"an object activated", [&] { image->gameObject()->SetActive(true); }},
        {"a graphic switched off", [&] { under->set_enabled(false); }},
        {"a graphic switched on", [&] { under->set_enabled(true); }},
        {"a colour", [&] { under->set_color({1, 0, 1, 1}); }},
        {"an alpha", [&] { under->set_color({1, 0, 1, 0.5f}); }},
        {"a tint", [&] { under->SetTint({0.5f, 0.5f, 0.5f, 1}); }},
        {"a sprite", [&] { image->set_sprite(blue); }},
        {"an image type", [&] {
             // The amount is set together with the type, so half of the image disappears and the
             // new type is sure to show.
             image->set_type(ui::Image::Type::Filled);
             image->set_fillAmount(0.5f);
         }},
        {"a fill amount", [&] { image->set_fillAmount(0.25f); }},
        {"a sprite's border", [&] { framed->set_border({2, 2, 2, 2}); }},
        {"a sprite's pixels per unit", [&] { framed->set_pixelsPerUnit(50); }},
        {"the canvas's pixels per unit", [&] { canvas->GetComponent<ui::Canvas>()->set_referencePixelsPerUnit(200); }},
        {"a text", [&] { label->set_text("42.15"); }},
        {"a font size", [&] { label->set_fontSize(20); }},
        {"a text style", [&] { label->set_fontStyle(ui::FontStyle::Bold); }},
        {"a font", [&] { label->set_font(font); }, false},
        {"a fallback font loaded", [&] { font->fallbackFontAssetTable.emplace_back(fallback); }, false},
        {"a canvas group's alpha", [&] { outerGroup->set_alpha(0.5f); }},
        {"a group that ignores its parents", [&] { innerGroup->set_ignoreParentGroups(true); }},
        {"a group switched off", [&] { innerGroup->set_enabled(false); }},
        {"sibling order", [&] { Rect(over->gameObject())->SetAsFirstSibling(); }},
        {"a layout", [&] { layout->set_spacing(20); }},
        {"scrolling", [&] { scroll->set_verticalNormalizedPosition(0); }},
        {"a mask switched off", [&] { view->GetComponent<ui::RectMask2D>()->set_enabled(false); }},
        {"a mask switched on", [&] { view->GetComponent<ui::RectMask2D>()->set_enabled(true); }},
        {"a node added", [&] { added = MakeImage("Added", canvas, {150, 100}, {40, 40}); }},
        {"a node's component removed", [&] { engine::DestroyImmediate(added->GetComponent<ui::Image>()); }},
        {"a node removed", [&] { engine::DestroyImmediate(added); }, false},
        {"a canvas's sorting order", [&] {
             // All of this happens before the next frame, so the new canvas is first seen with its
             // sorting order already set.
             SceneObject* top = MakeCanvas("Top");
             MakeImage("Cover", top, {-100, 0}, {40, 40})->GetComponent<ui::Image>()->set_color({0, 0, 0, 1});
             top->GetComponent<ui::Canvas>()->set_sortingOrder(-1);
         }},
        {"a camera's background", [&] { camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1}; }},
        {"a camera's clear flags", [&] { camera->clearFlags = ui::CameraClearFlags::Nothing; }},
        {"a camera switched off", [&] { camera->set_enabled(false); }, false},  // it cleared nothing
        {"the rendering resolution", [&] { ui::Screen::SetResolution(200, 150, false); }},
    };
    for (const Case& c : cases) {
        // The change is made between two frames, after the idle frames that ended the case before,
        // so a frame drawn now can only come from this change.
        c.change();
        const bool drew = Next(c.what);
        if (c.newPicture)
            EXPECT_TRUE(drew) << c.what << " was not drawn";
        else
            EXPECT_TRUE(walked) << c.what << " was not seen";
        // A change must be counted once. If it kept the frames from settling, the next case would
        // pass without its own change being noticed.
        ExpectIdle(c.what);
    }
}

TEST_F(IdleFrameTest, ARunningTweenDrawsEachFrameAndAnInactiveOneNone) {
    auto* image = MakeImage("Image", canvas, {}, {100, 100})->GetComponent<ui::Image>();
    auto* hidden = MakeImage("Hidden", canvas, {}, {100, 100});
    // Hidden before the first frame, so that the deactivation is not itself a change in the idle
    // frames checked below.
    hidden->SetActive(false);
    ASSERT_TRUE(Next("the first frame"));
    // A tween on an inactive object (a hidden screen's progress bar) changes nothing drawn.
    ui::Tweens::AnchorPos(Rect(hidden), {50, 0}, 1.0f);
    ExpectIdle("a tween of an inactive object");
    // The fade has to outlast the five frames, as each must differ from the one before. With steps
    // of 0.125 seconds it would be over at the fourth, and the fifth would draw nothing.
    ui::Tweens::Fade(image, 0, 0.5f);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Next("a fading image")) << "frame " << i;
}

TEST_F(IdleFrameTest, AFieldBeingEditedDrawsEachFrameAndItsCaretGoesWithTheEdit) {
    auto* go = MakeImage("Field", canvas, {}, {300, 56});
    auto* field = go->AddComponent<ui::InputField>();
    ui::Label* label = MakeLabel(go, "", {0, 0}, {280, 44}, 26);
    field->set_textComponent(label);
    field->caretBlinkRate = 0;  // steady
    field->caretWidth = 2;
    field->SetTextWithoutNotify("2330");
    ASSERT_TRUE(Next("the first frame"));
    // The field is idle while it is not selected, so the walking seen below comes from the
    // editing.
    ExpectIdle("the first frame");
    ui::EventSystem::current()->SetSelectedGameObject(go);
    // The caret blinks by the clock, which no revision counts: each frame is walked while editing.
    for (int i = 0; i < 3; ++i) {
        // The result is not checked, because with a steady caret the picture may stay the same.
        // Only the walk is required.
        Next("editing");
        EXPECT_TRUE(walked) << "frame " << i << " of editing";
    }
    ui::EventSystem::current()->SetSelectedGameObject(nullptr);
    // Nothing but the selection has changed here, and the frame must be drawn again to take the
    // caret off the screen.
    EXPECT_TRUE(Next("the edit ended")) << "the caret stayed";
    // The field's colour transition runs out, then the frames are idle.
    for (int i = 0; i < 60 && Next("the transition"); ++i) {
    }
    // The loop stops at the first frame that draws nothing, or after 60. If the transition were
    // still running by then, this check would fail.
    ExpectIdle("the edit ended");
}

TEST_F(IdleFrameTest, AnInvalidatedFrameIsWalked) {
    MakeImage("Image", canvas, {}, {100, 100});
    ASSERT_TRUE(Next("the first frame"));
    // The idle frames show that no change is waiting, so the drawing below is due to the
    // invalidation alone.
    ExpectIdle("the first frame");
    // Something drew over the picture (the GUI): the next frame is drawn in full.
    renderer->Invalidate();
    Frame();
    // Called directly and not through Next, so that the result and the statistics are those of
    // this one frame.
    EXPECT_TRUE(renderer->DrawFrameIfChanged(kWhite));
    EXPECT_GT(renderer->stats().items, 0u);
    ExpectIdle("an invalidated frame");
}

TEST_F(IdleFrameTest, SpriteCopiesNotShownAreFreedWhileFramesAreIdle) {
    auto* image = MakeImage("Image", canvas, {}, {100, 100})->GetComponent<ui::Image>();
    // The sprite is 8 x 8 and is shown at 100 x 100, so drawing it needs a scaled copy.
    image->set_sprite(MakeSprite("UI/red", Framed(8, 8, 0, 0xFF0000FF, 0)));
    ASSERT_TRUE(Next("the first frame"));
    ScaledCopies* copies = context->scaledCopies();
    ASSERT_TRUE(copies);
    // Without a copy at the start, finding none at the end would prove nothing.
    ASSERT_GT(copies->size(), 0u);
    // Idle frames count for the copies as frames they were not drawn in, as frames that drew the same
    // picture again without drawing it did.
    for (int i = 0; i < 200; ++i) {
        // Next cannot be used here: it draws a full frame each time, which would use the copies
        // again and keep them from being freed.
        Frame();
        EXPECT_FALSE(renderer->DrawFrameIfChanged(kWhite));
    }
    // The image is still in the tree and on the screen. Only its copy is gone, because the picture
    // already drawn does not need it.
    EXPECT_EQ(copies->size(), 0u);
}

}  // namespace
