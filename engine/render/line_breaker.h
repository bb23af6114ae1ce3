#pragma once
// Line-break opportunities after the Unicode line breaking algorithm (UAX #14) of ICU, for the zh-TW
// locale: between Chinese characters, after spaces, never before closing punctuation such as "，" or
// "。" nor inside a number such as "1,234.50"; a line feed is a forced break. Main thread only.

#include <string_view>
#include <vector>

namespace engine::render {

struct LineBreak {
    size_t position = 0;  // code point index where a new line may start (the text's length for the end)
    bool hard = false;    // a line must end here (after a line feed)
    friend bool operator==(const LineBreak&, const LineBreak&) = default;
};

// In order, ending with the text's length; empty for an empty text.
std::vector<LineBreak> FindLineBreaks(std::u32string_view text);

}  // namespace engine::render
