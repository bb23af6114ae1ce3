#pragma once
// Fallback fonts for text labels: when a label's font lacks glyphs of its text (CJK characters, as a
// rule), the label asks this per-scene service to attach a fallback font asset to its font's fallback list
// and re-applies its text in the completion. Each fallback font is loaded through the resource centre by
// the service's own load, so it is released with the scene.
//
// Every label that asks while the same font's fallback is loading is called back when it arrives; labels
// destroyed meanwhile are skipped. A font that fails to load attaches nothing, and the waiting labels are
// still called back, so they show their text with the glyphs they have.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "framework/callback.h"
#include "framework/per_scene_singleton.h"

namespace engine::ui {
class FontAsset;
class Label;
}  // namespace engine::ui

namespace Korvane {

class FallbackFontManager : public PerSceneSingleton<FallbackFontManager> {
public:
    static constexpr std::string_view kFullTypeName = "FallbackFontManager";
    static constexpr const char* DEFAULT_FALLBACK_FONT_PATH = "Fonts/FallbackFonts/";
    static constexpr const char* DEFAULT_FALLBACK_FONT_NAME = "NotoSansCJK-Regular_Part1";

    // Attaches the font asset fallbackFontPath + fallbackFontName to the fallbacks of the label's font,
    // then calls completeCallback (at once when there is nothing to load).
    void LoadFallbackFont(engine::ui::Label* label, Callback<> completeCallback, const std::string& fallbackFontName,
                          const std::string& fallbackFontPath);
    // The finish callback of the font load; args are [label, font].
    void LoadFallbackFontComplete(engine::Object* obj, const std::string& name, const ResourceItemPtr& item,
                                  const ResourceArgs& args);

    // Whether a load for the font is under way.
    bool IsPending(const engine::ui::FontAsset* font) const;

private:
    struct Waiting {
        engine::Ref<engine::ui::FontAsset> font;
        std::vector<Callback<>> callbacks;
    };
    std::map<int32_t, Waiting> fallbackFontLoadCompleteCallbackDict_;
};

}  // namespace Korvane
