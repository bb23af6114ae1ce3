#pragma once
// What the immediate-mode GUI needs from a drawing backend: text measurement for layout, and the drawing
// of flat rectangles and text in Repaint. The GUI does the clipping arithmetic itself: every command
// carries the screen rectangle it must be clipped to, and commands wholly outside it are never sent.
//
// Without a renderer the GUI measures text with the fixed metrics of `SimpleMeasureText` and draws nothing.

#include <string>
#include <string_view>

#include "engine/ui/gui/gui_style.h"
#include "engine/ui/gui/gui_types.h"

namespace engine::gui {

struct DrawCommand {
    enum class Kind { Rect, Text };

    Kind kind = Kind::Rect;
    Rect rect;  // screen coordinates; for text, the area inside the style's padding
    Rect clip;  // draw only inside this
    Color color;
    RectOffset border;  // Rect: the style's border widths
    std::string text;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    std::string style;  // the style's name
    StyleStateKind state = StyleStateKind::Normal;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Size of `text` at `fontSize`: lines break at '\n' and, when wrapWidth > 0, where a line would pass it.
    virtual Vector2 MeasureText(std::string_view text, int fontSize, float wrapWidth) = 0;
    virtual void BeginRepaint(int /*screenWidth*/, int /*screenHeight*/) {}
    virtual void Draw(const DrawCommand& command) = 0;
    virtual void EndRepaint() {}
};

// The renderer of the GUI passes; null for none. Not owned.
void SetRenderer(Renderer* renderer);
Renderer* CurrentRenderer();

// Fixed metrics, so that layouts can be worked out by hand: an ASCII character advances half the font
// size and any other character the whole font size; a line is 1.25 times the font size high. Wrapping
// breaks at spaces, and inside a word only when the word alone is too wide.
Vector2 SimpleMeasureText(std::string_view text, int fontSize, float wrapWidth);

}  // namespace engine::gui
