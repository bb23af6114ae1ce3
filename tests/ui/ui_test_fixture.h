#pragma once
// A UI framework test: a fresh engine and preference store, a 1080 x 1920 screen, the shipped resources
// (with the test screens beside them) as the resource centre's and the templates' source, and the UI's
// scene objects ("Canvas" with the UI root, "UICamera", the overlay canvas) built from their templates.
//
// The test screens are ProbeScreen templates (support/probe_screens.h).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/game_setting_system.h"
#include "engine/io/assets.h"
#include "framework/framework_state_fixture.h"
#include "support/probe_screens.h"
#include "ui/share_menu.h"
#include "ui/ui_base.h"
#include "ui/ui_manager.h"
#include "ui/ui_scene_setup.h"

namespace ui_tests {

using testing_support::ProbeScreen;

class UIFrameworkTest : public framework_tests::FrameworkTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The shipped resources and the test screens, copied once per run.
    static const std::filesystem::path& Resources() { return testing_support::ProbeResources(); }
    static Korvane::UIManager* UI() { return Korvane::UIManager::Instance(); }
    static void SetRam(Korvane::SystemRamSize size) { Korvane::GameSettingSystem::Instance()->SetRamSize(size); }
    static ProbeScreen* Probe(Korvane::UIType type);
    // Frames of 1/60 s until `seconds` of game time have passed.
    static void Seconds(float seconds);
    // Frames until `done` holds (background loads finish on a worker thread); false after 5 s.
    static bool FramesUntil(const std::function<bool()>& done);

    Korvane::UISceneObjects objects;

private:
    std::unique_ptr<engine::AssetStore> store_;
};

}  // namespace ui_tests
