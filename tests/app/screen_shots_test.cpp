// The runner's screenshots: a screen is ready for its picture once its show tween has ended, whatever
// else on it keeps moving, and again each time it is shown.
#include "app/screen_shots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/templates/template.h"
#include "support/probe_screens.h"
#include "support/ui_fixture.h"
#include "ui/ui_component_types.h"

namespace {

class ScreenShotsTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Korvane::RegisterUIComponentTypes();
        watcher = engine::SceneObject::Create("Runner")->AddComponent<stockgame::ScreenShots>();
        watcher->onScreenReady = [this](const std::string& name) { ready.push_back(name); };
    }
    // A screen with a one-second show tween (when asked) and a spinner that never stops.
    engine::SceneObject* MakeScreen(const std::string& name, bool fadeIn) {
        std::string tree = R"({"name": ")" + name + R"(", "rect": {}, "active": false, "components": [
            {"type": "CanvasGroup"},)";
        if (fadeIn)
            tree += R"({"type": "TweenAnimation", "id": "UIFadeIn", "animationType": "Fade", "endValueFloat": 1,
                        "duration": 1, "autoPlay": false},)";
        tree += R"({"type": "TweenAnimation", "id": "PLAY", "animationType": "Scale", "endValueV3": [2, 2, 1],
                    "duration": 0.5, "loops": -1},
                   {"type": "TweenAnimationManager"}]})";
        engine::SceneObject* go = engine::ui::InstantiateJson(*engine::json::Parse(tree), name, MakeCanvas());
        go->set_name(name);
        go->AddComponent<testing_support::ProbeScreen>();
        return go;
    }
    stockgame::ScreenShots* watcher = nullptr;
    std::vector<std::string> ready;
};

TEST_F(ScreenShotsTest, AScreenIsReadyOnceItsShowTweenHasEndedAndEachTimeItIsShown) {
    engine::SceneObject* hub = MakeScreen("Hub", true);
    engine::SceneObject* dialog = MakeScreen("Dialog", false);
    hub->SetActive(true);
    Frame(10);
    EXPECT_TRUE(ready.empty());  // fading in
    dialog->SetActive(true);
    Frame();
    EXPECT_EQ(ready, (std::vector<std::string>{"Dialog"}));  // no show tween: at once
    Frame(90);
    EXPECT_EQ(ready, (std::vector<std::string>{"Dialog", "Hub"}));  // the spinner does not hold it back
    Frame(30);
    EXPECT_EQ(ready.size(), 2u);
    hub->SetActive(false);
    Frame();
    hub->SetActive(true);
    Frame(90);
    EXPECT_EQ(ready, (std::vector<std::string>{"Dialog", "Hub", "Hub"}));
}

}  // namespace
