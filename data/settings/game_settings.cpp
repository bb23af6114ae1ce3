/*
 * Fills the build settings from a built-in JSON asset and falls back to default values when the
 * asset is missing or malformed. LoadOrDefault is the entry point, called by DataAsset::Instance
 * with the name "GameSettings"; it fetches the tree and lets Read check the type tag and then copy
 * the blocks field by field.
 */
#include "data/settings/game_settings.h"

#include "data/excel/excel_json.h"
#include "data/settings/builtin_json.h"
#include "engine/core/log.h"

namespace Korvane {
namespace {

using Excel::Field;

// An absent or null block becomes a shared empty object, so callers can use the result without a
// null test.
const engine::Json& Block(const engine::Json& json, const char* name) {
    static const engine::Json empty = engine::Json::object();
    const engine::Json* block = engine::json::Find(json, name);
    return !block || block->is_null() ? empty : *block;
}

// Reads the stored form into `settings`; false with the reason on a malformed asset.
bool Read(const engine::Json& json, GameSettings& settings, std::string& error) {
    const engine::Json* type = engine::json::Find(json, "$type");
    // Checked before any field is read, so an asset of another type leaves the settings untouched.
    if (!type || engine::json::GetString(*type) != GameSettings::kTypeName) {
        error = std::string("\"$type\" must be \"") + GameSettings::kTypeName + "\"";
        return false;
    }
    std::vector<std::string> errors;
    // initLoading is read only when present; a block without it keeps the default prefix
    // "Localization".
    const auto& text = Block(json, "textTableSettings");
    if (text.contains("initLoading"))
        Excel::ReadFields(text, std::make_tuple(Field("initLoading", &TextTableSetting::initLoading)),
                          settings.textTableSettings, errors);
    Excel::ReadFields(Block(json, "gameBuildSettings"), std::make_tuple(Field("scenes", &GameBuildSettings::scenes)),
                      settings.gameBuildSettings, errors);
    using P = GamePlayerSettings;
    Excel::ReadFields(
        Block(json, "gamePlayerSettings"),
        std::make_tuple(Field("bundleIdentifier", &P::bundleIdentifier), Field("bundleVersion", &P::bundleVersion),
                        Field("iPhoneBundleIdentifier", &P::iPhoneBundleIdentifier),
                        Field("androidBundleVersionCode", &P::androidBundleVersionCode)),
        settings.gamePlayerSettings, errors);
    Excel::ReadFields(Block(json, "serverBuildSettings"),
                      std::make_tuple(Field("serverVersion", &ServerBuildSettings::serverVersion)),
                      settings.serverBuildSettings, errors);
    if (!errors.empty()) {
        // Errors from all four blocks are gathered, but only the first is reported. By now some
        // fields may already be filled, so the caller must not use the settings after false.
        error = errors.front();
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<GameSettings> GameSettings::LoadOrDefault(const std::string& name) {
    auto settings = std::make_unique<GameSettings>();
    if (const engine::Json* json = LoadBuiltInJson(name)) {
        std::string error;
        if (Read(*json, *settings, error)) return settings;
        engine::Log::Error(name + ": " + error + "; the defaults are used");
        // A new object drops whatever Read had filled before it failed, so the result is wholly
        // the asset or wholly the defaults, and never null.
        settings = std::make_unique<GameSettings>();
    }
    return settings;
}

}  // namespace Korvane
