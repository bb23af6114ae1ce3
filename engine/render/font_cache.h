#pragma once
// Open fonts: one SDL_ttf font (FreeType face plus HarfBuzz shaping) per face, opened on first use and
// kept, the least recently used closed beyond a bound; every size and style of the face is drawn by that
// one font, set to the size and style asked for (a face of a CJK collection holds megabytes of tables,
// which a font per size would hold again each time). A face is a font file and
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
    // cannot be opened. The font is the face's one: it draws this size and style until the face is
    // asked for again, so use it before the next call.
    TTF_Font* Get(const FontFace& face, int pixelSize, bool emboldened, bool italic);
    // The face at whatever size it has (for what does not depend on the size: glyph coverage); null
    // when the file cannot be opened.
    TTF_Font* Any(const FontFace& face);
    // Whether the face can be opened at all.
    bool Available(const FontFace& face) { return Any(face) != nullptr; }

    size_t openCount() const noexcept { return fonts_.size(); }
    // Times a face's font was set to another size or style.
    uint64_t resizes() const noexcept { return resizes_; }
    void Clear();
    ~FontCache();

private:
    struct Entry {
        TTF_Font* font;
        int size;
        int style;
        std::list<FontFace>::iterator use;
    };
    Entry* Open(const FontFace& face);

    std::map<FontFace, Entry> fonts_;
    std::list<FontFace> recent_;  // most recent first
    uint64_t resizes_ = 0;
    std::set<FontFace> failed_;
};

}  // namespace engine::render
