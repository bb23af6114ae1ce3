/*
 * Supplies the cached game version and the folder suffix that separates asset bundles by platform.
 * The version is taken from the game settings on first request and dropped by an engine reset; the
 * platform is settled at compile time and then mapped to a folder.
 */
#include "data/settings/utility_config.h"

#include "data/settings/game_settings.h"
#include "engine/core/reset_registry.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Korvane {

std::string& UtilityConfig::gameVersion() {
    static std::string version;
    static const bool registered = engine::RegisterReset([] { version.clear(); });
    (void)registered;
    return version;
}

const std::string& UtilityConfig::GAME_VERSION() {
    std::string& version = gameVersion();
    // Empty stands for "not read yet", so an empty bundle version is asked for again on the next
    // call.
    if (version.empty()) version = GameSettings::Instance()->gamePlayerSettings.BundleVersion();
    return version;
}

UtilityConfig::BundlePlatform UtilityConfig::CurrentBundlePlatform() {
#if defined(__ANDROID__)
    return BundlePlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    // TARGET_OS_IPHONE comes from TargetConditionals.h; undefined, it would count as 0 and an
    // iPhone build would report MacDesktop.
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

}  // namespace Korvane
