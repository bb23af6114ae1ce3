#include "data/settings/utility_config.h"

#include "data/settings/game_settings.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Korvane {

const std::string& UtilityConfig::GAME_VERSION() {
    if (gameVersion.empty()) gameVersion = GameSettings::Instance()->gamePlayerSettings.BundleVersion();
    return gameVersion;
}

UtilityConfig::BundlePlatform UtilityConfig::CurrentBundlePlatform() {
#if defined(__ANDROID__)
    return BundlePlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return BundlePlatform::IPhone;
#elif defined(__APPLE__)
    return BundlePlatform::MacDesktop;  // there is no authoring editor in this build
#else
    return BundlePlatform::OtherDesktop;
#endif
}

std::string UtilityConfig::getPlatformNameForAssetBundle() {
    return getPlatformNameForAssetBundle(CurrentBundlePlatform());
}

std::string UtilityConfig::getPlatformNameForAssetBundle(BundlePlatform platform) {
    switch (platform) {
        case BundlePlatform::Android:
            return ANDROID_AB_FOLDER;
        case BundlePlatform::IPhone:
        case BundlePlatform::MacEditor:
            return IOS_AB_FOLDER;
        case BundlePlatform::MacDesktop:
        case BundlePlatform::OtherDesktop:
            break;
    }
    return PC_AB_FOLDER;
}

void UtilityConfig::ResetForTests() {
    gameVersion.clear();
    ASSETBUNDLE_FILE_TYPE = ".AB";
}

}  // namespace Korvane
