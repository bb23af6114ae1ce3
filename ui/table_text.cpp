/*
 * Turns a plain text or a text-table id into the string shown, and holds it back while the font
 * lacks its glyphs. Setters lead to UpdateText, which either sets the base label at once or leaves
 * that to the fallback font's load callback. Awake makes the font request that earlier updates
 * could only note.
 */
#include "ui/table_text.h"

#include "data/game_setting_system.h"
#include "data/text/text_table.h"
#include "engine/core/application.h"
#include "resources/fallback_font_manager.h"

namespace Korvane {
namespace {
struct VerticesToken {
    int id = 1;
};
}  // namespace

void TableText::SetTextTableID(const std::string& id) {
    textTableID_ = id;
    if (engine::Application::isPlaying()) UpdateText(RealText(), false);
}

std::string TableText::RealText() {
    // With an id the table decides: the value UpdateText has just stored is overwritten here, so
    // SetText cannot replace an id's text.
    if (textTableID_.empty()) return realText_;
    realText_ = hasParameter_ ? TextTable::GetText(textTableID_, parameter_) : TextTable::GetText(textTableID_);
    return realText_;
}

bool TableText::NeedLoadFallbackFont(const std::string& resolved) const {
    if (!autoLoadFallbackFont || resolved.empty()) return false;
    const engine::ui::FontAsset* f = font();
    if (!f || f->HasCharacters(resolved, true)) return false;
    return GameSettingSystem::Instance() && GameSettingSystem::Instance()->RamSize() == SystemRamSize::High;
}

void TableText::RequestFallbackFont() {
    fallbackFontLoaded_ = false;
    if (FallbackFontManager* fonts = FallbackFontManager::Instance())
        fonts->LoadFallbackFont(this, Callback<>::Bind(this, &TableText::OnLoadFallbackFontComplete), fallbackFontName,
                                fallbackFontPath);
}

void TableText::UpdateText(const std::string& value, bool forceUpdate) {
    // Compared with the text shown, not the one stored, so a text still waiting for its font is
    // not skipped.
    if (!forceUpdate && !text().empty() && text() == value) return;
    realText_ = value;
    const std::string resolved = RealText();
    if (!NeedLoadFallbackFont(resolved)) {
        Label::set_text(resolved);
    } else if (awaked_) {
        RequestFallbackFont();
    } else {
        fallbackFontLoaded_ = false;  // the wake step fetches the font
    }
}

void TableText::UpdateText() {
    if (engine::Application::isPlaying()) UpdateText(RealText(), false);
}

void TableText::OnLoadFallbackFontComplete() {
    // Empty first, so the text is laid out again with the new fallback.
    Label::set_text("");
    // Resolved again, so a text set during the load is the one that appears.
    Label::set_text(RealText());
    fallbackFontLoaded_ = true;
}

void TableText::OnVerticesDirty() {
    // Forced, since the value is the shown text itself and the equality check would drop it.
    if (realText_ != text()) UpdateText(text(), true);
}

void TableText::Awake() {
    Label::Awake();
    // A template sets the shown text before waking; it is this label's text from now on.
    if (realText_.empty() && textTableID_.empty()) realText_ = text();
    // awaked_ is still false, so a text with missing glyphs is only noted here; the end of Awake
    // requests the font.
    UpdateText();
    if (enhanceTextValidate)
        RegisterDirtyVerticesCallback(engine::ui::DirtyCallback::Make(
            this, [this] { OnVerticesDirty(); }, VerticesToken{}));
    awaked_ = true;
    if (!fallbackFontLoaded_ && NeedLoadFallbackFont(RealText())) RequestFallbackFont();
}

void TableText::OnDestroy() {
    // enhanceTextValidate must not change after Awake, or registering and unregistering no longer
    // pair up.
    if (enhanceTextValidate)
        UnregisterDirtyVerticesCallback(engine::ui::DirtyCallback::Make(
            this, [this] { OnVerticesDirty(); }, VerticesToken{}));
    Label::OnDestroy();
}

}  // namespace Korvane
