#pragma once
// An engine test that also starts the framework's process-wide state afresh: the status sensor, the
// reset kill list and the message tables. `EnableLogger` turns on a development build with the given
// log types.

#include <initializer_list>

#include "engine/core/application.h"
#include "framework/application_status_sensor.h"
#include "framework/logger.h"
#include "framework/messenger.h"
#include "framework/reset_kill_list.h"
#include "prefs_fixture.h"

namespace framework_tests {

class FrameworkTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        ResetFramework();
    }
    void TearDown() override {
        ResetFramework();
        PrefsTest::TearDown();
    }

    static void EnableLogger(std::initializer_list<Korvane::Logger::LogType> types) {
        engine::Application::set_isDevelopmentBuild(true);
        for (auto t : types) Korvane::Logger::SetEnabled(t, true);
    }

private:
    static void ResetFramework() {
        Korvane::ApplicationStatusSensor::ResetState();
        Korvane::killWhenResetList().clear();
        Korvane::Messenger::ResetState();
    }
};

// A component whose methods serve as callback targets.
class Probe : public engine::Component {
public:
    void Hit() { ++hits; }
    void HitWith(double v) { values.push_back(v); }
    int hits = 0;
    std::vector<double> values;
};

}  // namespace framework_tests
