/*
 * Checks the device and display settings: resolution tiers, frame rates, memory class, the system
 * report and the listeners for display changes. The service reaches the screen through a set of
 * functions, and most tests pass in a fake set that records the calls and holds back the delayed
 * ones. Fresh has to come before Init, because it resets the engine and installs that set on the
 * new service. The last test leaves the engine's own functions in place and watches real scene
 * objects and the real clock.
 */
#include <gtest/gtest.h>

#include "data/game_setting_system.h"
#include "data/memory_preference_store.h"
#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/native/device.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/screen.h"
#include "framework/reset_kill_list.h"

using namespace Korvane;

namespace {

// Holds the facts the service reads and a record of what it does, so a test can look at the state
// between a request and its delayed effect.
struct FakeDisplay {
    DeviceFacts device;
    std::vector<std::pair<int, int>> resolutions;
    std::vector<int> frameRates;
    bool hasCamera = true;
    bool cameraHidden = false;
    std::vector<std::function<void()>> pending;
    float lastDelay = 0;

    // The functions point back to this object, so it must stay where it is and outlive the
    // service's use of it. Get them from the final object, not from one that is copied or moved
    // later.
    DisplayPlatform Platform() {
        DisplayPlatform p;
        p.readDevice = [this] { return device; };
        p.setResolution = [this](int w, int h, bool) { resolutions.emplace_back(w, h); };
        p.setTargetFrameRate = [this](int fps) { frameRates.push_back(fps); };
        p.hideUICamera = [this] {
            if (hasCamera) cameraHidden = true;
            // The answer tells the service whether there was a camera to hide. With none, the
            // resolution changes at once and nothing is scheduled.
            return hasCamera;
        };
        p.showUICamera = [this] { cameraHidden = false; };
        p.after = [this](float s, std::function<void()> fn) {
            lastDelay = s;
            // Kept and not run: the test calls it by hand to let the delay pass.
            pending.push_back(std::move(fn));
        };
        return p;
    }
};

// A fresh service over the fake device.
GameSettingSystem& Fresh(FakeDisplay& d) {
    // The reset discards the service of an earlier call, so references from that call must not be
    // used again.
    engine::Engine::Reset();
    GameSettingSystem* s = GameSettingSystem::Instance();
    s->SetPlatform(d.Platform());
    return *s;
}

}  // namespace

// The tiers are 1080, 720 and 480 lines on the two larger screens, and 720, 480 and 320 on the one
// with 720 lines. A ratio is tier height by screen height: on 1440 lines, 1080 / 1440 = 0.75 and
// 480 / 1440 = 1/3. Init also sets the frame rate once, to 60.
TEST(DeviceSettings, ResolutionTiers) {
    struct Case {
        int w, h;
        float high, normal, low, highRatio, normalRatio, lowRatio;
    };
    const Case cases[] = {
        {1920, 1080, 1080, 720, 480, 1.0f, 2.0f / 3, 4.0f / 9},
        {2560, 1440, 1080, 720, 480, 0.75f, 0.5f, 1.0f / 3},
        {1280, 720, 720, 480, 320, 1.0f, 2.0f / 3, 4.0f / 9},
    };
    for (const auto& c : cases) {
        FakeDisplay d;
        d.device.screenWidth = c.w;
        d.device.screenHeight = c.h;
        GameSettingSystem& s = Fresh(d);
        s.Init();
        EXPECT_FLOAT_EQ(s.resolutionHighHeight, c.high);
        EXPECT_FLOAT_EQ(s.resolutionNormalHeight, c.normal);
        EXPECT_FLOAT_EQ(s.resolutionLowHeight, c.low);
        EXPECT_FLOAT_EQ(s.resolutionHighRatio, c.highRatio);
        EXPECT_FLOAT_EQ(s.resolutionNormalRatio, c.normalRatio);
        EXPECT_FLOAT_EQ(s.resolutionLowRatio, c.lowRatio);
        EXPECT_EQ(d.frameRates, std::vector<int>{60});
        EXPECT_FALSE(s.initGame);
        EXPECT_FLOAT_EQ(s.ResPercentage(), 1.0f);
    }
}

