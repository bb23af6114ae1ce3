/*
 * Measures the device, derives resolution tiers from its screen height and applies the chosen
 * resolution, frame rate and image quality. Init() fills the sizes and ratios that the later
 * setters read, so it comes before any choice of tier. A resolution choice stores a factor in
 * resolutionPercentage, and ApplyResolution() multiplies the measured screen by it, either at once
 * or from a delayed call while the UI camera is hidden. Calls to the device go through the
 * functions in platform_, most of which are tested for being set before use.
 */
#include "data/game_setting_system.h"

#include <string_view>

#include "data/android_api_version.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/native/device.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/screen.h"
#include "framework/logger.h"
#include "framework/timer.h"

namespace Korvane {

// A height of 1440 keeps 1080, 720 and 480, with ratios 0.75, 0.5 and about 0.33. A height of 720
// scales by 2/3 to 720, 480 and 320, with ratios 1, about 0.67 and about 0.44. A height of 0 gives
// zero heights but leaves the ratios at 1, as the division is skipped.
ResolutionTiers GameSettingSystem::ComputeTiers(float h) {
    ResolutionTiers t;
    if (t.highHeight > h) {
        const float scale = h / ORIGINAL_HIGH_RESOLUTION_HEIGHT;
        t.highHeight *= scale;
        t.normalHeight *= scale;
        t.lowHeight *= scale;
    }
    if (h > 0.0f) {
        t.highRatio = t.highHeight / h;
        t.normalRatio = t.normalHeight / h;
        t.lowRatio = t.lowHeight / h;
    }
    return t;
}

int GameSettingSystem::DetectAndroidAPIVersion(const std::string& os) {
    return CommonFunc::DetectAndroidAPIVersion(os);
}

SystemRamSize GameSettingSystem::DecideRamSize(const std::string& os, int memoryMB, SystemRamSize current) {
    // Text without an API level yields 0, which also passes this test, so memory alone decides in
    // that case. A memory size of 0 leaves the current class unchanged.
    const bool oldAndroid = DetectAndroidAPIVersion(os) <= ANDROID_MIN_API - 1;
    if (oldAndroid && memoryMB >= 1 && memoryMB <= 1499) return SystemRamSize::Low;
    return current;
}

std::string GameSettingSystem::BuildSystemInfo(const DeviceFacts& d) {
    // Writes words, since a stream prints a bool as 1 or 0 by default.
    auto flag = [](bool b) { return b ? "True" : "False"; };
    std::ostringstream s;
    s << " os: " << d.operatingSystem;
    // Each item starts with its own line break, so the report ends without one.
    auto item = [&](const char* label, const auto& value) { s << "\n " << label << ": " << value; };
    item("processorType", d.processorType);
    item("processorCount", d.processorCount);
    item("sysMemSize", d.systemMemorySize);
    item("graphicsMemSize", d.graphicsMemorySize);
    item("graphicsDevName", d.graphicsDeviceName);
    item("graphicsDevVendor", d.graphicsDeviceVendor);
    item("graphicsDevID", d.graphicsDeviceID);
    item("graphicsDevVendorID", d.graphicsDeviceVendorID);
    item("graphicsDevVersion", d.graphicsDeviceVersion);
    item("graphicsShaderLevel", d.graphicsShaderLevel);
    item("supportsShadows", flag(d.supportsShadows));
    item("supportsImageEffects", flag(d.supportsImageEffects));
    item("supports3DTextures", flag(d.supports3DTextures));
    item("supportsComputeShaders", flag(d.supportsComputeShaders));
    item("supportsInstancing", flag(d.supportsInstancing));
    item("supportedRenderTargetCount", d.supportedRenderTargetCount);
    s << "\n deviceUniqueIdentifier: ";  // the device id is never written out
    item("deviceName", d.deviceName);
    item("deviceModel", d.deviceModel);
    item("supportsAccelerometer", flag(d.supportsAccelerometer));
    item("supportsGyroscope", flag(d.supportsGyroscope));
    item("supportsLocationService", flag(d.supportsLocationService));
    item("supportsVibration", flag(d.supportsVibration));
    item("deviceType", d.deviceType);
    return s.str();
}

DisplayPlatform DisplayPlatform::Device() {
    DisplayPlatform p;
    p.readDevice = [] {
        const engine::DeviceInfo& d = engine::Device();
        // Facts not assigned below keep the defaults of DeviceFacts, such as "Handheld" for
        // deviceType. The processor count, name and model are fixed values, not measurements.
        DeviceFacts facts;
        facts.screenWidth = d.screenWidth;
        facts.screenHeight = d.screenHeight;
        facts.operatingSystem = d.operatingSystem;
        facts.systemMemorySize = d.systemMemoryMB;
        facts.processorCount = 1;
        facts.deviceName = "stockgame";
        facts.deviceModel = "PC";
        return facts;
    };
    p.setTargetFrameRate = [](int fps) { engine::Application::set_targetFrameRate(fps); };
    p.setResolution = [](int w, int h, bool fullScreen) { engine::ui::Screen::SetResolution(w, h, fullScreen); };
    // The camera object hidden while the resolution changes, held weakly: it may go meanwhile.
    auto uiCamera = std::make_shared<engine::Ref<engine::SceneObject>>();
    // Hiding and showing share one reference through the shared pointer, so they act on the same
    // object even after the platform is copied.
    p.hideUICamera = [uiCamera] {
        for (engine::ui::Camera* c : engine::ui::Camera::allCameras()) {
            if (c->gameObject()->name() != "UICamera") continue;
            *uiCamera = c->gameObject();
            c->gameObject()->SetActive(false);
            return true;
        }
        return false;
    };
    p.showUICamera = [uiCamera] {
        if (engine::SceneObject* go = uiCamera->get()) go->SetActive(true);
    };
    // The function is captured by value because it runs after this call has returned.
    p.after = [](float seconds, std::function<void()> fn) {
        static constexpr int kToken = 1;
        Timer::Instance()->AddEvent(seconds,
                                    TimerEventDelegete::Make(
                                        nullptr, [fn](const std::any&) { fn(); }, kToken),
                                    1, true, true, false, true);
    };
    return p;
}

GameSettingSystem::GameSettingSystem() : platform_(DisplayPlatform::Device()) { killWhenReset = false; }

DeviceFacts GameSettingSystem::ReadDevice() const {
    return platform_.readDevice ? platform_.readDevice() : DeviceFacts{};
}

// Runs with initGame still true and clears it last, so resolution changes made before the end of
// start-up skip the camera delay.
void GameSettingSystem::Init() {
    const DeviceFacts device = ReadDevice();
    screenWidth = device.screenWidth;
    screenHeight = device.screenHeight;
    const ResolutionTiers t = ComputeTiers(static_cast<float>(screenHeight));
    resolutionHighHeight = t.highHeight;
    resolutionNormalHeight = t.normalHeight;
    resolutionLowHeight = t.lowHeight;
    resolutionHighRatio = t.highRatio;
    resolutionNormalRatio = t.normalRatio;
    resolutionLowRatio = t.lowRatio;
    GetSystemInfo();
    ramSize = DecideRamSize(device.operatingSystem, device.systemMemorySize, ramSize);
    if (platform_.setTargetFrameRate) platform_.setTargetFrameRate(60);
    initGame = false;
}

// The report is built once and kept, so replacing the platform later does not change it. Logging
// is repeated on each call while the logger is enabled.
const std::string& GameSettingSystem::GetSystemInfo() {
    if (!hasSysinfo_) {
        sysinfoStr = BuildSystemInfo(ReadDevice());
        hasSysinfo_ = true;
    }
    if (Logger::IsEnabled()) Logger::Log(Logger::LogType::General, sysinfoStr);
    return sysinfoStr;
}

// Before Init() the three ratios are all 1, so any tier then means the full screen size.
void GameSettingSystem::SetResolution(ResolutionSetting arg) {
    switch (arg) {
        case ResolutionSetting::SD:
            resolutionPercentage = resolutionLowRatio;
            break;
        case ResolutionSetting::HD:
            resolutionPercentage = resolutionNormalRatio;
            break;
        case ResolutionSetting::FULL_HD:
            resolutionPercentage = resolutionHighRatio;
            break;
    }
    StartSettingResolutionTimer();
}

void GameSettingSystem::SetOriScreenResolution() {
    resolutionPercentage = 1.0f;
    StartSettingResolutionTimer();
}

void GameSettingSystem::ApplyResolution() {
    // The factor is applied to the measured size, not to the last resolution set, so repeated
    // changes do not compound. HD on a 2560 x 1440 screen gives 1280 x 720; fractions are cut off
    // by the cast.
    if (!platform_.setResolution) return;
    // Before Init has measured the screen, the measured size is taken now (a 0 x 0 resolution is none).
    const int w = static_cast<int>(static_cast<float>(MaxResolutionWidth()) * resolutionPercentage);
    const int h = static_cast<int>(static_cast<float>(MaxResolutionHeight()) * resolutionPercentage);
    platform_.setResolution(w, h, true);
}

void GameSettingSystem::StartSettingResolutionTimer() {
    // During start-up, or without a UI camera to hide, the change applies at once.
    if (initGame || !platform_.hideUICamera || !platform_.after || !platform_.hideUICamera()) {
        ApplyResolution();
        return;
    }
    // The delayed call must not keep the service alive or touch it after destruction, so it holds
    // a reference and tests it when it fires. The factor is read at that moment, so a choice made
    // during the half second takes effect.
    engine::Ref<GameSettingSystem> self(this);
    platform_.after(0.5f, [self] {
        if (GameSettingSystem* s = self.get()) s->FinishSettingResolutionTimer();
    });
}

// The camera returns after the new resolution has been requested, not before.
void GameSettingSystem::FinishSettingResolutionTimer() {
    ApplyResolution();
    if (platform_.showUICamera) platform_.showUICamera();
}

void GameSettingSystem::FrameRateDecision(FPSSetting arg) {
    int fps = 0;
    switch (arg) {
        case FPSSetting::LOW:
            fps = 24;
            break;
        case FPSSetting::MEDIUM:
            fps = 30;
            break;
        case FPSSetting::HIGH:
            fps = 60;
            break;
        // An unknown setting leaves the current target alone instead of passing on 0.
        default:
            return;
    }
    if (platform_.setTargetFrameRate) platform_.setTargetFrameRate(fps);
}

// The default here is the MEDIUM rate of 30, not the 60 that Init() sets.
void GameSettingSystem::RevertFrameRateToDefault() {
    if (platform_.setTargetFrameRate) platform_.setTargetFrameRate(30);
}

Korvane::ImageQuality GameSettingSystem::ImageQuality() const { return PlayerPreference::ImageQuality(); }

// The preference is written before the listeners run, so one that reads ImageQuality() gets the
// new value. Setting executeCallback to false stores the value without notifying them.
void GameSettingSystem::SetImageQuality(Korvane::ImageQuality value) {
    PlayerPreference::SetImageQuality(value);
    if (executeCallback && changeDisplaySettingCallback) changeDisplaySettingCallback.Invoke();
}

void GameSettingSystem::RegisterDisplaySettingCallback(const Callback<>& cb) {
    changeDisplaySettingCallback = RemoveThenAdd(changeDisplaySettingCallback, cb);
}

void GameSettingSystem::UnregisterDisplaySettingCallback(const Callback<>& cb) { changeDisplaySettingCallback -= cb; }

// Zero means not yet measured. A nonzero width is kept and not read again here, so later calls
// return the same size until Init() measures afresh.
int GameSettingSystem::MaxResolutionWidth() {
    if (screenWidth == 0) screenWidth = ReadDevice().screenWidth;
    return screenWidth;
}

int GameSettingSystem::MaxResolutionHeight() {
    if (screenHeight == 0) screenHeight = ReadDevice().screenHeight;
    return screenHeight;
}

}  // namespace Korvane
