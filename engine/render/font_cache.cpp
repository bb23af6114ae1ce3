#include "engine/render/font_cache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/render/sdl_runtime.h"

namespace engine::render {
namespace {

constexpr size_t kMaxOpen = 96;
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

TTF_Font* FontCache::Get(const FontFace& face, int pixelSize, bool emboldened, bool italic) {
    if (failed_.count(face)) return nullptr;
    const int style = (emboldened ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    Key key{face, std::clamp(pixelSize, 1, 1024), style};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        recent_.splice(recent_.begin(), recent_, it->second.use);
        return it->second.font;
    }
    if (!EnsureLibraries()) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), key.size, face.index);
    if (!font) {
        Log::Error("Font file '" + face.file + "' (face " + std::to_string(face.index) +
                   ") cannot be opened: " + LastSdlError() + "; the fallback font is used");
        failed_.insert(face);
        return nullptr;
    }
    TTF_SetFontStyle(font, style);
    while (fonts_.size() >= kMaxOpen) {
        auto last = fonts_.find(recent_.back());
        TTF_CloseFont(last->second.font);
        fonts_.erase(last);
        recent_.pop_back();
    }
    recent_.push_front(key);
    fonts_.emplace(key, Entry{font, recent_.begin()});
    return font;
}

bool FontCache::Available(const FontFace& face) { return Get(face, 16, false, false) != nullptr; }

}  // namespace engine::render
