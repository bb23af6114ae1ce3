#pragma once
// A fresh engine per test, with a virtual clock and a capturing log.

#include <gtest/gtest.h>

#include <functional>

#include "app/game_scenes.h"
#include "engine/core/application.h"
#include "engine/core/log.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        stockgame::InstallLowerLayerInterfaces();
        engine::Engine::Reset();
    }
    void TearDown() override { engine::Engine::Reset(); }

    // One frame of 1/60 s.
    static void Frame(int n = 1) { engine::Engine::RunFrames(n); }
    // Frames until `done` holds; false when it did not within `seconds` of wall time.
    static bool Until(const std::function<bool()>& done, double seconds = 10.0);

    engine::CaptureLog log;
};

}  // namespace testing_support
