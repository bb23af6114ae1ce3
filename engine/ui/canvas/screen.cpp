/*
 * Answers screen queries from the device's facts, with the size replaced by the stored one once
 * SetResolution has accepted it.
 */
#include "engine/ui/canvas/screen.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/native/device.h"

namespace engine::ui {
namespace {

struct ScreenState {
    Screen::Resolution render;  // 0 x 0: follow the device
    bool fullScreen = true;
    int changes = 0;
};

ScreenState& State() {
    static ScreenState s;
    static const bool registered = RegisterReset([] { s = ScreenState{}; });
    (void)registered;
    return s;
}

}  // namespace

int Screen::width() {
    const ScreenState& s = State();
    // Zero means no resolution was set; SetResolution refuses sizes below 1, so a stored size
    // cannot be mistaken for it.
    return s.render.width > 0 ? s.render.width : Device().screenWidth;
}

int Screen::height() {
    const ScreenState& s = State();
    return s.render.height > 0 ? s.render.height : Device().screenHeight;
}

float Screen::dpi() { return Device().dpi; }

bool Screen::fullScreen() { return State().fullScreen; }

Screen::Resolution Screen::currentResolution() { return {Device().screenWidth, Device().screenHeight}; }

Rect Screen::safeArea() {
    const DeviceInfo& d = Device();
    const ScreenRect& a = d.safeArea;
    // Scales device pixels to rendering pixels: a 1000 wide device rendered at 500 gives 0.5, so
    // an inset of 40 becomes 20. A device size of 0 falls back to 1 rather than dividing by zero.
    const float kx = d.screenWidth > 0 ? static_cast<float>(width()) / static_cast<float>(d.screenWidth) : 1.0f;
    const float ky = d.screenHeight > 0 ? static_cast<float>(height()) / static_cast<float>(d.screenHeight) : 1.0f;
    return {a.x * kx, a.y * ky, a.width * kx, a.height * ky};
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width < 1 || height < 1) {
        Log::Error(std::string("Screen.SetResolution: ") + std::to_string(width) + std::string(" x ") +
                   std::to_string(height) + " is not a size; the resolution stays");
        return;
    }
    ScreenState& s = State();
    const Resolution next{width, height};
    // A repeated request is not counted as a change. Setting the device's own size for the first
    // time is, as the stored size was 0 x 0.
    if (next == s.render && fullScreen == s.fullScreen) return;
    s.render = next;
    s.fullScreen = fullScreen;
    ++s.changes;
}

int Screen::resolutionChanges() { return State().changes; }

}  // namespace engine::ui
