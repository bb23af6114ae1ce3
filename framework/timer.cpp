/*
 * Runs delayed and repeating callbacks from frame ticks and keeps a server clock made of one
 * stored reference time plus the real time passed since. A new event waits in addList_ until the
 * next OnUpdate moves it to eventList_; there Quiet advances its clock, or Update fires or ends
 * it. Finished handles collect in removeKeyList_ and are erased after the loop, and removing a
 * running event merely flags it, so callbacks may add and remove events while the list is being
 * walked.
 */
#include "framework/timer.h"

#include <cstdlib>

#include "engine/text/format.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "framework/delegate_extended.h"
#include "framework/time_range.h"

namespace Korvane {

TimerEvent::TimerEvent(float duration, TimerEventDelegete cb, std::any paramsObj, int times, bool needDelay,
                       bool followTimeScale, bool waitBattleDurationPause, bool pauseTimer)
    : timeUpCb(std::move(cb)),
      eventDuration(duration),
      needDelayFirst(needDelay),
      isFollowTimeScale(followTimeScale),
      isWaitBattleDurationPause(waitBattleDurationPause),
      eventTimes(times),
      obj(std::move(paramsObj)),
      pauseTimerWhenAppPause(pauseTimer) {}

// The immediate first call is not counted in nowTimes: with needDelay false and times 3 the
// callback runs four times. With duration 1 and steps of 0.4 the clock reads 0.4, 0.8, 1.2, so the
// third tick fires and the clock restarts at 0.
bool TimerEvent::Update(float deltaTime, float deltaTimeAfterPause) {
    if (isDoTimeUpOnRemove || isForceRemove) return true;
    if (!needDelayFirst) {
        Notify();
        needDelayFirst = true;
    }
    timer += StepOf(deltaTime, deltaTimeAfterPause);
    if (!(timer > eventDuration)) return false;
    // The overshoot is dropped: at most one timed firing per tick.
    Notify();
    timer = 0;
    if (eventTimes <= 0) return false;
    ++nowTimes;
    return nowTimes >= eventTimes;
}

// The pause step wins over the time scale: while deltaTimeAfterPause is 0 or more, an event with
// pauseTimerWhenAppPause takes it unscaled, and other events go on with the real-time step.
float TimerEvent::StepOf(float deltaTime, float deltaTimeAfterPause) const {
    if (deltaTimeAfterPause >= 0 && pauseTimerWhenAppPause) return deltaTimeAfterPause;
    return isFollowTimeScale ? engine::Time::timeScale() * deltaTime : deltaTime;
}

// Must use the same step and the same limit as Update. When it returns false the clock is
// untouched, so the Update that follows adds the step once and not twice.
bool TimerEvent::Quiet(float deltaTime, float deltaTimeAfterPause) {
    if (isDoTimeUpOnRemove || isForceRemove || !needDelayFirst) return false;
    const float next = timer + StepOf(deltaTime, deltaTimeAfterPause);
    if (next > eventDuration) return false;
    timer = next;
    return true;
}

void TimerEvent::Notify() {
    // Keeps the list alive even if the callback replaces timeUpCb.
    const TimerEventDelegete cb = timeUpCb;
    DelegateExtended::SmartInvoke(cb, obj);
}

void TimerEvent::ResetTimer() {
    if (!isDoTimeUpOnRemove && !isForceRemove) timer = 0;
}

void TimerEvent::DoTimeUpOnRemove() {
    // Set before the callback runs, so a RemoveEvent on the same handle from inside it finds the
    // event already leaving and does not fire again.
    isDoTimeUpOnRemove = true;
    Notify();
}

void TimerEvent::ForceRemove() { isForceRemove = true; }

Timer::Timer() = default;  // the default singleton policy: survives scene loads, killed by a reset

void Timer::Awake() {
    // Starts the clock at the present reading, so the first step covers the time since Awake and
    // not since startup.
    previousTime_ = engine::Time::realtimeSinceStartup();
    eventList_.clear();
    addList_.clear();
    removeKeyList_.clear();
    flagIndex_ = 0;
    const engine::Ref<Timer> self(this);
    sceneLoaded_ = engine::SceneManager::AddSceneLoaded(
        [self](engine::Scene&, engine::LoadSceneMode) {
            if (Timer* t = self.get()) t->OnSceneWasLoaded();
        },
        self);
}

void Timer::ExtendedOnDestroy() {
    if (sceneLoaded_) engine::SceneManager::RemoveSceneLoaded(sceneLoaded_);
    sceneLoaded_ = 0;
}

void Timer::Update() {
    currentTime_ = engine::Time::realtimeSinceStartup();
    // A clock that did not move repeats the previous step rather than giving 0.
    if (currentTime_ > previousTime_) deltaTime_ = currentTime_ - previousTime_;
    previousTime_ = currentTime_;
    OnUpdate(deltaTime_);
}

void Timer::OnUpdate(float deltaTime) {
    for (TimerEventEntry& e : addList_)
        if (e.timerEvent) eventList_.push_back(std::move(e));
    addList_.clear();

    const float afterPause = isApplicationPause_ ? engine::Time::deltaTime() : -1.0f;
    // Callbacks add to addList_ alone, so the list cannot grow during the loop, and an event added
    // by a callback first runs on the next tick.
    const size_t count = eventList_.size();
    // A callback may load a scene, which empties the list: hold the event and re-check the bound.
    for (size_t i = 0; i < count && i < eventList_.size(); ++i) {
        // Most ticks only advance a clock, which calls nothing that could drop the event.
        if (eventList_[i].timerEvent->Quiet(deltaTime, afterPause)) continue;
        const TimerEventEntry entry = eventList_[i];
        if (entry.timerEvent->Update(deltaTime, afterPause)) removeKeyList_.push_back(entry.flagIndex);
    }

    // Erased by handle and not by position, because a callback may have emptied the list by a
    // scene load; a key with no match is then passed over.
    for (int key : removeKeyList_) {
        for (auto it = eventList_.begin(); it != eventList_.end(); ++it) {
            if (it->flagIndex == key) {
                eventList_.erase(it);
                break;
            }
        }
    }
    removeKeyList_.clear();
}

int Timer::IssueHandle() {
    // The counter wraps round the 32-bit range in unsigned arithmetic, passing over 0 and -1.
    auto next = [](int h) {
        do {
            // Unsigned addition avoids signed overflow: 2147483647 is followed by -2147483648, and
            // from -2 the loop passes over -1 and 0 and returns 1.
            h = static_cast<int>(static_cast<uint32_t>(h) + 1u);
        } while (IsReserveIndex(h));
        return h;
    };
    int handle = next(flagIndex_);
    while (CheckEventExist(handle)) handle = next(handle);
    flagIndex_ = handle;
    return handle;
}

int Timer::AddEvent(float duration, TimerEventDelegete cb, int times, bool needDelay, bool followTimeScale,
                    bool waitBattleDurationPause, bool pauseTimerWhenGamePause, std::any paramsObj) {
    auto event = std::make_shared<TimerEvent>(duration, std::move(cb), std::move(paramsObj), times, needDelay,
                                              followTimeScale, waitBattleDurationPause, pauseTimerWhenGamePause);
    const int handle = IssueHandle();
    addList_.push_back({handle, std::move(event)});
    return handle;
}

int Timer::AddIgnoreTimeScaleEvent(float duration, TimerEventDelegete cb, int times, std::any paramsObj) {
    return AddEvent(duration, std::move(cb), times, true, false, false, false, std::move(paramsObj));
}

void Timer::RemoveEvent(int flagIndex, bool doTimeUp) {
    for (const TimerEventEntry& e : eventList_) {
        if (e.flagIndex != flagIndex || !e.timerEvent) continue;
        TimerEvent& ev = *e.timerEvent;
        // Already on its way out: a second removal neither fires nor changes anything.
        if (ev.isDoTimeUpOnRemove || ev.isForceRemove) break;
        if (doTimeUp) {
            const auto keep = e.timerEvent;  // the callback may empty the list
            keep->DoTimeUpOnRemove();
        } else {
            // Flagged only; the next OnUpdate erases it, and until then CheckEventExist still
            // reports the handle.
            ev.ForceRemove();
        }
        // The loop has to end here, since the callback may have emptied the list and left the
        // iterator invalid.
        break;
    }
    for (auto it = addList_.begin(); it != addList_.end(); ++it) {
        if (it->flagIndex == flagIndex) {
            addList_.erase(it);
            break;
        }
    }
}

void Timer::ResetEventTimer(int flagIndex) {
    if (auto e = GetExistEventEntry(flagIndex); e && e->timerEvent) e->timerEvent->ResetTimer();
}

float Timer::GetTimerEventRemainingTime(int flagIndex) const {
    auto e = GetExistEventEntry(flagIndex);
    return e && e->timerEvent ? e->timerEvent->RemainingTime() : 0.0f;
}

bool Timer::CheckEventExist(int flagIndex) const {
    return GetExistEventEntry(flagIndex).has_value() || GetAddingEventEntry(flagIndex).has_value();
}

int Timer::GetExistEventIndex(int flagIndex) const {
    for (size_t i = 0; i < eventList_.size(); ++i)
        if (eventList_[i].flagIndex == flagIndex) return static_cast<int>(i);
    return -1;
}

std::optional<TimerEventEntry> Timer::GetExistEventEntry(int flagIndex) const {
    for (const TimerEventEntry& e : eventList_)
        if (e.flagIndex == flagIndex) return e;
    return std::nullopt;
}

std::optional<TimerEventEntry> Timer::GetAddingEventEntry(int flagIndex) const {
    for (const TimerEventEntry& e : addList_)
        if (e.flagIndex == flagIndex) return e;
    return std::nullopt;
}

void Timer::OnSceneWasLoaded() {
    // Handles are not reset, so old ones are never handed out again.
    eventList_.clear();
    addList_.clear();
}

void Timer::SyncServerTime(double timeStamp, std::string_view, std::string_view) {
    serverTimeZoneOffset_ = TimeSpan{0};
    clientTimeZoneOffset_ = TimeSpan{0};
    clientLocalOffset_ = TimeSpan{engine::LocalOffsetMinutes()};
    // The offset has to be set first, because the reference time is built in it.
    SyncServerTimeTick(timeStamp);
}

// Stores the server time and the startup clock as a pair. A tick of 1000 taken 20 seconds after
// startup makes GetCurrentServerTime return second 1005 when the startup clock reads 25.
void Timer::SyncServerTimeTick(double timeTick) {
    loginServerTime_ =
        engine::DateTime::FromUnixSeconds(0, static_cast<int>(serverTimeZoneOffset_.count())).AddSeconds(timeTick);
    loginTimeFromStartup_ = engine::Time::realtimeSinceStartup();
}

engine::DateTime Timer::GetSpecificServerTime(int64_t timeStamp) const {
    return engine::DateTime::FromUnixSeconds(0, static_cast<int>(serverTimeZoneOffset_.count()))
        .AddSeconds(static_cast<double>(timeStamp));
}

engine::DateTime Timer::GetCurrentServerTime() const {
    const float elapsed = engine::Time::realtimeSinceStartup() - loginTimeFromStartup_;
    return loginServerTime_.AddSeconds(static_cast<double>(elapsed));
}

engine::DateTime Timer::GetCurrentClientTime() const {
    return ConvertTimeToSpecificTimeZone(GetCurrentServerTime(), clientTimeZoneOffset_);
}

engine::DateTime Timer::GetCurrentClientLocalTime() const {
    return ConvertTimeToSpecificTimeZone(GetCurrentServerTime(), clientLocalOffset_);
}

engine::DateTime Timer::ConvertTimeToSpecificTimeZone(const engine::DateTime& sourceTime, TimeSpan timeZoneOffset) {
    return sourceTime.ToOffset(static_cast<int>(timeZoneOffset.count()));
}

engine::DateTime Timer::ConvertTimeToServerZoneTime(std::string_view serverTimeStr) const {
    const auto minutes = serverTimeZoneOffset_.count();
    const long long hours = std::llabs(minutes / 60);
    const long long rest = std::llabs(minutes % 60);
    // The format supplies the sign, so hours and minutes go in as magnitudes: an offset of -330
    // gives 5 and 30 and the suffix "-05:30".
    const std::string text = engine::Format(minutes >= 0 ? SERVER_TIME_ZONE_FORMA_POSI : SERVER_TIME_ZONE_FORMAT_NEG,
                                            serverTimeStr, hours, rest);
    if (auto parsed = engine::DateTime::Parse(text, static_cast<int>(minutes))) return *parsed;
    // Text that cannot be parsed yields the Unix epoch in the server offset, which a caller cannot
    // tell from a real epoch date.
    return engine::DateTime::FromUnixSeconds(0, static_cast<int>(minutes));
}

engine::DateTime Timer::CurrentServerTimeNow() {
    if (Timer* t = Instance()) return t->GetCurrentServerTime();
    // The service's initial values, when it can no longer be made.
    return engine::DateTime::MinValue().AddSeconds(static_cast<double>(engine::Time::realtimeSinceStartup()));
}

// The same time is both reference and candidate, so the window examined is the one opened by the
// latest start at or before it. For "-1:-1:-1:9:0:0:-1,8,60", 09:30 at UTC+8 falls in the window
// from 09:00 to 10:00, and GetNextStartTime gives 09:00 on the following day.
bool Timer::CheckTimeInTimeRange(std::string_view timeRangeExp, const engine::DateTime& checkTime) {
    return TimeRange(timeRangeExp, checkTime).CheckTimeInTimeRange(checkTime);
}

std::optional<engine::DateTime> Timer::GetNextStartTime(std::string_view timeRangeExp,
                                                        const engine::DateTime& checkTime) {
    return TimeRange(timeRangeExp, checkTime).nextStartTime;
}

}  // namespace Korvane
