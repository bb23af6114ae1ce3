/*
 * Keeps one lazily loaded PathConfig for the whole program. PathConfig::instance fetches the
 * built-in JSON, Read checks it and fills a fresh object, and the object enters the slot owned by
 * Held once that has succeeded. Later calls return the same object until an engine reset empties
 * the slot, so the pointer must not be kept across a reset.
 */
#include "data/settings/path_config.h"

#include "data/excel/excel_json.h"
#include "data/settings/builtin_json.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"

namespace Korvane {
namespace {
std::unique_ptr<PathConfig>& Held() {
    static std::unique_ptr<PathConfig> held;
    // A static initialiser runs once, so the reset hook is registered a single time however often
    // the slot is used.
    static const bool registered = engine::RegisterReset([] { held.reset(); });
    (void)registered;
    return held;
}

// Reads the stored form into `config`; false with the reason on a malformed asset.
bool Read(const engine::Json& json, PathConfig& config, std::string& error) {
    const engine::Json* type = engine::json::Find(json, "$type");
    if (!type || engine::json::GetString(*type) != PathConfig::kTypeName) {
        error = std::string("\"$type\" must be \"") + PathConfig::kTypeName + "\"";
        return false;
    }
    using Excel::Field;
    using P = PathConfig;
    std::vector<std::string> errors;
    // Fields go into a local object first, so a failed read leaves `config` as it was.
    PathConfig read;
    Excel::ReadFields(json,
                      std::make_tuple(Field("excelPath", &P::excelPath), Field("resourceABPath", &P::resourceABPath),
                                      Field("excelList", &P::excelList), Field("uifloderPath", &P::uifloderPath),
                                      Field("tutorialImagePath", &P::tutorialImagePath),
                                      Field("rechargeIconPath", &P::rechargeIconPath)),
                      read, errors);
    if (!errors.empty()) {
        error = errors.front();
        return false;
    }
    config = std::move(read);
    return true;
}

}  // namespace

const PathConfig* PathConfig::instance() {
    if (!Held()) {
        const engine::Json* json = LoadBuiltInJson(resourcePath);
        if (!json) return nullptr;
        auto config = std::make_unique<PathConfig>();
        std::string error;
        // A rejected asset is not remembered: the slot stays empty and the next call reads and
        // logs again.
        if (!Read(*json, *config, error)) {
            engine::Log::Error(std::string(resourcePath) + ": " + error);
            return nullptr;
        }
        Held() = std::move(config);
    }
    return Held().get();
}

}  // namespace Korvane
