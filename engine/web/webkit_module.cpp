#include "engine/web/webkit_module.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/web/webkit/webkit_module_abi.h"

namespace engine::web {

namespace {

struct LazyState {
    WebKitOptions options;
    WebBackendFactory fallback;
    std::filesystem::path folder;
    const WebKitModuleTable* table = nullptr;  // set once the module's backend is installed
    bool failed = false;
};

LazyState*& State() {
    static LazyState* state = nullptr;
    return state;
}

const WebKitModuleTable* LoadModule(const std::filesystem::path& folder) {
    if (folder.empty()) {
        Log::Error("[WebView] the program's folder is unknown; the WebKit module cannot be found");
        return nullptr;
    }
    const std::filesystem::path file = folder / kWebKitModuleFile;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("[WebView] the WebKit module is missing: " + file.string());
        return nullptr;
    }
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Log::Error("[WebView] the WebKit module did not load: " + file.string() + ": " + (why ? why : "?"));
        return nullptr;
    }
    using Entry = const WebKitModuleTable* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, kWebKitModuleEntry));
    const WebKitModuleTable* table = entry ? entry() : nullptr;
    if (!table || table->version != kWebKitModuleVersion || !table->install || !table->uninstall || !table->installed) {
        Log::Error("[WebView] the WebKit module has no usable entry table: " + file.string());
        dlclose(handle);
        return nullptr;
    }
    return table;
}

// WebKit starts its network and web processes when it starts, by then the game holds sockets (the local
// server's and the HTTP client's keep-alive connections) that are not close-on-exec: a child holding one
// keeps a dropped connection open, so the other end never sees it close.
void KeepOpenFilesFromChildren() {
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return;
    const int own = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        const int fd = std::atoi(entry->d_name);
        if (fd <= 2 || fd == own) continue;
        const int flags = fcntl(fd, F_GETFD);
        if (flags >= 0) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
    closedir(dir);
}

// Stateless on purpose: a successful install replaces this factory while it runs.
std::unique_ptr<WebBackend> CreateLazily() {
    LazyState* state = State();
    if (!state) return nullptr;
    if (!state->failed && !state->table) {
        const WebKitModuleTable* table = LoadModule(state->folder);
        if (table) KeepOpenFilesFromChildren();
        if (table && table->install(state->options)) {
            state->table = table;
            // The module's own factory is in place now.
            return CreateWebBackend();
        }
        if (table) Log::Error("[WebView] the WebKit backend did not start; web pages stay scripted");
        state->failed = true;
    }
    return state->fallback ? state->fallback() : nullptr;
}

}  // namespace

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

void InstallLazyWebKitBackend(const WebKitOptions& options, WebBackendFactory fallback, std::filesystem::path folder) {
    UninstallLazyWebKitBackend();
    State() = new LazyState{.options = options, .fallback = std::move(fallback), .folder = std::move(folder)};
    SetWebBackendFactory(&CreateLazily);
}

void UninstallLazyWebKitBackend() {
    LazyState* state = std::exchange(State(), nullptr);
    if (!state) return;
    if (state->table && state->table->installed()) state->table->uninstall();
    SetWebBackendFactory(nullptr);
    delete state;
}

bool LazyWebKitBackendLoaded() {
    const LazyState* state = State();
    return state && state->table && state->table->installed();
}

}  // namespace engine::web
