/*
 * Turns styled spans into positioned lines and answers caret questions about them. LayoutText
 * decodes the spans once into code points, each with its span and font, then runs the layout at
 * one size, or at several when it searches for the best fit. A layout pass groups the text between
 * break opportunities into measured pieces, fills lines with them, merges the pieces into runs and
 * aligns the result in the box. The caret functions work from a finished layout, so they need a
 * shaper that measures as the one that built it did.
 */
#include "engine/render/text_layout.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>

#include "engine/render/line_breaker.h"
#include "engine/text/utf8.h"

namespace engine::render {
namespace {

bool IsNewline(char32_t c) {
    return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029 || c == 0x85 || c == 0x0B || c == 0x0C;
}
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }
// Characters drawn with whatever font the one before them has.
bool FollowsPrevious(char32_t c) {
    // Keeping these in the previous font leaves a letter with its marks, joiners and variation
    // selectors in one run, where they are shaped together, and a space does not split a run.
    if (IsSpace(c) || IsNewline(c) || c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) return true;
    const int8_t type = u_charType(static_cast<UChar32>(c));
    return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK;
}

// The text prepared once for every size tried: code points, their span and font, break opportunities.
struct Prepared {
    std::u32string text;
    // span and font run parallel to text: entry i belongs to code point i.
    std::vector<int> span;
    std::vector<int> font;
    std::vector<LineBreak> breaks;
};

Prepared Prepare(const std::vector<TextSpan>& spans, TextShaper& shaper) {
    Prepared p;
    for (size_t i = 0; i < spans.size(); ++i) {
        for (char32_t c : DecodeUtf8(spans[i].text)) {
            p.text += c;
            p.span.push_back(static_cast<int>(i));
        }
    }
    p.font.resize(p.text.size(), 0);
    int current = -1;
    for (size_t i = 0; i < p.text.size(); ++i) {
        const char32_t c = p.text[i];
        int chosen = -1;
        if (FollowsPrevious(c) && current >= 0) {
            chosen = current;
        } else {
            // The first font of the chain with the glyph wins, even right after a character that
            // needed a later font.
            for (int f = 0; f < shaper.fontCount() && chosen < 0; ++f)
                if (shaper.HasGlyph(f, c)) chosen = f;
            // With no font for it, the character stays in the current font, or takes font 0 at the
            // start of the text.
            if (chosen < 0) chosen = current >= 0 ? current : 0;
        }
        p.font[i] = current = chosen;
    }
    p.breaks = FindLineBreaks(p.text);
    return p;
}

// A stretch of text in one span and one font, measured as a unit; first and count are code points
// of the whole text.
struct Piece {
    size_t first = 0, count = 0;
    int span = 0, font = 0;
    float width = 0;
    float trimmed = 0;  // without trailing spaces
    bool blank = true;  // only spaces and line feeds
};

// Measures pieces of the prepared text at one size. It holds references, so what it was built from
// must outlive it.
struct Builder {
    const Prepared& p;
    const std::vector<TextSpan>& spans;
    const TextSettings& s;
    TextShaper& shaper;
    float size;

    TextStyle Style(int span, int font) const {
        const TextSpan& sp = spans[static_cast<size_t>(span)];
        // A span's own size is given at the base size and scales with it: a base of 14 tried at 28
        // turns a span of 10 into 20 pixels.
        const float scale = s.fontSize > 0 ? size / s.fontSize : 1.0f;
        const float px = sp.size > 0 ? sp.size * scale : size;
        return {font, std::max(1, static_cast<int>(std::lround(px))), s.bold || sp.bold, s.italic || sp.italic};
    }
    TextStyle BaseStyle() const { return {0, std::max(1, static_cast<int>(std::lround(size))), s.bold, s.italic}; }

    // Line feeds at the end are dropped, as they must not reach the shaper or the renderer; with
    // trim the spaces before them go too.
    std::string Utf8(size_t first, size_t count, bool trim) const {
        size_t end = first + count;
        while (end > first && IsNewline(p.text[end - 1])) --end;
        if (trim)
            while (end > first && IsSpace(p.text[end - 1])) --end;
        std::string out;
        for (size_t i = first; i < end; ++i) AppendUtf8(out, p.text[i]);
        return out;
    }

    void Measure(Piece& piece) const {
        const TextStyle st = Style(piece.span, piece.font);
        const std::string full = Utf8(piece.first, piece.count, false);
        piece.width = shaper.Advance(st, full);
        const std::string trimmed = Utf8(piece.first, piece.count, true);
        // Equal lengths mean nothing was trimmed, which saves a second measurement.
        piece.trimmed = trimmed.size() == full.size() ? piece.width : shaper.Advance(st, trimmed);
        piece.blank = trimmed.empty();
    }

