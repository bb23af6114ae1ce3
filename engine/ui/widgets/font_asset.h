#pragma once
// Font assets: a named font with the characters it can draw and a list of fallback fonts tried for the
// rest. Headless, the characters are code-point ranges from the asset (none listed: every character);
// the renderer reads the font file. Fonts live in a process-wide library until the engine is reset.
//
// A font data asset: {"$type": "FontAsset", "file": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
//                     "face": 3, "boldFile": ".../NotoSansCJK-Bold.ttc", "boldFace": 3,
//                     "ranges": [[32, 126], [19968, 40959]], "fallbacks": ["Fonts/Other"]}
// "file" is an installed font file (an absolute path) or a font asset of the resources ("Fonts/Extra");
// "face" picks the face of a collection (NotoSansCJK's 3 is Traditional Chinese); the bold file, when
// given, draws bold text instead of emboldening the regular face.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class AssetStore;
}

namespace engine::ui {

class FontAsset final : public Object {
public:
    // A new font in the library (no ranges: it has every character).
    static FontAsset* Create(std::string name, std::vector<std::pair<char32_t, char32_t>> ranges = {});
    // The font of that data asset path, loaded once; null (with a logged error) when it cannot be read.
    static FontAsset* Load(std::string_view path, AssetStore& store);
    static FontAsset* Find(std::string_view name);

    // The font file the renderer draws with (a resource path).
    const std::string& fontFile() const noexcept { return fontFile_; }
    void set_fontFile(std::string f);
    int faceIndex() const noexcept { return faceIndex_; }
    void set_faceIndex(int i);
    const std::string& boldFontFile() const noexcept { return boldFontFile_; }
    void set_boldFontFile(std::string f);
    int boldFaceIndex() const noexcept { return boldFaceIndex_; }
    void set_boldFaceIndex(int i);
    const std::vector<std::pair<char32_t, char32_t>>& ranges() const noexcept { return ranges_; }

    bool HasCharacter(char32_t c, bool searchFallbacks = false) const;
    // Every character of the UTF-8 text (tags included as written).
    bool HasCharacters(std::string_view utf8, bool searchFallbacks = false) const;

    // A font's fallbacks, read like a list; each change counts in the library's revision.
    class FallbackTable {
    public:
        using List = std::vector<Ref<FontAsset>>;
        List::const_iterator begin() const noexcept { return list_.begin(); }
        List::const_iterator end() const noexcept { return list_.end(); }
        size_t size() const noexcept { return list_.size(); }
        bool empty() const noexcept { return list_.empty(); }
        const Ref<FontAsset>& operator[](size_t i) const { return list_[i]; }
        template <class... Args>
        void emplace_back(Args&&... args) {
            list_.emplace_back(std::forward<Args>(args)...);
            Changed();
        }
        void erase(List::const_iterator at) {
            list_.erase(at);
            Changed();
        }
        void clear() {
            list_.clear();
            Changed();
        }

    private:
        static void Changed() noexcept;
        List list_;
    };
    // Tried in order for characters this font lacks.
    FallbackTable fallbackFontAssetTable;

    // Changes when a font of the library is made, replaced or given other files or fallbacks: labels
    // then draw anew.
    static uint64_t LibraryRevision() noexcept;

private:
    FontAsset() = default;
    bool HasCharacterIn(char32_t c, int depth) const;
    std::string fontFile_;
    int faceIndex_ = 0;
    std::string boldFontFile_;
    int boldFaceIndex_ = 0;
    std::vector<std::pair<char32_t, char32_t>> ranges_;
};

}  // namespace engine::ui