TEST(DeviceSettings, ResolutionChangeHidesTheUICameraForHalfASecond) {
    FakeDisplay d;
    d.device.screenWidth = 1920;
    d.device.screenHeight = 1080;
    GameSettingSystem& s = Fresh(d);
    s.SetResolution(ResolutionSetting::HD);  // before Init: at once
    ASSERT_EQ(d.resolutions.size(), 1u);
    EXPECT_TRUE(d.pending.empty());

    s.Init();
    d.resolutions.clear();
    // After Init the change takes two steps: the camera is hidden now, and the new size is set
    // half a second later, when the camera comes back.
    s.SetResolution(ResolutionSetting::HD);
    EXPECT_TRUE(d.cameraHidden);
    EXPECT_TRUE(d.resolutions.empty());
    EXPECT_FLOAT_EQ(d.lastDelay, 0.5f);
    ASSERT_EQ(d.pending.size(), 1u);
    d.pending[0]();
    // HD means 720 lines. The width keeps the screen's shape: 1920 * 720 / 1080 = 1280.
    EXPECT_EQ(d.resolutions, (std::vector<std::pair<int, int>>{{1280, 720}}));
    EXPECT_FALSE(d.cameraHidden);

    FakeDisplay wide;
    wide.device.screenWidth = 2560;
    wide.device.screenHeight = 1440;
    wide.hasCamera = false;  // no camera: at once
    GameSettingSystem& w = Fresh(wide);
    w.Init();
    w.SetResolution(ResolutionSetting::SD);
    // SD means 480 lines, a third of 1440. The width is 2560 / 3 = 853.3, cut to 853.
    EXPECT_EQ(wide.resolutions, (std::vector<std::pair<int, int>>{{853, 480}}));
    w.SetOriScreenResolution();
    EXPECT_EQ(wide.resolutions.back(), std::make_pair(2560, 1440));
}

// Low needs a known size below 1500 MB and, on Android, a system before API 24. So 1499 is Low on
// API 23 but High on API 24, and 1500 is High. A size of 0 says nothing and gives High. Where no
// API level can be read it is 0, which leaves the decision to the memory: 800 and 1000 are Low.
TEST(DeviceSettings, MemoryClass) {
    struct Case {
        const char* os;
        int mb;
        SystemRamSize expected;
    };
    const Case cases[] = {
        {"Android OS 6.0.1 / API-23 (MMB29M)", 1499, SystemRamSize::Low},
        {"Android OS 7.0 / API-24 (NRD90M)", 1499, SystemRamSize::High},
        {"Android OS 6.0.1 / API-23 (MMB29M)", 1500, SystemRamSize::High},
        {"Linux 6.1 Debian 12", 1000, SystemRamSize::Low},
        {"Linux 6.1 Debian 12", 0, SystemRamSize::High},
        {"Android OS 5 / API-", 800, SystemRamSize::Low},
    };
    for (const auto& c : cases) {
        FakeDisplay d;
        d.device.operatingSystem = c.os;
        d.device.systemMemorySize = c.mb;
        GameSettingSystem& s = Fresh(d);
        s.Init();
        EXPECT_EQ(s.RamSize(), c.expected) << c.os << " " << c.mb;
    }
}

