/*
 * Shows the game in an SDL window, or draws into memory when there is none, and saves numbered
 * screenshots of what was drawn. BeginFrame feeds window events to the input; EndFrame draws the
 * UI, then the GUI over it, saves a shot if one is due, and presents. The window, context and
 * renderers are made in the first EndFrame, so BeginFrame does nothing before that. All of it
 * shares Display::State, whose renderers are built on its context.
 */
#include "engine/render/display.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/sdl_input.h"
#include "engine/native/device.h"
#include "engine/render/gui_renderer.h"
#include "engine/render/render_context.h"
#include "engine/render/sdl_runtime.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/canvas/canvas.h"

namespace engine::render {
namespace {

// Frames the tree must hold still before a new screen counts as shown.
constexpr int kSettleFrames = 30;

// A variable set to an empty string counts as unset. With neither set, Open goes straight to
// drawing into memory.
bool DisplayPresent() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

WindowShape FitWindow(float refW, float refH, int availW, int availH) {
    // Written as !(x > 0) so that NaN takes the fallback as well as zero and negative sizes.
    if (!(refW > 0) || !(refH > 0)) {
        refW = 1080;
        refH = 1920;
    }
    availW = std::max(availW, 1);
    availH = std::max(availH, 1);
    // The tighter side sets the scale. For 1080 x 1920 in 1728 x 972 the ratios are 1.6 and
    // 0.50625, so k is 0.50625 and the window becomes 546 x 972.
    const float k = std::min(static_cast<float>(availW) / refW, static_cast<float>(availH) / refH);
    // Rounded, as k times a side can fall a hair short of the whole side it fills.
    const int w = static_cast<int>(std::lround(std::floor(refW * k + 0.01f)));
    const int h = static_cast<int>(std::lround(std::floor(refH * k + 0.01f)));
    return {std::clamp(w, 1, availW), std::clamp(h, 1, availH)};
}

// Tries numbers from next upwards and returns the file written, or an empty string on failure.
// next moves past the used number only on success.
std::string SaveNumberedPng(const std::string& folder, const Bitmap& image, int& next) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string png = EncodePng(image);
    if (png.empty()) return {};
    for (int n = std::max(next, 0);; ++n) {
        const std::string file = folder + "/screen_" + std::to_string(n) + ".png";
        // O_EXCL checks and creates in one step, so a file from an earlier run is never
        // overwritten; a taken number leads to the next one.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            Log::Error("Screenshot " + file + " cannot be written: " + std::strerror(errno));
            return {};
        }
        size_t done = 0;
        bool ok = true;
        while (done < png.size()) {
            // One write may take only part of the data, so the loop goes on from done; a call
            // interrupted by a signal is repeated.
            const ssize_t w = ::write(fd, png.data() + done, png.size() - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += static_cast<size_t>(w);
        }
        // close stands first so that it runs even after a failed write; with ok in front the
        // descriptor would leak. A failing close also counts as a failed save.
        ok = ::close(fd) == 0 && ok;
        if (!ok) {
            Log::Error("Screenshot " + file + " cannot be written: " + std::strerror(errno));
            ::unlink(file.c_str());
            return {};
        }
        next = n + 1;
        return file;
    }
}

struct Display::State {
    DisplayOptions options;
    SDL_Window* window = nullptr;
    std::unique_ptr<RenderContext> context;
    std::unique_ptr<UiRenderer> ui;
    std::unique_ptr<GuiRenderer> gui;
    input::SdlInput input;
    bool textInput = false;
    bool guiShown = false;  // the GUI was drawn over the last frame
    uint64_t version = 0;
    // Unchanged frames counted since the hierarchy last changed.
    int still = 0;
    // The current screen still waits for its shot; true from the start, so the first screen gets
    // one too.
    bool pending = true;
    int nextShot = 0;
    int shots = 0;
    bool onRequest = false;  // someone says when a screen is ready: the held-still rule is off
    bool requested = false;
    bool opened = false;  // tried once

    void Open();
    void FollowWindow();
    void UpdateTextInput();
    void MaybeSave();
};

void Display::State::Open() {
    Vector2 reference{static_cast<float>(Device().screenWidth), static_cast<float>(Device().screenHeight)};
    // The first scaler that follows the screen size gives the window its shape; without one, the
    // device's screen size does.
    for (const ui::CanvasScaler* s : FindObjectsOfType<ui::CanvasScaler>()) {
        if (s->uiScaleMode == ui::CanvasScaler::ScaleMode::ScaleWithScreenSize) {
            reference = s->referenceResolution;
            break;
        }
    }
    if (!options.headless && DisplayPresent() && EnsureVideo()) {
        // These bounds stay in use if SDL cannot tell the real ones. Nine tenths of them are
        // offered to the window, here 1152 x 648.
        SDL_Rect usable{0, 0, 1280, 720};
        SDL_GetDisplayUsableBounds(0, &usable);
        const WindowShape shape = FitWindow(reference.x, reference.y, usable.w * 9 / 10, usable.h * 9 / 10);
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, shape.width,
                                  shape.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window) {
            context = RenderContext::CreateForWindow(window);
            if (!context) {
                // Clearing the pointer after this sends control to the in-memory branch below, the
                // same as when no window could be made.
                SDL_DestroyWindow(window);
                window = nullptr;
            }
        } else {
            Log::Warning("The window cannot open (" + LastSdlError() + "); drawing into memory");
        }
    }
    if (window) {
        if (!options.icon.empty()) {
            // The surface borrows the pixels in options.icon, and SDL keeps its own copy of the
            // icon, so the surface can be freed at once.
            SDL_Surface* icon =
                SDL_CreateRGBSurfaceWithFormatFrom(options.icon.pixels.data(), options.icon.width, options.icon.height,
                                                   32, options.icon.width * 4, SDL_PIXELFORMAT_RGBA32);
            if (icon) {
                SDL_SetWindowIcon(window, icon);
                SDL_FreeSurface(icon);
            }
        }
        // SDL can start with text input switched on; stopping it matches textInput, which begins
        // as false.
        SDL_StopTextInput();
        FollowWindow();
        Log::Info("Display: a window of " + std::to_string(context->width()) + " x " +
                  std::to_string(context->height()));
    } else {
        context = RenderContext::CreateHeadless(Device().screenWidth, Device().screenHeight);
        // ui and gui then stay null and EndFrame returns early from now on, as Open runs only
        // once.
        if (!context) return;
        Log::Info("Display: drawing " + std::to_string(context->width()) + " x " + std::to_string(context->height()) +
                  " into memory");
    }
    ui = std::make_unique<UiRenderer>(*context);
    gui = std::make_unique<GuiRenderer>(*context);
}

