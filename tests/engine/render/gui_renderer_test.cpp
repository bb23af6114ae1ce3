// The immediate-mode GUI drawn on SDL: its text measured with the real fonts and its commands drawn
// over the UI's frame.
#include "engine/render/gui_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/render/label_cache.h"
#include "engine/render/label_text.h"
#include "engine/ui/gui/gui.h"
#include "engine/ui/gui/gui_pass.h"
#include "engine/ui/widgets/image.h"
#include "render_fixture.h"

namespace {

namespace gui = engine::gui;
using namespace engine::render;

class Host : public engine::Component {};

class GuiRendererTest : public testing_support::RenderTest {};

TEST_F(GuiRendererTest, DrawsOverTheUiWithTheRealFonts) {
    GuiRenderer guiRenderer(*context);
    EXPECT_EQ(gui::CurrentRenderer(), &guiRenderer);
    // Measured as the text engine lays it out, not by the fixed estimate.
    TextSettings s;
    s.fontSize = 20;
    s.truncate = false;
    s.wrap = false;
    TextSpan span;
    span.text = "偵錯選單 Debug";
    const TextLayout l = LayoutText({span}, s, ShaperFor(static_cast<const engine::ui::FontAsset*>(nullptr)));
    EXPECT_EQ(guiRenderer.MeasureText("偵錯選單 Debug", 20, 0).x, std::ceil(l.width));
    EXPECT_NE(guiRenderer.MeasureText("偵錯選單 Debug", 20, 0).x, gui::SimpleMeasureText("偵錯選單 Debug", 20, 0).x);

    // A UI image under a GUI box at the top left.
    auto* canvas = MakeCanvas();
    MakeImage("Under", canvas, {}, {400, 300})->GetComponent<engine::ui::Image>()->set_color({0, 0, 1, 1});
    Host* host = engine::SceneObject::Create("gui")->AddComponent<Host>();
    gui::AddGuiCallback(host, [] {
        gui::Style box = gui::skin().box;
        box.normal.background = {1, 0, 0, 1};
        box.border = {4, 4, 4, 4};
        gui::Box({10, 10, 200, 60}, "", box);
        gui::Label({10, 100, 300, 40}, "漲跌 +1.25%");
    });
    Frame();
    renderer->DrawFrame();
    guiRenderer.Flush();
    const Bitmap frame = context->ReadAll();
    EXPECT_EQ(frame.at(100, 40)[0], 255);  // the box's colour over the blue
    EXPECT_EQ(frame.at(100, 40)[2], 0);
    EXPECT_LT(frame.at(12, 40)[0], 255);    // its darker frame
    EXPECT_EQ(frame.at(300, 250)[2], 255);  // the UI around it
    size_t light = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 10; x < 200; ++x) light += frame.at(x, y)[0] > 128;
    EXPECT_GT(light, 50u);  // the label's white text
    // Drawing the same text again reuses its texture.
    const uint64_t misses = context->labels().misses();
    Frame();
    renderer->DrawFrame();
    guiRenderer.Flush();
    EXPECT_EQ(context->labels().misses(), misses);
}

}  // namespace
