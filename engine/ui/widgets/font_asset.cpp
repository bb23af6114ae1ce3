/*
 * Fonts are kept in one process-wide map by name, which owns them and gives out plain pointers.
 * Load looks there first, then reads the JSON asset, registers the font through Create and loads
 * its fallbacks the same way. Changes to the library, to a font's files or to its fallbacks raise
 * a shared counter that LibraryRevision returns. Character queries go through a font's own ranges
 * first and then down its fallbacks to a limited depth.
 */
#include "engine/ui/widgets/font_asset.h"

#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/scene_object.h"
#include "engine/io/assets.h"
#include "engine/text/json.h"
#include "engine/text/utf8.h"

namespace engine::ui {
namespace {

struct FontLibrary {
    // The transparent comparator lets Find look up a string_view without building a string.
    std::map<std::string, std::unique_ptr<FontAsset>, std::less<>> byName;
};

// Counts the library's changes: fonts made or freed, their files and their fallback tables.
constinit uint64_t libraryChanges = 0;

// A font's files changed: what it draws, and so the library.
void FilesChanged() noexcept {
    ++libraryChanges;
    TouchDrawn();
}

FontLibrary& Library() {
    static FontLibrary lib;
    // The static makes the registration happen once, on first use of the library. A reset destroys
    // the fonts, so pointers got from Create, Find or Load must not be kept across it.
    static const bool registered = RegisterReset([] {
        lib.byName.clear();
        ++libraryChanges;
    });
    (void)registered;
    return lib;
}

}  // namespace

// The library owns the font and the caller gets a plain pointer. Reusing a name replaces the entry
// and destroys the font that held it.
FontAsset* FontAsset::Create(std::string name, std::vector<std::pair<char32_t, char32_t>> ranges) {
    auto& lib = Library();
    auto font = std::unique_ptr<FontAsset>(new FontAsset());
    font->set_name(name);
    font->ranges_ = std::move(ranges);
    // Taken before the move below empties the unique_ptr.
    FontAsset* raw = font.get();
    lib.byName[std::move(name)] = std::move(font);
    ++libraryChanges;
    return raw;
}

FontAsset* FontAsset::Find(std::string_view name) {
    auto& lib = Library();
    auto it = lib.byName.find(name);
    return it == lib.byName.end() ? nullptr : it->second.get();
}

FontAsset* FontAsset::Load(std::string_view path, AssetStore& store) {
    // The path is the library name, so a font made by Create under that name is returned without
    // reading the asset.
    if (FontAsset* f = Find(path)) return f;
    auto* asset = dynamic_cast<JsonAsset*>(store.Load(path, AssetKind::Data, "FontAsset"));
    if (!asset) {
        Log::Error("Font asset '" + std::string(path) + "' cannot be loaded");
        return nullptr;
    }
    const Json& j = asset->json();
    std::vector<std::pair<char32_t, char32_t>> ranges;
    if (const Json* r = json::Find(j, "ranges"); r && r->is_array()) {
        for (const Json& pair : *r) {
            // An entry that is not an array of two leaves both ends empty, and the check below
            // then rejects it.
            auto lo = pair.is_array() && pair.size() == 2 ? json::GetLong(pair[0]) : std::nullopt;
            auto hi = pair.is_array() && pair.size() == 2 ? json::GetLong(pair[1]) : std::nullopt;
            if (!lo || !hi || *lo < 0 || *hi < *lo || *hi > 0x10FFFF) {
                Log::Error("Font asset '" + std::string(path) + "': a range is not [first, last]; it is skipped");
                continue;
            }
            ranges.emplace_back(static_cast<char32_t>(*lo), static_cast<char32_t>(*hi));
        }
    }
    // The font enters the library before its fallbacks load. If A falls back to B and B to A, the
    // inner Load finds A already there and the recursion ends.
    FontAsset* font = Create(std::string(path), std::move(ranges));
    if (const Json* f = json::Find(j, "file")) font->fontFile_ = json::GetString(*f).value_or("");
    if (const Json* f = json::Find(j, "boldFile")) font->boldFontFile_ = json::GetString(*f).value_or("");
    // A missing key gives face 0 silently; a value that is no number or lies outside 0..0xFFFF
    // gives 0 with a logged error.
    auto face = [&](const char* key) {
        const Json* v = json::Find(j, key);
        if (!v) return 0;
        const auto n = json::GetLong(*v);
        if (!n || *n < 0 || *n > 0xFFFF) {
            Log::Error("Font asset '" + std::string(path) + "': \"" + key + "\" is not a face index; face 0 is used");
            return 0;
        }
        return static_cast<int>(*n);
    };
    font->faceIndex_ = face("face");
    font->boldFaceIndex_ = face("boldFace");
    if (const Json* fb = json::Find(j, "fallbacks"); fb && fb->is_array()) {
        for (const Json& name : *fb) {
            auto p = json::GetString(name);
            // A font naming itself is left out, since falling back to itself would add no
            // characters.
            if (!p || *p == path) continue;
            // A fallback that cannot be loaded is skipped, and the font is still returned with the
            // others.
            if (FontAsset* other = Load(*p, store)) font->fallbackFontAssetTable.emplace_back(other);
        }
    }
    return font;
}

void FontAsset::set_fontFile(std::string f) {
    fontFile_ = std::move(f);
    FilesChanged();
}

void FontAsset::set_faceIndex(int i) {
    faceIndex_ = i;
    FilesChanged();
}

void FontAsset::set_boldFontFile(std::string f) {
    boldFontFile_ = std::move(f);
    FilesChanged();
}

void FontAsset::set_boldFaceIndex(int i) {
    boldFaceIndex_ = i;
    FilesChanged();
}

uint64_t FontAsset::LibraryRevision() noexcept { return libraryChanges; }

void FontAsset::FallbackTable::Changed() noexcept { ++libraryChanges; }

// The depth is the number of fallback levels still allowed; 0 looks at this font alone. It is what
// ends the search in a loop such as A to B to A, because the check against this catches only a
// direct self-reference.
bool FontAsset::HasCharacterIn(char32_t c, int depth) const {
    // No ranges means every character, so such a font also ends the search for those that fall
    // back to it.
    if (ranges_.empty()) return true;
    for (const auto& [lo, hi] : ranges_)
        if (c >= lo && c <= hi) return true;
    if (depth <= 0) return false;
    for (const auto& fb : fallbackFontAssetTable)
        if (const FontAsset* f = fb.get(); f && f != this && f->HasCharacterIn(c, depth - 1)) return true;
    return false;
}

bool FontAsset::HasCharacter(char32_t c, bool searchFallbacks) const {
    return HasCharacterIn(c, searchFallbacks ? 8 : 0);
}

bool FontAsset::HasCharacters(std::string_view utf8, bool searchFallbacks) const {
    // Line breaks need no glyph and are passed over; empty text gives true.
    for (char32_t c : DecodeUtf8(utf8))
        if (c != U'\n' && c != U'\r' && !HasCharacter(c, searchFallbacks)) return false;
    return true;
}

}  // namespace engine::ui
