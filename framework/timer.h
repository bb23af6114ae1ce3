#pragma once
// The global service for delayed and repeating callbacks. A caller schedules a callback with a period, a
// repeat count and a few switches and gets an integer handle to cancel it with. Events advance once per
// frame on real time, optionally scaled by the engine's time scale; a scene load drops every event.
// Handles are never 0 or -1 (callers store those to mean "no event") and are not reused until the
// counter has gone round the 32-bit range.
//
// The service also holds the market's fixed time-zone values (GMT+8 and the zh-TW date culture) and a
// small set of server-time operations.

#include <any>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/core/scene.h"
#include "engine/text/culture.h"
#include "engine/text/datetime.h"
#include "framework/singleton.h"

namespace Korvane {

struct TimerEventTag;
// A timer callback: one untyped argument (the event's parameter object).
using TimerEventDelegete = engine::BasicDelegate<TimerEventTag, const std::any&>;

// Whole-minute UTC offsets.
using TimeSpan = std::chrono::minutes;

class TimerEvent {
public:
    using TimerEventDelegete = Korvane::TimerEventDelegete;

    TimerEvent(float duration, TimerEventDelegete cb, std::any paramsObj, int times, bool needDelay,
               bool followTimeScale, bool waitBattleDurationPause, bool pauseTimer);

    // One tick; true when the event is to be dropped. `deltaTimeAfterPause` is negative unless the
    // application is flagged as paused.
    bool Update(float deltaTime, float deltaTimeAfterPause);
    // Advances the clock when this tick neither fires nor ends the event (then true); else leaves it for Update.
    bool Quiet(float deltaTime, float deltaTimeAfterPause);
    // Calls the live targets with the parameter object; nothing while the application quits.
    void Notify();
    void ResetTimer();
    void DoTimeUpOnRemove();
    void ForceRemove();
    float RemainingTime() const { return eventDuration - timer; }

    TimerEventDelegete timeUpCb;
    float timer = 0;
    float eventDuration;
    bool needDelayFirst;
    bool isFollowTimeScale;
    bool isWaitBattleDurationPause;  // kept only
    int eventTimes;                  // timed firings before the event ends; 0 or less: no limit
    int nowTimes = 0;
    std::any obj;
    bool pauseTimerWhenAppPause;
    bool isForceRemove = false;
    bool isDoTimeUpOnRemove = false;

private:
    float StepOf(float deltaTime, float deltaTimeAfterPause) const;
};

struct TimerEventEntry {
    int flagIndex;
    std::shared_ptr<TimerEvent> timerEvent;
};

class Timer : public Singleton<Timer> {
public:
    static constexpr std::string_view kFullTypeName = "Timer";
    static constexpr int RESERVE_INDEX0 = 0;
    static constexpr int RESERVE_INDEX1 = -1;
    static constexpr std::string_view SERVER_TIME_ZONE_FORMA_POSI = "{0} +{1:00}:{2:00}";
    static constexpr std::string_view SERVER_TIME_ZONE_FORMAT_NEG = "{0} -{1:00}:{2:00}";
    static constexpr TimeSpan GMT_8{8 * 60};

    Timer();

    // Schedules `cb(paramsObj)` every `duration` seconds, `times` timed firings (0 or less: until
    // removed). Without `needDelay` it also fires once at its first tick. The event takes part from the
    // next tick on.
    int AddEvent(float duration, TimerEventDelegete cb, int times, bool needDelay, bool followTimeScale,
                 bool waitBattleDurationPause, bool pauseTimerWhenGamePause, std::any paramsObj = {});
    // A real-time event that waits before its first firing.
    int AddIgnoreTimeScaleEvent(float duration, TimerEventDelegete cb, int times, std::any paramsObj = {});
    // A running event leaves at the next tick; with `doTimeUp` it fires once now (once only, however
    // often this is called). A pending event is dropped without firing.
    void RemoveEvent(int flagIndex, bool doTimeUp = false);
    void ResetEventTimer(int flagIndex);
    float GetTimerEventRemainingTime(int flagIndex) const;
    bool CheckEventExist(int flagIndex) const;
    int GetExistEventIndex(int flagIndex) const;
    std::optional<TimerEventEntry> GetExistEventEntry(int flagIndex) const;
    std::optional<TimerEventEntry> GetAddingEventEntry(int flagIndex) const;
    static bool IsReserveIndex(int timerEventId) {
        return timerEventId == RESERVE_INDEX0 || timerEventId == RESERVE_INDEX1;
    }

    float DeltaTime() const { return deltaTime_; }
    // The culture the market's dates are parsed and formatted with ("zh-TW").
    static const engine::DateCulture& CountryDateCulture() { return engine::DateCulture::ZhTW(); }
    static TimeSpan GetTwTS() { return GMT_8; }
    TimeSpan ClientLocalOffset() const { return clientLocalOffset_; }
    TimeSpan ClientTimeZoneOffset() const { return clientTimeZoneOffset_; }
    TimeSpan ServerTimeZoneOffset() const { return serverTimeZoneOffset_; }

    // Server time. Nothing synchronises it in the game, so it runs on its initial values.
    void SyncServerTime(double timeStamp, std::string_view serverCountry, std::string_view clientCountry);
    void SyncServerTimeTick(double timeTick);
    engine::DateTime GetSpecificServerTime(int64_t timeStamp) const;
    engine::DateTime GetCurrentServerTime() const;
    engine::DateTime GetCurrentClientTime() const;
    engine::DateTime GetCurrentClientLocalTime() const;
    static engine::DateTime ConvertTimeToSpecificTimeZone(const engine::DateTime& sourceTime, TimeSpan timeZoneOffset);
    engine::DateTime ConvertTimeToServerZoneTime(std::string_view serverTimeStr) const;
    static bool CheckTimeInTimeRange(std::string_view timeRangeExp, const engine::DateTime& checkTime);
    static std::optional<engine::DateTime> GetNextStartTime(std::string_view timeRangeExp,
                                                            const engine::DateTime& checkTime);
    // The service's current server time (the service is created when needed).
    static engine::DateTime CurrentServerTimeNow();

    // One tick after the clock step (the frame hook calls it with the real-time step).
    void OnUpdate(float deltaTime);

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override { isApplicationPause_ = paused; }
    void OnApplicationFocus(bool focused) override { isApplicationPause_ = !focused; }

protected:
    void ExtendedOnDestroy() override;

    int flagIndex_ = 0;  // the last handle issued

private:
    int IssueHandle();
    void OnSceneWasLoaded();

    float currentTime_ = 0;
    float previousTime_ = 0;
    float deltaTime_ = 0;
    bool isApplicationPause_ = false;
    std::vector<TimerEventEntry> eventList_;
    std::vector<TimerEventEntry> addList_;
    std::vector<int> removeKeyList_;
    TimeSpan clientLocalOffset_{0};
    TimeSpan clientTimeZoneOffset_{0};
    TimeSpan serverTimeZoneOffset_{0};
    engine::DateTime loginServerTime_ = engine::DateTime::MinValue();
    float loginTimeFromStartup_ = 0;
    engine::SceneLoadedListener sceneLoaded_ = 0;
};

}  // namespace Korvane
