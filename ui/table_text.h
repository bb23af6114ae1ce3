#pragma once
// The label of every screen: shows either a plain text handed to it by code, or the text of a text-table
// id formatted with optional parameters, and skips redundant updates (an equal, non-empty text is not set
// again, so screens may set the same text every frame). When its font lacks glyphs of the text, on a
// device of the high memory class, it has the shared fallback font attached before it shows the text; the
// label keeps its previous text until then.
//
// With enhanceTextValidate, a text changed on the label behind this component's back is taken through
// its rules again (a text id's text comes back).

#include <string>
#include <vector>

#include "engine/ui/widgets/label.h"

namespace Korvane {

class TableText : public engine::ui::Label {
public:
    // Set in the template.
    bool autoLoadFallbackFont = true;
    std::string fallbackFontName = "NotoSansCJK-Regular_Part1";
    std::string fallbackFontPath = "Fonts/FallbackFonts/";
    bool enhanceTextValidate = false;

    void SetText(const std::string& text) { UpdateText(text, false); }
    // The text shown.
    const std::string& text() const noexcept { return Label::text(); }
    void set_text(const std::string& text) { SetText(text); }
    void SetLabelText(const std::string& text) override { SetText(text); }

    const std::string& TextTableID() const noexcept { return textTableID_; }
    void SetTextTableID(const std::string& id);
    const std::vector<std::string>& Parameter() const noexcept { return parameter_; }
    // Used at the next update.
    void SetParameter(std::vector<std::string> parameters) {
        parameter_ = std::move(parameters);
        hasParameter_ = true;
    }

    bool awaked() const noexcept { return awaked_; }
    bool fallbackFontLoaded() const noexcept { return fallbackFontLoaded_; }
    const std::string& realText() const noexcept { return realText_; }

    void Awake() override;
    void OnDestroy() override;

    // For templates: the id before the label wakes.
    void set_textTableID(const std::string& id) { textTableID_ = id; }

private:
    void UpdateText(const std::string& value, bool forceUpdate);
    void UpdateText();
    std::string RealText();
    bool NeedLoadFallbackFont(const std::string& resolved) const;
    void RequestFallbackFont();
    void OnLoadFallbackFontComplete();
    void OnVerticesDirty();

    bool awaked_ = false;
    std::string textTableID_;
    bool fallbackFontLoaded_ = false;
    std::vector<std::string> parameter_;
    bool hasParameter_ = false;
    std::string realText_;
};

}  // namespace Korvane
