/*
 * Feeds small hand-made curves to the level base class and checks the level and segment arithmetic
 * built on them, including gaps and an empty curve. The last test goes through the shared instance
 * and a real table instead, to show that a query made too early does not fix the result for later
 * ones.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/excel/excel_tables.h"
#include "data/excel/game_excel_system.h"
#include "data/level_up_data_system.h"
#include "engine/core/application.h"

using namespace Korvane;

namespace {

// Stands in for a table-backed curve: the map goes from level to the total experience at which
// that level starts, and GenData copies it into the base class's contents.
class Curve final : public BaseLevelUpDataSystem {
public:
    explicit Curve(std::map<int, int32_t> levels) : levels_(std::move(levels)) {}

protected:
    bool GenData() override {
        contents = levels_;
        return true;
    }

private:
    std::map<int, int32_t> levels_;
};

}  // namespace

TEST(LevelCurve, LevelsAndSegments) {
    Curve c({{1, 0}, {2, 100}, {3, 300}});
    // Values outside the curve are clamped: -5 still gives level 1 and 10000 gives the top level
    // 3.
    const std::pair<int64_t, int> levels[] = {{-5, 1}, {0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {10000, 3}};
    for (auto [exp, level] : levels) EXPECT_EQ(c.GetLevelByExp(exp), level) << exp;

    struct Case {
        int64_t exp, current, next, previous, gained, required, surplus;
        float fill;
    };
    // For 150 the level is 2, which runs from 100 to 300: 50 gained of 200 required fills 0.25.
    // The surplus in each row equals current minus previous, here 100 - 0. Past the top the fill
    // rate is not capped, so 500 gives 400 / 200 = 2.
    const Case cases[] = {
        {150, 100, 300, 0, 50, 200, 100, 0.25f}, {50, 0, 100, 0, 50, 100, 0, 0.5f},
        {300, 100, 300, 100, 200, 200, 0, 1.0f},  // the top keeps the last segment as reference
        {500, 100, 300, 100, 400, 200, 0, 2.0f}, {0, 0, 100, 0, 0, 100, 0, 0.0f},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(c.GetCurrentLevelExp(k.exp), k.current) << k.exp;
        EXPECT_EQ(c.GetNextLevelExp(k.exp), k.next) << k.exp;
        EXPECT_EQ(c.GetPreviousLevelExp(k.exp), k.previous) << k.exp;
        EXPECT_EQ(c.GetLevelGainedExp(k.exp), k.gained) << k.exp;
        EXPECT_EQ(c.GetLevelRequireExp(k.exp), k.required) << k.exp;
        EXPECT_EQ(c.GetLevelSurplusExp(k.exp), k.surplus) << k.exp;
        EXPECT_FLOAT_EQ(c.GetLevelExpFillRate(k.exp), k.fill) << k.exp;
    }
    // A level that the curve does not hold gives 0, the same answer as for the first level.
    EXPECT_EQ(c.GetExpByLevel(7), 0);
}

TEST(LevelCurve, GapsAndEmptyCurve) {
    Curve gap({{1, 0}, {3, 300}});
    EXPECT_EQ(gap.GetLevelByExp(150), 1);
    // Level 2 is absent, so the next threshold is 0 even though level 3 exists. The required
    // amount is then 0 too, and the fill rate must come out as 0 instead of dividing by it.
    EXPECT_EQ(gap.GetNextLevelExp(150), 0);
    EXPECT_EQ(gap.GetLevelRequireExp(150), 0);
    EXPECT_EQ(gap.GetLevelExpFillRate(150), 0.0f);

    Curve empty({});
    EXPECT_EQ(empty.MinLevel(), -1);
    EXPECT_EQ(empty.MaxLevel(), -1);
    EXPECT_EQ(empty.GetLevelByExp(500), -1);
}

TEST(LevelCurve, QueryBeforeTheTableLoadsDoesNotFreezeAnEmptyCurve) {
    engine::Engine::Reset();
    Excel::LevelUpTable::Destroy();
    engine::CaptureLog log;
    // With no table loaded the answer is -1. That empty state must not be kept as final, since the
    // same query has to give 2 once the table is registered below.
    EXPECT_EQ(LevelUpDataSystem::Instance()->GetLevelByExp(100), -1);

    Excel::LevelUpTable table;
    table.SetStoredLists({1, 2}, {{1, 0}, {2, 100}});
    table.OnAfterDeserialize();
    GameExcelSystem::Instance()->excelDic.emplace("LevelUpTable", engine::ObjectRef(&table));
    EXPECT_EQ(LevelUpDataSystem::Instance()->GetLevelByExp(100), 2);
    EXPECT_EQ(LevelUpDataSystem::Instance()->MaxLevel(), 2);

    // The dictionary refers to a table on this stack frame, so the shared state is cleared before
    // the function returns.
    Excel::LevelUpTable::Destroy();
    engine::Engine::Reset();
}
