#pragma once
// A headless drawing device over a fresh engine, with helpers that build sprites (pictures made in the
// test, written as files so they load like the game's) and draw a frame.

#include <memory>
#include <optional>
#include <string>

#include "engine/io/assets.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_context.h"
#include "engine/render/ui_renderer.h"
#include "support/temp_dir.h"
#include "support/ui_fixture.h"

namespace testing_support {

class RenderTest : public UITest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The screen (and the headless screen image) becomes width x height.
    void UseScreen(int width, int height);
    // Runs a frame, draws it and reads it back.
    engine::render::Bitmap DrawFrame(engine::render::Rgba background = {1, 1, 1, 1});

    // A sprite from a picture, with a nine-slice border when given ({left, bottom, right, top}).
    engine::SpriteAsset* MakeSprite(const std::string& name, const engine::render::Bitmap& picture,
                                    std::optional<engine::SpriteBorder> border = std::nullopt);
    // A picture of w x h filled with one colour, its outermost `edge` pixels in another.
    static engine::render::Bitmap Framed(int w, int h, int edge, uint32_t fill, uint32_t frame);

    // A label under `parent` at `pos` of `size`.
    static engine::ui::Label* MakeLabel(engine::SceneObject* parent, const std::string& text, engine::Vector2 pos,
                                        engine::Vector2 size, int fontSize = 28);

    std::unique_ptr<engine::render::RenderContext> context;
    std::unique_ptr<engine::render::UiRenderer> renderer;
    testsupport::TempDir resources;
    std::unique_ptr<engine::AssetStore> store;
};

}  // namespace testing_support
