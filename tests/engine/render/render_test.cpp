// The drawing layer's resources and passes: sprite textures, the label cache, fonts that are missing,
// image codecs, off-screen images read back, cameras, and the shapes of filled images.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/scene_object.h"
#include "engine/io/paths.h"
#include "engine/render/bitmap.h"
#include "engine/render/font_cache.h"
#include "engine/render/heap_trim.h"
#include "engine/render/image_geometry.h"
#include "engine/render/label_cache.h"
#include "engine/render/label_text.h"
#include "engine/render/painter.h"
#include "engine/render/render_texture.h"
#include "engine/render/scaled_copies.h"
#include "engine/render/text_raster.h"
#include "engine/render/text_shaper.h"
#include "engine/render/texture_upload.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/font_asset.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/label.h"
#include "render_fixture.h"

namespace {

using engine::SceneObject;
using engine::SpriteAsset;
using engine::Vector2;
using namespace engine::render;
namespace ui = engine::ui;

// The colour of a pixel, as 0xRRGGBBAA.
uint32_t At(const Bitmap& b, int x, int y) {
    const uint8_t* p = b.at(x, y);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

class RenderPassTest : public testing_support::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        canvas = MakeCanvas();
    }
    SceneObject* canvas = nullptr;
};

TEST_F(RenderPassTest, SpritesAreDecodedOnceSharedAndFreedWithTheirAsset) {
    SpriteAsset* sprite = MakeSprite("UI/red", Framed(8, 8, 0, 0xFF0000FF, 0));
    ASSERT_TRUE(sprite);
    for (Vector2 pos : {Vector2{-100, 0}, Vector2{100, 0}})
        MakeImage("Red", canvas, pos, {40, 40})->GetComponent<ui::Image>()->set_sprite(sprite);
    const Bitmap frame = DrawFrame();
    EXPECT_EQ(At(frame, 100, 150), 0xFF0000FFu);
    EXPECT_EQ(At(frame, 300, 150), 0xFF0000FFu);
    DrawFrame();
    EXPECT_EQ(context->sprites().decodes(), 1u);
    EXPECT_EQ(context->sprites().size(), 1u);
    const std::vector<TextureInfo> listed = context->sprites().List();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "red");
    EXPECT_EQ(listed[0].bytes(), 8u * 8u * 4u);
    ASSERT_TRUE(store->Unload(sprite));
    EXPECT_TRUE(context->sprites().List().empty());  // gone with its asset before the sweep frees it
    DrawFrame();
    EXPECT_EQ(context->sprites().size(), 0u);
}

