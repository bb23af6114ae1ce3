#pragma once
// A UI label's text for the text engine: its font asset and fallbacks as a font chain (installed files
// and faces, then the default fonts as the last resort), its settings and rich-text runs at a scale
// (output pixels per unit of its rect), and a text measurer that gives the UI layer the real fonts'
// sizes and caret places. Shapers are shared per font chain, so their measured widths are too.

#include <cstdint>

#include "engine/render/text_layout.h"
#include "engine/ui/widgets/label.h"

namespace engine::render {

// The label font's files: the asset's own, then its fallbacks' (depth first, each once), then the
// default fonts. A file that is neither absolute nor found among the resources is logged once.
FontChain FontChainOf(const ui::FontAsset* font);
// The shared shaper of a chain.
TtfShaper& ShaperFor(const FontChain& chain);
// The same for a label's font, kept per font asset while the asset and its fallbacks stay the same.
TtfShaper& ShaperFor(const ui::FontAsset* font);

TextSettings SettingsOf(const ui::Label& label, float scale, float boxWidth, float boxHeight);
std::vector<TextSpan> SpansOf(const ui::Label& label, float scale);
// A digest of everything in the label that changes its drawn text apart from its text and box.
uint64_t SettingsDigest(const ui::Label& label);

// Installed into the UI layer by the renderer's owner.
class LabelMeasurer final : public ui::TextMeasurer {
public:
    float Advance(char32_t c, float size, bool bold, const ui::FontAsset* font) const override;
    float LineHeight(float size, const ui::FontAsset* font) const override;
    std::optional<ui::TextExtent> MeasureLabel(const ui::Label& label, float size, float width) const override;
    size_t CaretIndexAt(const ui::Label& label, Vector2 local) const override;
};

}  // namespace engine::render