    // The pieces of [first, end): split where the span or the font changes.
    std::vector<Piece> Pieces(size_t first, size_t end) const {
        std::vector<Piece> out;
        for (size_t i = first; i < end; ++i) {
            if (out.empty() || out.back().span != p.span[i] || out.back().font != p.font[i]) {
                Piece piece;
                piece.first = i;
                piece.span = p.span[i];
                piece.font = p.font[i];
                out.push_back(piece);
            }
            ++out.back().count;
        }
        for (Piece& piece : out) Measure(piece);
        return out;
    }

    // Takes the trailing spaces off a total width, walking back over blank pieces to the last one
    // with visible text. Pieces of 30 (24 trimmed) and 6 (blank) total 36: 36 - 6 = 30, then 30 -
    // (30 - 24) = 24. Blank pieces alone give 0.
    static float Trimmed(const std::vector<Piece>& pieces, float width) {
        for (size_t i = pieces.size(); i-- > 0;) {
            if (!pieces[i].blank) return width - (pieces[i].width - pieces[i].trimmed);
            width -= pieces[i].width;
        }
        return 0;
    }
};

struct LineBuild {
    std::vector<Piece> pieces;
    float width = 0;
    size_t first = 0, end = 0;
};

TextLayout LayoutAt(const Prepared& p, const std::vector<TextSpan>& spans, const TextSettings& s, TextShaper& shaper,
                    float size, bool truncate) {
    Builder b{p, spans, s, shaper, size};
    TextLayout out;
    out.fontSize = size;
    out.codePoints = p.text.size();
    std::vector<LineBuild> lines;
    LineBuild cur;
    bool open = false;
    // Absorbs rounding in the summed widths, so that text exactly as wide as the box does not
    // wrap.
    constexpr float kSlack = 0.01f;
    // Ends the current line before `at` and starts the next one there, so consecutive lines meet
    // without a gap.
    auto close = [&](size_t at) {
        cur.end = at;
        lines.push_back(std::move(cur));
        cur = LineBuild{};
        cur.first = at;
        open = false;
    };
    // Adds pieces to the line, closing it first when they do not fit. Just the visible width
    // counts against the box, so trailing spaces may hang over the edge, but they stay in
    // cur.width for what follows. In a box of 100, a line of 90 takes a word 14 wide and 9
    // trimmed, since 99 fits, and then measures 104.
    auto place = [&](std::vector<Piece> pieces, size_t first, size_t end) {
        float width = 0;
        for (const Piece& pc : pieces) width += pc.width;
        const float trimmed = Builder::Trimmed(pieces, width);
        if (s.wrap && open && !cur.pieces.empty() && cur.width + trimmed > s.width + kSlack) close(first);
        if (!open) {
            cur.first = first;
            open = true;
        }
        for (Piece& pc : pieces) cur.pieces.push_back(pc);
        cur.width += width;
        cur.end = end;
    };
    size_t start = 0;
    for (const LineBreak& br : p.breaks) {
        const size_t end = br.position;
        // Skips empty stretches: the look at end - 1 below needs at least one character.
        if (end <= start) continue;
        std::vector<Piece> pieces = b.Pieces(start, end);
        float width = 0;
        for (const Piece& pc : pieces) width += pc.width;
        if (s.wrap && Builder::Trimmed(pieces, width) > s.width + kSlack) {
            // A word wider than the box starts a line of its own and breaks between its code points.
            if (open && !cur.pieces.empty()) close(start);
            for (size_t i = start; i < end; ++i) place(b.Pieces(i, i + 1), i, i + 1);
        } else {
            place(std::move(pieces), start, end);
        }
        // A line feed closes the line however much room is left, and still counts among that
        // line's code points.
        if (IsNewline(p.text[end - 1])) {
            if (!open) {
                cur.first = start;
                open = true;
            }
            close(end);
        }
        start = end;
    }
    // Text that ends in a line feed gets one more, empty line: one letter and a line feed give the
    // lines [0, 2) and [2, 2), so the caret can go below.
    if (open || (!p.text.empty() && IsNewline(p.text.back()))) {
        if (!open) cur.first = p.text.size();
        close(p.text.size());
    }

    // Shape each line's runs: neighbouring pieces of one span and font are measured as one text.
    float y = 0;
    for (LineBuild& lb : lines) {
        TextLine line;
        line.first = lb.first;
        line.end = lb.end;
        FontMetrics m{0, 0, 0};
        bool any = false;
        float x = 0;
        for (size_t i = 0; i < lb.pieces.size();) {
            Piece merged = lb.pieces[i];
            size_t j = i + 1;
            while (j < lb.pieces.size() && lb.pieces[j].span == merged.span && lb.pieces[j].font == merged.font &&
                   lb.pieces[j].first == merged.first + merged.count) {
                merged.count += lb.pieces[j].count;
                ++j;
            }
            // The width is taken anew because kerning across the joins can make it differ from the
            // sum of the pieces.
            if (j > i + 1) b.Measure(merged);
            i = j;
            ShapedRun run;
            run.style = b.Style(merged.span, merged.font);
            run.text = b.Utf8(merged.first, merged.count, false);
            const TextSpan& sp = spans[static_cast<size_t>(merged.span)];
            run.color = sp.color.value_or(s.color);
            run.x = x;
            run.width = merged.width;
            run.first = merged.first;
            run.count = merged.count;
            x += merged.width;
            // A run of nothing but line feeds has no say in the line's height; when no run has
            // text, the base style sets it.
            if (!run.text.empty()) {
                const FontMetrics rm = shaper.Metrics(run.style);
                m.ascent = std::max(m.ascent, rm.ascent);
                m.descent = std::max(m.descent, rm.descent);
                m.lineSkip = std::max(m.lineSkip, rm.lineSkip);
                any = true;
            }
            line.runs.push_back(std::move(run));
        }
        if (!any) m = shaper.Metrics(b.BaseStyle());
        std::vector<Piece> pieces = std::move(lb.pieces);
        // x sums the merged runs, while the unmerged pieces tell how much trailing space to take
        // off.
        line.width = Builder::Trimmed(pieces, x);
        line.height = std::max(m.lineSkip, m.ascent + m.descent) * s.lineSpacing;
        line.top = y;
        line.baseline = y + m.ascent;
        const float glyphBottom = y + m.ascent + m.descent;
        if (truncate && glyphBottom > s.height + 0.5f) {
            out.truncated = true;
            break;
        }
        y += line.height;
        out.width = std::max(out.width, line.width);
        line.x = s.hAlign == HAlign::Left     ? 0
                 : s.hAlign == HAlign::Center ? (s.width - line.width) * 0.5f
                                              : s.width - line.width;
        out.lines.push_back(std::move(line));
    }
    out.height = y;
    // Reached for empty text, and also when truncation dropped even the first line. This caret
    // already includes the vertical alignment, so the shift below leaves it alone.
    if (out.lines.empty()) {
        const FontMetrics m = shaper.Metrics(b.BaseStyle());
        const float h = std::max(m.lineSkip, m.ascent + m.descent) * s.lineSpacing;
        out.emptyCaret.height = h;
        out.emptyCaret.x = s.hAlign == HAlign::Left ? 0 : s.hAlign == HAlign::Center ? s.width * 0.5f : s.width;
        out.emptyCaret.top = s.vAlign == VAlign::Top      ? 0
                             : s.vAlign == VAlign::Middle ? (s.height - h) * 0.5f
                                                          : s.height - h;
    }
    // Has to wait for the total height of the kept lines. Text taller than the box gets a negative
    // shift for middle and bottom, so it sticks out at the top.
    const float dy = s.vAlign == VAlign::Top ? 0 : s.vAlign == VAlign::Middle ? (s.height - y) * 0.5f : s.height - y;
    for (TextLine& line : out.lines) {
        line.top += dy;
        // The baseline alone is rounded: glyph rows fall on whole pixels while the line boxes keep
        // their exact tops.
        line.baseline = std::round(line.baseline + dy);
    }
    return out;
}

}  // namespace

