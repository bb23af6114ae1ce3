/*
 * Builds the UI's persistent scene objects over a real asset store and steps the engine for tests.
 * SetUp fixes the screen size and installs both sources before creating those objects, and
 * TearDown detaches the sources before releasing the store they were built from.
 */
#include "ui_test_fixture.h"

#include <chrono>
#include <thread>

#include "engine/core/application.h"
#include "engine/native/device.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/templates/component_registry.h"
#include "engine/ui/templates/template.h"
#include "resources/center/resource_source.h"

namespace ui_tests {
void UIFrameworkTest::SetUp() {
    FrameworkTest::SetUp();
    engine::DeviceInfo d = engine::Device();
    d.screenWidth = 1080;
    d.screenHeight = 1920;
    d.safeArea = {0, 0, 1080, 1920};
    engine::SetDevice(d);
    store_ = std::make_unique<engine::AssetStore>(Resources());
    Korvane::SetResourceSource(Korvane::MakeAssetStoreSource(*store_));
    engine::ui::SetTemplateSource(std::make_shared<engine::ui::AssetTemplateSource>(*store_));
    objects = Korvane::UISceneSetup::CreatePersistentObjects();
    engine::ui::Canvas::ForceUpdateCanvases();
}

void UIFrameworkTest::TearDown() {
    FrameworkTest::TearDown();
    Korvane::SetResourceSource(nullptr);
    engine::ui::SetTemplateSource(nullptr);
    store_.reset();
    engine::ResetDevice();
}

// Gives null when no screen is found or the one found is not a ProbeScreen.
ProbeScreen* UIFrameworkTest::Probe(Korvane::UIType type) { return dynamic_cast<ProbeScreen*>(UI()->FindUI(type)); }

void UIFrameworkTest::Seconds(float seconds) { engine::Engine::RunFor(seconds, 1.0f / 60.0f); }

bool UIFrameworkTest::FramesUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the first frame, so one that already holds costs no game
    // time.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        engine::Engine::RunFrames(1);
        // Real time must pass for the worker thread, as frames alone may run too quickly.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace ui_tests
