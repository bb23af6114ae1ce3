#include "data/settings/utility_config.h"

#include "data/settings/game_settings.h"

namespace Korvane {

const std::string& UtilityConfig::GAME_VERSION() {
    if (gameVersion.empty()) gameVersion = GameSettings::Instance()->gamePlayerSettings.BundleVersion();
    return gameVersion;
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

void UtilityConfig::ResetForTests() {
    gameVersion.clear();
    ASSETBUNDLE_FILE_TYPE = ".AB";
}

}  // namespace Korvane
