#pragma once
// Configuration values fixed in the code.

#include <string>

namespace Korvane {

class UtilityConfig {
public:
    // The game's version: the bundle version of the game settings, read once.
    static const std::string& GAME_VERSION();
    // File extension of asset bundles; the bundle download manager replaces it with its own suffix.
    static inline std::string ASSETBUNDLE_FILE_TYPE = ".AB";
    static constexpr const char* IOS_AB_FOLDER = "/IOS";
    static constexpr const char* ANDROID_AB_FOLDER = "/Android";
    static constexpr const char* PC_AB_FOLDER = "/PC";
    // Where the game runs, as far as the asset-bundle folder goes: "/Android" on Android, "/IOS" on an
    // iPhone and in the authoring editor on macOS, "/PC" everywhere else (a macOS desktop build included).
    enum class BundlePlatform { Android, IPhone, MacEditor, MacDesktop, OtherDesktop };
    static BundlePlatform CurrentBundlePlatform();
    // The platform folder of asset bundles, for this build or for a platform.
    static std::string getPlatformNameForAssetBundle();
    static std::string getPlatformNameForAssetBundle(BundlePlatform platform);
    static constexpr const char* prefabsUIPath = "Prefabs/UI/";

private:
    // Read once; an engine reset forgets it.
    static std::string& gameVersion();
};

}  // namespace Korvane
