#pragma once
// A renderer that records the commands of the last Repaint, measuring text with the fixed metrics of
// SimpleMeasureText (tests, and headless runs that want to see what would be drawn).

#include <string_view>
#include <vector>

#include "engine/ui/gui/gui_renderer.h"

namespace engine::gui {

class RecordingRenderer : public Renderer {
public:
    Vector2 MeasureText(std::string_view text, int fontSize, float wrapWidth) override {
        return SimpleMeasureText(text, fontSize, wrapWidth);
    }
    void BeginRepaint(int, int) override {
        commands_.clear();
        ++repaints_;
    }
    void Draw(const DrawCommand& command) override { commands_.push_back(command); }

    const std::vector<DrawCommand>& commands() const { return commands_; }
    int repaints() const { return repaints_; }

    // The texts drawn, in drawing order.
    std::vector<std::string> Texts() const;
    // The first text command with exactly this text; null when there is none.
    const DrawCommand* FindText(std::string_view text) const;
    // The background drawn under the first text command with this text (the rect command just before
    // it with the same style); null when there is none.
    const DrawCommand* FindBackground(std::string_view text) const;

private:
    std::vector<DrawCommand> commands_;
    int repaints_ = 0;
};

}  // namespace engine::gui
