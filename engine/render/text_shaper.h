#pragma once
// What text layout asks of fonts: whether a font of the chain has a character, the shaped width of a
// piece of text in one style, and a style's vertical metrics. The SDL_ttf shaper measures with HarfBuzz
// through the font cache and keeps the widths it measured (layout asks for the same words again and
// again: best fit, re-wrapping, scrolling lists). Without any usable font it falls back on estimates, so
// layout still works and nothing is drawn.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/font_cache.h"

namespace engine::render {

struct TextStyle {
    int font = 0;   // index into the chain
    int size = 14;  // pixels
    bool bold = false;
    bool italic = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct FontMetrics {
    float ascent = 0;    // baseline to the top of the line box
    float descent = 0;   // baseline to its bottom (positive)
    float lineSkip = 0;  // baseline to baseline
};

class TextShaper {
public:
    virtual ~TextShaper() = default;
    virtual int fontCount() const = 0;
    virtual bool HasGlyph(int font, char32_t c) = 0;
    virtual float Advance(const TextStyle& style, std::string_view utf8) = 0;
    virtual FontMetrics Metrics(const TextStyle& style) = 0;
};

class TtfShaper final : public TextShaper {
public:
    explicit TtfShaper(FontChain chain, FontCache& cache = FontCache::Shared());

    const FontChain& chain() const noexcept { return chain_; }
    int fontCount() const override { return static_cast<int>(chain_.size()); }
    bool HasGlyph(int font, char32_t c) override;
    float Advance(const TextStyle& style, std::string_view utf8) override;
    FontMetrics Metrics(const TextStyle& style) override;
    // The open font drawing a style; null when its file is unusable.
    TTF_Font* Font(const TextStyle& style);

    uint64_t measured() const noexcept { return measured_; }
    uint64_t reused() const noexcept { return reused_; }

private:
    FontChain chain_;
    FontCache& cache_;
    std::unordered_map<std::string, float> widths_;
    uint64_t measured_ = 0, reused_ = 0;
};

}  // namespace engine::render
