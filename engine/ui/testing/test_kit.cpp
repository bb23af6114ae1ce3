/*
 * Prints an object tree as text and plays pointer, key and text input through the engine's frame
 * loop. Each input step queues an event with Input and then runs Engine::Tick, so its effects can
 * be checked as soon as the call returns. Taps, presses and drags are built from Down, Move and
 * Up, and calls that take an object first turn it into the screen point at its centre.
 */
#include "engine/ui/testing/test_kit.h"

#include <cmath>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/layout/rect_transform_utility.h"

namespace engine::ui {
namespace {

// Without a RectTransform the result is a default Rect, and without a canvas the bounds are
// computed with a null camera.
Rect ScreenBox(const SceneObject* go) {
    const RectTransform* r = RectTransform::Of(go);
    if (!r) return {};
    const Canvas* canvas = Canvas::Of(go);
    return RectTransformUtility::ScreenBounds(r, canvas ? canvas->eventCamera() : nullptr);
}

long Round(float v) { return std::lround(v); }

// Writes the object and then its children, depth first. Skipping an inactive object ends the
// recursion there, so its whole branch goes. The "[off]" mark follows the object's own flag: an
// active child of an inactive parent is printed without it.
void Dump(const SceneObject* go, int depth, const DumpOptions& o, std::ostringstream& out) {
    if (!o.inactive && !go->activeSelf()) return;
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << go->name();
    if (!go->activeSelf()) out << " [off]";
    if (o.rects && RectTransform::Of(go)) {
        const Rect b = ScreenBox(go);
        out << " (" << Round(b.x) << "," << Round(b.y) << " " << Round(b.width) << "x" << Round(b.height) << ")";
    }
    if (o.text)
        if (const Label* label = go->GetComponent<Label>()) out << " \"" << label->VisibleText() << "\"";
    out << "\n";
    for (size_t i = 0; i < go->childCount(); ++i) Dump(go->GetChild(i), depth + 1, o, out);
}

}  // namespace

std::string DumpTree(const SceneObject* root, DumpOptions options) {
    std::ostringstream out;
    if (root) Dump(root, 0, options, out);
    return out.str();
}

// A step of zero or less becomes 1/60, because Press divides by it.
PointerDriver::PointerDriver(float frameStep) : step_(frameStep > 0 ? frameStep : 1.0f / 60.0f) {
    if (!EventSystem::current()) SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
}

Vector2 PointerDriver::CenterOf(const SceneObject* target) { return ScreenBox(target).center(); }

void PointerDriver::Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(step_);
}

void PointerDriver::Down(Vector2 at, int id) {
    Input::InjectPointerDown(id, at);
    Frames();
}

void PointerDriver::Move(Vector2 to, int id) {
    Input::InjectPointerMove(id, to);
    Frames();
}

void PointerDriver::Up(Vector2 at, int id) {
    Input::InjectPointerUp(id, at);
    Frames();
}

void PointerDriver::Tap(const SceneObject* target, int id) { Tap(CenterOf(target), id); }

void PointerDriver::Tap(Vector2 at, int id) {
    Down(at, id);
    Up(at, id);
}

// The centre is taken once, before the press, so the release lands on the same point even if the
// object moves meanwhile.
void PointerDriver::Press(const SceneObject* target, float seconds, int id) { Press(CenterOf(target), seconds, id); }

void PointerDriver::Press(Vector2 at, float seconds, int id) {
    Down(at, id);
    // Down has already run one frame, so one fewer is left to run: 1 second at 1/60 is 60 frames,
    // of which 59 run here before the release. The small subtraction keeps a float quotient just
    // over 60 from rounding up to 61.
    const int frames = static_cast<int>(std::ceil(seconds / step_ - 1e-4f));
    Frames(frames > 1 ? frames - 1 : 0);
    Up(at, id);
}

// A path of one point amounts to a tap, and an empty one does nothing. The release repeats the
// last point, so the pointer doesn't jump as it goes up.
void PointerDriver::DragPath(const std::vector<Vector2>& path, int id) {
    if (path.empty()) return;
    Down(path.front(), id);
    for (size_t i = 1; i < path.size(); ++i) Move(path[i], id);
    Up(path.back(), id);
}

// Splits the line into equal moves: from (0,0) to (80,0) in 8 steps moves to x = 10, 20 and so on
// up to 80, taking 10 frames with the press and the release. Fewer than 1 step counts as 1.
void PointerDriver::Drag(Vector2 from, Vector2 to, int steps, int id) {
    std::vector<Vector2> path{from};
    steps = steps < 1 ? 1 : steps;
    for (int i = 1; i <= steps; ++i)
        path.push_back(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    DragPath(path, id);
}

void PointerDriver::Drag(const SceneObject* target, Vector2 delta, int steps, int id) {
    const Vector2 from = CenterOf(target);
    Drag(from, from + delta, steps, id);
}

void PointerDriver::Scroll(const SceneObject* target, Vector2 delta) { Scroll(CenterOf(target), delta); }

void PointerDriver::Scroll(Vector2 at, Vector2 delta) {
    Input::InjectScroll(at, delta);
    Frames();
}

// The frame between the two events lets the key be seen as held before it is released.
void PointerDriver::Key(KeyCode key) {
    Input::InjectKeyDown(key);
    Frames();
    Input::InjectKeyUp(key);
    Frames();
}

void PointerDriver::Type(const std::string& text) {
    Input::InjectText(text);
    Frames();
}

}  // namespace engine::ui
