#pragma once
// SDL's events as the engine's input, for the UI layer (ui/input.h) and the immediate-mode GUI
// (ui/gui/gui_input.h):
// - the mouse's left button is pointer -1 (moves without a press hover); touches are pointers numbered
//   from 0, a landing finger taking the smallest free number; the mouse events SDL makes up from touches
//   (and the touches it makes up from the mouse) are ignored;
// - the wheel scrolls, by its notches (the GUI by 20 pixels a notch, content moving down for the wheel
//   turned towards the player);
// - keys become key codes with the modifiers held, repeats included; Escape and the Android back key are
//   both the back key (Escape); Ctrl+V and Shift+Insert first take the system clipboard in;
// - typed text and the input method's composition go to the keyboard events in order;
// - the window's size becomes the device's screen size and safe area (the whole window: desktop SDL has
//   no notch), a close asks the app to quit, focus and background changes reach the components.
// Positions arrive in window points from the top left and leave as screen pixels from the bottom left.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/gui/gui_input.h"

union SDL_Event;

namespace engine::input {

struct WindowSize {
    int width = 0, height = 0;            // window points (mouse coordinates)
    int pixelWidth = 0, pixelHeight = 0;  // drawn pixels (the screen)
};

class SdlInput {
public:
    // Sets the device's screen to the window's pixels.
    void SetWindow(WindowSize size);
    const WindowSize& window() const noexcept { return window_; }

    // Handles one event; false when it is none of the above.
    bool Handle(const SDL_Event& event);
    // The window changed size since the last call (the drawing device must follow).
    bool TakeResized();
    // Hands the GUI what arrived since the last call; once a frame, before it runs.
    void FeedGui();
    // Puts the engine's clipboard on the system's when a field copied something (after a frame).
    void SyncClipboardOut();

private:
    struct Finger {
        int id;
        gui::Vector2 position;
        gui::TouchPhase phase;
    };
    int FingerId(int64_t sdlFinger, bool landing);
    gui::Vector2 FromPoints(float x, float y) const;
    gui::Vector2 FromUnit(float x, float y) const;
    void TakeClipboardIn();

    WindowSize window_{1080, 1920, 1080, 1920};
    std::map<int64_t, Finger> fingers_;
    std::vector<gui::InputEvent> guiEvents_;
    gui::Vector2 mouse_;
    bool mouseHeld_ = false;
    bool resized_ = false;
    std::string clipboardSeen_;
};

}  // namespace engine::input