// Passes on the size in window points and in output pixels, which differ on high-density screens;
// UpdateTextInput needs both.
void Display::State::FollowWindow() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetRendererOutputSize(context->sdl(), &pw, &ph);
    input.SetWindow({w, h, pw, ph});
    context->FollowWindowSize();
}

void Display::State::UpdateTextInput() {
    if (!ui->editing()) {
        if (textInput) SDL_StopTextInput();
        textInput = false;
        return;
    }
    // SDL is told to start or stop only on a change, while the caret rectangle is sent on each
    // frame of editing.
    if (!textInput) SDL_StartTextInput();
    textInput = true;
    if (auto caret = ui->caret()) {
        // The input method's window goes by the caret, in window points.
        const input::WindowSize& ws = input.window();
        // The caret is in pixels. For a window 800 points wide with 1600 pixels, kx is 0.5 and a
        // caret at 300 goes to 150.
        const float kx = static_cast<float>(ws.width) / static_cast<float>(ws.pixelWidth);
        const float ky = static_cast<float>(ws.height) / static_cast<float>(ws.pixelHeight);
        SDL_Rect r{static_cast<int>(caret->x * kx), static_cast<int>(caret->y * ky),
                   std::max(1, static_cast<int>(caret->w * kx)), std::max(1, static_cast<int>(caret->h * ky))};
        SDL_SetTextInputRect(&r);
    }
}

void Display::State::MaybeSave() {
    if (options.screenshotFolder.empty()) return;
    if (onRequest) {
        if (!requested) return;
        // Cleared before saving, so one request gives one attempt, even if it fails.
        requested = false;
    } else {
        const uint64_t v = HierarchyVersion();
        if (v != version) {
            version = v;
            still = 0;
            pending = true;
            return;
        }
        // The frame of a change sets still to 0; the next 29 unchanged frames return here and the
        // 30th saves. Clearing pending then holds further shots back until the hierarchy changes
        // again.
        if (!pending || ++still < kSettleFrames) return;
        pending = false;
    }
    const std::string file = SaveNumberedPng(options.screenshotFolder, context->ReadAll(), nextShot);
    if (!file.empty()) {
        ++shots;
        Log::Info("Display: saved " + file);
    }
}

Display::Display(DisplayOptions options) : s_(std::make_unique<State>()) { s_->options = std::move(options); }

// Undoes Open in reverse: the renderers go before the context they were built on, and the context
// before its window.
Display::~Display() {
    s_->gui.reset();
    s_->ui.reset();
    s_->context.reset();
    if (s_->window) {
        SDL_DestroyWindow(s_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

bool Display::windowed() const { return s_->window != nullptr; }

// Turns the held-still rule off for good. Several calls before the next EndFrame give one shot.
void Display::RequestShot() {
    s_->onRequest = true;
    s_->requested = true;
}
int Display::screenshots() const { return s_->shots; }

void Display::BeginFrame() {
    if (!s_->window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) s_->input.Handle(e);
    // Looked at once the event queue is drained, so a burst of resizes costs one update per frame.
    if (s_->input.TakeResized()) s_->FollowWindow();
    s_->input.FeedGui();
}

void Display::EndFrame() {
    if (!s_->opened) {
        // Set before Open runs, so a failed attempt is not repeated each frame.
        s_->opened = true;
        s_->Open();
    }
    if (!s_->context || !s_->ui) return;
    if (s_->window) s_->UpdateTextInput();
    // The GUI is drawn anew each frame on top, so a frame under it or under the last one is drawn in full.
    const bool gui = s_->gui->commandCount() > 0;
    // guiShown covers the frame after the GUI disappears: without a redraw its last picture would
    // stay on the screen.
    if (gui || s_->guiShown) s_->ui->Invalidate();
    s_->guiShown = gui;
    s_->ui->DrawFrameIfChanged();
    s_->gui->Flush();
    // Runs after both layers are drawn and before Present, so the shot holds this frame with the
    // GUI on it.
    s_->MaybeSave();
    s_->context->Present();
    if (s_->window) s_->input.SyncClipboardOut();
}

}  // namespace engine::render
