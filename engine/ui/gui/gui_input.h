#pragma once
// The frame's pointer, key and touch input.
//
// The window layer hands over what arrived since the last frame before it runs the frame (`Feed`). For
// the rest of that frame, Update hooks read it (`GetKeyDown`, the touches) and the GUI pass turns its
// events into GUI events, in arrival order. The frame's input is dropped when the GUI pass ends, so a key
// goes down in exactly one frame.
//
// Screen positions here are pixels with the origin at the bottom left, as the device's safe area; the GUI
// turns them into its own top-left coordinates. Main thread only.

#include <string>
#include <vector>

#include "engine/ui/gui/gui_types.h"

namespace engine::gui {

enum class KeyCode {
    None,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin bottom left
    TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, Scroll, KeyDown, KeyUp, Text };

    Type type = Type::PointerMove;
    Vector2 position;  // pointer events: screen pixels, origin bottom left
    Vector2 delta;     // Scroll: pixels to move the content by, positive down and right
    KeyCode key = KeyCode::None;
    std::string text;  // Text: what was typed, UTF-8

    static InputEvent PointerDown(Vector2 at) { return {Type::PointerDown, at, {}, KeyCode::None, {}}; }
    static InputEvent PointerUp(Vector2 at) { return {Type::PointerUp, at, {}, KeyCode::None, {}}; }
    static InputEvent PointerMove(Vector2 at) { return {Type::PointerMove, at, {}, KeyCode::None, {}}; }
    static InputEvent Scroll(Vector2 at, Vector2 by) { return {Type::Scroll, at, by, KeyCode::None, {}}; }
    static InputEvent KeyDown(KeyCode k) { return {Type::KeyDown, {}, {}, k, {}}; }
    static InputEvent KeyUp(KeyCode k) { return {Type::KeyUp, {}, {}, k, {}}; }
    static InputEvent Text(std::string typed) { return {Type::Text, {}, {}, KeyCode::None, std::move(typed)}; }
};

struct FrameInput {
    std::vector<InputEvent> events;  // in arrival order
    std::vector<Touch> touches;      // the touches on the screen in this frame
};

class Input {
public:
    // Adds to this frame's input: the events are appended; touches, when given, replace those given before.
    static void Feed(FrameInput input);

    static int touchCount();
    // The touch at `index`; a default touch for an index out of range.
    static Touch GetTouch(int index);
    // True when the key went down in this frame.
    static bool GetKeyDown(KeyCode key);

    // For the GUI pass: this frame's events, then the end of the frame's input.
    static const std::vector<InputEvent>& events();
    static void EndFrame();
};

}  // namespace engine::gui
