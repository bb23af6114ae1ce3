#pragma once
// Open fonts: one SDL_ttf font (FreeType face plus HarfBuzz shaping) per face, pixel size and style,
// opened on first use and kept, the least recently used closed beyond a bound. A face is a font file and
// the index of the face inside it (a .ttc collection holds several: NotoSansCJK's index 3 is the
// Traditional Chinese one). A file that cannot be opened is logged once with its path and face, and
// reads as absent from then on, so text falls back to the next font. Main thread only.

#include <compare>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::render {

struct FontFace {
    std::string file;  // an absolute path, as installed
    int index = 0;
    auto operator<=>(const FontFace&) const = default;
};

// One font of a chain: its regular face and, when it has one, the face drawn for bold text (without,
// bold is made by emboldening the regular face).
struct FontSource {
    FontFace regular;
    std::optional<FontFace> bold;
    auto operator<=>(const FontSource&) const = default;
};

// A label's font followed by its fallbacks, tried in order for each character.
using FontChain = std::vector<FontSource>;

// NotoSansCJK (Regular and Bold, face 3) as Debian's fonts-noto-cjk installs it: the face used when
// nothing else is named.
FontChain DefaultFontChain();
// A digest of a chain, for cache keys.
uint64_t FontChainDigest(const FontChain& chain);

class FontCache {
public:
    static FontCache& Shared();

    // The face at a pixel size (1..1024) with synthetic bold and italic as asked; null when the file
    // cannot be opened.
    TTF_Font* Get(const FontFace& face, int pixelSize, bool emboldened, bool italic);
    // Whether the face can be opened at all.
    bool Available(const FontFace& face);

    size_t openCount() const noexcept { return fonts_.size(); }
    void Clear();
    ~FontCache();

private:
    struct Key {
        FontFace face;
        int size;
        int style;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        TTF_Font* font;
        std::list<Key>::iterator use;
    };
    std::map<Key, Entry> fonts_;
    std::list<Key> recent_;  // most recent first
    std::set<FontFace> failed_;
};

}  // namespace engine::render
