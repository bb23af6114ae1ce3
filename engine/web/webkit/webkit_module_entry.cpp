// Built only into the WebKit backend module.
#include "engine/web/webkit/webkit_module_abi.h"

// The table is a function-local static, so the returned pointer stays valid while the module is
// mapped and the caller must not free it.
extern "C" __attribute__((visibility("default"))) const engine::web::WebKitModuleTable* stockgame_webkit_module() {
    static const engine::web::WebKitModuleTable table{
        .version = engine::web::kWebKitModuleVersion,
        .install = &engine::web::InstallWebKitBackend,
        .uninstall = &engine::web::UninstallWebKitBackend,
        .installed = &engine::web::WebKitBackendInstalled,
    };
    return &table;
}
