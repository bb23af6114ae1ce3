#include "framework/debug_menu/debug_menu_platform.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/render_context.h"
#include "engine/ui/events/event_system.h"

namespace Korvane {
namespace {

MemorySample ReadMemory() {
    MemorySample m;
    const struct mallinfo2 info = mallinfo2();
    const float inUse = static_cast<float>(info.uordblks + info.hblkhd);
    m.managedMemoryInUse = m.engineHeapInUse = m.managedHeapInUse = m.totalAllocSize = inUse;
    m.managedHeapSize = static_cast<float>(info.arena + info.hblkhd);
    // Address space reserved, and the part of it not resident.
    unsigned long size = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lu %lu", &size, &resident) != 2) size = resident = 0;
        std::fclose(f);
    }
    const float page = static_cast<float>(sysconf(_SC_PAGESIZE));
    m.totalReservedSize = static_cast<float>(size) * page;
    m.totalUnusedReservedSize = static_cast<float>(size - std::min(size, resident)) * page;
    return m;
}

DebugMenuPlatform::Maker& InstalledMaker() {
    static DebugMenuPlatform::Maker maker = nullptr;
    return maker;
}

}  // namespace

void DebugMenuPlatform::Install(Maker maker) { InstalledMaker() = maker; }

DebugMenuPlatform DebugMenuPlatform::Installed() { return InstalledMaker() ? InstalledMaker()() : Engine(); }

DebugMenuPlatform DebugMenuPlatform::Engine() {
    DebugMenuPlatform p;
    p.sampleMemory = ReadMemory;
    p.loadedTextures = [] {
        std::vector<LoadedTexture> out;
        if (engine::render::RenderContext* context = engine::render::RenderContext::Current())
            for (const engine::render::TextureInfo& t : context->sprites().List())
                out.push_back({t.name, "Texture2D", static_cast<float>(t.bytes()), false});
        return out;
    };
    auto level = std::make_shared<int>(300);
    p.globalMaximumLOD = [level] { return *level; };
    p.setGlobalMaximumLOD = [level](int v) { *level = v; };
    p.clearBundleCache = [] {};
    p.eventSystems = [] {
        std::vector<engine::Ref<engine::Component>> found;
        for (engine::ui::EventSystem* e : engine::FindObjectsOfType<engine::ui::EventSystem>()) found.emplace_back(e);
        return found;
    };
    p.mainCameraFarClip = [] { return std::optional<float>{}; };
    return p;
}

}  // namespace Korvane
