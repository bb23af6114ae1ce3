#pragma once
// Build-time settings kept in a settings asset among the built-in resources, found by the type's name.
// A missing asset is not an error: the defaults serve (one text-table prefix, "Localization"). An engine
// reset forgets the read asset.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/reset_registry.h"

namespace Korvane {

template <class T>
class DataAsset {
public:
    static constexpr const char* settingsParentPath = "Assets/Korvane";
    static constexpr const char* settingsPath = "Korvane/Resources";
    static constexpr const char* settingsAssetExtension = ".asset";

    // The type's name after its last ".".
    static std::string settingsAssetName() {
        std::string full = T::kTypeName;
        auto dot = full.rfind('.');
        return dot == std::string::npos ? full : full.substr(dot + 1);
    }

    // The asset, read on first use; a default object when there is none.
    static const T* Instance() {
        std::unique_ptr<T>& instance = held();
        if (!instance) {
            instance = T::LoadOrDefault(settingsAssetName());
        }
        return instance.get();
    }

private:
    static std::unique_ptr<T>& held() {
        static std::unique_ptr<T> instance;
        static const bool registered = engine::RegisterReset([] { instance.reset(); });
        (void)registered;
        return instance;
    }
};

struct TextTableSetting {
    std::vector<std::string> initLoading{"Localization"};
    const std::vector<std::string>& InitLoading() const { return initLoading; }
};

struct GameBuildSettings {
    std::vector<std::string> scenes;
};

struct GamePlayerSettings {
    std::string bundleIdentifier;
    std::string bundleVersion;
    std::string iPhoneBundleIdentifier;
    int androidBundleVersionCode = 0;
    const std::string& BundleVersion() const { return bundleVersion; }
};

struct ServerBuildSettings {
    std::string serverVersion;
};

class GameSettings : public DataAsset<GameSettings> {
public:
    static constexpr const char* kTypeName = "Korvane.GameSettings";

    TextTableSetting textTableSettings;
    GameBuildSettings gameBuildSettings;
    GamePlayerSettings gamePlayerSettings;
    ServerBuildSettings serverBuildSettings;

    // The asset of this name; the defaults (with the reason logged) when it is malformed.
    static std::unique_ptr<GameSettings> LoadOrDefault(const std::string& name);
};

}  // namespace Korvane
