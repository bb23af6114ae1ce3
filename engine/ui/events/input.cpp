#include "engine/ui/events/input.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/reset_registry.h"
#include "engine/ui/canvas/ui_pass.h"

namespace engine::ui {
namespace {

struct KeyEvent {
    KeyCode key;
    bool down;
};

// Keys, text and compositions in one queue, so their order survives to the frame.
struct Queued {
    enum class Kind { Key, Text, Composition };
    Kind kind;
    KeyEvent key;
    KeyboardEvent event;
};

struct InputState {
    // Queued since the last frame.
    std::vector<Queued> keyQueue;
    std::vector<PointerInput> pointerQueue;
    // This frame.
    std::set<KeyCode> held, down, up;
    std::string text;
    std::string composition;
    std::vector<KeyboardEvent> keyboard;
    std::vector<PointerInput> pointerFrame;
    std::map<int, Touch> touches;
    Vector2 mouse;
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    Vector2 scroll;
};

InputState& State() {
    static InputState s;
    static const bool registered = RegisterReset([] { s = InputState{}; });
    (void)registered;
    return s;
}

void Queue(PointerInput e) {
    EnsureUIPass();
    State().pointerQueue.push_back(e);
}

}  // namespace

bool Input::GetKey(KeyCode key) { return State().held.count(key) > 0; }
bool Input::GetKeyDown(KeyCode key) { return State().down.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return State().up.count(key) > 0; }
bool Input::anyKey() { return !State().held.empty() || State().mouseHeld || !State().touches.empty(); }
bool Input::anyKeyDown() { return !State().down.empty() || State().mouseDown; }
const std::string& Input::inputString() { return State().text; }
const std::string& Input::compositionString() { return State().composition; }
const std::vector<KeyboardEvent>& Input::keyboardEvents() { return State().keyboard; }

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = State().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return std::next(t.begin(), index)->second;
}

Vector2 Input::mousePosition() { return State().mouse; }
bool Input::GetMouseButton(int button) { return button == 0 && State().mouseHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && State().mouseDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().mouseUp; }
Vector2 Input::mouseScrollDelta() { return State().scroll; }

void Input::InjectPointerDown(int id, Vector2 p) { Queue({PointerInput::Kind::Down, id, p, {}}); }
void Input::InjectPointerMove(int id, Vector2 p) { Queue({PointerInput::Kind::Move, id, p, {}}); }
void Input::InjectPointerUp(int id, Vector2 p) { Queue({PointerInput::Kind::Up, id, p, {}}); }
void Input::InjectPointerCancel(int id) { Queue({PointerInput::Kind::Cancel, id, {}, {}}); }
void Input::InjectScroll(Vector2 p, Vector2 delta) { Queue({PointerInput::Kind::Scroll, -1, p, delta}); }

void Input::InjectKeyDown(KeyCode key, unsigned modifiers) {
    EnsureUIPass();
    KeyboardEvent e;
    e.key = key;
    e.modifiers = modifiers;
    State().keyQueue.push_back({Queued::Kind::Key, {key, true}, std::move(e)});
}

void Input::InjectKeyUp(KeyCode key) {
    EnsureUIPass();
    State().keyQueue.push_back({Queued::Kind::Key, {key, false}, {}});
}

void Input::InjectText(std::string utf8) {
    EnsureUIPass();
    KeyboardEvent e;
    e.kind = KeyboardEvent::Kind::Text;
    e.text = std::move(utf8);
    State().keyQueue.push_back({Queued::Kind::Text, {}, std::move(e)});
}

void Input::InjectComposition(std::string utf8, int cursor) {
    EnsureUIPass();
    KeyboardEvent e;
    e.kind = KeyboardEvent::Kind::Composition;
    e.text = std::move(utf8);
    e.cursor = cursor;
    State().keyQueue.push_back({Queued::Kind::Composition, {}, std::move(e)});
}

void Input::BeginFrame() {
    InputState& s = State();
    s.down.clear();
    s.up.clear();
    s.text.clear();
    s.keyboard.clear();
    for (Queued& q : s.keyQueue) {
        switch (q.kind) {
            case Queued::Kind::Key: {
                const KeyEvent& e = q.key;
                if (e.down) {
                    if (s.held.insert(e.key).second) s.down.insert(e.key);
                    s.keyboard.push_back(std::move(q.event));
                } else if (s.held.erase(e.key) > 0) {
                    s.up.insert(e.key);
                }
                break;
            }
            case Queued::Kind::Text:
                s.text += q.event.text;
                s.keyboard.push_back(std::move(q.event));
                break;
            case Queued::Kind::Composition:
                s.composition = q.event.text;
                s.keyboard.push_back(std::move(q.event));
                break;
        }
    }
    s.keyQueue.clear();

    // Touches that ended last frame go; the rest are stationary until this frame's events say otherwise.
    for (auto it = s.touches.begin(); it != s.touches.end();) {
        if (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled) {
            it = s.touches.erase(it);
        } else {
            it->second.phase = TouchPhase::Stationary;
            it->second.deltaPosition = {};
            ++it;
        }
    }
    s.mouseDown = s.mouseUp = false;
    s.scroll = {};
    s.pointerFrame = std::move(s.pointerQueue);
    s.pointerQueue.clear();
    for (const PointerInput& e : s.pointerFrame) {
        if (e.kind == PointerInput::Kind::Scroll) {
            s.scroll += e.scrollDelta;
            s.mouse = e.position;
            continue;
        }
        if (e.pointerId < 0) {
            if (e.kind != PointerInput::Kind::Cancel) s.mouse = e.position;
            if (e.kind == PointerInput::Kind::Down) {
                s.mouseHeld = true;
                s.mouseDown = true;
            } else if (e.kind == PointerInput::Kind::Up || e.kind == PointerInput::Kind::Cancel) {
                s.mouseHeld = false;
                s.mouseUp = true;
            }
            continue;
        }
        Touch& t = s.touches[e.pointerId];
        t.fingerId = e.pointerId;
        switch (e.kind) {
            case PointerInput::Kind::Down:
                t.phase = TouchPhase::Began;
                t.deltaPosition = {};
                t.position = e.position;
                break;
            case PointerInput::Kind::Move:
                if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                t.deltaPosition += e.position - t.position;
                t.position = e.position;
                break;
            case PointerInput::Kind::Up:
                t.phase = TouchPhase::Ended;
                t.deltaPosition += e.position - t.position;
                t.position = e.position;
                break;
            case PointerInput::Kind::Cancel:
                t.phase = TouchPhase::Canceled;
                break;
            case PointerInput::Kind::Scroll:
                break;
        }
    }
}

std::vector<PointerInput> Input::TakePointerEvents() {
    std::vector<PointerInput> out = std::move(State().pointerFrame);
    State().pointerFrame.clear();
    return out;
}

}  // namespace engine::ui
