#pragma once
// A test kit for screens: a tree dump for compact assertions and a pointer driver that plays a player's
// steps through the real frame loop (each step injects input and runs frames), so a screen test reads like
// "tap Close, hold Buy for a second, drag the list up".

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/events/input.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

struct DumpOptions {
    bool rects = true;     // the rect's screen box, rounded: (x,y w x h)
    bool text = true;      // a label's visible text
    bool inactive = true;  // inactive branches (marked "[off]")
};

// One line per object, indented two spaces per level: name, "[off]" when inactive, the rect, the text.
std::string DumpTree(const SceneObject* root, DumpOptions options = {});

class PointerDriver {
public:
    // `frameStep` is the real time of one frame; an event system is made when there is none.
    explicit PointerDriver(float frameStep = 1.0f / 60.0f);

    // The screen point at the centre of the object's rect.
    static Vector2 CenterOf(const SceneObject* target);

    void Tap(const SceneObject* target, int pointerId = 0);
    void Tap(Vector2 at, int pointerId = 0);
    // Down, held for `seconds` of frames, then up.
    void Press(const SceneObject* target, float seconds, int pointerId = 0);
    void Press(Vector2 at, float seconds, int pointerId = 0);
    // Down at the first point, a move to each later point (one frame each), up at the last.
    void DragPath(const std::vector<Vector2>& path, int pointerId = 0);
    void Drag(Vector2 from, Vector2 to, int steps = 8, int pointerId = 0);
    void Drag(const SceneObject* target, Vector2 delta, int steps = 8, int pointerId = 0);
    void Scroll(const SceneObject* target, Vector2 delta);
    void Scroll(Vector2 at, Vector2 delta);
    // Down and up, a frame each.
    void Key(KeyCode key);
    void Type(const std::string& text);

    // Single steps, each followed by one frame.
    void Down(Vector2 at, int pointerId = 0);
    void Move(Vector2 to, int pointerId = 0);
    void Up(Vector2 at, int pointerId = 0);
    void Frames(int n = 1);

private:
    float step_;
};

}  // namespace engine::ui
