/*
 * Turns a frame's queued input into passes over the registered GUI callbacks. RunGuiPass first
 * drops dead entries, then has RunPass make a Layout pass and an event pass for each input event
 * that is not ignored, and closes with Layout and Repaint. RunPass puts the event into the shared
 * GuiState and brackets each callback with BeginCallback and EndCallback, which prepare and finish
 * that entry's layout. Layout has to come first, because the other passes walk the tree it leaves
 * in the entry.
 */
#include "engine/ui/gui/gui_pass.h"

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/native/device.h"
#include "engine/ui/gui/gui_input.h"
#include "engine/ui/gui/gui_state.h"

namespace engine::gui {
namespace {

struct Entry {
    GuiCallbackId id;
    Ref<Component> owner;
    std::function<void()> callback;
    bool removed = false;
    // Outlives a single pass: Layout fills it, and the event or Repaint pass after it reads it.
    detail::LayoutState layout;
};

struct Callbacks {
    // Entries are never moved while a frame's passes run: removal only marks them, and they are erased
    // at the start of the next frame.
    std::vector<std::unique_ptr<Entry>> entries;
    // Counting from 1 keeps 0 free as an id no callback has.
    GuiCallbackId nextId = 1;
};

// The reset hook is registered once, on the first call; a reset drops all entries and starts the
// ids at 1 again.
Callbacks& Registry() {
    static Callbacks c;
    static const bool registered = RegisterReset([] { c = Callbacks{}; });
    (void)registered;
    return c;
}

// Alive, active, enabled, and not on its way out with itself or an object above it.
bool Runs(const Entry& e) {
    const Component* c = e.owner.get();
    if (e.removed || !c || c->IsDestroyPending() || !c->isActiveAndEnabled()) return false;
    for (const SceneObject* o = c->gameObject(); o; o = o->parent())
        if (o->IsDestroyPending()) return false;
    return true;
}

void BeginCallback(detail::GuiState& s, Entry& e) {
    // Null stands for the default skin. Skin and tints are set back here so that one callback's
    // choices do not leak into the next.
    s.skin = nullptr;
    s.color = s.backgroundColor = s.contentColor = Color::White();
    s.changed = false;
    s.clips.assign(1, {{0, 0, s.screen.x, s.screen.y}, {}, false});
    s.layout = &e.layout;
    detail::LayoutState& l = e.layout;
    if (s.event.type == EventType::Layout) {
        l.root = detail::LayoutNode{};
        l.root.kind = detail::LayoutNode::Kind::Group;
        l.root.styleStretchWidth = true;
        l.areas.clear();
        l.areaRects.clear();
        l.building.clear();
    } else {
        // The cursor may point at the root because entries live on the heap and keep their address
        // when the vector grows.
        l.cursors.assign(1, {&l.root, 0});
        l.nextArea = 0;
    }
}

void EndCallback(detail::GuiState& s, Entry& e) {
    detail::LayoutState& l = e.layout;
    // The clip stack must be back to the one screen frame. In Layout no group may still be
    // recording; in other passes only the root's cursor may remain.
    const bool balanced =
        s.clips.size() == 1 && (s.event.type == EventType::Layout ? l.building.empty() : l.cursors.size() == 1);
    if (!balanced) Log::Error("GUI: a callback left a group, area or scroll view open");
    if (s.event.type == EventType::Layout) {
        const detail::MeasureFn measure = detail::Measure;
        detail::LayoutRoot(l.root, {0, 0, s.screen.x, s.screen.y}, measure);
        // Areas are laid out from (0, 0), since coordinates inside are relative to the corner: one
        // at (50, 20) sized 400 by 300 gets {0, 0, 400, 300}.
        for (size_t i = 0; i < l.areas.size(); ++i)
            detail::LayoutRoot(*l.areas[i], {0, 0, l.areaRects[i].width, l.areaRects[i].height}, measure);
    }
    s.layout = nullptr;
}

// One pass of `event` over the callbacks that were registered when the frame's passes began.
void RunPass(const Event& event, size_t count) {
    detail::GuiState& s = detail::State();
    Callbacks& reg = Registry();
    // Callbacks work on this shared copy, and the checks after the loop read its type back from
    // here, not from the parameter.
    s.event = event;
    // Numbering restarts with the pass, not with each callback, so ids run on from one callback to
    // the next.
    s.nextControlId = 1;
    s.reportedMismatch = false;
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *reg.entries[i];
        if (!Runs(e)) continue;
        s.inPass = true;
        BeginCallback(s, e);
        SafeHook(e.owner.get(), [&e] { e.callback(); });
        EndCallback(s, e);
        s.inPass = false;
    }
    // A press nobody took leaves no focus; a release nobody took frees the pointer.
    if (s.event.type == EventType::MouseDown) s.keyboardControl = 0;
    if (s.event.type == EventType::MouseUp) s.hotControl = 0;
    s.event = Event{};
}

Event Translate(const InputEvent& in, detail::GuiState& s) {
    Event e;
    // Input counts y upwards from the bottom, the GUI downwards from the top: on a screen 600
    // high, input y 590 becomes 10.
    const Vector2 at{in.position.x, s.screen.y - in.position.y};
    switch (in.type) {
        case InputEvent::Type::PointerDown:
            e.type = EventType::MouseDown;
            s.pointer = at;
            s.pointerHeld = true;
            break;
        case InputEvent::Type::PointerUp:
            e.type = EventType::MouseUp;
            s.pointer = at;
            s.pointerHeld = false;
            break;
        case InputEvent::Type::PointerMove:
            e.type = s.pointerHeld ? EventType::MouseDrag : EventType::MouseMove;
            // Taken before the stored pointer moves on; the other order would always give zero.
            e.delta = at - s.pointer;
            s.pointer = at;
            break;
        case InputEvent::Type::Scroll:
            e.type = EventType::ScrollWheel;
            e.delta = in.delta;
            s.pointer = at;
            break;
        case InputEvent::Type::KeyDown:
            e.type = EventType::KeyDown;
            e.keyCode = in.key;
            break;
        case InputEvent::Type::KeyUp:
            e.type = EventType::KeyUp;
            e.keyCode = in.key;
            break;
        case InputEvent::Type::Text:
            // Typed text arrives as a KeyDown that carries text and sets no key code; RunGuiPass
            // skips the empty case.
            e.type = in.text.empty() ? EventType::Ignore : EventType::KeyDown;
            e.text = in.text;
            break;
    }
    // Key and text events carry the last known pointer position.
    e.mousePosition = s.pointer;
    return e;
}

Event Plain(EventType type, const detail::GuiState& s) {
    Event e;
    e.type = type;
    e.mousePosition = s.pointer;
    return e;
}

}  // namespace

