// The game's side of the debug menu's platform: the player preferences, the device and display settings
// and the resource centre. Built with the debug menu only.

#include "data/debug_menu_platform.h"

#include <fstream>
#include <string>

#include "data/game_setting_system.h"
#include "data/player_preference.h"
#include "resources/center/resource_center.h"

namespace Korvane {
namespace {

// The first "cpu MHz" line of /proc/cpuinfo; 0 without one.
int ReadProcessorMHz() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) return 0;
        try {
            return static_cast<int>(std::stod(line.substr(colon + 1)));
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

}  // namespace

DebugMenuPlatform GameDebugMenuPlatform() {
    DebugMenuPlatform p = DebugMenuPlatform::Engine();
    p.readDevice = [] {
        const DeviceFacts f = DisplayPlatform::Device().readDevice();
        DebugDeviceFacts d;
        d.deviceModel = f.deviceModel;
        d.systemMemorySize = f.systemMemorySize;
        d.processorType = f.processorType;
        d.processorCount = f.processorCount;
        d.processorFrequency = ReadProcessorMHz();
        d.graphicsDeviceName = f.graphicsDeviceName;
        d.graphicsMemorySize = f.graphicsMemorySize;
        return d;
    };
    p.getPreference = [](const std::string& key, int fallback) {
        return PlayerPreference::Store()->GetInt(key, fallback);
    };
    p.setPreference = [](const std::string& key, int value) { PlayerPreference::Store()->SetInt(key, value); };
    p.deleteAllPreferences = [] { PlayerPreference::DeleteAll(); };
    p.resourceCentreReady = [] { return ResourceCenter::CheckHasInstance() && ResourceCenter::Instance()->IsReady(); };
    p.resetResolution = [] { GameSettingSystem::Instance()->SetOriScreenResolution(); };
    p.setHighRam = [](bool high) {
        GameSettingSystem::Instance()->SetRamSize(high ? SystemRamSize::High : SystemRamSize::Low);
    };
    return p;
}

}  // namespace Korvane
