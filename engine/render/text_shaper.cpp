/*
 * Answers layout's questions about fonts through the font cache. Font resolves a style to an open
 * font; Advance and Metrics measure with it and estimate when there is none. Advance looks among
 * its earlier results first.
 */
#include "engine/render/text_shaper.h"

#include <SDL_ttf.h>

namespace engine::render {
namespace {

constexpr size_t kMaxWidths = 16384;

}  // namespace

TtfShaper::TtfShaper(FontChain chain, FontCache& cache) : chain_(std::move(chain)), cache_(cache) {
    if (chain_.empty()) chain_ = DefaultFontChain();
}

TTF_Font* TtfShaper::Font(const TextStyle& s) {
    if (s.font < 0 || s.font >= fontCount()) return nullptr;
    const FontSource& src = chain_[static_cast<size_t>(s.font)];
    if (s.bold && src.bold) {
        // A bold face is asked for with bold off, as it needs no thickening; if it cannot be had,
        // the regular face is asked for with bold on.
        if (TTF_Font* f = cache_.Get(*src.bold, s.size, false, s.italic)) return f;
    }
    return cache_.Get(src.regular, s.size, s.bold, s.italic);
}

bool TtfShaper::HasGlyph(int font, char32_t c) {
    if (font < 0 || font >= fontCount()) return false;
    // Coverage does not depend on the size or style, so the font is left at the ones it has.
    TTF_Font* f = cache_.Any(chain_[static_cast<size_t>(font)].regular);
    return f && TTF_GlyphIsProvided32(f, c) != 0;
}

float TtfShaper::Advance(const TextStyle& s, std::string_view utf8) {
    if (utf8.empty()) return 0;
    std::string key;
    key.reserve(utf8.size() + 12);
    // Font, flags and size take a fixed number of bytes, so the text can follow without a
    // separator.
    key += static_cast<char>(s.font);
    key += static_cast<char>((s.bold ? 1 : 0) | (s.italic ? 2 : 0));
    key.append(reinterpret_cast<const char*>(&s.size), sizeof s.size);
    key += utf8;
    if (auto it = widths_.find(key); it != widths_.end()) {
        ++reused_;
        return it->second;
    }
    ++measured_;
    float width = 0;
    if (TTF_Font* f = Font(s)) {
        int w = 0, h = 0;
        const std::string text(utf8);
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0) width = static_cast<float>(w);
    } else {
        // Half the size per byte, not per character: 14 pixels and three bytes give 21.
        width = static_cast<float>(s.size) * 0.5f * static_cast<float>(utf8.size());
    }
    // The whole table goes at the limit, which bounds its memory at the price of measuring anew.
    if (widths_.size() >= kMaxWidths) widths_.clear();
    widths_.emplace(std::move(key), width);
    return width;
}

FontMetrics TtfShaper::Metrics(const TextStyle& s) {
    // SDL_ttf gives the descent as a negative number, while layout adds it as a positive one.
    if (TTF_Font* f = Font(s))
        return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
                static_cast<float>(TTF_FontLineSkip(f))};
    const float size = static_cast<float>(s.size);
    return {size * 0.88f, size * 0.12f, size * 1.2f};
}

}  // namespace engine::render