GuiCallbackId AddGuiCallback(const Component* owner, std::function<void()> callback) {
    Callbacks& reg = Registry();
    auto e = std::make_unique<Entry>();
    e->id = reg.nextId++;
    e->owner = owner;
    e->callback = std::move(callback);
    // Copied out first, as the move below leaves e null.
    const GuiCallbackId id = e->id;
    reg.entries.push_back(std::move(e));
    return id;
}

// Only marks the entry, so a callback can remove itself without destroying the function being
// executed. Runs sees the mark at once and skips it for the remaining passes.
void RemoveGuiCallback(GuiCallbackId id) {
    for (auto& e : Registry().entries)
        if (e->id == id) e->removed = true;
}

void RunGuiPass() {
    Callbacks& reg = Registry();
    // Erasing is possible here because no pass is holding a reference to an entry.
    std::erase_if(reg.entries, [](const std::unique_ptr<Entry>& e) { return e->removed || !e->owner.alive(); });
    const size_t count = reg.entries.size();
    if (count > 0) {
        detail::GuiState& s = detail::State();
        const DeviceInfo& d = Device();
        // Must be set before Translate, which flips y by the screen height.
        s.screen = {static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)};
        // Three events that are not ignored make eight passes: two for each, then the final Layout
        // and Repaint.
        for (const InputEvent& in : Input::events()) {
            const Event e = Translate(in, s);
            if (e.type == EventType::Ignore) continue;
            RunPass(Plain(EventType::Layout, s), count);
            RunPass(e, count);
        }
        RunPass(Plain(EventType::Layout, s), count);
        if (s.renderer) s.renderer->BeginRepaint(d.screenWidth, d.screenHeight);
        RunPass(Plain(EventType::Repaint, s), count);
        if (s.renderer) s.renderer->EndRepaint();
    }
    // Runs even without callbacks, so the frame's input is ended either way.
    Input::EndFrame();
}

}  // namespace engine::gui