TEST_F(RenderPassTest, ACorruptSpriteIsLoggedOnceAndDrawsNothing) {
    std::filesystem::create_directories(resources / "UI");
    std::ofstream(resources / "UI/broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\nnot really";
    std::ofstream(resources / "UI/broken.png.json") << "{\"border\": [1, 2]}";
    auto* sprite = dynamic_cast<SpriteAsset*>(store->Load("UI/broken", engine::AssetKind::Sprite));
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken.png.json"));
    EXPECT_EQ(sprite->border(), engine::SpriteBorder{});
    MakeImage("Broken", canvas, {}, {100, 100})->GetComponent<ui::Image>()->set_sprite(sprite);
    const Bitmap frame = DrawFrame();
    DrawFrame();
    EXPECT_EQ(At(frame, 200, 150), 0xFFFFFFFFu);
    EXPECT_EQ(log.Count("UI/broken.png' cannot be decoded"), 1u);
}

TEST_F(RenderPassTest, LabelTexturesAreKeptUntilWhatShapesThemChanges) {
    ui::Label* label = MakeLabel(canvas, "台積電 2330", {}, {300, 60}, 24);
    LabelCache& cache = context->labels();
    DrawFrame();
    EXPECT_EQ(cache.misses(), 1u);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool redraws;
    };
    const Step steps[] = {
        {"nothing", [] {}, false},
        {"the tint (a button's transition)",
         [&] {
             label->SetTint({0.5f, 0.5f, 0.5f, 1});
         },
         false},
        {"the text", [&] { label->set_text("聯發科 2454"); }, true},
        {"the size", [&] { label->set_fontSize(30); }, true},
        {"the colour",
         [&] {
             label->set_color({1, 0, 0, 1});
         },
         true},
        {"the box",
         [&] {
             Rect(label->gameObject())->set_sizeDelta({200, 60});
         },
         true},
        {"the font",
         [&] {
             auto* font = ui::FontAsset::Create("Bold only");
             font->set_fontFile("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc");
             font->set_faceIndex(3);
             label->set_font(font);
         },
         true},
        {"the font's fallbacks",
         [&] { label->font()->fallbackFontAssetTable.emplace_back(ui::FontAsset::Create("x")); },
         false},  // a fallback without a file adds no font
    };
    for (const Step& s : steps) {
        const uint64_t before = cache.misses();
        s.change();
        DrawFrame();
        EXPECT_EQ(cache.misses() - before, s.redraws ? 1u : 0u) << s.what;
    }
    EXPECT_GT(cache.hits(), 0u);
    engine::Destroy(label->gameObject());
    DrawFrame();
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(RenderPassTest, AMissingOrCorruptFontFileIsLoggedAndTheFallbackDraws) {
    std::filesystem::create_directories(resources / "Fonts");
    std::ofstream(resources / "Fonts/Corrupt.ttf") << "not a font";
    engine::SetResourcesDir(resources.path());
    struct Case {
        const char* file;
        const char* logged;
    };
    const Case cases[] = {{"/nonexistent/Missing.ttc", "/nonexistent/Missing.ttc' (face 3) cannot be opened"},
                          {"Fonts/Corrupt", "Corrupt.ttf' (face 3) cannot be opened"},
                          {"Fonts/Absent", "Font file 'Fonts/Absent' is not among the resources"}};
    for (const Case& c : cases) {
        auto* font = ui::FontAsset::Create(c.file);
        font->set_fontFile(c.file);
        font->set_faceIndex(3);
        ui::Label* label = MakeLabel(canvas, "漲", {}, {100, 60}, 40);
        label->set_font(font);
        const Bitmap frame = DrawFrame();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.file;
        // Drawn all the same, with the default font.
        size_t dark = 0;
        for (int y = 120; y < 180; ++y)
            for (int x = 150; x < 250; ++x) dark += frame.at(x, y)[0] < 128;
        EXPECT_GT(dark, 100u) << c.file;
        engine::Destroy(label->gameObject());
    }
    engine::SetResourcesDir(std::nullopt);
}

TEST_F(RenderPassTest, TheUiMeasuresLabelsWithTheRealFonts) {
    ui::Label* label = MakeLabel(canvas, "台積電 TSMC", {}, {500, 60}, 20);
    TtfShaper& shaper = ShaperFor(static_cast<const ui::FontAsset*>(nullptr));
    TextSettings s;
    s.fontSize = 20;
    s.wrap = false;
    s.truncate = false;
    TextSpan span;
    span.text = "台積電 TSMC";
    EXPECT_FLOAT_EQ(label->preferredWidth(), LayoutText({span}, s, shaper).width);
    EXPECT_NE(label->preferredWidth(), 3 * 20 + 5 * 10);  // not the estimate
    // A point a little left of the middle of "積" places the caret before it.
    const float before = CaretAt(LayoutText({span}, s, shaper), 1, shaper).x;
    const engine::Rect r = Rect(label->gameObject())->rect();
    EXPECT_EQ(label->CaretIndexAt({r.x + before + 2, 0}), 1u);
}

TEST_F(RenderPassTest, ACameraRendersItsCanvasesIntoItsTargetAndTheImageReadsBack) {
    auto* camGo = SceneObject::Create("UICamera");
    auto* camera = camGo->AddComponent<ui::Camera>();
    camera->orthographic = true;
    camera->clearFlags = ui::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 1, 1};
    canvas->GetComponent<ui::Canvas>()->set_renderMode(ui::RenderMode::ScreenSpaceCamera);
    canvas->GetComponent<ui::Canvas>()->set_worldCamera(camera);
    MakeImage("Red", canvas, {}, {200, 150})->GetComponent<ui::Image>()->set_color({1, 0, 0, 1});
    // An overlay canvas is drawn on the screen only.
    auto* overlay = MakeCanvas("Overlay");
    MakeImage("Green", overlay, {-150, 100}, {100, 100})->GetComponent<ui::Image>()->set_color({0, 1, 0, 1});

    const Bitmap screen = DrawFrame();
    EXPECT_EQ(At(screen, 200, 150), 0xFF0000FFu);
    EXPECT_EQ(At(screen, 390, 290), 0x0000FFFFu);
    EXPECT_EQ(At(screen, 50, 50), 0x00FF00FFu);

    auto target = RenderTexture::Create(80, 60);
    ASSERT_TRUE(target);
    camera->set_targetTexture(target.get());
    camera->Render();
    RenderTexture::set_active(target.get());
    Texture2D image(80, 60);
    ASSERT_TRUE(image.ReadPixels(0, 0, 80, 60, 0, 0));
    RenderTexture::set_active(nullptr);
    // The screen stretched onto 80 x 60: the red rect is the middle half; no overlay.
    const auto& raw = image.GetRawTextureData();
    ASSERT_EQ(raw.size(), 80u * 60 * 3);
    auto rgb = [&](int x, int y) {
        const uint8_t* p = &raw[(static_cast<size_t>(y) * 80 + x) * 3];
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    };
    EXPECT_EQ(rgb(40, 30), 0xFF0000u);
    EXPECT_EQ(rgb(5, 5), 0x0000FFu);
    EXPECT_EQ(rgb(21, 16), 0xFF0000u);
    EXPECT_EQ(rgb(19, 14), 0x0000FFu);
    const auto decoded = DecodeImage(image.EncodeToPNG(), "capture");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(At(*decoded, 40, 30), 0xFF0000FFu);
    EXPECT_EQ(decoded->width, 80);
    // The screen frame skips a camera that draws into an image.
    EXPECT_EQ(At(DrawFrame(), 200, 150), 0xFFFFFFFFu);
    camera->set_targetTexture(nullptr);
}

