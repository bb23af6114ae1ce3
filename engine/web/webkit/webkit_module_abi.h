#pragma once
// The entry table of the WebKit backend module (stockgame-webkit.so): the program loads it only when it first
// shows a page, so that a run without pages never maps WebKitGTK and its libraries. The module's engine
// symbols resolve against the program itself.

#include "engine/web/webkit/webkit_web_backend.h"

namespace engine::web {

inline constexpr int kWebKitModuleVersion = 1;
inline constexpr const char* kWebKitModuleFile = "stockgame-webkit.so";
inline constexpr const char* kWebKitModuleEntry = "stockgame_webkit_module";

struct WebKitModuleTable {
    int version;
    bool (*install)(const WebKitOptions& options);
    void (*uninstall)();
    bool (*installed)();
};

}  // namespace engine::web

extern "C" const engine::web::WebKitModuleTable* stockgame_webkit_module();
