#include "data/settings/path_config.h"

#include "data/excel/excel_json.h"
#include "data/settings/builtin_json.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"

namespace Korvane {
namespace {
std::unique_ptr<PathConfig>& Held() {
    static std::unique_ptr<PathConfig> held;
    static const bool registered = engine::RegisterReset([] { held.reset(); });
    (void)registered;
    return held;
}
}  // namespace

const PathConfig* PathConfig::instance() {
    if (!Held()) {
        auto json = LoadBuiltInJson(resourcePath);
        if (!json) return nullptr;
        auto config = std::make_unique<PathConfig>();
        std::string error;
        if (!config->Read(*json, error)) {
            engine::Log::Error(std::string(resourcePath) + ": " + error);
            return nullptr;
        }
        Held() = std::move(config);
    }
    return Held().get();
}

bool PathConfig::Read(const nlohmann::ordered_json& json, std::string& error) {
    if (!json.is_object() || json.value("$type", std::string()) != kTypeName) {
        error = std::string("\"$type\" must be \"") + kTypeName + "\"";
        return false;
    }
    using Excel::Field;
    using P = PathConfig;
    std::vector<std::string> errors;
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
    *this = std::move(read);
    return true;
}

}  // namespace Korvane
