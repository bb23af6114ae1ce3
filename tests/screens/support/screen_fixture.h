#pragma once
// Screen tests: the game run from its entry to the hub against the local server and the simulated
// platforms (flow/flow_fixture.h) with the shipped screens, the wall clock pinned to a Monday in the session, and the screens'
// component types registered; a headless drawing device at half the reference size for golden pictures.
//
// Shared by the screens' tests: a screen is opened by its UI type through the UI manager, driven with the
// pointer driver or its own calls, and read back through its labels and the message box.

#include <memory>
#include <string>

#include "engine/io/assets.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_context.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/testing/test_kit.h"
#include "flow/flow_fixture.h"
#include "ui/ui_type.h"

namespace screens_tests {

class ScreenTest : public flow_tests::FlowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boots the game and waits for the hub; false when it did not get there.
    bool ToHub();
    // Shows the screen and lets its fade-in end; null when it is not of type T.
    template <class T>
    T* Open(Korvane::UIType type) {
        UI()->ShowUI(type);
        driver.Frames(15);
        // The first visit starts the screen's tutorial over it (a probe here); these tests look at the screen.
        UI()->HideUI(Korvane::UIType::UI_TUTORIAL);
        driver.Frames(1);
        return dynamic_cast<T*>(UI()->FindUI(type));
    }
    // The text of the visible message box, or "" without one.
    static std::string ShownText();
    // Closes the visible message box with its OK.
    static void ConfirmShown();
    // Draws the frame at 540 x 960 (half the reference canvas).
    engine::render::Bitmap Draw();
    // Frames of 1/60 s until `seconds` of game time have passed.
    static void Seconds(float seconds) { engine::Engine::RunFor(seconds, 1.0f / 60.0f); }
    // Frames until every request in flight has been answered and handled (at most `seconds`).
    static bool Settle(double seconds = 5.0);

    engine::ui::PointerDriver driver;

private:
    std::unique_ptr<engine::render::RenderContext> context_;
    std::unique_ptr<engine::render::UiRenderer> renderer_;
};

}  // namespace screens_tests
