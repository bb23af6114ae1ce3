#pragma once
// The screen: its size in pixels (the rendering resolution), dpi and safe area. The device's facts come
// from engine/native/device.h (injectable there); a rendering resolution set here replaces the device size
// for everything that reads the screen (canvases, the event system's coordinates), and the safe area is
// scaled to it. Coordinates have their origin at the bottom-left.

#include "engine/core/math.h"

namespace engine::ui {

class Screen {
public:
    struct Resolution {
        int width = 0, height = 0;
        friend bool operator==(const Resolution&, const Resolution&) = default;
    };

    static int width();
    static int height();
    static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    static float dpi();
    static Rect safeArea();
    static bool fullScreen();
    // The device's own size, whatever the rendering resolution.
    static Resolution currentResolution();

    // Renders at width x height from now on; a size below 1 pixel is refused with a logged error.
    static void SetResolution(int width, int height, bool fullScreen);
    // Counts SetResolution calls that changed something (for tests and the renderer).
    static int resolutionChanges();
};

}  // namespace engine::ui
