#pragma once
// The immediate-mode GUI (the debug menu) drawn on SDL. Text is measured with the default fonts so the
// GUI's automatic layout fits what is drawn. Repaint commands are kept and drawn by Flush after the UI's
// frame, so the GUI lies on top; a rectangle is its flat colour with its border widths as a darker frame,
// a text is laid out in its rectangle as the command says and kept as a texture while it is drawn again
// in later frames. GUI coordinates (screen pixels from the top left) are stretched onto the target.

#include <vector>

#include "engine/render/render_context.h"
#include "engine/ui/gui/gui_renderer.h"

namespace engine::render {

class GuiRenderer final : public gui::Renderer {
public:
    // Installs itself as the GUI's renderer while it lives.
    explicit GuiRenderer(RenderContext& context);
    ~GuiRenderer() override;
    GuiRenderer(const GuiRenderer&) = delete;
    GuiRenderer& operator=(const GuiRenderer&) = delete;

    gui::Vector2 MeasureText(std::string_view text, int fontSize, float wrapWidth) override;
    void BeginRepaint(int screenWidth, int screenHeight) override;
    void Draw(const gui::DrawCommand& command) override;

    // Draws the last Repaint's commands onto the bound target (the screen).
    void Flush();
    size_t commandCount() const noexcept { return commands_.size(); }

private:
    RenderContext& context_;
    std::vector<gui::DrawCommand> commands_;
    int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace engine::render
