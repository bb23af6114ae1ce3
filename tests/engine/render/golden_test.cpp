// Frames of fixed trees drawn by the headless renderer, compared with committed golden pictures
// (scripts/update_golden writes them anew on purpose).
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/label_cache.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/font_asset.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/mask.h"
#include "support/golden.h"
#include "render_fixture.h"

namespace {

using engine::SceneObject;
using engine::SpriteAsset;
using engine::SpriteBorder;
using engine::Vector2;
using engine::Vector3;
using namespace engine::ui;
using testing_support::MatchesGolden;

// Each test hangs its tree under one canvas, then compares a whole drawn frame with the picture of
// the given name. Everything a test adds is in that one picture, so moving or adding an object
// means that the golden has to be written anew.
class GoldenTest : public testing_support::RenderTest {
protected:
    // This override replaces the base's SetUp, so the base's is called by name, and before the
    // canvas is made.
    void SetUp() override {
        RenderTest::SetUp();
        canvas = MakeCanvas();
    }
    SceneObject* canvas = nullptr;
};

TEST_F(GoldenTest, NineSlicedImagesKeepTheirBordersAtAnySize) {
    // A 24 x 24 sprite: a 6-pixel dark frame round a light centre, one corner marked.
    auto picture = Framed(24, 24, 6, 0xF2C14EFF, 0x2E4057FF);
    // The marked square is 6 x 6, as large as the border, so it fills exactly one corner slice. A
    // slicing that swaps, flips or stretches corners therefore shows in the picture, which an
    // evenly coloured frame would hide.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) picture.at(x, y)[0] = 0xE0;  // top-left corner reddish
    SpriteAsset* sprite = MakeSprite("UI/frame", picture, SpriteBorder{6, 6, 6, 6});
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->border(), (SpriteBorder{6, 6, 6, 6}));
    // Adds one sliced image of the shared sprite and returns it, so that a caller can change it
    // further before the frame is drawn.
    auto sliced = [&](Vector2 pos, Vector2 size, float angle = 0, Color tint = Color::white()) {
        auto* go = MakeImage("Sliced", canvas, pos, size);
        auto* image = go->GetComponent<Image>();
        image->set_sprite(sprite);
        image->set_type(Image::Type::Sliced);
        image->set_color(tint);
        go->transform()->set_localEulerAngles({0, 0, angle});
        return image;
    };
    sliced({-80, 80}, {200, 80});                     // wide
    sliced({110, 60}, {60, 140});                     // tall
    // Two borders of 6 need 12 units, but the rect has 8 each way, so the corners cannot keep
    // their size here.
    sliced({140, -90}, {8, 8});                       // smaller than its borders
    sliced({-110, -70}, {120, 90}, 30);               // rotated
    sliced({20, -70}, {90, 60}, 0, {1, 1, 1, 0.5f});  // half transparent
    auto* hollow = sliced({-40, 5}, {100, 40});
    // Only the eight outer slices are left, the middle one is not drawn.
    hollow->set_fillCenter(false);
    // Without a border a sliced image is stretched whole.
    auto* plain = MakeImage("Plain", canvas, {75, -120}, {50, 20})->GetComponent<Image>();
    // The same pixels as the sliced sprite but with no border given, so a difference in how they
    // are drawn comes from the border alone.
    plain->set_sprite(MakeSprite("UI/plain", picture));
    plain->set_type(Image::Type::Sliced);
    EXPECT_TRUE(MatchesGolden(DrawFrame(), "nine_slice"));
}

TEST_F(GoldenTest, MasksClipWhatIsUnderThem) {
    auto* panel = MakeImage("Panel", canvas, {-90, 0}, {160, 160});
    panel->GetComponent<Image>()->set_color({0.85f, 0.9f, 1, 1});
    panel->AddComponent<RectMask2D>();
    // Measured from the panel's middle, this spans 0 to 120 both ways while the panel ends at 80,
    // so 40 units are cut off on two sides.
    auto* big = MakeImage("Big", panel, {60, 60}, {120, 120});
    big->GetComponent<Image>()->set_color({0.9f, 0.2f, 0.2f, 1});
    // A nested mask clips to the common part.
    auto* inner = MakeUI("Inner", panel, {-40, -40}, {100, 100});
    // The inner rect spans -90 to 10 in the panel, 10 units past the panel's edge at -80. The
    // image in it spans -115 to -25, so it may show from -80 to -25 only. Clipping by the inner
    // mask alone would let it show from -90.
    inner->AddComponent<RectMask2D>();
    auto* deep = MakeImage("Deep", inner, {-30, -30}, {90, 90});
    deep->GetComponent<Image>()->set_color({0.2f, 0.6f, 0.2f, 1});
    MakeLabel(panel, "遮罩裁切 Mask clipping", {0, -10}, {260, 40}, 22);

    // A mask that hides its own graphic, and a canvas group at half alpha.
    auto* window = MakeImage("Window", canvas, {110, 20}, {120, 120});
    // The window still clips its child, though its own graphic is not drawn. The child reaches
    // from -40 to 120 across, and the window ends at 60.
    window->AddComponent<Mask>()->set_showMaskGraphic(false);
    auto* through = MakeImage("Through", window, {40, 0}, {160, 60});
    through->GetComponent<Image>()->set_color({0.95f, 0.6f, 0.1f, 1});
    auto* faded = MakeUI("Faded", canvas, {110, -100}, {120, 60});
    // The group draws nothing itself. Its alpha goes to the child below, whose own colour is
    // opaque and so comes out at 0.5.
    faded->AddComponent<CanvasGroup>()->set_alpha(0.5f);
    MakeImage("Half", faded, {0, 0}, {120, 60})->GetComponent<Image>()->set_color({0.2f, 0.3f, 0.9f, 1});
    EXPECT_TRUE(MatchesGolden(DrawFrame(), "clipping"));
}

