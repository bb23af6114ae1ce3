/*
 * Keeps one process-wide SensorState that the static methods read and change, while the time of
 * the last pause belongs to the sensor instance. A pause stamps that time and runs the pause
 * callbacks; the following resume works out the length, publishes it and passes it to the resume
 * callbacks.
 */
#include "framework/application_status_sensor.h"

#include "engine/core/reset_registry.h"
#include "framework/delegate_extended.h"

namespace Korvane {
namespace {

struct SensorState {
    Callback<> onPause;
    Callback<double> onResume;
    Callback<> onQuit;
    bool isPause = false;
    double pauseSecond = 0;
    bool isQuitting = false;
};

SensorState& State() {
    static SensorState state;
    // The static initialiser runs once, so the reset is registered once. It replaces the whole
    // struct, callback lists included, so listeners have to register again after a reset.
    static const bool registered = engine::RegisterReset([] { state = SensorState{}; });
    (void)registered;
    return state;
}

}  // namespace

void ApplicationStatusSensor::RegisterPauseCallback(const Callback<>& cb) {
    State().onPause = RemoveThenAdd(State().onPause, cb);
}
void ApplicationStatusSensor::RegisterResumeCallback(const Callback<double>& cb) {
    State().onResume = RemoveThenAdd(State().onResume, cb);
}
void ApplicationStatusSensor::RegisterQuitCallback(const Callback<>& cb) {
    State().onQuit = RemoveThenAdd(State().onQuit, cb);
}
void ApplicationStatusSensor::UnregisterPauseCallback(const Callback<>& cb) { State().onPause -= cb; }
void ApplicationStatusSensor::UnregisterResumeCallback(const Callback<double>& cb) { State().onResume -= cb; }
void ApplicationStatusSensor::UnregisterQuitCallback(const Callback<>& cb) { State().onQuit -= cb; }

bool ApplicationStatusSensor::IsPause() noexcept { return State().isPause; }
double ApplicationStatusSensor::PauseSecond() noexcept { return State().pauseSecond; }
bool ApplicationStatusSensor::IsQuitting() noexcept { return State().isQuitting; }

void ApplicationStatusSensor::OnApplicationPause(bool paused) {
    SensorState& s = State();
    if (paused) {
        s.isPause = true;
        // The flag and the time are set before the callbacks, so a callback sees IsPause() as true
        // and its own running time counts towards the pause.
        pauseTime_ = engine::DateTime::Now();
        DelegateExtended::CallbackSmartInvoke(s.onPause);
        return;
    }
    s.isPause = false;
    // A resume with no pause before it has no start time, so it only clears the flag and runs no
    // callback.
    if (!pauseTime_) return;
    // A second resume without a new pause measures from the same pause again.
    s.pauseSecond = engine::DateTime::Now().SecondsSince(*pauseTime_);
    // The length is stored first, so a callback reading PauseSecond() gets the same number as its
    // argument: a pause at 10:00:00 and a resume at 10:01:30 give 90 in both.
    DelegateExtended::CallbackSmartInvoke(s.onResume, s.pauseSecond);
    (void)StartCoroutine(ResetPauseSecond());
}

// The flag is set first, so the gated invocation runs no quit callback: nothing may run once quitting.
void ApplicationStatusSensor::OnApplicationQuit() {
    State().isQuitting = true;
    DelegateExtended::CallbackSmartInvoke(State().onQuit);
}

engine::Routine ApplicationStatusSensor::ResetPauseSecond() {
    // Zeroing without this wait could hide the length from code that polls PauseSecond() later in
    // the resume frame.
    co_yield engine::WaitOneFrame;
    State().pauseSecond = 0;
}

}  // namespace Korvane
