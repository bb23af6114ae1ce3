#include "data/settings/game_settings.h"

#include "data/excel/excel_json.h"
#include "data/settings/builtin_json.h"
#include "engine/core/log.h"

namespace Korvane {
namespace {

using Excel::Field;

const nlohmann::ordered_json& Block(const nlohmann::ordered_json& json, const char* name) {
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    auto it = json.find(name);
    return it == json.end() || it->is_null() ? empty : *it;
}

}  // namespace

bool GameSettings::Read(const nlohmann::ordered_json& json, std::string& error) {
    if (!json.is_object() || json.value("$type", std::string()) != kTypeName) {
        error = std::string("\"$type\" must be \"") + kTypeName + "\"";
        return false;
    }
    std::vector<std::string> errors;
    const auto& text = Block(json, "textTableSettings");
    if (text.contains("initLoading"))
        Excel::ReadFields(text, std::make_tuple(Field("initLoading", &TextTableSetting::initLoading)),
                          textTableSettings, errors);
    Excel::ReadFields(Block(json, "gameBuildSettings"), std::make_tuple(Field("scenes", &GameBuildSettings::scenes)),
                      gameBuildSettings, errors);
    using P = GamePlayerSettings;
    Excel::ReadFields(
        Block(json, "gamePlayerSettings"),
        std::make_tuple(Field("bundleIdentifier", &P::bundleIdentifier), Field("bundleVersion", &P::bundleVersion),
                        Field("iPhoneBundleIdentifier", &P::iPhoneBundleIdentifier),
                        Field("androidBundleVersionCode", &P::androidBundleVersionCode)),
        gamePlayerSettings, errors);
    Excel::ReadFields(Block(json, "serverBuildSettings"),
                      std::make_tuple(Field("serverVersion", &ServerBuildSettings::serverVersion)), serverBuildSettings,
                      errors);
    if (!errors.empty()) {
        error = errors.front();
        return false;
    }
    return true;
}

std::unique_ptr<GameSettings> GameSettings::LoadOrDefault(const std::string& name) {
    auto settings = std::make_unique<GameSettings>();
    if (auto json = LoadBuiltInJson(name)) {
        std::string error;
        if (settings->Read(*json, error)) return settings;
        engine::Log::Error(name + ": " + error + "; the defaults are used");
        settings = std::make_unique<GameSettings>();
    }
    return settings;
}

}  // namespace Korvane
