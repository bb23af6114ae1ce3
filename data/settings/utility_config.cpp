#include "data/settings/utility_config.h"

#include "data/settings/game_settings.h"
#include "engine/core/reset_registry.h"

namespace Korvane {

std::string& UtilityConfig::gameVersion() {
    static std::string version;
    static const bool registered = engine::RegisterReset([] { version.clear(); });
    (void)registered;
    return version;
}

const std::string& UtilityConfig::GAME_VERSION() {
    std::string& version = gameVersion();
    if (version.empty()) version = GameSettings::Instance()->gamePlayerSettings.BundleVersion();
    return version;
}

std::string UtilityConfig::getPlatformNameForAssetBundle() {
#if defined(__ANDROID__)
    return ANDROID_AB_FOLDER;
#elif defined(__APPLE__)
    return IOS_AB_FOLDER;
#else
    return PC_AB_FOLDER;
#endif
}

}  // namespace Korvane
