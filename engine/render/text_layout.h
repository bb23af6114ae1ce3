#pragma once
// Text layout: styled spans (a label's rich-text runs) become lines of shaped runs in a box. Each
// character is drawn with the first font of the chain that has it; lines break at the opportunities of
// UAX #14 (line_breaker.h), inside a word only when the word alone is wider than the box; a line feed
// always breaks. Lines are aligned in the box; lines that do not fit below it are dropped when
// truncating; best fit picks the largest size in a range at which the text fits. Coordinates are output
// pixels from the box's top left, y down; baselines are whole pixels.

#include <optional>
#include <string>
#include <vector>

#include "engine/render/render_types.h"
#include "engine/render/text_shaper.h"
#include "engine/ui/layout/text_anchor.h"

namespace engine::render {

struct TextSpan {
    std::string text;           // UTF-8, without markup
    std::optional<Rgba> color;  // none: the settings' colour
    bool bold = false;
    bool italic = false;
    float size = 0;  // pixels at the base size; 0: the base size
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// The column and the row of an anchor.
HAlign HAlignOf(ui::TextAnchor a);
VAlign VAlignOf(ui::TextAnchor a);

struct TextSettings {
    float fontSize = 14;  // pixels
    bool bold = false;
    bool italic = false;
    Rgba color;
    float width = 0, height = 0;  // the box
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;
    bool truncate = true;  // drop the lines that do not fit in the box's height
    float lineSpacing = 1;
    bool bestFit = false;
    float minSize = 10, maxSize = 40;  // pixels
    float sizeStep = 1;                // best fit tries sizes minSize + k * sizeStep
};

struct ShapedRun {
    std::string text;  // UTF-8, without line feeds
    TextStyle style;
    Rgba color;
    float x = 0;  // from the line's start
    float width = 0;
    size_t first = 0;  // code point index into the whole text
    size_t count = 0;  // code points, line feeds included
};

struct TextLine {
    std::vector<ShapedRun> runs;
    float x = 0;  // the aligned start in the box
    float top = 0, baseline = 0, height = 0;
    float width = 0;            // without trailing spaces
    size_t first = 0, end = 0;  // code points
};

// The caret before code point `index` (clamped to the text): its x, the top and height of its line.
struct CaretPlace {
    float x = 0, top = 0, height = 0;
    size_t line = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    CaretPlace emptyCaret;  // where the caret of an empty text goes (aligned in the box)
    float fontSize = 0;     // the base size drawn (best fit may have changed it)
    float width = 0;        // widest line
    float height = 0;       // of the kept lines
    size_t codePoints = 0;
    bool truncated = false;  // lines were dropped
};

TextLayout LayoutText(const std::vector<TextSpan>& spans, const TextSettings& settings, TextShaper& shaper);

CaretPlace CaretAt(const TextLayout& layout, size_t index, TextShaper& shaper);
// The boxes covering code points [start, end), one per line they lie on.
std::vector<RectF> RangeRects(const TextLayout& layout, size_t start, size_t end, TextShaper& shaper);
// The caret index nearest to a point in box coordinates.
size_t IndexAt(const TextLayout& layout, Vec2 point, TextShaper& shaper);

}  // namespace engine::render