TextLayout LayoutText(const std::vector<TextSpan>& spans, const TextSettings& s, TextShaper& shaper) {
    const Prepared p = Prepare(spans, shaper);
    if (!s.bestFit) return LayoutAt(p, spans, s, shaper, s.fontSize, s.truncate);
    const float step = s.sizeStep > 0 ? s.sizeStep : 1.0f;
    const float lo = std::max(1.0f, std::min(s.minSize, s.maxSize));
    // The small addend keeps a quotient just under a whole number from losing the largest size.
    // Sizes 10 to 40 by 1 give 30 steps.
    const int steps = static_cast<int>(std::floor((std::max(s.minSize, s.maxSize) - lo) / step + 1e-3f));
    auto fits = [&](int k) {
        // Laid out without truncation, since dropping lines would hide that the text is too tall.
        const TextLayout l = LayoutAt(p, spans, s, shaper, lo + static_cast<float>(k) * step, false);
        return l.height <= s.height + 0.5f && (s.wrap || l.width <= s.width + 0.5f);
    };
    // The largest size that fits; the smallest when none does.
    int good = 0, bad = steps + 1;
    if (!fits(steps)) {
        // good either fits or is still the untested 0; bad is too large or past the range. With 30
        // steps from size 10 the first try is (0 + 31) / 2 = 15, size 25. Halving relies on text
        // that fits at one size also fitting at the smaller ones.
        while (bad - good > 1) {
            const int mid = (good + bad) / 2;
            if (fits(mid))
                good = mid;
            else
                bad = mid;
        }
    } else {
        good = steps;
    }
    return LayoutAt(p, spans, s, shaper, lo + static_cast<float>(good) * step, s.truncate);
}

