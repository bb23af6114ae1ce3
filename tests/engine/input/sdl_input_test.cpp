// SDL's events turned into the engine's input, without a display: events are built by hand.
#include "engine/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/native/device.h"
#include "engine/ui/gui/gui_input.h"
#include "engine/ui/events/input.h"
#include "support/engine_fixture.h"

namespace {

using engine::input::SdlInput;
using engine::ui::Input;
using engine::ui::KeyboardEvent;
using engine::ui::KeyCode;

// SDL_Event is a union, so just the member that belongs to the type is filled. Positions are in
// window points counted from the top left. The which value tells a real mouse from one that SDL
// makes up out of touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not points. The touch id is an
// ordinary one; a test that wants a made-up touch overwrites it.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// The event holds a fixed array, so the copy is cut to its size and stays null-terminated.
SDL_Event Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    return e;
}

// Start is the caret inside the composition, counted in characters and not in UTF-8 bytes: 2 is
// the end of a two-character text.
SDL_Event Editing(const char* text, int start) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    SDL_strlcpy(e.edit.text, text, sizeof e.edit.text);
    e.edit.start = start;
    return e;
}

class SdlInputTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A window of 540 x 960 points drawn at twice as many pixels.
        input.SetWindow({540, 960, 1080, 1920});
    }
    void TearDown() override {
        EngineTest::TearDown();
        // SetWindow writes the screen size into the global device, where it would otherwise carry
        // over into later tests.
        engine::ResetDevice();
    }
    // Passes one frame's events and then hands the gathered input to the GUI once. Frame() is left
    // to the caller, so a test can look at the GUI's input before the frame uses it up.
    void Feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) input.Handle(e);
        input.FeedGui();
    }
    SdlInput input;
};

TEST_F(SdlInputTest, TheWindowSizeIsTheScreenAndPointsBecomeBottomLeftPixels) {
    EXPECT_EQ(engine::Device().screenWidth, 1080);
    EXPECT_EQ(engine::Device().screenHeight, 1920);
    EXPECT_EQ(engine::Device().safeArea.height, 1920);
    Feed({Mouse(SDL_MOUSEBUTTONDOWN, 100, 200)});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Point (100, 200) is pixel (200, 400) from the top. The engine counts y from the bottom,
    // hence 1920 - 400 = 1520.
    EXPECT_EQ(Input::mousePosition(), (engine::Vector2{200, 1920 - 400}));
    ASSERT_EQ(engine::gui::Input::events().size(), 0u);  // the GUI pass has had its frame

    Feed({Mouse(SDL_MOUSEMOTION, 120, 200), Mouse(SDL_MOUSEBUTTONUP, 120, 200)});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (engine::Vector2{240, 1520}));
}

TEST_F(SdlInputTest, OtherButtonsAndMadeUpMouseEventsAreIgnored) {
    // Handle returns false for an event it does not use.
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)));
    // SDL can report a touch as a mouse event as well. Taking both would count one finger twice.
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    SDL_Event fromMouse = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    // The opposite case, a touch that SDL makes out of a mouse press.
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    EXPECT_FALSE(input.Handle(fromMouse));
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, FingersTakeTheSmallestFreeNumberAndReachTheGui) {
    Feed({Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 502, 0.75f, 0.25f)});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // A quarter of 1080 is 270, and half of 1920 is 960 from either edge. The second finger shows
    // the flip: 0.25 from the top is 480 pixels, so y is 1920 - 480 = 1440.
    EXPECT_EQ(Input::GetTouch(0).position, (engine::Vector2{270, 960}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, (engine::Vector2{810, 1440}));

    // The first finger lifts; a new one gets its number back.
    Feed({Finger(SDL_FINGERUP, 501, 0.25f, 0.5f)});
    // Lets a frame see the lift before number 0 is given out again.
    Frame();
    // Finger 502 still holds number 1, so the new finger gets 0, although SDL's own id for it is
    // 503.
    Feed({Finger(SDL_FINGERDOWN, 503, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 502, 0.5f, 0.25f)});
    // Read before Frame(), while the GUI still holds the input just fed to it.
    ASSERT_EQ(engine::gui::Input::touchCount(), 2);
    EXPECT_EQ(engine::gui::Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(engine::gui::Input::GetTouch(0).phase, engine::gui::TouchPhase::Began);
    EXPECT_EQ(engine::gui::Input::GetTouch(1).phase, engine::gui::TouchPhase::Moved);
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // A move of a finger never seen landing is dropped.
    EXPECT_FALSE(input.Handle(Finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f)));
}

