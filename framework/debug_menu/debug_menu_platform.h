#pragma once
// What the debug menu reads from and changes in the platform beyond the engine's own settings: device
// facts, memory figures, the loaded textures, the shader detail level, the cache of downloaded asset
// bundles, the UI event systems it silences while open, and the main camera's far plane. `Engine()` wires
// them to what this engine has; tests put in their own.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/game_setting_system.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Korvane {

// Bytes.
struct MemorySample {
    float managedMemoryInUse = 0;
    float engineHeapInUse = 0;
    float managedHeapSize = 0;
    float managedHeapInUse = 0;
    float totalAllocSize = 0;
    float totalReservedSize = 0;
    float totalUnusedReservedSize = 0;
};

struct LoadedTexture {
    std::string name;
    std::string typeName;
    float memorySize = 0;  // bytes
    bool renderTarget = false;
};

struct DebugMenuPlatform {
    std::function<DeviceFacts()> readDevice;
    std::function<int()> processorFrequencyMHz;
    std::function<MemorySample()> sampleMemory;
    std::function<std::vector<LoadedTexture>()> loadedTextures;
    std::function<int()> globalMaximumLOD;
    std::function<void(int)> setGlobalMaximumLOD;
    std::function<void()> clearBundleCache;
    std::function<std::vector<engine::Ref<engine::Component>>()> eventSystems;
    std::function<std::optional<float>()> mainCameraFarClip;

    // The device facts of the display settings, the processor clock from /proc/cpuinfo, the allocator's
    // and the address space's figures. This engine has no textures, shader detail levels, bundle cache,
    // UI event systems or cameras yet: none are listed, the level is a plain value starting at 300, and
    // clearing the cache has nothing to clear.
    static DebugMenuPlatform Engine();
};

}  // namespace Korvane
