#pragma once
// The path configuration asset: the design tables to load and a few resource folders.

#include <memory>
#include <string>
#include <vector>

namespace Korvane {

class PathConfig {
public:
    static constexpr const char* kTypeName = "Korvane.PathConfig";
    static constexpr const char* assetPath = "Assets/Korvane/Resources/PathConfig.asset";
    static constexpr const char* resourcePath = "PathConfig";

    std::string excelPath = "Assets/Korvane/ExcelImporterMaker/ExcelParser/Resources/";
    std::string resourceABPath = "Assets/Resources/ResourcesAB/";
    std::vector<std::string> excelList;  // table class names, loaded from "StaticData/" + name
    std::string uifloderPath = "UI/";
    std::string tutorialImagePath = "UI/TutorialUI/";
    std::string rechargeIconPath = "UI/RechargeUI/Icon/";  // the shop icons' folder

    const std::string& UIFloderPath() const { return uifloderPath; }
    const std::string& TutorialImagePath() const { return tutorialImagePath; }
    const std::string& RechargeIconPath() const { return rechargeIconPath; }

    // The asset, loaded on first use; nothing when it is missing (tried again on the next call). An engine
    // reset forgets it.
    static const PathConfig* instance();

    // Authoring-side operations; nothing to do at run time.
    void CreateAssetFile() {}
    void Save() {}
};

}  // namespace Korvane
