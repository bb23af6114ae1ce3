#pragma once
// Input: keys, touches, the mouse and typed text, polled by game code, and the queue of pointer events
// the event system dispatches. A platform layer (or a test's pointer driver) injects events; they take
// effect at the next frame's UI pass, in the order injected, so a press and a release injected before one
// frame are both seen in it. Pointer id -1 is the mouse (its left button); touches are 0, 1, 2...
// Escape stands for the device's back key. Positions are screen pixels from the bottom-left.
//
// Text fields read the frame's keyboard events instead: every key press (repeats included) with the
// modifiers held, typed text and the input method's composition, in the order they came.

#include <string>
#include <vector>

#include "engine/core/enum_traits.h"
#include "engine/core/math.h"

namespace engine::ui {

enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    Insert = 277,
    Home,
    End,
    PageUp,
    PageDown,
    RightShift = 303,
    LeftShift,
    RightControl,
    LeftControl,
    RightAlt,
    LeftAlt,
    RightCommand,
    LeftCommand,
};
ENGINE_ENUM(KeyCode, "KeyCode", None, Backspace, Tab, Return, Escape, Space, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4,
            Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W,
            X, Y, Z, Delete, KeypadEnter, UpArrow, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp,
            PageDown, RightShift, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt, RightCommand, LeftCommand)

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum KeyModifiers : unsigned { kModNone = 0, kModShift = 1, kModControl = 2, kModAlt = 4, kModCommand = 8 };

struct KeyboardEvent {
    enum class Kind { Key, Text, Composition };
    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;  // Key: pressed (or repeated while held)
    unsigned modifiers = kModNone;
    std::string text;  // Text: typed (UTF-8); Composition: the pre-edit, empty when it ended
    int cursor = 0;    // Composition: the cursor in the pre-edit, in code points
};

struct PointerInput {
    enum class Kind { Down, Move, Up, Cancel, Scroll };
    Kind kind = Kind::Move;
    int pointerId = -1;
    Vector2 position;
    Vector2 scrollDelta;
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // went up this frame
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();
    // The input method's pre-edit now (UTF-8; empty when none).
    static const std::string& compositionString();
    // This frame's key presses, typed text and compositions, in order.
    static const std::vector<KeyboardEvent>& keyboardEvents();

    static int touchCount();
    static Touch GetTouch(int index);
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    // Injection.
    static void InjectPointerDown(int pointerId, Vector2 position);
    static void InjectPointerMove(int pointerId, Vector2 position);
    static void InjectPointerUp(int pointerId, Vector2 position);
    static void InjectPointerCancel(int pointerId);
    static void InjectScroll(Vector2 position, Vector2 delta);
    // The modifiers are those held with it. A press repeated while the key is held is injected again; it
    // shows only among the keyboard events.
    static void InjectKeyDown(KeyCode key, unsigned modifiers = kModNone);
    static void InjectKeyUp(KeyCode key);
    static void InjectText(std::string utf8);
    static void InjectComposition(std::string utf8, int cursor);

    // For the UI pass: applies what was injected since the last frame to the polled state.
    static void BeginFrame();
    // The pointer events of this frame, in order (the event system takes them once).
    static std::vector<PointerInput> TakePointerEvents();
};

}  // namespace engine::ui
