#pragma once
// What the debug menu reads and changes outside the framework: device facts, memory figures, loaded
// textures, the shader detail level, the cache of downloaded asset bundles, the UI event systems it
// silences while open and the main camera's far plane (the engine's side), and the stored preferences,
// the display settings and the resource centre (the game's side, in layers above this one). Every hook
// may be left empty; the menu then does without it. Tests put in their own.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Korvane {

struct DebugDeviceFacts {
    std::string deviceModel;
    int systemMemorySize = 0;  // MB
    std::string processorType;
    int processorCount = 0;
    int processorFrequency = 0;  // MHz
    std::string graphicsDeviceName;
    int graphicsMemorySize = 0;  // MB
};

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
    // The engine's side.
    std::function<MemorySample()> sampleMemory;
    std::function<std::vector<LoadedTexture>()> loadedTextures;
    std::function<int()> globalMaximumLOD;
    std::function<void(int)> setGlobalMaximumLOD;
    std::function<void()> clearBundleCache;
    std::function<std::vector<engine::Ref<engine::Component>>()> eventSystems;
    std::function<std::optional<float>()> mainCameraFarClip;

    // The game's side.
    std::function<DebugDeviceFacts()> readDevice;
    std::function<int(const std::string& key, int fallback)> getPreference;
    std::function<void(const std::string& key, int value)> setPreference;
    std::function<void()> deleteAllPreferences;
    std::function<bool()> resourceCentreReady;
    std::function<void()> resetResolution;
    std::function<void(bool high)> setHighRam;

    // The allocator's and the address space's figures. This engine has no textures, shader detail levels,
    // bundle cache, UI event systems or cameras yet: none are listed, the level is a plain value starting
    // at 300, and clearing the cache has nothing to clear. The game's side is left empty.
    static DebugMenuPlatform Engine();
    // The game installs how to make its platform (Engine() with the game's side) at start-up. Installed,
    // not state: a reset keeps it.
    using Maker = DebugMenuPlatform (*)();
    static void Install(Maker maker);
    // The installed maker's platform; Engine() when none is installed.
    static DebugMenuPlatform Installed();
};

}  // namespace Korvane
