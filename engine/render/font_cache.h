#pragma once
// Open fonts: SDL_ttf fonts (FreeType face plus HarfBuzz shaping) opened on first use and kept, a few
// per face, each set to the size and style asked for; the faces used least recently are closed beyond a
// bound. A face of a CJK collection holds about 2 MB of tables, which a font per size held again for
// every size a best-fit label tried; one font per face would do, but setting another size empties its
// glyph cache, and screens alternate between a few sizes. A face is a font file and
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
    // At most `fontsPerFace` fonts of one face are open (at least one). Two keep a screen's two most
    // used sizes drawn from warm glyph caches (three drew a list screen first no faster, for 2 MB more
    // per face).
    explicit FontCache(size_t fontsPerFace = 2) : perFace_(fontsPerFace < 1 ? 1 : fontsPerFace) {}

    // The face at a pixel size (1..1024) with synthetic bold and italic as asked; null when the file
    // cannot be opened. The font may be set to another size or style by the next call for the face, so
    // use it before then.
    TTF_Font* Get(const FontFace& face, int pixelSize, bool emboldened, bool italic);
    // The face at whatever size it has (for what does not depend on the size: glyph coverage); null
    // when the file cannot be opened.
    TTF_Font* Any(const FontFace& face);
    // Whether the face can be opened at all.
    bool Available(const FontFace& face) { return Any(face) != nullptr; }

    // Faces open, and fonts open over all of them.
    size_t openCount() const noexcept { return faces_.size(); }
    size_t fontCount() const noexcept;
    // Times an open font was set to another size or style.
    uint64_t resizes() const noexcept { return resizes_; }
    void Clear();
    ~FontCache();

private:
    struct Font {
        TTF_Font* font;
        int size;
        int style;
        uint64_t lastUse;
    };
    struct Face {
        std::vector<Font> fonts;  // never empty
        std::list<FontFace>::iterator use;
    };
    Face* Open(const FontFace& face);

    size_t perFace_;
    std::map<FontFace, Face> faces_;
    std::list<FontFace> recent_;  // most recent first
    std::set<FontFace> failed_;
    uint64_t uses_ = 0;
    uint64_t resizes_ = 0;
};

}  // namespace engine::render
