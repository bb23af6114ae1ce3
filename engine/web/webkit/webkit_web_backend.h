#pragma once
// The web view's WebKitGTK 4.1 backend: each page is a GTK popup window placed over the game's SDL window
// (X11; on Wayland run both on XWayland) and GTK is pumped once per frame on the main thread, so every
// WebKit callback arrives there. All pages share one ephemeral context: cookies and cache live in memory
// only. Certificates are always checked; a private CA (the local server's) can be trusted: a server
// certificate that verifies against it for its host is then allowed for that host and the load retried
// (a pin, never an accept-all).
//
// Page messages come through the script message handler "game"
// (`window.webkit.messageHandlers.game.postMessage("app://...")`) or as navigations to app://. A click in
// the page hands the keyboard to it, a click in the game hands it back; Escape in the page is the back key.

#include <optional>
#include <string>

#include "engine/render/bitmap.h"

namespace engine::web {

struct WebKitOptions {
    std::string caFile;  // PEM; empty: the system's trust only
};

// Initialises GTK and installs the backend factory and the frame pump. False (logged) without a display;
// the scripted backend then stays.
bool InstallWebKitBackend(const WebKitOptions& options);
void UninstallWebKitBackend();
bool WebKitBackendInstalled();

// A rectangle of the X screen (the game's window with the pages over it), as drawn now; nothing without
// the backend or outside the screen.
std::optional<render::Bitmap> CaptureScreen(int x, int y, int width, int height);

}  // namespace engine::web