namespace {

// The caret's x in a line before code point `index` (the line's end: after its last visible character).
float XInLine(const TextLine& line, size_t index, TextShaper& shaper) {
    float x = 0;
    for (const ShapedRun& run : line.runs) {
        if (index < run.first + run.count) {
            if (index <= run.first) return line.x + run.x;
            const std::u32string cps = DecodeUtf8(run.text);
            // Line feeds count in the run but are not in its text, so an index among them is held
            // at the text's end.
            const size_t k = std::min(index - run.first, cps.size());
            return line.x + run.x + shaper.Advance(run.style, EncodeUtf8(std::u32string_view(cps).substr(0, k)));
        }
        x = run.x + run.width;
    }
    return line.x + x;
}

// Detects a stripped line feed by the run's text decoding to fewer code points than the run
// counts.
bool EndsInNewline(const TextLine& line) {
    return !line.runs.empty() && DecodeUtf8(line.runs.back().text).size() < line.runs.back().count;
}

}  // namespace

CaretPlace CaretAt(const TextLayout& layout, size_t index, TextShaper& shaper) {
    CaretPlace c;
    if (layout.lines.empty()) return layout.emptyCaret;
    index = std::min(index, layout.codePoints);
    size_t li = layout.lines.size() - 1;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // An index at a wrap belongs to the line it starts, not the one it ends. An index past
        // every line, at the text's end or in dropped text, keeps the last line.
        if (index < layout.lines[i].end) {
            li = i;
            break;
        }
    }
    const TextLine& line = layout.lines[li];
    c.line = li;
    c.top = line.top;
    c.height = line.height;
    c.x = index < line.first ? line.x : XInLine(line, index, shaper);
    return c;
}

std::vector<RectF> RangeRects(const TextLayout& layout, size_t start, size_t end, TextShaper& shaper) {
    std::vector<RectF> out;
    for (const TextLine& line : layout.lines) {
        const size_t a = std::max(start, line.first), b = std::min(end, line.end);
        if (a >= b) continue;
        const float x0 = XInLine(line, a, shaper), x1 = XInLine(line, b, shaper);
        // A range that holds only a line's line feed has no width there and gets no box.
        if (x1 > x0) out.push_back({x0, line.top, x1 - x0, line.height});
    }
    return out;
}

size_t IndexAt(const TextLayout& layout, Vec2 point, TextShaper& shaper) {
    if (layout.lines.empty()) return 0;
    size_t li = layout.lines.size() - 1;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // Points above the first line take the first line, and points below them all take the
        // last.
        if (point.y < layout.lines[i].top + layout.lines[i].height) {
            li = i;
            break;
        }
    }
    const TextLine& line = layout.lines[li];
    // A line feed ends its line: the caret goes before it, never after.
    const size_t last = EndsInNewline(line) && line.end > line.first ? line.end - 1 : line.end;
    size_t best = line.first;
    float bestDistance = -1;
    for (size_t i = line.first; i <= last; ++i) {
        const float d = std::fabs(XInLine(line, i, shaper) - point.x);
        // The negative start marks that nothing was tried yet. On a tie the earlier index stays,
        // since a later one must be strictly nearer.
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Anchors run row by row, three columns each; a value outside the nine sits at the top left.
HAlign HAlignOf(ui::TextAnchor a) {
    static constexpr HAlign kColumns[] = {HAlign::Left, HAlign::Center, HAlign::Right};
    // The unsigned cast turns negative values into large ones, so one comparison rejects both
    // ends. Value 5 gives column 5 % 3 = 2, right.
    const auto i = static_cast<unsigned>(a);
    return i < 9 ? kColumns[i % 3] : HAlign::Left;
}

VAlign VAlignOf(ui::TextAnchor a) {
    static constexpr VAlign kRows[] = {VAlign::Top, VAlign::Middle, VAlign::Bottom};
    // Whole division gives the row: value 5 is in row 5 / 3 = 1, middle.
    const auto i = static_cast<unsigned>(a);
    return i < 9 ? kRows[i / 3] : VAlign::Top;
}

}  // namespace engine::render
