/*
 * Exercises an immediate mode GUI through whole frames. A test stores a callback in draw, queues
 * input on the driver and calls Frame, which runs the callback several times: a Layout pass before
 * each input event and before the closing Repaint. Controls report their results as return values
 * during those passes, so callbacks write them to captured locals, which the test reads after the
 * frame. What was painted is checked through drawn(), and logged exceptions through log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/gui/gui.h"
#include "engine/ui/gui/gui_pass.h"
#include "support/gui_fixture.h"

namespace {

namespace gui = engine::gui;
using gui::EventType;
using gui::Rect;

using Host = testing_support::GuiHost;
using GuiTest = testing_support::GuiTest;

// --- The frame's passes

TEST_F(GuiTest, EachInputEventGetsALayoutPassAndRepaintEndsTheFrame) {
    std::vector<EventType> seen;
    std::vector<bool> backspaceDown;
    draw = [&] {
        // Noted once per call of the callback, so the length of the vector is also the number of
        // passes in the frame.
        seen.push_back(gui::Event::current().type);
        backspaceDown.push_back(gui::Input::GetKeyDown(gui::KeyCode::Backspace));
    };
    Frame();
    EXPECT_EQ(seen, (std::vector<EventType>{EventType::Layout, EventType::Repaint}));

    seen.clear();
    // A click is two events and the key one, each with its own Layout pass; with the closing
    // Layout and Repaint that makes eight calls.
    driver->Click(10, 10);
    driver->Key(gui::KeyCode::Backspace);
    Frame();
    EXPECT_EQ(seen,
              (std::vector<EventType>{EventType::Layout, EventType::MouseDown, EventType::Layout, EventType::MouseUp,
                                      EventType::Layout, EventType::KeyDown, EventType::Layout, EventType::Repaint}));
    // The last entry belongs to the Repaint pass, so the key can be polled throughout the frame
    // and not just during its own event.
    EXPECT_TRUE(backspaceDown.back());
    // The key went down in that frame only.
    backspaceDown.clear();
    Frame();
    EXPECT_EQ(backspaceDown, (std::vector<bool>{false, false}));
    EXPECT_FALSE(gui::Input::GetKeyDown(gui::KeyCode::Backspace));
}

TEST_F(GuiTest, OnlyLiveActiveAndEnabledOwnersDraw) {
    int calls = 0;
    draw = [&] { ++calls; };
    host->set_enabled(false);
    Frame();
    EXPECT_EQ(calls, 0);
    host->set_enabled(true);
    host->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(calls, 0);
    host->gameObject()->SetActive(true);
    Frame();
    // One idle frame is a Layout and a Repaint, hence two calls. The counter is never reset, so
    // the same number at the end also proves that the destroyed owner drew nothing.
    EXPECT_EQ(calls, 2);
    engine::Destroy(host->gameObject());
    Frame();
    Frame();
    EXPECT_EQ(calls, 2);
}

TEST_F(GuiTest, ACallbackAddedDuringTheFrameStartsNextFrameAndAThrowIsLogged) {
    std::vector<std::string> trace;
    bool added = false;
    // A second owner, so that the added callbacks do not belong to the object whose callback is
    // running.
    auto* other = engine::SceneObject::Create("other")->AddComponent<Host>();
    draw = [&] {
        trace.push_back("a");
        // The callback runs in both passes of the frame; without the flag it would register the
        // two additions twice.
        if (!added) {
            added = true;
            gui::AddGuiCallback(other, [&] { trace.push_back("b"); });
            gui::AddGuiCallback(other, [] { throw std::runtime_error("broken"); });
        }
    };
    Frame();
    // The addition happens in the Layout pass, yet not even the Repaint pass of the same frame
    // runs it. A callback that joined there would draw controls that had no Layout pass.
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "a"}));
    trace.clear();
    Frame();
    // A pass goes through all the callbacks before the next pass starts. The throwing one runs
    // after "b" in both passes and does not stop the Repaint.
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "a", "b"}));
    EXPECT_TRUE(log.Contains("broken"));
}

// --- Buttons and toggles

TEST_F(GuiTest, AButtonClicksOnReleaseInsideAfterAPressInside) {
    struct Case {
        const char* name;
        gui::Vector2 down, move, up;
        bool clicked;
    };
    const Rect button{10, 10, 100, 30};
    const Case cases[] = {
        {"press and release inside", {50, 20}, {60, 25}, {60, 25}, true},
        {"released outside", {50, 20}, {250, 20}, {250, 20}, false},
        {"pressed outside", {250, 20}, {50, 20}, {50, 20}, false},
        {"dragged out and back in", {50, 20}, {250, 200}, {20, 30}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        // Set anew for each case because it holds a reference to the counter of this round. The
        // button is called in every pass, and a count of exactly 1 shows that it returns true in
        // just one of them.
        draw = [&] {
            if (gui::Button(button, "OK")) ++clicks;
        };
        driver->Down(c.down.x, c.down.y);
        driver->Move(c.move.x, c.move.y);
        Frame();
        // The press and the move alone never count as a click, wherever they happen.
        EXPECT_EQ(clicks, 0);
        driver->Up(c.up.x, c.up.y);
        Frame();
        // Only the ends of the gesture matter. In the last case the pointer goes out to (250, 200)
        // but is released at (20, 30), inside the button's 10 to 110 by 10 to 40, so it clicks.
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
        // The release must give up the hot control even when there was no click, or the next case
        // would start with a button still held.
        EXPECT_EQ(gui::hotControl(), 0);
    }
}

TEST_F(GuiTest, AHeldButtonDrawsPressedAndItsTextInsideThePadding) {
    draw = [] { gui::Button({10, 10, 100, 30}, "OK"); };
    driver->Down(50, 20);
    Frame();
    const gui::DrawCommand* text = drawn().FindText("OK");
    ASSERT_NE(text, nullptr);
    const gui::Style& style = gui::defaultSkin().button;
    EXPECT_EQ(text->rect, style.padding.Remove({10, 10, 100, 30}));
    EXPECT_EQ(text->fontSize, gui::defaultSkin().fontSize);
    const gui::DrawCommand* back = drawn().FindBackground("OK");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->state, gui::StyleStateKind::Active);
    EXPECT_EQ(back->color, style.active.background);
    // Released away from the button, so that it is drawn Normal; over it the hover state would
    // apply.
    driver->Up(300, 200);
    Frame();
    EXPECT_EQ(drawn().FindBackground("OK")->state, gui::StyleStateKind::Normal);
}

TEST_F(GuiTest, AToggleFlipsOnEachClickAndDrawsItsOnState) {
    bool on = false;
    bool changed = false;
    draw = [&] {
        // The changed flag is shared by all controls, so it is cleared before the toggle to make
        // the later reading speak for this toggle alone.
        gui::set_changed(false);
        on = gui::Toggle({10, 10, 100, 40}, on, "Sound");
        // Collected over the passes, because the Repaint after the click clears the flag again and
        // a plain assignment would lose the change.
        changed = changed || gui::changed();
    };
    Frame();
    EXPECT_FALSE(changed);
    EXPECT_EQ(drawn().FindBackground("Sound")->state, gui::StyleStateKind::Normal);
    driver->Click(50, 20);
    Frame();
    EXPECT_TRUE(on);
    EXPECT_TRUE(changed);
    // The pointer stays over it, so the on state is drawn hovered.
    EXPECT_EQ(drawn().FindBackground("Sound")->state, gui::StyleStateKind::OnHover);
    driver->Click(50, 20);
    Frame();
    EXPECT_FALSE(on);
}

// --- Sliders

TEST_F(GuiTest, ASliderFollowsThePointerWhileHeld) {
    gui::Style track, thumb;
    track.name = "track";
    track.normal.background = {0, 0, 1, 1};
    thumb.name = "thumb";
    thumb.normal.background = thumb.hover.background = thumb.active.background = {1, 1, 0, 1};
    thumb.fixedWidth = 20;
    const Rect rect{0, 0, 200, 20};  // the thumb travels 180 pixels over 0..100
    float value = 150;
    draw = [&] { value = gui::HorizontalSlider(rect, value, 0, 100, track, thumb); };
    auto thumbX = [&] {
        for (const auto& c : drawn().commands())
            if (c.style == "thumb") return c.rect.x;
        // No thumb is drawn left of the track here, so a negative result means that none was
        // found.
        return -1.0f;
    };

    Frame();
    EXPECT_EQ(value, 150);     // left alone, the value comes back as given
    EXPECT_EQ(thumbX(), 180);  // and is drawn clamped

    struct Step {
        const char* name;
        std::function<void()> input;
        float value;
    };
    // Each step starts from what the one before it left, so their order matters. A press at 100
    // puts the left edge of the 20 wide thumb at 90, and 90 of 180 pixels is 50; the move to 145
    // puts it at 135, which is 75.
    const Step steps[] = {
        {"a press on the track centres the thumb there", [&] { driver->Down(100, 10); }, 50},
        {"a drag moves it", [&] { driver->Move(145, 10); }, 75},
        {"past the end it stops at the end", [&] { driver->Move(390, 10); }, 100},
        {"before the start at the start", [&] { driver->Move(-50, 100); }, 0},
        {"the release lets go", [&] { driver->Up(-50, 100); }, 0},
        {"moves after the release do nothing", [&] { driver->Move(100, 10); }, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.input();
        Frame();
        EXPECT_FLOAT_EQ(value, s.value);
    }

    // A press on the thumb keeps where it was grabbed.
    value = 50;  // thumb over 90..110
    driver->Down(95, 10);
    Frame();
    EXPECT_FLOAT_EQ(value, 50);
    // The press at 95 took the thumb 5 pixels from its left edge. At 104 that edge is at 99, and
    // 99 of 180 pixels is 55; centring the thumb on the pointer would give a different value.
    driver->Move(104, 10);
    Frame();
    EXPECT_FLOAT_EQ(value, 55);
    driver->Up(104, 10);
    Frame();
}

// --- Text

TEST_F(GuiTest, ATextFieldTakesFocusByPressAndEditsByCharacter) {
    std::string text = "a";
    draw = [&] { text = gui::TextField({0, 0, 200, 30}, text); };
    // Nothing has the focus yet, so the typed characters are dropped, not kept for later.
    driver->Type("ignored");
    Frame();
    EXPECT_EQ(text, "a");
    // The click and the typing are queued for the same frame. They are handled in order, so the
    // field has the focus before the first character arrives.
    driver->Click(10, 10);
    driver->Type("b\xE5\x8F\xB0");  // "b" and a three-byte character
    Frame();
    EXPECT_EQ(text, "ab\xE5\x8F\xB0");
    // Removes the whole three-byte character. Taking off a single byte would leave broken UTF-8
    // behind.
    driver->Key(gui::KeyCode::Backspace);
    Frame();
    EXPECT_EQ(text, "ab");
    driver->Key(gui::KeyCode::Return);
    driver->Type("c");
    Frame();
    EXPECT_EQ(text, "ab");  // Return ended the editing
    EXPECT_EQ(drawn().FindText("ab")->kind, gui::DrawCommand::Kind::Text);
}

TEST_F(GuiTest, ATextAreaTakesNewLines) {
    std::string text;
    draw = [&] { text = gui::TextArea({0, 0, 200, 100}, text); };
    driver->Click(10, 10);
    driver->Type("one");
    // The same key that ends editing in a text field adds a line break here and keeps the focus,
    // so the second word still arrives.
    driver->Key(gui::KeyCode::Return);
    driver->Type("two");
    Frame();
    EXPECT_EQ(text, "one\ntwo");
}

}  // namespace