TEST_F(GoldenTest, TraditionalChineseParagraphWrapsWithALatinWordAndAPrice) {
    auto* label = MakeLabel(canvas,
                            "台積電今日收盤價為 NT$1,234.50 元，較前一交易日上漲 2.35%。Taiwan Semiconductor "
                            "表示，第三季營收創新高，「先進製程」需求強勁。",
                            {0, 0}, {360, 260}, 24);
    label->set_lineSpacing(1.1f);
    EXPECT_TRUE(MatchesGolden(DrawFrame(), "chinese_paragraph"));
    // The same frame again is drawn from the label's cached texture.
    const auto before = context->labels().misses();
    // The count is read after the first drawing, so the miss that made the texture is already in
    // it. The picture is compared again as well, since a cached texture must also look the same as
    // a fresh one.
    EXPECT_TRUE(MatchesGolden(DrawFrame(), "chinese_paragraph"));
    EXPECT_EQ(context->labels().misses(), before);
}

TEST_F(GoldenTest, RichTextRunsKeepTheirColoursStylesAndSizes) {
    // Closing a tag goes back to the style around it: the character after the size tag is at 26
    // again, and the text after the nested tags has neither their colour nor their styles. Inside
    // them, colour, bold and italic add up.
    MakeLabel(canvas,
              "漲 <color=#EA2A2A>+12.50 (+1.25%)</color>\n跌 <color=#008709>-3.20 (-0.85%)</color>\n"
              "<b>粗體 Bold</b> <i>斜體 Italic</i> <size=40>大</size>小\n"
              "<color=#1E64C8><b>藍色<i>粗斜</i></b></color> 平常",
              {0, 0}, {380, 280}, 26);
    // A colour given by name, where the runs above give theirs as hex digits.
    auto* centred = MakeLabel(canvas, "<color=orange>置中</color> Centre", {0, -120}, {380, 40}, 22);
    centred->set_alignment(TextAnchor::MiddleCenter);
    EXPECT_TRUE(MatchesGolden(DrawFrame(), "rich_text"));
}

TEST_F(GoldenTest, InputFieldsShowTheCaretTheSelectionAndThePreEdit) {
    // Builds a field of 340 x 56 whose label of 320 x 44 leaves 10 units free at the sides and 6
    // above and below. The label starts empty and shows the field's text once it is set as the
    // text component.
    auto field = [&](Vector2 pos, const std::string& text) {
        auto* go = MakeImage("Field", canvas, pos, {340, 56});
        go->GetComponent<Image>()->set_color({0.94f, 0.94f, 0.94f, 1});
        auto* f = go->AddComponent<InputField>();
        auto* label = MakeLabel(go, "", {0, 0}, {320, 44}, 26);
        label->set_alignment(TextAnchor::MiddleLeft);
        f->set_textComponent(label);
        f->caretBlinkRate = 0;  // steady, so the frame is the same whenever it is drawn
        f->caretWidth = 2;
        f->SetTextWithoutNotify(text);
        return f;
    };
    // Selecting starts the editing. The frame run here lets the field react to that before the
    // test places the caret or the selection.
    auto select = [&](InputField* f) {
        EventSystem::current()->SetSelectedGameObject(f->gameObject());
        Frame();
    };
    auto* caret = field({0, 90}, "股票代號 2330");
    auto* selection = field({0, 0}, "買進 1,000 股");
    auto* preedit = field({0, -90}, "搜尋");
    select(caret);
    // Position 4 is behind the four Chinese characters and before the space.
    caret->set_caretPosition(4);
    EXPECT_TRUE(MatchesGolden(DrawFrame(), "input_caret"));

    select(selection);
    selection->set_selectionAnchorPosition(3);
    selection->set_caretPosition(8);
    // The anchor is set again after the caret, so it ends at 3 whatever moving the caret does to
    // it. From 3 to 8 the selection covers "1,000".
    selection->set_selectionAnchorPosition(3);
    EXPECT_TRUE(MatchesGolden(DrawFrame(), "input_selection"));

    select(preedit);
    Input::InjectComposition("台積", 2);
    EXPECT_TRUE(MatchesGolden(DrawFrame(), "input_preedit"));
    // Composed text is drawn in the field but is not part of its text until it is committed, so
    // the two are read separately.
    EXPECT_EQ(preedit->text(), "搜尋");
    EXPECT_EQ(preedit->compositionString(), "台積");

    // A single line longer than its field scrolls to keep the caret in the box.
    Input::InjectComposition("", 0);
    // The composition was emptied first, so none of it is left for the field selected now.
    select(caret);
    caret->set_text("委託價格 NT$1,234.50 委託數量 10 張");
    // The text has 26 characters, so 99 is past its end and puts the caret behind the last one.
    caret->set_caretPosition(99);
    EXPECT_TRUE(MatchesGolden(DrawFrame(), "input_scrolled"));
}

