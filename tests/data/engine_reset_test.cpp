// One engine reset starts every process-wide data state afresh; the injected settings reader and
// preference store stay.
#include <gtest/gtest.h>

#include <string>

#include "data/excel/excel_tables.h"
#include "data/excel/game_excel_system.h"
#include "data/level_up_data_system.h"
#include "data/memory_preference_store.h"
#include "data/player_preference.h"
#include "data/settings/builtin_json.h"
#include "data/settings/game_settings.h"
#include "data/settings/path_config.h"
#include "data/settings/utility_config.h"
#include "data/text/text_table.h"
#include "data/typed_data_assets.h"
#include "engine/core/application.h"
#include "engine/io/assets.h"
#include "support/reset_cases.h"

using namespace Korvane;

namespace {

// What the settings reader serves: the bundle version and the one listed table.
std::string served;

// Puts its own settings reader, preferences and level table under the process-wide data services,
// so that a case can change the source behind a cached value and see whether the value is read
// again.
class EngineReset : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        // Two rows: level 1 at 0 exp and level 2 at 100 exp. The call below turns the stored lists
        // into the contents that lookups use.
        levels.SetStoredLists({1, 2}, {{1, 0}, {2, 100}});
        levels.OnAfterDeserialize();
        // Built at each read, as `served` changes between reads.
        SetBuiltInJsonLoader([tree = engine::Json()](const std::string& name) mutable -> const engine::Json* {
            // The tree belongs to the lambda, so the pointer returned stays valid after the call,
            // until the next read overwrites the tree or the reader is replaced.
            if (name == "GameSettings")
                tree = {{"$type", "Korvane.GameSettings"}, {"gamePlayerSettings", {{"bundleVersion", served}}}};
            else if (name == "PathConfig")
                tree = {{"$type", "Korvane.PathConfig"}, {"excelList", {served}}};
            else
                return nullptr;
            return &tree;
        });
    }
    void TearDown() override {
        // The reader outlives an engine reset, so it has to be taken out by hand or the next test
        // would read from it.
        SetBuiltInJsonLoader(nullptr);
        engine::Engine::Reset();
    }
    testing_support::ScopedMemoryPreferences prefs;
    Excel::LevelUpTable levels;
};

// In each case the first function fills a cache, and where it can it then changes the source. The
// second holds only if the cache has been dropped. A new process-wide data state needs a case of
// its own here.
TEST_F(EngineReset, StartsEveryDataStateAfresh) {
    engine::AssetStore& store = engine::AssetStore::Shared();
    engine::Asset* holidays = store.Load("ResourcesAB/StaticData/HolidayTable", engine::AssetKind::Data);
    ASSERT_NE(holidays, nullptr);
    const testsupport::ResetCase cases[] = {
        {"text overrides", [] { TextTable::AddOverrideString("C_OK", "x"); },
         [] { return TextTable::GetText("C_OK") == "C_OK"; }},
        {"game settings and game version",
         [] {
             // The first read caches "1.0". The change to "2.0" reaches neither the settings nor
             // the version while their caches stand, so the check needs both of them read afresh.
             served = "1.0";
             (void)UtilityConfig::GAME_VERSION();
             served = "2.0";
         },
         [] {
             return GameSettings::Instance()->gamePlayerSettings.BundleVersion() == "2.0" &&
                    UtilityConfig::GAME_VERSION() == "2.0";
         }},
        {"path configuration",
         [] {
             served = "HolidayTable";
             (void)PathConfig::instance();
             served = "AvatarTable";
         },
         [] { return PathConfig::instance()->excelList == std::vector<std::string>{"AvatarTable"}; }},
        {"preference caches",
         [this] {
             prefs.store.values["Language"] = std::string("English");
             (void)PlayerPreference::Language();
             // The store changes behind the cached English, so Japanese comes back only after a
             // new read.
             prefs.store.values["Language"] = std::string("Japanese");
         },
         [] { return PlayerPreference::Language() == LanguageEnum::Japanese; }},
        // The curve is built from the table once and kept after the table has gone.
        {"level curve",
         [this] {
             GameExcelSystem::Instance()->excelDic.emplace("LevelUpTable", engine::ObjectRef(&levels));
             (void)LevelUpDataSystem::Instance()->GetLevelByExp(100);
             // Both ways to the table are closed, the registry entry and the class's own binding.
             // A curve built anew then finds no rows and answers -1, while a kept one would still
             // give a level.
             GameExcelSystem::Instance()->excelDic.erase("LevelUpTable");
             Excel::LevelUpTable::Destroy();
         },
         [] { return LevelUpDataSystem::Instance()->GetLevelByExp(100) == -1; }},
        {"tables read from data assets", [holidays] { (void)TableFromLoadedAsset(holidays); },
         [] { return TypedDataAssetCount() == 0; }},
    };
    testsupport::ExpectResetStartsAfresh(cases);
    store.Unload(holidays);
}

}  // namespace
