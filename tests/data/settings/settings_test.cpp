/*
 * Serves settings assets from memory through a replaceable loader and counts how often each is
 * read. Game settings and path config differ in failure: the first falls back to a default object
 * and keeps it, the second returns null and tries again on the next call. Malformed assets must
 * end in a logged error and that same fallback. Each test starts from a reset engine, since a
 * loaded settings object is otherwise reused.
 */
#include <gtest/gtest.h>

#include "data/settings/builtin_json.h"
#include "data/settings/game_settings.h"
#include "data/settings/path_config.h"
#include "data/settings/utility_config.h"
#include "engine/core/application.h"
#include "engine/core/log.h"

using namespace Korvane;
using Json = engine::Json;

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override {
        // The loader captures this fixture, so it is removed before the fixture goes away.
        SetBuiltInJsonLoader(nullptr);
        engine::Engine::Reset();
    }
    // Replaces the loader and starts the counts again. The lambda keeps its own copy of the map,
    // and the pointers it returns point into that copy, so they last only as long as the loader
    // does.
    void Serve(std::map<std::string, Json> assets) {
        reads.clear();
        SetBuiltInJsonLoader([this, assets](const std::string& name) -> const Json* {
            // Counted before the search, so a request for a missing asset is a read as well.
            ++reads[name];
            auto it = assets.find(name);
            return it == assets.end() ? nullptr : &it->second;
        });
    }
    std::map<std::string, int> reads;
};

}  // namespace

TEST_F(Settings, MissingGameSettingsGiveOneDefaultObject) {
    Serve({});
    const GameSettings* a = GameSettings::Instance();
    EXPECT_EQ(a->textTableSettings.InitLoading(), std::vector<std::string>{"Localization"});
    EXPECT_EQ(a->gamePlayerSettings.BundleVersion(), "");
    // The default object is kept like a loaded one: the second call gives the same address and
    // causes no second read.
    EXPECT_EQ(GameSettings::Instance(), a);
    EXPECT_EQ(reads["GameSettings"], 1);
    EXPECT_EQ(GameSettings::settingsAssetName(), "GameSettings");
}

TEST_F(Settings, GameSettingsAssetAndGameVersion) {
    Serve({{"GameSettings", engine::json::Parse(R"({"$type":"Korvane.GameSettings",
        "textTableSettings":{"initLoading":["Localization","Extra"]},
        "gamePlayerSettings":{"bundleVersion":"2.3.4","androidBundleVersionCode":7}})")
                                .value()}});
    EXPECT_EQ(GameSettings::Instance()->textTableSettings.InitLoading().size(), 2u);
    EXPECT_EQ(GameSettings::Instance()->gamePlayerSettings.androidBundleVersionCode, 7);
    EXPECT_EQ(UtilityConfig::GAME_VERSION(), "2.3.4");
    EXPECT_EQ(UtilityConfig::GAME_VERSION(), "2.3.4");
    // The version is taken from the settings already loaded, so two settings calls and two version
    // calls together cost one read.
    EXPECT_EQ(reads["GameSettings"], 1);
}

TEST_F(Settings, PathConfigLoadsOnceAndRetriesWhileMissing) {
    Serve({});
    EXPECT_EQ(PathConfig::instance(), nullptr);
    EXPECT_EQ(PathConfig::instance(), nullptr);
    // A null result is not remembered, so each of the two calls asks the loader again.
    EXPECT_EQ(reads["PathConfig"], 2);

    Serve({{"PathConfig",
            engine::json::Parse(R"({"$type":"Korvane.PathConfig","excelList":["HolidayTable"]})").value()}});
    // No engine reset is needed to pick up the new asset, because the failed attempts left nothing
    // cached. Serve cleared the counts, so the single read below is this one.
    const PathConfig* p = PathConfig::instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(PathConfig::instance(), p);
    EXPECT_EQ(reads["PathConfig"], 1);
    EXPECT_EQ(p->excelList, std::vector<std::string>{"HolidayTable"});
    EXPECT_EQ(p->TutorialImagePath(), "UI/TutorialUI/");  // defaults where the asset is silent

    PathConfig fresh;
    EXPECT_TRUE(fresh.excelList.empty());
    EXPECT_EQ(fresh.excelPath, "Assets/Korvane/ExcelImporterMaker/ExcelParser/Resources/");
    EXPECT_EQ(fresh.resourceABPath, "Assets/Resources/ResourcesAB/");
    EXPECT_EQ(fresh.UIFloderPath(), "UI/");
}

