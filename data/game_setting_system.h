#pragma once
// Device and display settings: the screen size measured once at start-up, three rendering resolution
// tiers with their scale ratios, the scale factor in force, the memory class of the device, the target
// frame rate, and the device report written to the log.

#include <functional>
#include <string>
#include <vector>

#include "data/player_preference.h"
#include "framework/callback.h"
#include "framework/singleton.h"

namespace Korvane {

enum class SystemRamSize : int { Low = 0, High = 1 };
enum class ResolutionSetting : int { SD = 0, HD = 1, FULL_HD = 2 };
enum class FPSSetting : int { LOW = 0, MEDIUM = 1, HIGH = 2 };

// What the device reports about itself.
struct DeviceFacts {
    int screenWidth = 0;
    int screenHeight = 0;
    std::string operatingSystem;
    std::string processorType;
    int processorCount = 0;
    int systemMemorySize = 0;  // MB
    int graphicsMemorySize = 0;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVendor;
    int graphicsDeviceID = 0;
    int graphicsDeviceVendorID = 0;
    std::string graphicsDeviceVersion;
    int graphicsShaderLevel = 0;
    bool supportsShadows = false;
    bool supportsImageEffects = false;
    bool supports3DTextures = false;
    bool supportsComputeShaders = false;
    bool supportsInstancing = false;
    int supportedRenderTargetCount = 0;
    std::string deviceName;
    std::string deviceModel;
    bool supportsAccelerometer = false;
    bool supportsGyroscope = false;
    bool supportsLocationService = false;
    bool supportsVibration = false;
    std::string deviceType = "Handheld";
};

// The display side of the platform that the settings drive.
struct DisplayPlatform {
    std::function<DeviceFacts()> readDevice;
    std::function<void(int width, int height, bool fullScreen)> setResolution;
    std::function<void(int fps)> setTargetFrameRate;
    // Hides the "UICamera" object, if the scene has one; false when there is none.
    std::function<bool()> hideUICamera;
    std::function<void()> showUICamera;
    // Runs `fn` once after `seconds` of scaled time.
    std::function<void(float seconds, std::function<void()> fn)> after;

    // The engine's device: its facts, the screen's rendering resolution, the first enabled camera on an
    // object named "UICamera", the target frame rate and the timer service.
    static DisplayPlatform Device();
};

struct ResolutionTiers {
    float highHeight = 1080.0f, normalHeight = 720.0f, lowHeight = 480.0f;
    float highRatio = 1.0f, normalRatio = 1.0f, lowRatio = 1.0f;
};

// A global service that survives the reset stage.
class GameSettingSystem : public Singleton<GameSettingSystem> {
public:
    static constexpr const char* kFullTypeName = "Korvane.GameSettingSystem";
    static constexpr float ORIGINAL_HIGH_RESOLUTION_HEIGHT = 1080.0f;
    static constexpr float ORIGINAL_NORMAL_RESOLUTION_HEIGHT = 720.0f;
    static constexpr float ORIGINAL_LOW_RESOLUTION_HEIGHT = 480.0f;
    static constexpr int ANDROID_MIN_API = 24;

    // The tiers for a screen of this height: scaled down to the screen when it is below 1080 pixels.
    static ResolutionTiers ComputeTiers(float screenHeight);
    // Low on an Android API level below ANDROID_MIN_API with 1 to 1499 MB of memory; else unchanged.
    static SystemRamSize DecideRamSize(const std::string& operatingSystem, int systemMemoryMB, SystemRamSize current);
    // The API level in a word like "API-23" of the operating-system text; 0 when there is none (the
    // UI's CommonFunc::DetectAndroidAPIVersion).
    static int DetectAndroidAPIVersion(const std::string& operatingSystem);
    static std::string BuildSystemInfo(const DeviceFacts& device);

    GameSettingSystem();
    // Replaces the device side (tests).
    void SetPlatform(DisplayPlatform platform) { platform_ = std::move(platform); }

    void Init();
    const std::string& GetSystemInfo();
    void SetResolution(ResolutionSetting arg);
    void SetOriScreenResolution();
    void FrameRateDecision(FPSSetting arg);
    void RevertFrameRateToDefault();

    Korvane::ImageQuality ImageQuality() const;
    void SetImageQuality(Korvane::ImageQuality value);
    // A listener is held once: registering it again moves it to the end.
    void RegisterDisplaySettingCallback(const Callback<>& cb);
    void UnregisterDisplaySettingCallback(const Callback<>& cb);

    SystemRamSize RamSize() const { return ramSize; }
    void SetRamSize(SystemRamSize value) { ramSize = value; }
    float ResPercentage() const { return resolutionPercentage; }
    bool IsIPhoneX() const { return isIPhoneX; }
    int MaxResolutionWidth();
    int MaxResolutionHeight();

    float resolutionPercentage = 1.0f;
    float resolutionHighRatio = 1.0f;
    float resolutionNormalRatio = 1.0f;
    float resolutionLowRatio = 1.0f;
    float resolutionHighHeight = ORIGINAL_HIGH_RESOLUTION_HEIGHT;
    float resolutionNormalHeight = ORIGINAL_NORMAL_RESOLUTION_HEIGHT;
    float resolutionLowHeight = ORIGINAL_LOW_RESOLUTION_HEIGHT;
    bool executeCallback = true;
    int screenWidth = 0;
    int screenHeight = 0;
    bool isIPhoneX = false;
    bool initGame = true;
    SystemRamSize ramSize = SystemRamSize::High;

private:
    void StartSettingResolutionTimer();
    void FinishSettingResolutionTimer();
    void ApplyResolution();
    DeviceFacts ReadDevice() const;

    DisplayPlatform platform_;
    std::string sysinfoStr;
    bool hasSysinfo_ = false;
    Callback<> changeDisplaySettingCallback;
};

}  // namespace Korvane
