#pragma once
// The level curve: each level with the cumulative experience at which it is reached. The game's curve
// comes from the LevelUpTable design table.

#include <cstdint>
#include <map>
#include <optional>

namespace Korvane {

class BaseLevelUpDataSystem {
public:
    virtual ~BaseLevelUpDataSystem() = default;

    void Init();
    int MinLevel();
    int MaxLevel();
    int GetLevelByExp(int64_t exp);
    int64_t GetExpByLevel(int level);
    int64_t GetPreviousLevelExp(int64_t exp);
    int64_t GetNextLevelExp(int64_t exp);
    int64_t GetCurrentLevelExp(int64_t exp);
    int64_t GetLevelGainedExp(int64_t exp);
    int64_t GetLevelRequireExp(int64_t exp);
    int64_t GetLevelSurplusExp(int64_t exp);
    float GetLevelExpFillRate(int64_t exp);

protected:
    // Builds the curve; false when its source is not available yet (the curve is then built on a later
    // query instead of staying empty for the whole run).
    virtual bool GenData() = 0;
    std::optional<std::map<int, int32_t>> contents;

private:
    bool EnsureData();
    int minLevel = -1;
    int maxLevel = -1;
};

class LevelUpDataSystem final : public BaseLevelUpDataSystem {
public:
    // Made on first use; an engine reset drops it.
    static LevelUpDataSystem* Instance();

protected:
    bool GenData() override;
};

}  // namespace Korvane