TEST_F(SdlInputTest, KeysCarryTheirModifiersAndBothBackKeysAreEscape) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        KeyCode key;
        unsigned modifiers;
    };
    // The left and right variants of a modifier end in the same flag, as left Ctrl and right Shift
    // show. The keypad's Enter keeps a key code of its own, whereas Escape and the Android back
    // key share one.
    const Case cases[] = {
        {SDLK_ESCAPE, KMOD_NONE, KeyCode::Escape, 0},
        {SDLK_AC_BACK, KMOD_NONE, KeyCode::Escape, 0},
        {SDLK_a, KMOD_LCTRL, KeyCode::A, engine::ui::kModControl},
        {SDLK_LEFT, KMOD_RSHIFT, KeyCode::LeftArrow, engine::ui::kModShift},
        {SDLK_7, KMOD_NONE, KeyCode::Alpha7, 0},
        {SDLK_KP_ENTER, KMOD_NONE, KeyCode::KeypadEnter, 0},
        {SDLK_v, KMOD_LGUI, KeyCode::V, engine::ui::kModCommand},
        {SDLK_BACKSPACE, KMOD_LALT, KeyCode::Backspace, engine::ui::kModAlt},
    };
    for (const Case& c : cases) {
        Feed({Key(SDL_KEYDOWN, c.sym, c.mod)});
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.sym);
        // Exactly one event shows that the list holds this frame's input and nothing left from the
        // cases before.
        ASSERT_EQ(Input::keyboardEvents().size(), 1u);
        EXPECT_EQ(Input::keyboardEvents()[0].key, c.key);
        EXPECT_EQ(Input::keyboardEvents()[0].modifiers, c.modifiers);
        // Releases the key so that the next case starts with it up; the first two cases share
        // Escape, which could not go down again while held.
        Feed({Key(SDL_KEYUP, c.sym, c.mod)});
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
    }
    // A key without an engine key code is refused rather than passed on as some other key.
    EXPECT_FALSE(input.Handle(Key(SDL_KEYDOWN, SDLK_F13)));
}

TEST_F(SdlInputTest, RepeatsTextAndCompositionKeepTheirOrder) {
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_BACKSPACE);
    repeat.key.repeat = 1;
    // Everything arrives within one frame, where order matters: the deletions must fall between
    // the two texts, or a field would remove the wrong character.
    Feed({Editing("ㄊㄞ", 2), Text("台"), Key(SDL_KEYDOWN, SDLK_BACKSPACE), repeat, Text("積")});
    Frame();
    const auto& events = Input::keyboardEvents();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, KeyboardEvent::Kind::Composition);
    EXPECT_EQ(events[0].text, "ㄊㄞ");
    EXPECT_EQ(events[0].cursor, 2);
    EXPECT_EQ(events[1].text, "台");
    EXPECT_EQ(events[2].key, KeyCode::Backspace);
    EXPECT_EQ(events[3].key, KeyCode::Backspace);  // the repeat
    EXPECT_EQ(events[4].text, "積");
    // The committed texts are joined and the backspaces leave no mark here, so a reader who needs
    // the order has to use the event list.
    EXPECT_EQ(Input::inputString(), "台積");
    // Committing text does not clear the composition by itself: no later editing event came, so
    // the last one still stands.
    EXPECT_EQ(Input::compositionString(), "ㄊㄞ");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
}

TEST_F(SdlInputTest, TheWheelScrollsTheUiUpAndTheGuiContentDown) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1;
    wheel.wheel.y = 1;
    // Gives the pointer a position before the wheel turns.
    input.Handle(Mouse(SDL_MOUSEMOTION, 10, 10));
    input.Handle(wheel);
    // Without this flag the loop would pass silently if no scroll event had arrived.
    bool scrolled = false;
    input.FeedGui();
    for (const auto& e : engine::gui::Input::events())
        if (e.type == engine::gui::InputEvent::Type::Scroll) {
            scrolled = true;
            // One step up is -20 for the GUI, whose content moves the other way, and +1 for the UI
            // below.
            EXPECT_EQ(e.delta.y, -20);
        }
    EXPECT_TRUE(scrolled);
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), (engine::Vector2{0, 1}));
}

TEST_F(SdlInputTest, WindowEventsResizeQuitAndReachTheComponents) {
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_TRUE(input.Handle(resized));
    EXPECT_TRUE(input.TakeResized());
    // Reading the resize flag also clears it, so one change of size is reported once.
    EXPECT_FALSE(input.TakeResized());

    EXPECT_FALSE(engine::Application::isQuitRequested());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // Closing the window just records a request to quit; the program decides when to act on it.
    input.Handle(close);
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

}  // namespace
