#pragma once
// Where the game's frames go: a window when a display is there and the run is not headless, otherwise a
// screen image in memory (the same software drawing the tests use). Each frame the window's events become
// the engine's input before the frame runs, and after it the UI and then the GUI are drawn and shown; a
// frame that would draw what the last one drew is not drawn, and the last one is shown again.
//
// The window opens after the first frame, when the scene's canvases exist: its size is the first canvas
// scaler's reference resolution (portrait or landscape as it is), fitted into the display; without one a
// portrait phone's. A resized window is followed; closing it quits the app. The platform's text input
// (and the input method's window, at the caret) is on only while an input field is being edited.
//
// With a screenshot folder, a PNG of each screen shown is saved there, as "screen_<n>.png" with the first
// number not taken (no file is ever replaced): whenever the scene tree changed and then held still for
// half a second, or, once the game has asked for a shot (RequestShot), exactly when it asks: a screen
// with a running tween never holds still.

#include <memory>
#include <optional>
#include <string>

#include "engine/render/bitmap.h"

namespace engine::render {

struct DisplayOptions {
    bool headless = false;
    std::string title;
    Bitmap icon;
    std::string screenshotFolder;  // empty: none
};

class Display {
public:
    explicit Display(DisplayOptions options);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Before a frame: the window's events into the engine.
    void BeginFrame();
    // After a frame: draws and shows it, and saves it when it is a new screen.
    void EndFrame();

    // Saves the frame this EndFrame draws (one picture however often asked in a frame); from the first
    // request on, only requests save.
    void RequestShot();

    bool windowed() const;
    // Saved screenshots so far.
    int screenshots() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

// The window size for a reference resolution, fitted into `available` (both in pixels) keeping its shape.
struct WindowShape {
    int width = 0, height = 0;
    friend bool operator==(const WindowShape&, const WindowShape&) = default;
};
WindowShape FitWindow(float referenceWidth, float referenceHeight, int availableWidth, int availableHeight);

// Writes the PNG as "<folder>/screen_<n>.png" with the first n from `next` that is not taken; returns the
// file written, empty (logged) on failure.
std::string SaveNumberedPng(const std::string& folder, const Bitmap& image, int& next);

}  // namespace engine::render
