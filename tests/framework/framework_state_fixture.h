#pragma once
// A framework test: a fresh engine (and with it every process-wide state) over a fresh preference store.
// `EnableLogger` turns on a development build with the given log types.

#include <initializer_list>
#include <vector>

#include "engine/core/application.h"
#include "framework/logger.h"
#include "prefs_fixture.h"

namespace framework_tests {

class FrameworkTest : public PrefsTest {
protected:
    static void EnableLogger(std::initializer_list<Korvane::Logger::LogType> types) {
        engine::Application::set_isDevelopmentBuild(true);
        for (auto t : types) Korvane::Logger::SetEnabled(t, true);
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
