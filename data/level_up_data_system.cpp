/*
 * Turns cumulative experience into a level and into the bounds of that level, using a sorted map
 * from level to the experience that reaches it. Queries build the map on demand, and a failed
 * build is tried again by the next one. The game's curve is filled from the design table and held
 * as one shared instance. Examples below use the curve 1:0, 2:100, 3:250.
 */
#include "data/level_up_data_system.h"

#include <algorithm>
#include <memory>

#include "data/excel/excel_tables.h"
#include "engine/core/reset_registry.h"

namespace Korvane {

bool BaseLevelUpDataSystem::EnsureData() {
    if (contents) return true;
    return GenData() && contents;
}

void BaseLevelUpDataSystem::Init() { EnsureData(); }

int BaseLevelUpDataSystem::MinLevel() {
    if (!EnsureData()) return -1;
    // -1 marks a bound not looked up yet; it is also the answer for a curve without rows.
    if (minLevel == -1 && !contents->empty()) minLevel = contents->begin()->first;
    return minLevel;
}

int BaseLevelUpDataSystem::MaxLevel() {
    if (!EnsureData()) return -1;
    if (maxLevel == -1 && !contents->empty()) maxLevel = contents->rbegin()->first;
    return maxLevel;
}

int BaseLevelUpDataSystem::GetLevelByExp(int64_t exp) {
    const int minL = MinLevel();
    const int maxL = MaxLevel();
    int level = minL;
    if (!contents) return level;
    // Keys are walked in ascending order; missing levels between them are skipped.
    for (auto it = contents->lower_bound(minL); it != contents->end() && it->first <= maxL; ++it) {
        // An equal threshold counts as reached: 100 and 120 both give level 2. Stopping at the
        // first higher one relies on thresholds that never fall as levels rise.
        if (it->second > exp) break;
        level = it->first;
    }
    return level;
}

int64_t BaseLevelUpDataSystem::GetExpByLevel(int level) {
    if (!EnsureData()) return 0;
    auto it = contents->find(level);
    return it == contents->end() ? 0 : it->second;
}

int64_t BaseLevelUpDataSystem::GetPreviousLevelExp(int64_t exp) {
    int level = GetLevelByExp(exp);
    return GetExpByLevel(std::max(level - 1, MinLevel()));
}

int64_t BaseLevelUpDataSystem::GetNextLevelExp(int64_t exp) {
    int level = GetLevelByExp(exp);
    return GetExpByLevel(level >= MaxLevel() ? MaxLevel() : level + 1);
}

int64_t BaseLevelUpDataSystem::GetCurrentLevelExp(int64_t exp) {
    int level = GetLevelByExp(exp);
    // At the top the last segment stays the reference.
    if (level >= MaxLevel()) level = MaxLevel() - 1;
    // On a curve with a single level, MaxLevel() - 1 lies below the first level; the clamp brings
    // it back.
    return GetExpByLevel(std::max(level, MinLevel()));
}

int64_t BaseLevelUpDataSystem::GetLevelGainedExp(int64_t exp) { return exp - GetCurrentLevelExp(exp); }

int64_t BaseLevelUpDataSystem::GetLevelRequireExp(int64_t exp) {
    return GetNextLevelExp(exp) - GetCurrentLevelExp(exp);
}

int64_t BaseLevelUpDataSystem::GetLevelSurplusExp(int64_t exp) {
    return GetCurrentLevelExp(exp) - GetPreviousLevelExp(exp);
}

float BaseLevelUpDataSystem::GetLevelExpFillRate(int64_t exp) {
    int64_t gained = exp - GetCurrentLevelExp(exp);
    if (gained <= 0) return 0.0f;
    int64_t required = GetNextLevelExp(exp) - GetCurrentLevelExp(exp);
    // A single-level curve has equal bounds, which would mean a division by zero. Otherwise 120
    // gives 20 / 150, about 0.13.
    if (required <= 0) return 0.0f;
    return static_cast<float>(gained) / static_cast<float>(required);
}

namespace {
std::unique_ptr<LevelUpDataSystem>& Curve() {
    static std::unique_ptr<LevelUpDataSystem> curve;
    static const bool registered = engine::RegisterReset([] { curve.reset(); });
    (void)registered;
    return curve;
}
}  // namespace

LevelUpDataSystem* LevelUpDataSystem::Instance() {
    // A reset destroys the object with its cached bounds, so fetch it again instead of keeping the
    // pointer across one.
    if (!Curve()) Curve() = std::make_unique<LevelUpDataSystem>();
    return Curve().get();
}

bool LevelUpDataSystem::GenData() {
    const Excel::LevelUpTable* table = Excel::LevelUpTable::instance();
    if (!table) return false;
    // Set only once the table exists; while it is unset, EnsureData keeps calling GenData.
    contents.emplace();
    for (auto entry : *table) contents->emplace(entry.key, entry.value.exp);
    return true;
}

}  // namespace Korvane
