#pragma once
// Owner of the engine's global time scale. Any feature may stop, slow down or speed up game time under a
// named pause flag; each flag holds its own scale, so two features pausing independently never undo each
// other. The combined scale is the largest flag above 1 if there is one, else the smallest (not below 0),
// and the engine's time scale is that times the game speed. Also keeps a real-time clock and a battle
// clock that objects can hold.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/singleton.h"

namespace Korvane {

namespace TimeManagerFlags {
inline constexpr std::string_view TIME_MANAGER = "TimeManager";
inline constexpr std::string_view GAME_SPEED_SETTINGS = "GameSpeedSettings";
inline constexpr std::string_view ANIMATOR_STATE_EVENT = "AnimatorStateEvent";
inline constexpr std::string_view SLOW_DOWN = "SlowDown";
inline constexpr std::string_view DEBUG_MENU = "DebugMenu";
inline constexpr std::string_view CONFIRM_DIALOG = "ConfirmDialog";
inline constexpr std::string_view BATTLE_PAUSE = "BattlePause";
inline constexpr std::string_view TIMELINE_EVENT = "TimelineEvent";
}  // namespace TimeManagerFlags

struct PauseElement {
    float timeScale = 1;  // 1: no effect
};

class TimeManager : public Singleton<TimeManager> {
public:
    static constexpr std::string_view kFullTypeName = "Korvane.TimeManager";

    // A created manager belongs to the scene active at its creation; a found one survives scene loads.
    TimeManager() { set_SingletonType(SingletonType::GlobalInstanceDataSpecify); }

    void Pause(std::string_view flag) { SetTimeScale(flag, 0.0f); }
    void Unpause(std::string_view flag) { SetTimeScale(flag, 1.0f); }
    void SetTimeScale(std::string_view flag, float timeScale);
    void UnpauseAll();

    float GameSpeed() const { return gameSpeed_; }
    void SetGameSpeed(float speed);
    float CustomTimeScale() const { return gameSpeed_; }

    bool IsPaused() const { return currTimeScale_ == 0.0f; }
    // Never registers the flag.
    bool IsPausedBy(std::string_view flag) const;
    float GetPauseElementTimeScale(std::string_view flag) const;
    // Nothing before the first flag is registered.
    std::optional<std::vector<std::string>> PauseFlags() const;
    std::optional<std::vector<PauseElement>> PauseElements() const;
    float TimeScale() const { return currTimeScale_; }

    float RealTime() const { return realTime_; }
    float DeltaTime() const { return realDelta_; }
    float ScaledDeltaTime() const;
    // The real step clamped to 1/60 .. 1/3 s.
    float AdaptedDeltaTime() const;

    void PauseBattleTime(int instanceID);
    void ResumeBattleTime(int instanceID);
    bool IsPauseBattleTime() const { return !pauseBattleTimeInstanceIDs_.empty(); }
    float BattleTime() const { return battleTime_; }

    // Registers each name not yet present with scale 1 (and makes the table).
    void AddPauseInfo(std::span<const std::string> flags);

    // While true, an unknown flag is registered on first use; while false, it is ignored.
    bool isAnyFlag = true;
    bool debugPause = false;  // kept only
    std::vector<std::string> customPauseFlags;

    void Awake() override;
    void Update() override;

protected:
    // Leaving the manager's scene clears every pause.
    void ExtendedOnDestroy() override { UnpauseAll(); }

private:
    PauseElement* Find(std::string_view flag);
    const PauseElement* Find(std::string_view flag) const;

    float gameSpeed_ = 1;
    float currTimeScale_ = 1;
    float realTime_ = 0;
    float realDelta_ = 0;
    float battleTime_ = 0;
    // In registration order; absent until the first flag is registered.
    std::optional<std::vector<std::pair<std::string, PauseElement>>> pauseInfo_;
    std::vector<int> pauseBattleTimeInstanceIDs_;
};

}  // namespace Korvane
