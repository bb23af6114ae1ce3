#pragma once
// A test of immediate-mode GUI code: a 400 x 300 screen with a recording renderer and scripted input, and
// a component whose GUI callback runs whatever `draw` holds.

#include <functional>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/ui/gui/gui_pass.h"
#include "support/engine_fixture.h"
#include "support/gui_driver.h"

namespace testing_support {

class GuiHost : public engine::Component {};

class GuiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver = std::make_unique<GuiDriver>(400, 300);
        host = engine::SceneObject::Create("gui")->AddComponent<GuiHost>();
        engine::gui::AddGuiCallback(host, [this] {
            if (draw) draw();
        });
    }
    void TearDown() override {
        driver.reset();
        EngineTest::TearDown();
    }
    const engine::gui::RecordingRenderer& drawn() const { return driver->renderer; }

    std::function<void()> draw;
    std::unique_ptr<GuiDriver> driver;
    GuiHost* host = nullptr;
};

}  // namespace testing_support
