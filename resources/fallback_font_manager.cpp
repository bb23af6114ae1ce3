/*
 * Attaches fallback fonts to the fonts of labels and runs the labels' callbacks afterwards.
 * LoadFallbackFont answers at once when there is nothing to load, and otherwise notes the font as
 * waiting and starts one load. Later requests for that font only add their callback.
 * LoadFallbackFontComplete takes the waiting record out, attaches the loaded font and calls
 * everyone back.
 */
#include "resources/fallback_font_manager.h"

#include <algorithm>

#include "engine/io/assets.h"
#include "engine/ui/widgets/font_asset.h"
#include "engine/ui/widgets/label.h"
#include "framework/delegate_extended.h"
#include "framework/logger.h"

namespace Korvane {
namespace {

// A font asset is named by its resource path; the label names the fallback by its file name.
bool NamesFont(const engine::ui::FontAsset& font, std::string_view fallbackName) {
    // Accepts the full name or its last path part. "Fonts/FallbackFonts/Foo" matches "Foo", while
    // "Fonts/MyFoo" does not, because the character before the match must be a slash. The strict
    // size test keeps that index from going below zero.
    std::string_view n = font.name();
    if (n == fallbackName) return true;
    return n.size() > fallbackName.size() && n.ends_with(fallbackName) && n[n.size() - fallbackName.size() - 1] == '/';
}

}  // namespace

bool FallbackFontManager::IsPending(const engine::ui::FontAsset* font) const {
    return font && fallbackFontLoadCompleteCallbackDict_.count(font->GetInstanceID()) != 0;
}

void FallbackFontManager::LoadFallbackFont(engine::ui::Label* label, Callback<> completeCallback,
                                           const std::string& fallbackFontName, const std::string& fallbackFontPath) {
    engine::ui::FontAsset* font = label ? label->font() : nullptr;
    if (!font) {
        DelegateExtended::SmartInvoke(completeCallback);
        return;
    }
    const auto& fallbacks = font->fallbackFontAssetTable;
    if (std::any_of(fallbacks.begin(), fallbacks.end(),
                    [&](const auto& f) { return f && NamesFont(*f, fallbackFontName); })) {
        DelegateExtended::SmartInvoke(completeCallback);
        return;
    }
    // The key is the label's font and not the label, so labels sharing a font share one load.
    const int32_t key = font->GetInstanceID();
    auto pending = fallbackFontLoadCompleteCallbackDict_.find(key);
    if (pending != fallbackFontLoadCompleteCallbackDict_.end()) {
        // The load under way serves this label too.
        if (completeCallback) pending->second.callbacks.push_back(std::move(completeCallback));
        return;
    }
    // The record must exist before the load starts, because the completion looks it up and does
    // nothing without it. Do not use this reference after the load call, since the completion
    // erases the record.
    Waiting& waiting = fallbackFontLoadCompleteCallbackDict_[key];
    waiting.font = font;
    if (completeCallback) waiting.callbacks.push_back(std::move(completeCallback));
    auto item = ResourceItem::Make(fallbackFontPath + fallbackFontName, DataType{"FontAsset"},
                                   EStorageType::STORAGE_SCENE, true, false);
    LoadSingleResource(item, LoadingFinishedDelegate::Bind(this, &FallbackFontManager::LoadFallbackFontComplete), {},
                       ResourceArgs{engine::Ref<engine::ui::Label>(label), engine::Ref<engine::ui::FontAsset>(font)});
}

void FallbackFontManager::LoadFallbackFontComplete(engine::Object* obj, const std::string& name, const ResourceItemPtr&,
                                                   const ResourceArgs& args) {
    // The completion reads the font from position 1, so the order of the arguments in
    // LoadFallbackFont must stay. The pointer form of any_cast gives null on a wrong type and does
    // not throw.
    const auto* fontRef = args.size() > 1 ? std::any_cast<engine::Ref<engine::ui::FontAsset>>(&args[1]) : nullptr;
    if (!fontRef) return;
    auto it = std::find_if(fallbackFontLoadCompleteCallbackDict_.begin(), fallbackFontLoadCompleteCallbackDict_.end(),
                           [&](const auto& entry) { return entry.second.font == *fontRef; });
    if (it == fallbackFontLoadCompleteCallbackDict_.end()) return;
    // Moved out and erased before any callback runs, so a callback may call LoadFallbackFont again
    // for the same font without disturbing this record.
    Waiting waiting = std::move(it->second);
    fallbackFontLoadCompleteCallbackDict_.erase(it);
    engine::ui::FontAsset* font = waiting.font.get();
    if (!font) return;  // the labels' font went away with them

    auto* data = dynamic_cast<engine::JsonAsset*>(obj);
    // The resource arrives as a JSON asset, and only its path is used, to get the font asset built
    // from it.
    engine::ui::FontAsset* fallback =
        data ? engine::ui::FontAsset::Load(data->path(), engine::AssetStore::Shared()) : nullptr;
    // A font is never made its own fallback, and the check below keeps it from being listed twice.
    if (fallback && fallback != font) {
        auto& list = font->fallbackFontAssetTable;
        if (std::none_of(list.begin(), list.end(), [&](const auto& f) { return f.get() == fallback; }))
            list.emplace_back(fallback);
    } else if (Logger::IsEnabled()) {
        Logger::LogWarning(Logger::LogType::UI, "Fallback font " + name + " was not attached");
    }
    // Runs after the list has changed, so a label that sets its text again here already finds the
    // new fallback.
    for (const Callback<>& cb : waiting.callbacks) DelegateExtended::SmartInvoke(cb);
}

}  // namespace Korvane
