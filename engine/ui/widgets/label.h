#pragma once
// The rich-text label: a text drawn in the rect with a font, size, style, alignment and colour, with the
// overflow and best-fit rules of the engine's text component. Its rich-text tags are parsed once per text
// into runs (rich_text.h) that the renderer draws and VisibleText() reads.
//
// Sizes for layout come from a TextMeasurer. The default one is an estimate (half the font size per
// character, a full one for wide characters such as CJK, lines 1.2 font sizes apart); the renderer
// installs one backed by the real font.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum_traits.h"
#include "engine/ui/widgets/font_asset.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/widgets/rich_text.h"
#include "engine/ui/widgets/text_label.h"

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
ENGINE_ENUM(FontStyle, "FontStyle", Normal, Bold, Italic, BoldAndItalic)
enum class HorizontalWrapMode { Wrap, Overflow };
ENGINE_ENUM(HorizontalWrapMode, "HorizontalWrapMode", Wrap, Overflow)
enum class VerticalWrapMode { Truncate, Overflow };
ENGINE_ENUM(VerticalWrapMode, "VerticalWrapMode", Truncate, Overflow)

struct TextExtent {
    Vector2 size;
    int lines = 0;
};

class Label;

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The advance of one character.
    virtual float Advance(char32_t c, float size, bool bold, const FontAsset* font) const;
    // The distance between two lines' baselines at line spacing 1.
    virtual float LineHeight(float size, const FontAsset* font) const;
    // The label's extent when the measurer lays whole texts out itself (the renderer's does); none: the
    // label adds up Advance and LineHeight.
    virtual std::optional<TextExtent> MeasureLabel(const Label& label, float size, float width) const;
    // The caret place (in characters of the visible text) nearest to a point in the label's rect (local
    // coordinates: from the pivot, y up). The estimate reads one line from the rect's left edge.
    virtual size_t CaretIndexAt(const Label& label, Vector2 local) const;
};
// Installs the measurer (null: the default estimate again).
void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);
const TextMeasurer& GetTextMeasurer();

class Label : public Graphic, public ILayoutElement, public TextLabel {
public:
    const std::string& text() const noexcept { return text_; }
    void set_text(std::string text);
    void SetLabelText(const std::string& text) override { set_text(text); }

    FontAsset* font() const noexcept { return font_.get(); }
    void set_font(FontAsset* f);
    int fontSize() const noexcept { return fontSize_; }
    void set_fontSize(int size);
    FontStyle fontStyle() const noexcept { return fontStyle_; }
    void set_fontStyle(FontStyle s);
    TextAnchor alignment() const noexcept { return alignment_; }
    void set_alignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const noexcept { return horizontalOverflow_; }
    void set_horizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const noexcept { return verticalOverflow_; }
    void set_verticalOverflow(VerticalWrapMode m);
    bool resizeTextForBestFit() const noexcept { return bestFit_; }
    void set_resizeTextForBestFit(bool on);
    int resizeTextMinSize() const noexcept { return bestFitMin_; }
    void set_resizeTextMinSize(int v);
    int resizeTextMaxSize() const noexcept { return bestFitMax_; }
    void set_resizeTextMaxSize(int v);
    float lineSpacing() const noexcept { return lineSpacing_; }
    void set_lineSpacing(float v);
    bool supportRichText() const noexcept { return richText_; }
    void set_supportRichText(bool on);

    // The styled runs of the text (one plain run when rich text is off).
    const std::vector<TextRun>& runs() const;
    std::string VisibleText() const;

    // The text's extent at a size, wrapped at `width` (a negative width: no wrapping).
    TextExtent Measure(float fontSize, float width) const;
    // The size drawn: the font size, or with best fit the largest size from the range that fits the rect.
    int drawnFontSize() const;
    // The caret place nearest to a point in the rect (local coordinates), by the installed measurer.
    size_t CaretIndexAt(Vector2 local) const { return GetTextMeasurer().CaretIndexAt(*this, local); }

    float preferredWidth() const override;
    float preferredHeight() const override;
    bool sizesCacheable() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed(bool layout = true);
    std::string text_;
    Ref<FontAsset> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
    float lineSpacing_ = 1;
    bool richText_ = true;
    mutable std::vector<TextRun> runs_;
    mutable bool runsFresh_ = false;
};

}  // namespace engine::ui
