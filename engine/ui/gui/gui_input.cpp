#include "engine/ui/gui/gui_input.h"

#include <algorithm>

#include "engine/core/reset_registry.h"

namespace engine::gui {
namespace {

FrameInput& Frame() {
    static FrameInput frame;
    static const bool registered = RegisterReset([] { frame = FrameInput{}; });
    (void)registered;
    return frame;
}

}  // namespace

void Input::Feed(FrameInput input) {
    FrameInput& f = Frame();
    f.events.insert(f.events.end(), std::make_move_iterator(input.events.begin()),
                    std::make_move_iterator(input.events.end()));
    if (!input.touches.empty()) f.touches = std::move(input.touches);
}

int Input::touchCount() { return static_cast<int>(Frame().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = Frame().touches;
    return index >= 0 && static_cast<size_t>(index) < t.size() ? t[static_cast<size_t>(index)] : Touch{};
}

bool Input::GetKeyDown(KeyCode key) {
    const auto& e = Frame().events;
    return std::any_of(e.begin(), e.end(),
                       [key](const InputEvent& ev) { return ev.type == InputEvent::Type::KeyDown && ev.key == key; });
}

const std::vector<InputEvent>& Input::events() { return Frame().events; }

void Input::EndFrame() {
    FrameInput& f = Frame();
    f.events.clear();
    f.touches.clear();
}

}  // namespace engine::gui
