/*
 * Turns a label's text into styled runs and adds up their character advances and line heights into
 * the extents that layout and best fit use. A shared measurer supplies those numbers and may also
 * answer for a whole label, in which case the label's own line breaking is skipped. Setters drop
 * out early on an unchanged value; the others mark the label dirty, and those that alter the text
 * or its parsing also make the runs stale, to be rebuilt on the next read. Replacing the measurer
 * affects the sizes of all labels, so it triggers a new layout.
 */
#include "engine/ui/widgets/label.h"

#include <algorithm>

#include "engine/core/reset_registry.h"
#include "engine/core/scene_object.h"
#include "engine/text/utf8.h"

namespace engine::ui {
namespace {

std::shared_ptr<const TextMeasurer>& MeasurerSlot() {
    static std::shared_ptr<const TextMeasurer> slot = std::make_shared<TextMeasurer>();
    // The static flag makes the registration happen once, on first use; the reset then puts the
    // default estimate back in the same slot.
    static const bool registered = RegisterReset([] { slot = std::make_shared<TextMeasurer>(); });
    (void)registered;
    return slot;
}

// Code points from 0x2E80 up count as full width, except 0xFF61 to 0xFFDC, the half-width forms,
// which take half the size like Latin letters.
bool IsWide(char32_t c) { return c >= 0x2E80 && !(c >= 0xFF61 && c <= 0xFFDC); }

}  // namespace

float TextMeasurer::Advance(char32_t c, float size, bool, const FontAsset*) const {
    if (c == U'\n') return 0;
    return IsWide(c) ? size : size * 0.5f;
}

float TextMeasurer::LineHeight(float size, const FontAsset*) const { return size * 1.2f; }

std::optional<TextExtent> TextMeasurer::MeasureLabel(const Label&, float, float) const { return std::nullopt; }

size_t TextMeasurer::CaretIndexAt(const Label& label, Vector2 local) const {
    const RectTransform* r = label.rectTransform();
    float x = r ? r->rect().x : 0.0f;
    const bool bold = label.fontStyle() == FontStyle::Bold || label.fontStyle() == FontStyle::BoldAndItalic;
    size_t index = 0;
    for (char32_t c : DecodeUtf8(label.VisibleText())) {
        const float adv = Advance(c, static_cast<float>(label.fontSize()), bold, label.font());
        // The caret goes before a character when the point is left of its middle. With advances of
        // 10 from x = 0, a point at 4 gives index 0 and one at 6 gives index 1; past the last
        // middle the result is the character count.
        if (local.x < x + adv * 0.5f) return index;
        x += adv;
        ++index;
    }
    return index;
}

void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
    MeasurerSlot() = measurer ? std::move(measurer) : std::make_shared<TextMeasurer>();
    // Labels report their sizes as cacheable, so sizes taken with the previous measurer are
    // discarded before layout runs again.
    LayoutRegistration::AllSizesChanged();
    LayoutRebuilder::MarkLayoutForRebuild();
}

// The slot owns the measurer, so don't keep this reference across a SetTextMeasurer call or a
// reset.
const TextMeasurer& GetTextMeasurer() { return *MeasurerSlot(); }

void Label::OnEnable() {
    Graphic::OnEnable();
    LayoutRegistration::AddElement(rectTransform(), this);
}

void Label::OnDisable() {
    LayoutRegistration::RemoveElement(rectTransform(), this);
    Graphic::OnDisable();
}

void Label::Changed(bool layout) {
    if (layout)
        SetAllDirty();
    else
        SetVerticesDirty();
}

void Label::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    runsFresh_ = false;
    Changed();
}

void Label::set_font(FontAsset* f) {
    if (font_.get() == f) return;
    font_ = f;
    Changed();
}

void Label::set_fontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

void Label::set_fontStyle(FontStyle s) {
    if (s == fontStyle_) return;
    fontStyle_ = s;
    Changed();
}

void Label::set_alignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    // Alignment plays no part in Measure, so redrawing is enough and no layout is requested.
    Changed(false);
}

void Label::set_horizontalOverflow(HorizontalWrapMode m) {
    if (m == horizontalOverflow_) return;
    horizontalOverflow_ = m;
    Changed();
}

void Label::set_verticalOverflow(VerticalWrapMode m) {
    if (m == verticalOverflow_) return;
    verticalOverflow_ = m;
    Changed();
}

void Label::set_resizeTextForBestFit(bool on) {
    if (on == bestFit_) return;
    bestFit_ = on;
    Changed();
}

void Label::set_resizeTextMinSize(int v) {
    if (v == bestFitMin_) return;
    bestFitMin_ = v;
    Changed();
}

void Label::set_resizeTextMaxSize(int v) {
    if (v == bestFitMax_) return;
    bestFitMax_ = v;
    Changed();
}

void Label::set_lineSpacing(float v) {
    if (v == lineSpacing_) return;
    lineSpacing_ = v;
    Changed();
}

