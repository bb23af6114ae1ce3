#pragma once
// Turns the engine's pause, resume and quit notifications into process-wide state and callback lists.
// The entry component attaches one sensor to its own object. The quit flag is the switch that stops
// callback delivery and asset release while the process shuts down. The state registers its reset with
// the engine at first use.

#include <optional>

#include "engine/core/component.h"
#include "engine/text/datetime.h"
#include "framework/callback.h"

namespace Korvane {

class ApplicationStatusSensor : public engine::Component {
public:
    // Each holds a callback once: a second registration replaces the first.
    static void RegisterPauseCallback(const Callback<>& cb);
    static void RegisterResumeCallback(const Callback<double>& cb);
    static void RegisterQuitCallback(const Callback<>& cb);
    // Removes the last matching entry (same function and target); nothing when absent.
    static void UnregisterPauseCallback(const Callback<>& cb);
    static void UnregisterResumeCallback(const Callback<double>& cb);
    static void UnregisterQuitCallback(const Callback<>& cb);

    static bool IsPause() noexcept;
    // The last pause's length in seconds during the frame of its resume; 0 from the next frame on.
    static double PauseSecond() noexcept;
    // Set by the quit notification, never cleared.
    static bool IsQuitting() noexcept;

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static engine::Routine ResetPauseSecond();

    std::optional<engine::DateTime> pauseTime_;
};

}  // namespace Korvane