TEST_F(Settings, MalformedAssetsAreLoggedNeverThrown) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each text is valid JSON with the wrong shape: a root that is no object, a type that is a
    // number or null, a number given as text, or an array in place of an object. The second field
    // is a part of the error that must be logged.
    const Case games[] = {
        {R"([])", "\"$type\" must be"},
        {R"({"$type":5})", "\"$type\" must be"},
        {R"({"$type":null})", "\"$type\" must be"},
        {R"({"$type":"Korvane.GameSettings","gamePlayerSettings":{"androidBundleVersionCode":"7"}})",
         "\"androidBundleVersionCode\""},
        {R"({"$type":"Korvane.GameSettings","gameBuildSettings":[]})", "expected an object"},
    };
    for (const auto& c : games) {
        // Settings kept from the previous case would be returned without a read, and no error
        // would be logged.
        engine::Engine::Reset();
        engine::CaptureLog log;
        Serve({{"GameSettings", engine::json::Parse(c.json).value()}});
        const GameSettings* settings = GameSettings::Instance();
        ASSERT_NE(settings, nullptr) << c.json;
        // The text "7" is not converted to a number; the field stays at its default 0.
        EXPECT_EQ(settings->gamePlayerSettings.androidBundleVersionCode, 0) << c.json;
        EXPECT_EQ(settings->textTableSettings.InitLoading(), std::vector<std::string>{"Localization"}) << c.json;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.json << "\n" << log.Dump();
    }
    const Case paths[] = {
        {R"({"$type":5})", "\"$type\" must be"},
        {R"({"$type":"Korvane.PathConfig","excelList":"HolidayTable"})", "\"excelList\""},
    };
    for (const auto& c : paths) {
        engine::Engine::Reset();
        engine::CaptureLog log;
        Serve({{"PathConfig", engine::json::Parse(c.json).value()}});
        // A malformed path config gives null, where malformed game settings still give a usable
        // object.
        EXPECT_EQ(PathConfig::instance(), nullptr) << c.json;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.json << "\n" << log.Dump();
    }
}

TEST_F(Settings, UtilityConfiguration) {
    EXPECT_EQ(UtilityConfig::ASSETBUNDLE_FILE_TYPE, ".AB");
    EXPECT_STREQ(UtilityConfig::prefabsUIPath, "Prefabs/UI/");
    // This expects the test to run on a platform whose bundle folder is the desktop one.
    EXPECT_EQ(UtilityConfig::getPlatformNameForAssetBundle(), "/PC");
}

TEST_F(Settings, AssetBundleFolderPerPlatform) {
    using P = UtilityConfig::BundlePlatform;
    // The Mac editor shares the IOS folder, while a Mac desktop build goes with the other
    // desktops.
    const std::pair<P, const char*> cases[] = {
        {P::Android, "/Android"}, {P::IPhone, "/IOS"},      {P::MacEditor, "/IOS"},
        {P::MacDesktop, "/PC"},   {P::OtherDesktop, "/PC"},
    };
    for (const auto& [platform, folder] : cases)
        EXPECT_EQ(UtilityConfig::getPlatformNameForAssetBundle(platform), folder) << static_cast<int>(platform);
    EXPECT_EQ(UtilityConfig::getPlatformNameForAssetBundle(),
              UtilityConfig::getPlatformNameForAssetBundle(UtilityConfig::CurrentBundlePlatform()));
}