// The text is searched word by word for "API-" and a number, and the first one that can be read
// wins. A number too large for an int is passed over like any other unreadable text, so
// API-99999999999 gives way to 21. Without a readable number the level is 0.
TEST(DeviceSettings, AndroidApiLevelFromTheSystemDescription) {
    struct Case {
        const char* os;
        int level;
    };
    const Case cases[] = {
        {"", 0},
        {"x API-23 y", 23},
        {"Android OS 6.0.1 / API-23 (MMB29M)", 23},
        {"API-x API-25", 25},         // an unreadable number is passed over
        {"API- API-24", 24},          // so is an empty one
        {"API-25-beta", 25},          // up to the next dash
        {"API-25beta API-26", 26},    // the whole text between the dashes must be a number
        {"Build-API-27 API-28", 28},  // from the word's first dash
        {"API-99999999999 API-21", 21},
        {"API-x", 0},
        {"Linux 6.1 Debian 12", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GameSettingSystem::DetectAndroidAPIVersion(c.os), c.level) << c.os;
}

TEST(DeviceSettings, ReportAndFrameRates) {
    FakeDisplay d;
    d.device.operatingSystem = "Linux";
    d.device.processorCount = 8;
    d.device.supportsShadows = true;
    GameSettingSystem& s = Fresh(d);
    const std::string& report = s.GetSystemInfo();
    // Searching backwards from position 0 can match at the start alone, so this checks how the
    // report begins. Empty facts keep their line, with nothing after the colon.
    EXPECT_EQ(report.rfind(" os: Linux\n processorType: \n processorCount: 8\n", 0), 0u);
    EXPECT_NE(report.find("\n supportsShadows: True\n supportsImageEffects: False"), std::string::npos);
    EXPECT_NE(report.find("\n deviceUniqueIdentifier: \n deviceName: "), std::string::npos);
    EXPECT_NE(report.find("\n deviceType: Handheld"), std::string::npos);

    s.FrameRateDecision(FPSSetting::LOW);
    s.FrameRateDecision(FPSSetting::MEDIUM);
    s.FrameRateDecision(FPSSetting::HIGH);
    // A value outside the enum sets no frame rate. That is why five calls leave four entries, the
    // last 30 coming from the return to the default.
    s.FrameRateDecision(static_cast<FPSSetting>(9));
    s.RevertFrameRateToDefault();
    EXPECT_EQ(d.frameRates, (std::vector<int>{24, 30, 60, 30}));
}

TEST(DeviceSettings, DisplayListenerIsHeldOnce) {
    testing_support::ScopedMemoryPreferences prefs;
    FakeDisplay d;
    GameSettingSystem& s = Fresh(d);
    int calls = 0;
    const auto listener = Callback<>::Make(
        nullptr, [&] { ++calls; }, 1);
    s.RegisterDisplaySettingCallback(listener);
    // The same listener again is ignored, so one change gives one call and a single unregister is
    // enough to remove it.
    s.RegisterDisplaySettingCallback(listener);
    s.SetImageQuality(ImageQuality::High);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.ImageQuality(), ImageQuality::High);
    // While this is off a change is still accepted but the listener is not told. It stays
    // registered, so the count stands still at 1.
    s.executeCallback = false;
    s.SetImageQuality(ImageQuality::Medium);
    EXPECT_EQ(calls, 1);
    s.executeCallback = true;
    s.UnregisterDisplaySettingCallback(listener);
    s.SetImageQuality(ImageQuality::Low);
    EXPECT_EQ(calls, 1);
}

// Objects in the kill list go when the game resets. The service's object is looked up there by
// identity and must be absent, or the settings would be lost at that stage.
TEST(DeviceSettings, SurvivesTheResetStage) {
    engine::Engine::Reset();
    GameSettingSystem* s = GameSettingSystem::Instance();
    ASSERT_NE(s, nullptr);
    bool listed = false;
    for (const auto& ref : Korvane::killWhenResetList())
        if (ref.get() == s->gameObject()) listed = true;
    EXPECT_FALSE(listed);
    engine::Engine::Reset();
}

TEST(DeviceSettings, EngineDisplayHidesTheUICameraAndSetsTheRenderingResolution) {
    engine::Engine::Reset();
    // Starts from the current facts and changes the screen size alone, so the rest of the device
    // stays as it was.
    engine::DeviceInfo info = engine::Device();
    info.screenWidth = 1920;
    info.screenHeight = 1080;
    engine::SetDevice(info);
    // A second camera shows that the one to hide is picked by its name: this one must stay active
    // throughout.
    auto* other = engine::SceneObject::Create("MainCamera");
    other->AddComponent<engine::ui::Camera>();
    auto* uiCamera = engine::SceneObject::Create("UICamera");
    uiCamera->AddComponent<engine::ui::Camera>();
    GameSettingSystem* s = GameSettingSystem::Instance();  // over the engine's own device
    s->Init();
    s->SetResolution(ResolutionSetting::HD);
    EXPECT_FALSE(uiCamera->activeSelf());
    EXPECT_TRUE(other->activeSelf());
    EXPECT_EQ(engine::ui::Screen::width(), 1920);  // not yet
    // Just over the half second of delay, so the scheduled change has run by now.
    engine::Engine::RunFor(0.6f);
    EXPECT_TRUE(uiCamera->activeSelf());
    EXPECT_EQ(engine::ui::Screen::width(), 1280);
    EXPECT_EQ(engine::ui::Screen::height(), 720);

    // Without a camera of that name the change applies at once.
    engine::Destroy(uiCamera);
    // Lets the destruction take effect before the service looks for the camera again. The width is
    // then back at 1920 with no further frame run.
    engine::Engine::RunFrames(1);
    s->SetOriScreenResolution();
    EXPECT_EQ(engine::ui::Screen::width(), 1920);
    engine::Engine::Reset();
    // The device facts are shared by the process, so the changed screen size must not reach the
    // next test.
    engine::ResetDevice();
}
