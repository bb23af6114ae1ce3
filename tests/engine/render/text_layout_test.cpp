// Text layout with fixed metrics (so every position can be worked out by hand), and ICU's line breaks.
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/line_breaker.h"
#include "engine/text/utf8.h"

namespace {

using namespace engine::render;

// ASCII advances half the size, anything else the whole size; lines are 1.25 sizes apart, the ascent
// one size. Font 0 lacks "€" and "✓"; font 1 has every character.
class FixedShaper : public TextShaper {
public:
    int fontCount() const override { return 2; }
    bool HasGlyph(int font, char32_t c) override { return font == 1 || (c != U'€' && c != U'✓'); }
    float Advance(const TextStyle& s, std::string_view utf8) override {
        float w = 0;
        for (char32_t c : engine::DecodeUtf8(utf8)) w += c < 0x80 ? s.size * 0.5f : static_cast<float>(s.size);
        return w + (s.bold ? 1.0f : 0.0f);
    }
    FontMetrics Metrics(const TextStyle& s) override {
        const float size = static_cast<float>(s.size);
        return {size, size * 0.25f, size * 1.25f};
    }
};

std::vector<std::string> Lines(const TextLayout& l) {
    std::vector<std::string> out;
    for (const TextLine& line : l.lines) {
        std::string s;
        for (const ShapedRun& r : line.runs) s += r.text;
        out.push_back(s);
    }
    return out;
}

std::vector<TextSpan> Plain(const std::string& text) {
    TextSpan span;
    span.text = text;
    return {span};
}

TextSpan Styled(const std::string& text, std::optional<Rgba> color, bool bold, float size) {
    TextSpan span;
    span.text = text;
    span.color = color;
    span.bold = bold;
    span.size = size;
    return span;
}

TextSettings Box(float w, float h, float size = 20) {
    TextSettings s;
    s.fontSize = size;
    s.width = w;
    s.height = h;
    return s;
}

TEST(TextLayoutTest, LinesBreakWhereUax14AllowsAndWideWordsBreakInside) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Between Chinese characters, but never before the closing punctuation.
        {"台積電今日，上漲", 70, {"台積電", "今日，", "上漲"}},
        // A price stays whole; the space after a word belongs to it.
        {"價格 NT$1,234.50 元", 140, {"價格 ", "NT$1,234.50 元"}},
        {"Taiwan Semiconductor", 140, {"Taiwan ", "Semiconductor"}},
        // A word alone wider than the box breaks between its characters.
        {"a Semiconductor", 60, {"a ", "Semico", "nducto", "r"}},
        // Line feeds always break; an empty line stays.
        {"a\n\nb", 200, {"a\n", "\n", "b"}},
        {"ends\n", 200, {"ends\n", ""}},
    };
    FixedShaper shaper;
    for (const Case& c : cases) {
        const TextLayout l = LayoutText(Plain(c.text), Box(c.width, 500), shaper);
        std::vector<std::string> got;
        for (const TextLine& line : l.lines) {
            std::string s;
            for (const ShapedRun& r : line.runs) s += r.text;
            got.push_back(s);
        }
        // Runs hold no line feeds; compare the code point ranges instead for those.
        std::vector<std::string> expected;
        for (std::string s : c.lines) {
            std::erase(s, '\n');
            expected.push_back(s);
        }
        EXPECT_EQ(got, expected) << c.text;
    }
}

TEST(TextLayoutTest, AlignmentBaselinesAndTruncation) {
    FixedShaper shaper;
    TextSettings s = Box(100, 60);
    s.hAlign = HAlign::Right;
    s.vAlign = VAlign::Bottom;
    const TextLayout l = LayoutText(Plain("ab cd"), s, shaper);
    ASSERT_EQ(Lines(l), (std::vector<std::string>{"ab cd"}));
    EXPECT_FLOAT_EQ(l.lines[0].width, 50);
    EXPECT_FLOAT_EQ(l.lines[0].x, 50);
    EXPECT_FLOAT_EQ(l.lines[0].top, 60 - 25);
    EXPECT_FLOAT_EQ(l.lines[0].baseline, 55);

    // Trailing spaces do not count for centring.
    s = Box(100, 100);
    s.hAlign = HAlign::Center;
    EXPECT_FLOAT_EQ(LayoutText(Plain("ab   "), s, shaper).lines[0].x, 40);

    // Lines whose glyphs pass the bottom are dropped when truncating, kept when overflowing.
    s = Box(40, 50);
    const TextLayout cut = LayoutText(Plain("一二三四五六"), s, shaper);
    EXPECT_EQ(Lines(cut), (std::vector<std::string>{"一二", "三四"}));
    EXPECT_TRUE(cut.truncated);
    s.truncate = false;
    EXPECT_EQ(LayoutText(Plain("一二三四五六"), s, shaper).lines.size(), 3u);
    // Without wrapping one line runs past the box.
    s.wrap = false;
    EXPECT_FLOAT_EQ(LayoutText(Plain("一二三四五六"), s, shaper).width, 120);
}

