#pragma once
// Device and screen facts. Defaults come from the machine (memory, operating system, a device id);
// the screen values default to a portrait phone and are set by the renderer or by tests. Main thread,
// except the clipboard, which any thread may use.

#include <string>

namespace engine {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct DeviceInfo {
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 440.0f;
    ScreenRect safeArea{0, 0, 1080, 1920};  // in pixels, origin bottom-left
    int systemMemoryMB = 0;
    std::string operatingSystem;  // e.g. "Linux 6.1.0-18-amd64 x86_64"
    // Stable per machine and app; a digest, so the machine's own id never leaves it.
    std::string deviceId;
};

const DeviceInfo& Device();
void SetDevice(const DeviceInfo& info);
// Back to the machine's defaults.
void ResetDevice();

// The clipboard (kept in memory until a windowing layer takes it over).
std::string GetClipboard();
void SetClipboard(std::string text);

}  // namespace engine
