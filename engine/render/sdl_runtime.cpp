/*
 * Starts SDL and its font and image libraries once per process, and the video part separately on
 * demand, so headless drawing works without a display.
 */
#include "engine/render/sdl_runtime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"

namespace engine::render {

std::string LastSdlError() { return SDL_GetError(); }

bool EnsureLibraries() {
    // The static keeps the first result, failure included: later calls neither retry nor log
    // again.
    static const bool ok = [] {
        if (SDL_Init(0) != 0) {
            Log::Error("SDL cannot start: " + LastSdlError());
            return false;
        }
        if (TTF_Init() != 0) {
            Log::Error("SDL_ttf cannot start: " + LastSdlError());
            return false;
        }
        const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
        // IMG_Init returns the formats that are ready, so one of the two alone still counts as
        // failure.
        if ((IMG_Init(wanted) & wanted) != wanted) {
            Log::Error("SDL_image cannot start PNG and JPEG support: " + LastSdlError());
            return false;
        }
        return true;
    }();
    return ok;
}

bool EnsureVideo() {
    if (!EnsureLibraries()) return false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // Touches and the mouse arrive as themselves, never as each other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning("No display: " + LastSdlError());
        return false;
    }
    return true;
}

}  // namespace engine::render
