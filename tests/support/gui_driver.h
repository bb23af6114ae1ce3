#pragma once
// Drives the immediate-mode GUI in tests: a screen of a given size, a recording renderer, and pointer,
// key and touch input given in GUI coordinates (origin top left) and fed to the next frame.

#include <string>
#include <vector>

#include "engine/native/device.h"
#include "engine/ui/gui/gui_input.h"
#include "engine/ui/gui/gui_renderer.h"
#include "engine/ui/gui/recording_renderer.h"

namespace testing_support {

class GuiDriver {
public:
    GuiDriver(int width, int height) : width_(width), height_(height) {
        engine::DeviceInfo d = engine::Device();
        d.screenWidth = width;
        d.screenHeight = height;
        d.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
        engine::SetDevice(d);
        engine::gui::SetRenderer(&renderer);
    }
    ~GuiDriver() {
        engine::gui::SetRenderer(nullptr);
        engine::ResetDevice();
    }
    GuiDriver(const GuiDriver&) = delete;
    GuiDriver& operator=(const GuiDriver&) = delete;

    using Event = engine::gui::InputEvent;

    // Screen position (origin bottom left) of a GUI point.
    engine::gui::Vector2 ToScreen(float x, float y) const { return {x, static_cast<float>(height_) - y}; }

    void Down(float x, float y) { Feed(Event::PointerDown(ToScreen(x, y))); }
    void Up(float x, float y) { Feed(Event::PointerUp(ToScreen(x, y))); }
    void Move(float x, float y) { Feed(Event::PointerMove(ToScreen(x, y))); }
    void Click(float x, float y) {
        Down(x, y);
        Up(x, y);
    }
    void Wheel(float x, float y, float dx, float dy) { Feed(Event::Scroll(ToScreen(x, y), {dx, dy})); }
    void Key(engine::gui::KeyCode key) { Feed(Event::KeyDown(key)); }
    void Type(std::string text) { Feed(Event::Text(std::move(text))); }
    // Touches at GUI points, all in one phase.
    void Touches(const std::vector<engine::gui::Vector2>& at, engine::gui::TouchPhase phase) {
        engine::gui::FrameInput in;
        for (size_t i = 0; i < at.size(); ++i)
            in.touches.push_back({static_cast<int>(i), ToScreen(at[i].x, at[i].y), phase});
        engine::gui::Input::Feed(std::move(in));
    }

    engine::gui::RecordingRenderer renderer;

private:
    static void Feed(Event e) {
        engine::gui::FrameInput in;
        in.events.push_back(std::move(e));
        engine::gui::Input::Feed(std::move(in));
    }

    int width_, height_;
};

}  // namespace testing_support
