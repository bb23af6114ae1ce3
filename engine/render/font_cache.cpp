/*
 * Keeps SDL_ttf fonts open per face and lends them out as raw pointers that the cache still owns.
 * Get and Any both go through Open, which refuses faces that failed before, moves an open face to
 * the front of the recency list, and otherwise opens the file, closing the face at the back once
 * the bound is reached. The map and the list hold the same faces, and a map entry stores its place
 * in the list, so the two must change together.
 */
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
    // The 0xff after a field marks its end, so file "a1" with index 2 and file "a" with index 12
    // do not feed the same bytes.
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
    for (auto& [key, face] : faces_)
        for (const Font& f : face.fonts) TTF_CloseFont(f.font);
    faces_.clear();
    // Forgetting the failures too means a file that could not be opened is tried again after a
    // Clear.
    recent_.clear();
    failed_.clear();
}

size_t FontCache::fontCount() const noexcept {
    size_t n = 0;
    for (const auto& [key, face] : faces_) n += face.fonts.size();
    return n;
}

FontCache::Face* FontCache::Open(const FontFace& face) {
    if (failed_.count(face)) return nullptr;
    if (auto it = faces_.find(face); it != faces_.end()) {
        // Splicing moves the node without invalidating its iterator, so the stored position stays
        // right.
        recent_.splice(recent_.begin(), recent_, it->second.use);
        return &it->second;
    }
    // This failure is not recorded in failed_, so the face is tried again on the next call.
    if (!EnsureLibraries()) return nullptr;
    constexpr int kFirstSize = 16;
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), kFirstSize, face.index);
    if (!font) {
        Log::Error("Font file '" + face.file + "' (face " + std::to_string(face.index) +
                   ") cannot be opened: " + LastSdlError() + "; the fallback font is used");
        failed_.insert(face);
        return nullptr;
    }
    // Room is made after the new file has opened, so a bad file never costs an open face. Closing
    // a face ends the pointers lent out for it: do not hold one across a call that may open
    // another face.
    while (faces_.size() >= kMaxOpen) {
        auto last = faces_.find(recent_.back());
        for (const Font& f : last->second.fonts) TTF_CloseFont(f.font);
        faces_.erase(last);
        recent_.pop_back();
    }
    recent_.push_front(face);
    Face& added = faces_[face];
    added.fonts.push_back({font, kFirstSize, TTF_STYLE_NORMAL, ++uses_});
    added.use = recent_.begin();
    return &added;
}

TTF_Font* FontCache::Get(const FontFace& face, int pixelSize, bool emboldened, bool italic) {
    Face* open = Open(face);
    if (!open) return nullptr;
    const int size = std::clamp(pixelSize, 1, 1024);
    const int style = (emboldened ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    for (Font& f : open->fonts) {
        if (f.size == size && f.style == style) {
            f.lastUse = ++uses_;
            return f.font;
        }
    }
    // The 16 pixel font from Open counts towards the limit. With two per face, a first request for
    // 24 opens a second font, and a later one for 30 resets whichever was used longer ago. A
    // failed open also falls through to that reuse.
    if (open->fonts.size() < perFace_) {
        if (TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), size, face.index)) {
            TTF_SetFontStyle(font, style);
            open->fonts.push_back({font, size, style, ++uses_});
            return font;
        }
    }
    // The font used least recently is set to this size and style; either change empties its glyph cache.
    Font* f = &open->fonts.front();
    for (Font& other : open->fonts)
        if (other.lastUse < f->lastUse) f = &other;
    f->lastUse = ++uses_;
    if (f->size != size) {
        if (TTF_SetFontSize(f->font, size) != 0) {
            Log::Error("Font file '" + face.file + "' cannot be set to " + std::to_string(size) +
                       " pixels: " + LastSdlError());
            return nullptr;
        }
        f->size = size;
        ++resizes_;
    }
    if (f->style != style) {
        TTF_SetFontStyle(f->font, style);
        f->style = style;
        ++resizes_;
    }
    return f->font;
}

TTF_Font* FontCache::Any(const FontFace& face) {
    Face* open = Open(face);
    return open ? open->fonts.front().font : nullptr;
}

}  // namespace engine::render
