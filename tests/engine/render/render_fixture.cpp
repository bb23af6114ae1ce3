/*
 * Gives each render test a temporary resource folder, an asset store reading from it, and a
 * renderer over a headless context of 400 x 300 unless the test picks another size. Pictures go
 * from memory to PNG files and come back through the store as sprites. A drawn frame is returned
 * as a bitmap whose pixels the test can check.
 */
#include "render_fixture.h"

#include <filesystem>
#include <fstream>

#include "engine/core/scene_object.h"
#include "engine/ui/widgets/label.h"

namespace testing_support {

using engine::render::Bitmap;

void RenderTest::SetUp() {
    UITest::SetUp();
    store = std::make_unique<engine::AssetStore>(resources.path());
    UseScreen(400, 300);
}

// The renderer goes before the context it was built on, and the store outlasts the base teardown.
void RenderTest::TearDown() {
    renderer.reset();
    context.reset();
    UITest::TearDown();
    store.reset();
}

void RenderTest::UseScreen(int width, int height) {
    engine::DeviceInfo d = engine::Device();
    d.screenWidth = width;
    d.screenHeight = height;
    d.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    engine::SetDevice(d);
    // The renderer holds on to the old context, so it must go before the assignment below destroys
    // that context.
    renderer.reset();
    context = engine::render::RenderContext::CreateHeadless(width, height);
    // On failure this returns from UseScreen alone, with renderer still null.
    ASSERT_TRUE(context);
    renderer = std::make_unique<engine::render::UiRenderer>(*context);
}

Bitmap RenderTest::DrawFrame(engine::render::Rgba background) {
    Frame();
    renderer->DrawFrame(background);
    return context->ReadAll();
}

engine::SpriteAsset* RenderTest::MakeSprite(const std::string& name, const Bitmap& picture,
                                            std::optional<engine::SpriteBorder> border) {
    std::filesystem::create_directories((resources / name).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it.
    std::ofstream(resources / (name + ".png"), std::ios::binary) << engine::render::EncodePng(picture);
    if (border) {
        std::ofstream(resources / (name + ".png.json")) << "{\"border\": [" << border->left << ", " << border->bottom
                                                        << ", " << border->right << ", " << border->top << "]}";
    }
    return dynamic_cast<engine::SpriteAsset*>(store->Load(name, engine::AssetKind::Sprite));
}

Bitmap RenderTest::Framed(int w, int h, int edge, uint32_t fill, uint32_t frame) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // With w = h = 8 and edge 1, rows and columns 0 and 7 take the frame colour; edge 0
            // leaves only fill.
            const bool onEdge = x < edge || y < edge || x >= w - edge || y >= h - edge;
            const uint32_t c = onEdge ? frame : fill;
            uint8_t* p = b.at(x, y);
            // Colours are 0xRRGGBBAA: 0x336699FF is stored as bytes 33, 66, 99, FF.
            p[0] = uint8_t(c >> 24);
            p[1] = uint8_t(c >> 16);
            p[2] = uint8_t(c >> 8);
            p[3] = uint8_t(c);
        }
    }
    return b;
}

engine::ui::Label* RenderTest::MakeLabel(engine::SceneObject* parent, const std::string& text, engine::Vector2 pos,
                                         engine::Vector2 size, int fontSize) {
    auto* go = MakeUI("Label", parent, pos, size);
    auto* label = go->AddComponent<engine::ui::Label>();
    label->set_text(text);
    label->set_fontSize(fontSize);
    label->set_color(engine::ui::Color::black());
    return label;
}

}  // namespace testing_support