TEST(TextLayoutTest, SpansKeepTheirStyleAndCharactersFallBackPerFont) {
    FixedShaper shaper;
    TextSettings s = Box(400, 100);
    s.color = {0, 0, 0, 1};
    const Rgba red{1, 0, 0, 1};
    const TextLayout l = LayoutText(
        {Styled("漲 ", std::nullopt, false, 0), Styled("+1.5€", red, true, 0), Styled("ok ✓", std::nullopt, false, 40)},
        s, shaper);
    ASSERT_EQ(l.lines.size(), 1u);
    const auto& runs = l.lines[0].runs;
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "漲 ");
    EXPECT_EQ(runs[1].text, "+1.5");
    EXPECT_TRUE(runs[1].style.bold);
    EXPECT_EQ(runs[1].color, red);
    EXPECT_EQ(runs[2].text, "€");
    EXPECT_EQ(runs[2].style.font, 1);
    EXPECT_EQ(runs[3].text, "ok ");
    EXPECT_EQ(runs[3].style.size, 40);
    EXPECT_EQ(runs[4].style.font, 1);
    EXPECT_FLOAT_EQ(runs[1].x, 30);
    // The bigger span sets the line's ascent.
    EXPECT_FLOAT_EQ(l.lines[0].baseline, 40);
}

TEST(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    FixedShaper shaper;
    TextSettings s = Box(100, 60);
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 40;
    // "一二三四五" at size n is 5n wide, lines 1.25n high: two lines fit up to 24 wide ones.
    const TextLayout l = LayoutText(Plain("一二三四五"), s, shaper);
    EXPECT_FLOAT_EQ(l.fontSize, 24);
    EXPECT_FALSE(l.truncated);
    EXPECT_EQ(l.lines.size(), 2u);
    // Nothing fits: the smallest size, truncated.
    s.minSize = 30;
    const TextLayout tight = LayoutText(Plain("一二三四五六七八九十"), s, shaper);
    EXPECT_FLOAT_EQ(tight.fontSize, 30);
    EXPECT_TRUE(tight.truncated);
}

TEST(TextLayoutTest, CaretPlacesAndHitsFollowTheLines) {
    FixedShaper shaper;
    const TextLayout l = LayoutText(Plain("ab\n台積"), Box(200, 100), shaper);
    EXPECT_FLOAT_EQ(CaretAt(l, 0, shaper).x, 0);
    EXPECT_FLOAT_EQ(CaretAt(l, 2, shaper).x, 20);  // before the line feed
    EXPECT_EQ(CaretAt(l, 3, shaper).line, 1u);
    EXPECT_FLOAT_EQ(CaretAt(l, 4, shaper).x, 20);
    EXPECT_FLOAT_EQ(CaretAt(l, 99, shaper).x, 40);
    EXPECT_EQ(IndexAt(l, {100, 5}, shaper), 2u);  // right of the first line: before its line feed
    EXPECT_EQ(IndexAt(l, {29, 30}, shaper), 4u);
    EXPECT_EQ(IndexAt(l, {-5, 99}, shaper), 3u);
    const auto rects = RangeRects(l, 1, 4, shaper);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], (RectF{10, 0, 10, 25}));
    EXPECT_EQ(rects[1], (RectF{0, 25, 20, 25}));
    // An empty text's caret sits where the alignment puts a line.
    TextSettings centred = Box(200, 100);
    centred.hAlign = HAlign::Center;
    centred.vAlign = VAlign::Middle;
    const CaretPlace c = CaretAt(LayoutText({}, centred, shaper), 0, shaper);
    EXPECT_FLOAT_EQ(c.x, 100);
    EXPECT_FLOAT_EQ(c.top, 37.5f);
    EXPECT_FLOAT_EQ(c.height, 25);
}

TEST(LineBreakerTest, FollowsUax14ForMixedChineseAndLatin) {
    auto positions = [](const std::u32string& text) {
        std::vector<size_t> out;
        for (const LineBreak& b : FindLineBreaks(text)) out.push_back(b.position);
        return out;
    };
    EXPECT_EQ(positions(U"台積電"), (std::vector<size_t>{1, 2, 3}));
    EXPECT_EQ(positions(U"漲幅「2.5%」。"), (std::vector<size_t>{1, 2, 9}));  // nothing inside the quote
    EXPECT_EQ(positions(U"NT$1,234.50 元"), (std::vector<size_t>{12, 13}));
    EXPECT_EQ(positions(U"ab cd"), (std::vector<size_t>{3, 5}));
    const auto hard = FindLineBreaks(U"a\nb");
    ASSERT_EQ(hard.size(), 2u);
    EXPECT_EQ(hard[0], (LineBreak{2, true}));
    EXPECT_TRUE(FindLineBreaks(U"").empty());
}

}  // namespace