TEST(ImageCodecTest, PngRoundTripsJpegIsCloseAndGarbageIsRefused) {
    engine::CaptureLog log;
    Bitmap b(3, 2);
    for (size_t i = 0; i < b.pixels.size(); ++i) b.pixels[i] = static_cast<uint8_t>(i * 10);
    const auto png = DecodeImage(EncodePng(b), "round trip");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->pixels, b.pixels);
    Bitmap grey(16, 16);
    for (size_t i = 0; i < grey.pixels.size(); ++i) grey.pixels[i] = i % 4 == 3 ? 255 : 128;
    const auto jpg = DecodeImage(EncodeJpg(grey, 90), "jpeg");
    ASSERT_TRUE(jpg);
    EXPECT_NEAR(jpg->at(8, 8)[0], 128, 3);
    EXPECT_FALSE(DecodeImage("garbage", "UI/garbage.png"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'UI/garbage.png' cannot be decoded"));
    EXPECT_FALSE(DecodeImage("", "UI/empty.png"));
    EXPECT_TRUE(EncodePng(Bitmap()).empty());
}

TEST(ImageGeometryTest, FillShapesAndPreservedAspect) {
    using M = ui::Image::FillMethod;
    struct Case {
        M method;
        int origin;
        float amount;
        bool clockwise;
        std::vector<Vec2> points;  // y down
    };
    const Case cases[] = {
        {M::Horizontal, 0, 0.25f, true, {{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}}},
        {M::Horizontal, 1, 0.25f, true, {{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}},
        {M::Vertical, 0, 0.5f, true, {{0, 0.5f}, {1, 0.5f}, {1, 1}, {0, 1}}},
        // From the bottom-left corner, clockwise from the left edge to the diagonal.
        {M::Radial90, 0, 0.5f, true, {{0, 1}, {0, 0}, {1, 0}}},
        // From the bottom edge's middle, counter-clockwise from the right: the right half.
        {M::Radial180, 0, 0.5f, false, {{0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
        // From the top, clockwise: the top-right quarter of the turn.
        {M::Radial360, 2, 0.25f, true, {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0.5f}}},
        {M::Radial360, 0, 1.0f, true, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {M::Radial360, 0, 0.0f, true, {}},
    };
    for (const Case& c : cases) {
        const auto got = FillPolygon(c.method, c.origin, c.amount, c.clockwise);
        ASSERT_EQ(got.size(), c.points.size()) << int(c.method) << " " << c.origin;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.points[i].x, 1e-5f) << int(c.method) << " point " << i;
            EXPECT_NEAR(got[i].y, c.points[i].y, 1e-5f) << int(c.method) << " point " << i;
        }
    }
    // A 2:1 sprite in a square rect keeps its height share at the pivot; a 1:2 one its width share.
    EXPECT_EQ(PreserveAspect(40, 20, 100, 100, {0.5f, 0.5f}), (UnitRect{0, 0.25f, 1, 0.5f}));
    EXPECT_EQ(PreserveAspect(40, 20, 100, 100, {0.5f, 0}), (UnitRect{0, 0.5f, 1, 0.5f}));
    EXPECT_EQ(PreserveAspect(20, 40, 100, 100, {0, 0.5f}), (UnitRect{0, 0, 0.5f, 1}));
}

// The screen painted by hand, so a frame left undrawn shows.
void PaintScreen(RenderContext& context, Rgba color) {
    context.Bind(nullptr);
    Painter painter(context.sdl());
    painter.Clear(color);
}

TEST_F(RenderPassTest, AFrameThatWouldDrawTheLastOneAgainLeavesItStanding) {
    SpriteAsset* red = MakeSprite("UI/red", Framed(8, 8, 0, 0xFF0000FF, 0));
    SpriteAsset* blue = MakeSprite("UI/blue", Framed(8, 8, 0, 0x0000FFFF, 0));
    auto* image = MakeImage("Image", canvas, {}, {100, 100})->GetComponent<ui::Image>();
    image->set_sprite(red);
    ui::Label* label = MakeLabel(canvas, "42.10", {0, -100}, {200, 60});
    Frame();
    ASSERT_TRUE(renderer->DrawFrameIfChanged({1, 1, 1, 1}));
    EXPECT_EQ(At(context->ReadAll(), 200, 150), 0xFF0000FFu);
    // Each change draws the frame anew; with none the hand-painted screen stays.
    struct Case {
        const char* what;
        uint32_t middle;  // the pixel in the middle of the image afterwards
        std::function<void()> change;
    };
    const ui::Color half{1, 1, 1, 0.5f}, whole{1, 1, 1, 1};
    const Vector2 moved{10, 0};
    const Case cases[] = {
        {"nothing", 0x00FF00FFu, [] {}},
        {"a tint", 0xFF8080FFu, [&] { image->set_color(half); }},
        {"the tint back", 0xFF0000FFu, [&] { image->set_color(whole); }},
        {"a move", 0xFF0000FFu, [&] { Rect(image->gameObject())->set_anchoredPosition(moved); }},
        {"a new text", 0xFF0000FFu, [&] { label->set_text("42.15"); }},
        {"a sprite decoded", 0x0000FFFFu, [&] { image->set_sprite(blue); }},
        {"something else drew", 0x0000FFFFu, [&] { renderer->Invalidate(); }},
        {"nothing again", 0x00FF00FFu, [] {}},
    };
    for (const Case& c : cases) {
        PaintScreen(*context, {0, 1, 0, 1});
        c.change();
        Frame();
        const bool unchanged = c.middle == 0x00FF00FFu;
        EXPECT_EQ(renderer->DrawFrameIfChanged({1, 1, 1, 1}), !unchanged) << c.what;
        const Bitmap frame = context->ReadAll();
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(double(At(frame, 200, 150) >> shift & 0xFF), double(c.middle >> shift & 0xFF), 1) << c.what;
        EXPECT_EQ(At(frame, 5, 5), unchanged ? 0x00FF00FFu : 0xFFFFFFFFu) << c.what;
    }
    // A plain DrawFrame always draws.
    PaintScreen(*context, {0, 1, 0, 1});
    renderer->DrawFrame({1, 1, 1, 1});
    EXPECT_EQ(At(context->ReadAll(), 5, 5), 0xFFFFFFFFu);
}

TEST_F(RenderPassTest, TheScreenIsClearedOnceAFrameByTheLastCameraThatClears) {
    auto camera = [](const char* name, float depth, ui::Color background) {
        auto* c = SceneObject::Create(name)->AddComponent<ui::Camera>();
        c->orthographic = true;
        c->depth = depth;
        c->clearFlags = ui::CameraClearFlags::SolidColor;
        c->backgroundColor = background;
        return c;
    };
    // Without a camera the background is the clear.
    MakeImage("Green", MakeCanvas("Overlay"), {-150, 100}, {100, 100})
        ->GetComponent<ui::Image>()
        ->set_color({0, 1, 0, 1});
    Bitmap frame = DrawFrame({1, 1, 1, 1});
    EXPECT_EQ(renderer->stats().clears, 1u);
    EXPECT_EQ(At(frame, 390, 290), 0xFFFFFFFFu);
    // The later camera's clear covers the earlier camera's canvas; the overlay stays on top.
    ui::Camera* back = camera("Back", 0, {0, 0, 1, 1});
    ui::Camera* front = camera("Front", 1, {1, 1, 0, 1});
    canvas->GetComponent<ui::Canvas>()->set_renderMode(ui::RenderMode::ScreenSpaceCamera);
    canvas->GetComponent<ui::Canvas>()->set_worldCamera(back);
    MakeImage("Red", canvas, {}, {200, 150})->GetComponent<ui::Image>()->set_color({1, 0, 0, 1});
    frame = DrawFrame({1, 1, 1, 1});
    EXPECT_EQ(renderer->stats().clears, 1u);
    EXPECT_EQ(At(frame, 200, 150), 0xFFFF00FFu);
    EXPECT_EQ(At(frame, 50, 50), 0x00FF00FFu);
    // A front camera that does not clear draws over the back one's picture.
    front->clearFlags = ui::CameraClearFlags::Depth;
    frame = DrawFrame({1, 1, 1, 1});
    EXPECT_EQ(renderer->stats().clears, 1u);
    EXPECT_EQ(At(frame, 200, 150), 0xFF0000FFu);
    EXPECT_EQ(At(frame, 390, 290), 0x0000FFFFu);
}

TEST_F(RenderPassTest, StretchedSpritesAreScaledOnceWhileTheyAreDrawn) {
    ScaledCopies* scaled = context->scaledCopies();
    ASSERT_TRUE(scaled);  // headless drawing is software drawing
    SpriteAsset* sprite = MakeSprite("UI/framed", Framed(8, 8, 1, 0x00FF00FF, 0x0000FFFF));
    auto image = [&](Vector2 pos) {
        auto* go = MakeImage("Framed", canvas, pos, {80, 80});
        go->GetComponent<ui::Image>()->set_sprite(sprite);
        return go;
    };
    SceneObject* first = image({-100, 0});
    SceneObject* second = image({100, 0});
    Bitmap frame = DrawFrame();
    EXPECT_EQ(scaled->size(), 1u) << "one stretch for both";
    EXPECT_EQ(At(frame, 100, 150), 0x00FF00FFu);
    EXPECT_EQ(At(frame, 300, 150), 0x00FF00FFu);
    EXPECT_EQ(At(frame, 61, 111) & 0xFFFF00FFu, 0x000000FFu) << "the edge stretched with the rest";
    // Cut by the screen's edge it is stretched as it is drawn, and nothing more is kept.
    SceneObject* cut = image({-200, 0});
    frame = DrawFrame();
    EXPECT_EQ(scaled->size(), 1u);
    EXPECT_EQ(At(frame, 20, 150), 0x00FF00FFu);
    // No longer drawn, the copy is freed after a while.
    for (SceneObject* go : {first, second, cut}) engine::DestroyImmediate(go);
    for (int i = 0; i < 70; ++i) DrawFrame();
    EXPECT_EQ(scaled->size(), 0u);
    EXPECT_EQ(scaled->bytes(), 0u);
}

TEST_F(RenderPassTest, AStretchedCopyHoldsItsTintAndEachTintIsItsOwn) {
    ScaledCopies* scaled = context->scaledCopies();
    ASSERT_TRUE(scaled);
    SpriteAsset* sprite = MakeSprite("UI/light", Framed(8, 8, 1, 0xFFFFFFFF, 0x808080FF));
    auto image = [&](Vector2 pos, ui::Color tint) {
        auto* img = MakeImage("Tinted", canvas, pos, {80, 80})->GetComponent<ui::Image>();
        img->set_sprite(sprite);
        img->set_color(tint);
    };
    image({-100, 0}, {1, 0, 0, 1});
    image({100, 0}, {0, 0, 1, 1});
    const Bitmap frame = DrawFrame();
    EXPECT_EQ(scaled->size(), 2u);
    EXPECT_EQ(At(frame, 100, 150), 0xFF0000FFu);
    EXPECT_EQ(At(frame, 300, 150), 0x0000FFFFu);
}

// Paints skipped under an opaque paint of the whole screen must be only those it hides.
TEST_F(RenderPassTest, OnlyWhatAnOpaqueUnclippedPaintOfTheWholeScreenHidesIsSkipped) {
    PaintScreen(*context, {1, 1, 1, 1});  // a frame that must not show through
    {
        Painter painter(context->sdl());
        painter.Fill(Quad::FromRect({0, 0, 400, 300}), {0, 0, 1, 1});  // hides all before it
        painter.PushClip({0, 0, 20, 20});
        painter.Fill(Quad::FromRect({0, 0, 400, 300}), {0, 1, 0, 1});  // whole screen, but clipped
        painter.PopClip();
        painter.Fill(Quad::FromRect({200, 0, 200, 300}), {0, 0, 0, 0.5f});  // translucent, over the blue
        painter.Fill(Quad::FromRect({100, 100, 10, 10}), {1, 0, 0, 1});
    }
    const Bitmap frame = context->ReadAll();
    EXPECT_EQ(At(frame, 5, 5), 0x00FF00FFu);
    EXPECT_EQ(At(frame, 50, 50), 0x0000FFFFu);
    EXPECT_EQ(At(frame, 105, 105), 0xFF0000FFu);
    EXPECT_EQ(At(frame, 300, 150) & 0xFFFF00FFu, 0x000000FFu);
    EXPECT_NEAR(static_cast<int>((At(frame, 300, 150) >> 8) & 0xFF), 128, 2);
}

// One open font serves every size and style of its face: what a size draws and measures must not depend
// on the sizes and styles the face was set to before.
TEST_F(RenderPassTest, AFaceSetToOtherSizesAndStylesDrawsEachSizeAsAFreshFontWould) {
    struct Case {
        float size;
        bool bold, italic;
    };
    const Case cases[] = {
        {20, false, false}, {33, true, false}, {12, false, true}, {20, true, true}, {57, false, false}};
    auto draw = [](TtfShaper& shaper, const Case& c) {
        TextSettings s;
        s.fontSize = c.size;
        s.bold = c.bold;
        s.italic = c.italic;
        s.wrap = false;
        s.truncate = false;
        TextSpan span;
        span.text = "台積電 TSMC 584.00 ▲";
        const TextLayout layout = LayoutText({span}, s, shaper);
        return std::make_pair(layout.width, RasterizeText(layout, shaper));
    };
    // Each case once on a cache of its own, then all of them in turn on one cache, twice round; with the
    // bold face, and with the regular one emboldened.
    FontChain emboldened = DefaultFontChain();
    emboldened[0].bold.reset();
    for (size_t perFace : {1, 2}) {
        FontCache shared(perFace);
        for (const FontChain& chain : {DefaultFontChain(), emboldened}) {
            TtfShaper sharedShaper(chain, shared);
            std::vector<uint8_t> upright;
            for (int round = 0; round < 2; ++round) {
                for (const Case& c : cases) {
                    FontCache fresh;
                    TtfShaper freshShaper(chain, fresh);
                    const auto [wantWidth, want] = draw(freshShaper, c);
                    const auto [width, got] = draw(sharedShaper, c);
                    SCOPED_TRACE(testing::Message()
                                 << "size " << c.size << " bold " << c.bold << " italic " << c.italic << " bold face "
                                 << chain[0].bold.has_value() << " fonts a face " << perFace);
                    ASSERT_FALSE(want.image.empty());
                    if (&c == &cases[0]) upright = want.image.pixels;
                    if (&c == &cases[3]) {
                        EXPECT_NE(want.image.pixels, upright) << "the style is drawn";
                    }
                    EXPECT_EQ(width, wantWidth);
                    EXPECT_EQ(got.x, want.x);
                    EXPECT_EQ(got.y, want.y);
                    EXPECT_EQ(got.image.width, want.image.width);
                    EXPECT_EQ(got.image.height, want.image.height);
                    EXPECT_TRUE(got.image.pixels == want.image.pixels);
                }
            }
        }
        EXPECT_EQ(shared.openCount(), 2u) << "the regular and the bold face, whatever the sizes";
        EXPECT_EQ(shared.fontCount(), 2 * perFace);
        EXPECT_GT(shared.resizes(), 0u);
    }
}

// A sprite of one colour is stretched as one small tile copied over the place: the pixels must be those
// of a stretch of any other picture (a copy of the whole size, or SDL's stretch where the place is cut),
// opaque or not, tinted or not, whole or cut by the clip and the screen's edge.
TEST_F(RenderPassTest, AOneColourStretchIsTiledWithTheStretchsOwnPixels) {
    ScaledCopies* scaled = context->scaledCopies();
    ASSERT_TRUE(scaled);
    struct Case {
        const char* name;
        uint32_t pixel;
        Rgba tint;
        RectF place;
        std::optional<RectF> clip;
    };
    const Case cases[] = {
        {"opaque", 0x336699FF, {1, 1, 1, 1}, {10, 20, 380, 260}, {}},
        {"opaque tinted", 0xFFFFFFFF, {0.1f, 0.5f, 0.9f, 1}, {0, 0, 400, 300}, {}},
        {"translucent", 0x20408080, {1, 1, 1, 1}, {5, 7, 301, 211}, {}},
        {"faded and tinted", 0xFFFFFFFF, {0.06f, 0.08f, 0.13f, 0.7f}, {-50, -30, 500, 400}, {}},
        {"clipped", 0xC0C0C0FF, {1, 0.5f, 0.25f, 0.9f}, {20, 20, 360, 260}, RectF{50, 40, 120, 90}},
    };
    Bitmap backdrop(400, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            uint8_t* p = backdrop.at(x, y);
            p[0] = uint8_t(x * 255 / 399), p[1] = uint8_t(y * 255 / 299), p[2] = uint8_t((x + y) & 0xFF), p[3] = 255;
        }
    const TextureView under = UploadTexture(context->sdl(), backdrop, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap picture = Framed(8, 8, 0, c.pixel, 0);
        const TextureView flat = UploadTexture(context->sdl(), picture, true);
        ASSERT_TRUE(flat.flat);
        TextureView unknown = flat;  // drawn as any picture is
        unknown.flat = false;
        auto paint = [&](ScaledCopies* copies, const TextureView& view) {
            PaintScreen(*context, {0, 0, 0, 1});
            {
                Painter painter(context->sdl(), copies);
                painter.Draw(under, Quad::FromRect({0, 0, 400, 300}), {1, 1, 1, 1});
                if (c.clip) painter.PushClip(*c.clip);
                painter.Draw(view, Quad::FromRect(c.place), c.tint);
                if (c.clip) painter.PopClip();
            }
            return context->ReadAll();
        };
        ScaledCopies whole(context->sdl());
        const Bitmap want = paint(&whole, unknown);
        const Bitmap got = paint(scaled, flat);
        EXPECT_LE(scaled->bytes(), 256u << 10) << "a tile, not a copy of the whole size";
        EXPECT_TRUE(got.pixels == want.pixels);
        scaled->Clear();
        SDL_DestroyTexture(flat.texture);
    }
    EXPECT_FALSE(UploadTexture(context->sdl(), Framed(8, 8, 1, 0xFFFFFFFF, 0xFFFFFFFE), true).flat);
    SDL_DestroyTexture(under.texture);
}

// What the renderer frees at a frame's end is counted, and enough of it since the last time hands the
// heap's free pages back once.
TEST(HeapTrimTest, TrimsOnceEnoughWasFreedSinceTheLastTime) {
    HeapTrim trim(1000);
    EXPECT_FALSE(trim.Settle());
    trim.Freed(600);
    EXPECT_FALSE(trim.Settle());
    trim.Freed(400);
    EXPECT_TRUE(trim.Settle());
    EXPECT_EQ(trim.trims(), 1u);
    EXPECT_EQ(trim.pending(), 0u);
    EXPECT_FALSE(trim.Settle());
    EXPECT_EQ(trim.trims(), 1u);
}

TEST_F(RenderPassTest, TexturesFreedAtAFramesEndAreCountedTowardsATrim) {
    HeapTrim& trim = HeapTrim::Shared();
    SpriteAsset* sprite = MakeSprite("UI/big", Framed(1100, 1000, 0, 0xFF0000FF, 0));  // 4.4 MB of pixels
    ASSERT_TRUE(sprite);
    engine::SceneObject* image = MakeImage("Big", canvas, {}, {40, 40});
    image->GetComponent<ui::Image>()->set_sprite(sprite);
    DrawFrame();
    ui::Label* label = MakeLabel(canvas, "台積電", {}, {200, 60});
    DrawFrame();
    const uint64_t trims = trim.trims();
    ASSERT_TRUE(store->Unload(sprite));
    engine::DestroyImmediate(image);
    DrawFrame();
    EXPECT_EQ(trim.trims(), trims + 1) << "the sprite's 4.4 MB";
    EXPECT_EQ(trim.pending(), 0u);
    // A label's texture freed with its owner counts too, below the threshold.
    engine::DestroyImmediate(label->gameObject());
    DrawFrame();
    EXPECT_GT(trim.pending(), 0u);
    EXPECT_EQ(trim.trims(), trims + 1);
}

}  // namespace