void Label::set_supportRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    runsFresh_ = false;
    Changed();
}

// Parses lazily into a mutable cache. The returned reference shows new contents once the text or
// the rich-text switch changes and the runs are read again. Empty plain text gives no runs.
const std::vector<TextRun>& Label::runs() const {
    if (!runsFresh_) {
        if (richText_) {
            runs_ = ParseRichText(text_);
        } else {
            runs_.clear();
            if (!text_.empty()) {
                TextRun r;
                r.text = text_;
                runs_.push_back(std::move(r));
            }
        }
        runsFresh_ = true;
    }
    return runs_;
}

std::string Label::VisibleText() const {
    std::string out;
    for (const TextRun& r : runs()) out += r.text;
    return out;
}

TextExtent Label::Measure(float size, float width) const {
    const TextMeasurer& m = GetTextMeasurer();
    if (auto whole = m.MeasureLabel(*this, size, width)) return *whole;
    const FontAsset* font = font_.get();
    // Run sizes are written relative to the label's font size, so they scale with the size being
    // tried: at font size 14 measured at 28, a run of 20 counts as 40.
    const float scale = fontSize_ > 0 ? size / static_cast<float>(fontSize_) : 1.0f;
    const bool baseBold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    TextExtent ext;
    float lineWidth = 0, lineSize = 0, maxWidth = 0, height = 0;
    bool lineOpen = false;
    auto endLine = [&] {
        maxWidth = std::max(maxWidth, lineWidth);
        height += m.LineHeight(lineSize > 0 ? lineSize : size, font) * lineSpacing_;
        ++ext.lines;
        lineWidth = 0;
        lineSize = 0;
        lineOpen = false;
    };
    // A word (letters without spaces) moves to the next line whole when it does not fit.
    float wordWidth = 0, wordSize = 0;
    // Adds one character, breaking the line first if it would overflow. With width 50 and advances
    // of 5, "abcd efghi" fills the line; a following "j" takes the 25 of "efghi" off, closes the
    // line at 25 and starts the next with 25, then adds 5. A word too long for a line is split at
    // the character instead, and the lineWidth > 0 test lets an oversized character stay on an
    // empty line.
    auto place = [&](float advance, float charSize, bool breakable) {
        lineOpen = true;
        if (width >= 0 && lineWidth + advance > width && lineWidth > 0) {
            if (!breakable && wordWidth < lineWidth && wordWidth + advance <= width) {
                lineWidth -= wordWidth;
                endLine();
                lineWidth = wordWidth;
                lineSize = wordSize;
                lineOpen = true;
            } else {
                endLine();
                lineOpen = true;
                wordWidth = 0;
                wordSize = 0;
            }
        }
        lineWidth += advance;
        lineSize = std::max(lineSize, charSize);
        if (breakable) {
            wordWidth = 0;
            wordSize = 0;
        } else {
            wordWidth += advance;
            wordSize = std::max(wordSize, charSize);
        }
    };
    for (const TextRun& run : runs()) {
        const float runSize = run.size > 0 ? run.size * scale : size;
        const bool bold = baseBold || run.bold;
        for (char32_t c : DecodeUtf8(run.text)) {
            if (c == U'\n') {
                lineOpen = true;
                endLine();
                wordWidth = 0;
                continue;
            }
            const float adv = m.Advance(c, runSize, bold, font);
            place(adv, runSize, c == U' ' || IsWide(c));
        }
    }
    // Closes a last line that has characters. Empty text therefore has no lines and zero height,
    // and a final line feed adds no extra one.
    if (lineOpen) endLine();
    ext.size = {maxWidth, height};
    return ext;
}

int Label::drawnFontSize() const {
    if (!bestFit_) return fontSize_;
    const RectTransform* r = rectTransform();
    if (!r) return fontSize_;
    const Vector2 box = r->rect().size();
    const bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    // Tries sizes from the largest down, measuring the text each time, up to 30 times with the
    // default range of 10 to 40. The minimum is returned unmeasured, even when the text overflows
    // at it.
    for (int s = bestFitMax_; s > bestFitMin_; --s) {
        const TextExtent e = Measure(static_cast<float>(s), wrap ? box.x : -1.0f);
        if (e.size.y <= box.y && (wrap || e.size.x <= box.x)) return s;
    }
    return bestFitMin_;
}

float Label::preferredWidth() const { return Measure(static_cast<float>(fontSize_), -1).size.x; }

float Label::preferredHeight() const {
    const RectTransform* r = rectTransform();
    // Wrapped height depends on the rect's current width, so the width has to be settled before
    // this is asked.
    const float width = horizontalOverflow_ == HorizontalWrapMode::Wrap && r ? r->rect().width : -1.0f;
    return Measure(static_cast<float>(fontSize_), width).size.y;
}

}  // namespace engine::ui