TEST_F(GoldenTest, FilledImagesShowTheirShare) {
    SpriteAsset* sprite = MakeSprite("UI/disc", Framed(32, 32, 4, 0x4CAF50FF, 0x1B5E20FF));
    struct Case {
        Vector2 pos;
        Image::FillMethod method;
        int origin;
        float amount;
        bool clockwise;
    };
    // The amounts include both ends: 1 shows the whole sprite and 0 nothing. Of the full turns,
    // 0.3 is 108 degrees and ends in the second quarter, and 0.625 is 225 degrees and ends in the
    // third, so the fill has to cross corners in both directions.
    const Case cases[] = {
        {{-140, 80}, Image::FillMethod::Horizontal, 0, 0.6f, true},
        {{-50, 80}, Image::FillMethod::Vertical, 1, 0.3f, true},
        {{40, 80}, Image::FillMethod::Radial90, 0, 0.5f, true},
        {{130, 80}, Image::FillMethod::Radial180, 0, 0.75f, false},
        {{-140, -40}, Image::FillMethod::Radial360, 2, 0.3f, true},
        {{-50, -40}, Image::FillMethod::Radial360, 0, 0.625f, false},
        {{40, -40}, Image::FillMethod::Radial360, 3, 1.0f, true},
        {{130, -40}, Image::FillMethod::Radial360, 1, 0.0f, true},
    };
    for (const Case& c : cases) {
        auto* image = MakeImage("Fill", canvas, c.pos, {80, 80})->GetComponent<Image>();
        image->set_sprite(sprite);
        image->set_type(Image::Type::Filled);
        image->set_fillMethod(c.method);
        image->set_fillOrigin(c.origin);
        image->set_fillAmount(c.amount);
        image->set_fillClockwise(c.clockwise);
    }
    // Preserving the aspect of a wide sprite in a square rect; and a sprite tiled.
    auto* wide = MakeImage("Wide", canvas, {-100, -120}, {60, 40})->GetComponent<Image>();
    wide->set_sprite(MakeSprite("UI/wide", Framed(40, 10, 2, 0xFFB300FF, 0x6D4C41FF)));
    // The sprite is four times as wide as it is high, so in a rect of 60 x 40 it is drawn as 60 x
    // 15.
    wide->set_preserveAspect(true);
    auto* tiled = MakeImage("Tiled", canvas, {60, -120}, {150, 40})->GetComponent<Image>();
    tiled->set_sprite(MakeSprite("UI/tile", Framed(16, 16, 2, 0x90CAF9FF, 0x0D47A1FF)));
    // At one unit to a sprite pixel, 150 x 40 holds 9.375 by 2.5 tiles, so tiles at the edges are
    // cut.
    tiled->set_type(Image::Type::Tiled);
    EXPECT_TRUE(MatchesGolden(DrawFrame(), "filled"));
}

}  // namespace

// Written after the unnamed namespace is closed, which works because its names, the fixture and
// the using declarations among them, stay visible to the end of the file.
TEST_F(GoldenTest, IconFontDrawsMaterialIconsByCodePoint) {
    auto* icons = engine::ui::FontAsset::Load("Fonts/IconFont", engine::AssetStore::Shared());
    // Without the font the test ends here, and no label is given a null one.
    ASSERT_NE(icons, nullptr);
    // mail, notifications, settings, shopping cart, forum, leaderboard, search, back
    const char* glyphs[] = {"\uE158", "\uE7F4", "\uE8B8", "\uE8CC", "\uE0BF", "\uF20C", "\uE8B6", "\uE5C4"};
    for (int i = 0; i < 8; ++i) {
        // Four columns 100 apart in two rows: icon 5 goes to x = -150 + 100 * 1 = -50 and y = -60.
        // The cells are 96 wide, so neighbours stay 4 apart.
        auto* label = MakeLabel(canvas, glyphs[i], {-150.0f + 100.0f * float(i % 4), i < 4 ? 60.0f : -60.0f},
                                {96, 96}, 72);
        label->set_font(icons);
        label->set_alignment(TextAnchor::MiddleCenter);
    }
    EXPECT_TRUE(MatchesGolden(DrawFrame(), "icon_font"));
}
