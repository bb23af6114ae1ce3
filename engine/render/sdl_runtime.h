#pragma once
// SDL and its text and image libraries, started once per process at first use and kept until exit.
// Headless drawing needs only the libraries: the software renderer draws into memory without a display.
// A window also needs the video and event subsystems, which cannot start without a display.

#include <string>

namespace engine::render {

// SDL itself, SDL_ttf and SDL_image (PNG and JPEG); false, with the reason logged once, when one fails.
bool EnsureLibraries();
// The video and event subsystems; false, with the reason logged, when no display can be opened.
bool EnsureVideo();
// SDL's last error text.
std::string LastSdlError();

}  // namespace engine::render
