/*
 * Translates SDL events into input for two consumers, the UI layer and the immediate-mode GUI.
 * Handle passes most input to the UI layer at once, while for the GUI it queues events and keeps a
 * table of fingers that FeedGui hands over together. Mouse and finger positions go through
 * FromPoints or FromUnit, which depend on the size last given to SetWindow. The clipboard is
 * copied in on a paste key and out by SyncClipboardOut, with the last text seen remembered so that
 * the same text is not sent back.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/application.h"
#include "engine/native/device.h"
#include "engine/ui/events/input.h"

namespace engine::input {
namespace {

using UiKey = ui::KeyCode;
using GuiKey = gui::KeyCode;

// Scales wheel notches for the GUI; the UI layer receives the notches unscaled.
constexpr float kGuiPixelsPerNotch = 20;

// Gives the UI key for an SDL key, or None for a key not listed, which Handle then leaves
// unhandled. Letters and digits are mapped by offset, so UiKey must keep A to Z and Alpha0 to
// Alpha9 in unbroken order: SDLK_c is 2 past SDLK_a and becomes A + 2.
UiKey ToUiKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<UiKey>(static_cast<int>(UiKey::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<UiKey>(static_cast<int>(UiKey::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_BACKSPACE:
            return UiKey::Backspace;
        case SDLK_TAB:
            return UiKey::Tab;
        case SDLK_RETURN:
            return UiKey::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return UiKey::Escape;
        case SDLK_SPACE:
            return UiKey::Space;
        case SDLK_DELETE:
            return UiKey::Delete;
        case SDLK_KP_ENTER:
            return UiKey::KeypadEnter;
        case SDLK_UP:
            return UiKey::UpArrow;
        case SDLK_DOWN:
            return UiKey::DownArrow;
        case SDLK_RIGHT:
            return UiKey::RightArrow;
        case SDLK_LEFT:
            return UiKey::LeftArrow;
        case SDLK_INSERT:
            return UiKey::Insert;
        case SDLK_HOME:
            return UiKey::Home;
        case SDLK_END:
            return UiKey::End;
        case SDLK_PAGEUP:
            return UiKey::PageUp;
        case SDLK_PAGEDOWN:
            return UiKey::PageDown;
        case SDLK_RSHIFT:
            return UiKey::RightShift;
        case SDLK_LSHIFT:
            return UiKey::LeftShift;
        case SDLK_RCTRL:
            return UiKey::RightControl;
        case SDLK_LCTRL:
            return UiKey::LeftControl;
        case SDLK_RALT:
            return UiKey::RightAlt;
        case SDLK_LALT:
            return UiKey::LeftAlt;
        case SDLK_RGUI:
            return UiKey::RightCommand;
        case SDLK_LGUI:
            return UiKey::LeftCommand;
        default:
            return UiKey::None;
    }
}

// Narrows a UI key to the smaller set passed to the GUI. Both enter keys become Return there.
// Letters and digits give None, so the GUI receives them as typed text and not as key events.
GuiKey ToGuiKey(UiKey k) {
    switch (k) {
        case UiKey::Backspace:
            return GuiKey::Backspace;
        case UiKey::Tab:
            return GuiKey::Tab;
        case UiKey::Return:
        case UiKey::KeypadEnter:
            return GuiKey::Return;
        case UiKey::Escape:
            return GuiKey::Escape;
        case UiKey::Space:
            return GuiKey::Space;
        case UiKey::Delete:
            return GuiKey::Delete;
        case UiKey::LeftArrow:
            return GuiKey::LeftArrow;
        case UiKey::RightArrow:
            return GuiKey::RightArrow;
        case UiKey::UpArrow:
            return GuiKey::UpArrow;
        case UiKey::DownArrow:
            return GuiKey::DownArrow;
        case UiKey::Home:
            return GuiKey::Home;
        case UiKey::End:
            return GuiKey::End;
        default:
            return GuiKey::None;
    }
}

unsigned Modifiers(uint16_t mod) {
    // The SDL masks for shift, control, alt and GUI each cover the left and right key, so the
    // sides are not told apart here.
    unsigned m = ui::kModNone;
    if (mod & KMOD_SHIFT) m |= ui::kModShift;
    if (mod & KMOD_CTRL) m |= ui::kModControl;
    if (mod & KMOD_ALT) m |= ui::kModAlt;
    if (mod & KMOD_GUI) m |= ui::kModCommand;
    return m;
}

// The two consumers have separate vector types; the coordinates are the same.
Vector2 Ui(gui::Vector2 p) { return {p.x, p.y}; }

}  // namespace

void SdlInput::SetWindow(WindowSize size) {
    // FromPoints divides by the width and height, so a size of zero, or a negative one, is raised
    // to 1.
    size.width = std::max(size.width, 1);
    size.height = std::max(size.height, 1);
    size.pixelWidth = std::max(size.pixelWidth, 1);
    size.pixelHeight = std::max(size.pixelHeight, 1);
    window_ = size;
    // Starts from the current device description, so fields other than the screen size and safe
    // area keep their values.
    DeviceInfo d = Device();
    d.screenWidth = size.pixelWidth;
    d.screenHeight = size.pixelHeight;
    d.safeArea = {0, 0, static_cast<float>(size.pixelWidth), static_cast<float>(size.pixelHeight)};
    SetDevice(d);
}

// Reading clears the flag, so several resizes between two calls are reported once. The new size
// takes effect for positions when SetWindow is called.
bool SdlInput::TakeResized() {
    const bool r = resized_;
    resized_ = false;
    return r;
}

// Scales points to pixels and flips y. In a window of 1080 by 1920 points drawn at 2160 by 3840
// pixels, the point (100, 200) becomes (200, 3440).
gui::Vector2 SdlInput::FromPoints(float x, float y) const {
    const float kx = static_cast<float>(window_.pixelWidth) / static_cast<float>(window_.width);
    const float ky = static_cast<float>(window_.pixelHeight) / static_cast<float>(window_.height);
    return {x * kx, static_cast<float>(window_.pixelHeight) - y * ky};
}

// Finger positions are fractions of the window, so they are scaled by the pixel size directly. On
// 1000 by 2000 pixels, (0.25, 0.25) becomes (250, 1500).
gui::Vector2 SdlInput::FromUnit(float x, float y) const {
    return {x * static_cast<float>(window_.pixelWidth), (1 - y) * static_cast<float>(window_.pixelHeight)};
}

// Maps SDL's finger id to a small number that stays the same while the finger is down. With 0 and
// 2 in use, a landing finger gets 1. A finger that is unknown and not landing gives -2, distinct
// from the mouse's -1, and Handle drops its event.
int SdlInput::FingerId(int64_t sdlFinger, bool landing) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second.id;
    if (!landing) return -2;
    int id = 0;
    auto taken = [&](int n) {
        for (const auto& [k, f] : fingers_)
            if (f.id == n) return true;
        return false;
    };
    while (taken(id)) ++id;
    fingers_[sdlFinger] = {id, {}, gui::TouchPhase::Began};
    return id;
}

void SdlInput::TakeClipboardIn() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return;
    if (char* text = SDL_GetClipboardText()) {
        // Remembering the text here keeps SyncClipboardOut from writing it straight back to the
        // system.
        clipboardSeen_ = text;
        SetClipboard(text);
        // SDL allocates the text, and the caller has to release it with SDL_free.
        SDL_free(text);
    }
}

void SdlInput::SyncClipboardOut() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    const std::string now = GetClipboard();
    // Comparing with the last text seen means the system clipboard is written just when the
    // engine's own text has changed.
    if (now == clipboardSeen_) return;
    clipboardSeen_ = now;
    SDL_SetClipboardText(now.c_str());
}

// Returns true when the event was used. Keys, text and the mouse reach both consumers in order of
// arrival; fingers reach the GUI as states in FeedGui instead of as events.
bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events that SDL makes from touches would count each touch twice, so they are
            // left out.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            const gui::Vector2 p = FromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            mouse_ = p;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                mouseHeld_ = true;
                ui::Input::InjectPointerDown(-1, Ui(p));
                guiEvents_.push_back(gui::InputEvent::PointerDown(p));
            } else {
                mouseHeld_ = false;
                ui::Input::InjectPointerUp(-1, Ui(p));
                guiEvents_.push_back(gui::InputEvent::PointerUp(p));
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            const gui::Vector2 p = FromPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            mouse_ = p;
            ui::Input::InjectPointerMove(-1, Ui(p));
            guiEvents_.push_back(gui::InputEvent::PointerMove(p));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const float x = e.wheel.preciseX * flip, y = e.wheel.preciseY * flip;
            // The scroll is placed at the last known mouse position, which button and motion
            // events keep up to date.
            ui::Input::InjectScroll(Ui(mouse_), {x, y});
            // The GUI's y runs the other way: one notch with preciseY 1 scrolls the UI layer by 1
            // and the GUI by -20.
            guiEvents_.push_back(gui::InputEvent::Scroll(mouse_, {x * kGuiPixelsPerNotch, -y * kGuiPixelsPerNotch}));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            const bool down = e.type == SDL_FINGERDOWN;
            const int id = FingerId(e.tfinger.fingerId, down);
            if (id < 0) return false;
            const gui::Vector2 p = FromUnit(e.tfinger.x, e.tfinger.y);
            // FingerId has already made the entry for a landing finger, so this lookup does not
            // add one.
            Finger& f = fingers_[e.tfinger.fingerId];
            f.position = p;
            if (down) {
                f.phase = gui::TouchPhase::Began;
                ui::Input::InjectPointerDown(id, Ui(p));
            } else if (e.type == SDL_FINGERMOTION) {
                // A finger that lands and moves before the next FeedGui stays Began, so the GUI
                // does not miss the landing.
                if (f.phase != gui::TouchPhase::Began) f.phase = gui::TouchPhase::Moved;
                ui::Input::InjectPointerMove(id, Ui(p));
            } else {
                // The entry stays until FeedGui has reported the end, and its number remains taken
                // until then.
                f.phase = gui::TouchPhase::Ended;
                ui::Input::InjectPointerUp(id, Ui(p));
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const UiKey key = ToUiKey(e.key.keysym.sym);
            if (key == UiKey::None) return false;
            const unsigned mods = Modifiers(e.key.keysym.mod);
            const GuiKey g = ToGuiKey(key);
            if (e.type == SDL_KEYDOWN) {
                const bool paste = (key == UiKey::V && (mods & (ui::kModControl | ui::kModCommand))) ||
                                   (key == UiKey::Insert && (mods & ui::kModShift));
                // Comes before the key is injected, so whatever reacts to the key finds the
                // system's text in the engine's clipboard.
                if (paste) TakeClipboardIn();
                ui::Input::InjectKeyDown(key, mods);
                // Keys without a GUI counterpart go to the UI layer alone.
                if (g != GuiKey::None) guiEvents_.push_back(gui::InputEvent::KeyDown(g));
            } else {
                ui::Input::InjectKeyUp(key);
                if (g != GuiKey::None) guiEvents_.push_back(gui::InputEvent::KeyUp(g));
            }
            return true;
        }
        case SDL_TEXTINPUT:
            ui::Input::InjectText(e.text.text);
            guiEvents_.push_back(gui::InputEvent::Text(e.text.text));
            return true;
        case SDL_TEXTEDITING:
            // The composition goes to the UI layer alone; the GUI receives finished text.
            ui::Input::InjectComposition(e.edit.text, e.edit.start);
            return true;
        case SDL_QUIT:
            Application::Quit();
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            Engine::EnterBackground();
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            Engine::EnterForeground();
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    resized_ = true;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Engine::NotifyFocus(true);
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Engine::NotifyFocus(false);
                    return true;
                case SDL_WINDOWEVENT_CLOSE:
                    Application::Quit();
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

// Call once a frame: each call consumes the queued events and moves the finger phases on, so a
// second call in the same frame would report resting fingers as Stationary.
void SdlInput::FeedGui() {
    gui::FrameInput in;
    in.events = std::move(guiEvents_);
    // A moved-from vector has an unspecified content, so it is cleared explicitly before reuse.
    guiEvents_.clear();
    std::vector<std::pair<int, gui::Touch>> touches;
    for (auto& [k, f] : fingers_) touches.push_back({f.id, {f.id, f.position, f.phase}});
    // The map is ordered by SDL's ids, so the touches are sorted to reach the GUI in order of
    // their own numbers.
    std::sort(touches.begin(), touches.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [id, t] : touches) in.touches.push_back(t);
    gui::Input::Feed(std::move(in));
    // A lifted finger is gone after its frame; the others stand still until they move.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (it->second.phase == gui::TouchPhase::Ended) {
            it = fingers_.erase(it);
        } else {
            it->second.phase = gui::TouchPhase::Stationary;
            ++it;
        }
    }
}

}  // namespace engine::input
