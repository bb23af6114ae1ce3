#pragma once
// Rich text: <color=#RRGGBB[AA]> or <color=name>, <b>, <i> and <size=N> with their closing tags, parsed
// once into runs of plain text with one style each. Tags nest; a closing tag that does not close the
// innermost open tag, and anything that is not one of these tags, stays in the text as written. A tag
// left open applies to the end.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/widgets/color.h"

namespace engine::ui {

struct TextRun {
    std::string text;
    std::optional<Color> color;  // none: the label's colour
    bool bold = false;
    bool italic = false;
    float size = 0;  // 0: the label's size
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

std::vector<TextRun> ParseRichText(std::string_view text);
// The text without its tags, as a reader sees it.
std::string VisibleText(std::string_view text);

}  // namespace engine::ui
