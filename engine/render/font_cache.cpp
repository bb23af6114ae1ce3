#include "engine/render/font_cache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/render/sdl_runtime.h"

namespace engine::render {
namespace {

constexpr size_t kMaxOpen = 16;  // faces
constexpr const char* kNotoDir = "/usr/share/fonts/opentype/noto/";

}  // namespace

FontChain DefaultFontChain() {
    FontSource s;
    s.regular = {std::string(kNotoDir) + "NotoSansCJK-Regular.ttc", 3};
    s.bold = FontFace{std::string(kNotoDir) + "NotoSansCJK-Bold.ttc", 3};
    return {s};
}

uint64_t FontChainDigest(const FontChain& chain) {
    // FNV-1a over the files and indices.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](std::string_view s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xff) * 1099511628211ull;
    };
    for (const FontSource& s : chain) {
        mix(s.regular.file);
        mix(std::to_string(s.regular.index));
        mix(s.bold ? s.bold->file : "");
        mix(s.bold ? std::to_string(s.bold->index) : "");
    }
    return h;
}

FontCache& FontCache::Shared() {
    static FontCache cache;
    static const bool registered = RegisterReset([] { cache.Clear(); });
    (void)registered;
    return cache;
}

FontCache::~FontCache() { Clear(); }

void FontCache::Clear() {
    for (auto& [key, e] : fonts_) TTF_CloseFont(e.font);
    fonts_.clear();
    recent_.clear();
    failed_.clear();
}

FontCache::Entry* FontCache::Open(const FontFace& face) {
    if (failed_.count(face)) return nullptr;
    if (auto it = fonts_.find(face); it != fonts_.end()) {
        recent_.splice(recent_.begin(), recent_, it->second.use);
        return &it->second;
    }
    if (!EnsureLibraries()) return nullptr;
    constexpr int kFirstSize = 16;
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), kFirstSize, face.index);
    if (!font) {
        Log::Error("Font file '" + face.file + "' (face " + std::to_string(face.index) +
                   ") cannot be opened: " + LastSdlError() + "; the fallback font is used");
        failed_.insert(face);
        return nullptr;
    }
    while (fonts_.size() >= kMaxOpen) {
        auto last = fonts_.find(recent_.back());
        TTF_CloseFont(last->second.font);
        fonts_.erase(last);
        recent_.pop_back();
    }
    recent_.push_front(face);
    return &fonts_.emplace(face, Entry{font, kFirstSize, TTF_STYLE_NORMAL, recent_.begin()}).first->second;
}

TTF_Font* FontCache::Get(const FontFace& face, int pixelSize, bool emboldened, bool italic) {
    Entry* e = Open(face);
    if (!e) return nullptr;
    const int size = std::clamp(pixelSize, 1, 1024);
    const int style = (emboldened ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    // Either change empties the font's glyph cache, so only a real change is made.
    if (e->size != size) {
        if (TTF_SetFontSize(e->font, size) != 0) {
            Log::Error("Font file '" + face.file + "' cannot be set to " + std::to_string(size) +
                       " pixels: " + LastSdlError());
            return nullptr;
        }
        e->size = size;
        ++resizes_;
    }
    if (e->style != style) {
        TTF_SetFontStyle(e->font, style);
        e->style = style;
        ++resizes_;
    }
    return e->font;
}

TTF_Font* FontCache::Any(const FontFace& face) {
    Entry* e = Open(face);
    return e ? e->font : nullptr;
}

}  // namespace engine::render
