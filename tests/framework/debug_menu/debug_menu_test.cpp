/*
 * Drives the debug menu on a simulated screen and checks what it draws, which settings it changes
 * and which log messages it captures. Input goes to the driver or straight to gui::Input, the next
 * Frame() handles it, and the tests then search the recorded draw commands. SetUp() replaces the
 * menu's platform hooks with lambdas over the fixture's own fields, so a test feeds the menu event
 * systems, memory figures and textures by assigning to those fields. The menu's state is static
 * and reached through st(), apart from the component in menu.
 */
#include "framework/debug_menu/debug_menu.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/game_setting_system.h"
#include "data/player_preference.h"
#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/io/preferences.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/gui/gui_input.h"
#include "framework/debug_menu/debug_menu_build_time.h"
#include "framework/framework_state_fixture.h"
#include "framework/world_registry.h"
#include "resources/center/resource_center.h"
#include "support/gui_driver.h"

namespace {

namespace gui = engine::gui;
using Korvane::DebugMenu;
using Korvane::DebugMenuGUI;

// Has no behaviour: the test that lists these in eventSystems looks only at their enabled flags
// and at what happens when one is destroyed.
class FakeEventSystem : public engine::Component {};

// An 800 x 600 screen: buttons 40 high (600 / 15), big buttons 200 wide (800 / 4), text 17 pixels
// (600 / 35); the pages lie between 80 and 300, the messages below 300.
class DebugMenuTest : public framework_tests::FrameworkTest {
protected:
    // The hooks capture this and read the fields when they are called, so a test may change
    // eventSystems, memory or textures after set-up. They are in place before the closing Frame(),
    // which gives every test one drawn frame to start from.
    void SetUp() override {
        FrameworkTest::SetUp();
        driver = std::make_unique<testing_support::GuiDriver>(800, 600);
        Korvane::World::Init();
        menu = engine::SceneObject::Create("DebugMenu")->AddComponent<DebugMenu>();
        Korvane::DebugMenuPlatform& p = DebugMenu::state().platform;
        p.eventSystems = [this] { return eventSystems; };
        p.clearBundleCache = [this] { ++cacheClears; };
        p.sampleMemory = [this] { return memory; };
        p.loadedTextures = [this] {
            // Counts the calls, so a test can tell how often the menu asked for the textures and
            // not only what it showed.
            ++sweeps;
            return textures;
        };
        Frame();
    }
    void TearDown() override {
        // The driver is built after the base set-up and so goes before the base tear-down.
        driver.reset();
        FrameworkTest::TearDown();
    }

    static DebugMenu::State& st() { return DebugMenu::state(); }
    const gui::RecordingRenderer& drawn() const { return driver->renderer; }
    // Answers for the last frame that was drawn; after a change of state a Frame() must run before
    // the answer can differ.
    bool Shows(const std::string& text) const { return drawn().FindText(text) != nullptr; }

    void Open() {
        // DebugMenu::Close() flips the menu: called on a closed one, it opens it. Without the
        // check on isShow, a second Open() would shut the menu again.
        if (!st().isShow) DebugMenu::Close();
        Frame();
    }
    // Clicks the middle of the visible part of a drawn text, then runs the frame that handles it.
    void ClickText(const std::string& text) {
        // A failing ASSERT leaves only this helper, and the calling test carries on with its next
        // statement.
        const gui::DrawCommand* c = drawn().FindText(text);
        ASSERT_NE(c, nullptr) << text << " is not drawn";
        // Inside a scroll view a text's rectangle can reach beyond its clip, and the middle of the
        // whole rectangle could then lie outside the visible area. With the intersection the click
        // lands on a part that is really shown.
        const gui::Rect r = c->rect.Intersect(c->clip);
        ASSERT_GT(r.width * r.height, 0) << text << " is clipped away";
        driver->Click(r.x + r.width / 2, r.y + r.height / 2);
        Frame();
    }
    void ShowDefaultPage() {
        Open();
        // The tab is clicked only while the page is disabled, so the helper also works when the
        // page is already showing. The default page is the first in the list.
        if (!st().pageList.front().enabled) ClickText("Default");
    }
    // The rectangles drawn for the named style.
    std::vector<gui::DrawCommand> Drawn(const std::string& style) const {
        // Returns copies in drawing order, so a test can keep using the rectangles after later
        // frames have been drawn. Text commands of the same style are left out.
        std::vector<gui::DrawCommand> out;
        for (const auto& c : drawn().commands())
            if (c.style == style && c.kind == gui::DrawCommand::Kind::Rect) out.push_back(c);
        return out;
    }

    std::unique_ptr<testing_support::GuiDriver> driver;
    DebugMenu* menu = nullptr;
    std::vector<engine::Ref<engine::Component>> eventSystems;
    int cacheClears = 0;
    int sweeps = 0;
    Korvane::MemorySample memory;
    std::vector<Korvane::LoadedTexture> textures;
};

// --- Opening and closing

TEST_F(DebugMenuTest, BackspaceTogglesTheMenuAndGivesEventSystemsTheirFlagsBack) {
    // Three fates for a recorded event system: enabled before opening, already disabled before
    // opening, and destroyed while the menu is open. Closing has to enable the first again, leave
    // the second disabled and get past the third.
    auto* on = engine::SceneObject::Create("es on")->AddComponent<FakeEventSystem>();
    auto* off = engine::SceneObject::Create("es off")->AddComponent<FakeEventSystem>();
    auto* gone = engine::SceneObject::Create("es gone")->AddComponent<FakeEventSystem>();
    off->set_enabled(false);
    eventSystems = {on, off, gone};
    // Starts away from 1 so that the value of 1 checked below can only come from opening the menu.
    Korvane::GameSettingSystem::Instance()->resolutionPercentage = 0.5f;

    EXPECT_FALSE(st().isShow);
    EXPECT_FALSE(Shows("Close"));
    driver->Key(gui::KeyCode::Backspace);
    Frame();
    EXPECT_TRUE(st().isShow);
    EXPECT_TRUE(Shows("Close"));
    EXPECT_FLOAT_EQ(Korvane::GameSettingSystem::Instance()->resolutionPercentage, 1.0f);
    EXPECT_FALSE(on->enabled());
    EXPECT_FALSE(off->enabled());

    // Destroyed while the menu still holds its record; the frame passes before the key that closes
    // the menu, so the restore meets a component that is gone.
    engine::Destroy(gone->gameObject());
    Frame();
    driver->Key(gui::KeyCode::Backspace);
    Frame();
    EXPECT_FALSE(st().isShow);
    EXPECT_FALSE(Shows("Close"));
    EXPECT_TRUE(on->enabled());
    EXPECT_FALSE(off->enabled());
    // With the record emptied, a later opening starts from the flags as they are then.
    EXPECT_TRUE(st().recordComp.empty());
}

TEST_F(DebugMenuTest, OnTheEngineTheMenuSwitchesTheUiEventSystemsOffWhileOpen) {
    // Puts the engine's own hook back in place of the fixture's lambda, so the menu has to find a
    // real EventSystem by itself instead of being handed a list.
    st().platform.eventSystems = Korvane::DebugMenuPlatform::Engine().eventSystems;
    auto* events = engine::SceneObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    Frame();
    driver->Key(gui::KeyCode::Backspace);
    Frame();
    EXPECT_FALSE(events->enabled());
    driver->Key(gui::KeyCode::Backspace);
    Frame();
    EXPECT_TRUE(events->enabled());
}

TEST_F(DebugMenuTest, ThreeFingersInTheTopSixthToggleWhenOneLifts) {
    using P = gui::TouchPhase;
    struct Finger {
        float y;  // GUI coordinates: the top sixth is above 100
        P phase;
    };
    // One row is one frame of input; toggles says whether the menu, closed at the start of the
    // row, is open after that frame.
    struct Case {
        const char* name;
        std::vector<Finger> fingers;
        bool backspace;
        bool toggles;
    };
    // The top sixth of 600 pixels ends at 100, so a finger at 90 counts and one at 101 spoils the
    // gesture. In the Backspace rows no finger is lifted and all lie at 300 or lower on the
    // screen, so the key alone explains the toggle.
    const Case cases[] = {
        {"three in the top sixth, one lifted", {{50, P::Stationary}, {20, P::Ended}, {90, P::Stationary}}, false, true},
        {"one cancelled counts as lifted", {{50, P::Canceled}, {20, P::Moved}, {90, P::Stationary}}, false, true},
        {"none lifted", {{50, P::Stationary}, {20, P::Moved}, {90, P::Stationary}}, false, false},
        {"one lower than the top sixth", {{50, P::Stationary}, {20, P::Ended}, {101, P::Stationary}}, false, false},
        {"two fingers", {{50, P::Ended}, {20, P::Ended}}, false, false},
        {"three fingers anywhere with Backspace", {{500, P::Stationary}, {400, P::Moved}, {300, P::Began}}, true, true},
        {"two fingers with Backspace", {{500, P::Stationary}, {400, P::Moved}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gui::FrameInput in;
        // The heights in the table are GUI coordinates while touches arrive in screen coordinates,
        // hence ToScreen().
        for (size_t i = 0; i < c.fingers.size(); ++i)
            in.touches.push_back({static_cast<int>(i), driver->ToScreen(400, c.fingers[i].y), c.fingers[i].phase});
        if (c.backspace) in.events.push_back(gui::InputEvent::KeyDown(gui::KeyCode::Backspace));
        gui::Input::Feed(in);
        Frame();
        EXPECT_EQ(st().isShow, c.toggles);
        // The rows share one menu, so it is closed again to let the next row start from the same
        // state.
        if (st().isShow) DebugMenu::Close();
    }
}

// --- Drawing

TEST_F(DebugMenuTest, TheMenuDrawsItsRowsOverADarkenedScreen) {
    Open();
    const gui::Rect screen{0, 0, 800, 600};
    const auto boxes = Drawn("box");
    // The darkening comes from three boxes stacked over the whole screen. Further boxes may follow
    // them, so only the first three are compared.
    ASSERT_GE(boxes.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(boxes[i].rect, screen);

    const auto title = Drawn("titleRow");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].rect, (gui::Rect{0, 0, 800, 40}));
    EXPECT_EQ(title[0].color, (gui::Color{1, 0, 0, 1}));
    EXPECT_EQ(drawn().FindText("Close")->rect, (gui::Rect{0, 0, 200, 40}));
    // The expected text comes from the same function as the menu's, so the test holds whatever the
    // build time is.
    const gui::DrawCommand* built = drawn().FindText(Korvane::DebugMenuBuildTime::GetScriptBuildDateTime());
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->fontSize, 600 / 35);

    const auto tabs = Drawn("tabRow");
    ASSERT_EQ(tabs.size(), 1u);
    // The rows stack from the top: the title takes 0 to 40 and the tabs 40 to 80, so the first
    // page widget below starts at 80.
    EXPECT_EQ(tabs[0].rect, (gui::Rect{0, 40, 800, 40}));
    EXPECT_EQ(tabs[0].color, (gui::Color{0, 0.75f, 0, 1}));
    const auto messages = Drawn("messageRow");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rect.y, 300);
    EXPECT_EQ(drawn().FindText("Clear")->rect, (gui::Rect{0, 300, 200, 40}));

    // The default page starts disabled: its tab is drawn off (dark red), its widgets not at all.
    const gui::DrawCommand* tab = drawn().FindText("Default");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->color, (gui::Color{0.75f, 0, 0, 1}));
    EXPECT_FALSE(Shows("Is Tester"));
    ClickText("Default");
    EXPECT_TRUE(st().pageList.front().enabled);
    EXPECT_EQ(drawn().FindText("Default")->color, (gui::Color{0, 0.75f, 0, 1}));
    const gui::DrawCommand* tester = drawn().FindText("Is Tester");
    ASSERT_NE(tester, nullptr);
    EXPECT_EQ(tester->rect, (gui::Rect{0, 80, 200, 40}));
    EXPECT_EQ(tester->clip.y, 80);  // inside the page area's scroll view
}

TEST_F(DebugMenuTest, PagesAddedTwiceUnderOneNameHoldBothCallbacks) {
    // Both callbacks write here when they are drawn, which shows whether they ran and in which
    // order.
    std::vector<std::string> drawnBy;
    const DebugMenuGUI first = DebugMenuGUI::Make(
        nullptr,
        [&](const gui::layout::Options& big) {
            drawnBy.push_back("first");
            gui::layout::Button("One", big);
        },
        1);
    const DebugMenuGUI second = DebugMenuGUI::Make(
        nullptr, [&](const gui::layout::Options&) { drawnBy.push_back("second"); }, 2);
    DebugMenu::AddDebugPage("Tools", first);
    DebugMenu::AddDebugPage("Tools", second);
    // The default page and a single "Tools" entry: the second call joined the existing page
    // instead of adding another.
    ASSERT_EQ(st().pageList.size(), 2u);
    EXPECT_EQ(st().pageList[1].name, "Tools");
    EXPECT_FALSE(st().pageList[1].enabled);

    Open();
    // The menu is open, but a page that is not enabled does not run its callbacks.
    EXPECT_TRUE(drawnBy.empty());
    ClickText("Tools");
    EXPECT_TRUE(Shows("One"));
    EXPECT_EQ(drawnBy.back(), "second");
    // One frame may run a page's callbacks more than once, so no exact count is expected. An even
    // number of entries ending in "second" shows that the two ran in pairs.
    EXPECT_EQ(drawnBy.size() % 2, 0u);

    // An unknown page name changes nothing. Removing the first callback keeps the page, since the
    // second still uses it; removing the second takes the page and its tab away.
    DebugMenu::RemoveDebugPage("Nowhere", first);
    DebugMenu::RemoveDebugPage("Tools", first);
    EXPECT_EQ(st().pageList.size(), 2u);
    DebugMenu::RemoveDebugPage("Tools", second);
    ASSERT_EQ(st().pageList.size(), 1u);
    EXPECT_EQ(st().pageList[0].name, "Default");
    Frame();
    EXPECT_FALSE(Shows("Tools"));
}

// --- The default page

TEST_F(DebugMenuTest, TheTesterFlagIsKeptInThePreferences) {
    EXPECT_FALSE(DebugMenu::IsTester());
    ShowDefaultPage();
    ClickText("Is Tester");
    EXPECT_TRUE(DebugMenu::IsTester());
    // The default of -1 would reveal a missing key. After the second click the stored value must
    // be 0, so switching off writes the flag and does not merely drop the key.
    EXPECT_EQ(Prefs().GetInt("IsTester", -1), 1);
    ClickText("Is Tester");
    EXPECT_FALSE(DebugMenu::IsTester());
    EXPECT_EQ(Prefs().GetInt("IsTester", -1), 0);
}

TEST_F(DebugMenuTest, ClearingThePreferencesDeletesEveryKey) {
    // One key is written through PlayerPreference and two straight into the store; the button has
    // to remove all three.
    Korvane::PlayerPreference::SetLoginToken("secret");
    Prefs().SetInt("IsTester", 1);
    Prefs().SetString("Language", "Japanese");
    ShowDefaultPage();
    ClickText("Clear Preferences");
    EXPECT_FALSE(Prefs().HasKey("LoginToken"));
    EXPECT_FALSE(Prefs().HasKey("IsTester"));
    EXPECT_FALSE(Prefs().HasKey("Language"));
    EXPECT_EQ(Korvane::PlayerPreference::LoginToken(), "");  // no cached value survives
    // The deletion reached the file at the end of that frame.
    const engine::Preferences reread(Prefs().file());
    EXPECT_FALSE(reread.HasKey("LoginToken"));
}

TEST_F(DebugMenuTest, TheSlidersSetTheFrameRateAndTheDetailLevelInTheirRanges) {
    // A known starting value, so the first label can be checked before any slider is touched.
    engine::Application::set_targetFrameRate(30);
    ShowDefaultPage();
    EXPECT_TRUE(Shows("Target FPS = 30"));
    EXPECT_TRUE(Shows("Max LOD = 5"));
    // Each slider is 200 wide with a 20 pixel thumb; the frame-rate one is the first.
    const auto sliders = Drawn("horizontalSlider");
    ASSERT_EQ(sliders.size(), 2u);
    // The rectangles are copied before the first click, so every row aims at the same places.
    const gui::Rect fps = sliders[0].rect, lod = sliders[1].rect;
    struct Case {
        const char* name;
        gui::Rect slider;
        float x;  // from the slider's left edge
        int target, level;
        const char* shown;
    };
    // Rows build on each other: the frame rate stays at 60 once the second row has set it, and the
    // level is 300 until the third row moves it. The thumb's centre travels from 10 to 190, so
    // clicks at 1 and 199 give the two ends. In the fourth row x is 10 + 90 = 100, half of the
    // travel, which means 2.5 of 5 steps; that is cut to 2, and 200 + 2 * 20 = 240.
    const Case cases[] = {
        {"the frame rate never goes below 3", fps, 1, 3, 300, "Target FPS = 3"},
        {"nor above 60", fps, 199, 60, 300, "Target FPS = 60"},
        {"the detail level steps by 20 from 200", lod, 1, 60, 200, "Max LOD = 0"},
        {"a level between steps is cut down to one", lod, 10 + 180.0f * 2.5f / 5, 60, 240, "Max LOD = 2"},
        {"up to 300", lod, 199, 60, 300, "Max LOD = 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver->Click(c.slider.x + c.x, c.slider.y + 20);
        // The first frame handles the click, and the second draws the labels with the value
        // already changed.
        Frame();
        Frame();
        EXPECT_EQ(engine::Application::targetFrameRate(), c.target);
        EXPECT_EQ(st().platform.globalMaximumLOD(), c.level);
        EXPECT_TRUE(Shows(c.shown));
    }
}

TEST_F(DebugMenuTest, OverlaySwitchesShowTheirLines) {
    ShowDefaultPage();
    ClickText("Show Resolution");
    EXPECT_TRUE(Shows("Resolution: W:800 x H:600"));
    ClickText("Show Device Info");
    EXPECT_TRUE(Shows("Device Model: PC"));
    EXPECT_TRUE(Shows("Processor Count: 1"));
    ClickText("Show FPS");
    // Only the switch is checked here, as the figure depends on the clock;
    // TheFrameRateLineFollowsTheClock checks the text.
    EXPECT_TRUE(st().showFPS);
    // The overlay stays while the menu is closed.
    DebugMenu::Close();
    Frame();
    EXPECT_FALSE(Shows("Close"));
    EXPECT_TRUE(Shows("Resolution: W:800 x H:600"));
}

TEST_F(DebugMenuTest, TheRamButtonsSetTheMemoryClass) {
    ShowDefaultPage();
    // Low is pressed before High, so the second check also shows that a class already chosen can
    // be replaced.
    ClickText("Low RAM Size");
    EXPECT_EQ(Korvane::GameSettingSystem::Instance()->RamSize(), Korvane::SystemRamSize::Low);
    ClickText("High RAM Size");
    EXPECT_EQ(Korvane::GameSettingSystem::Instance()->RamSize(), Korvane::SystemRamSize::High);
}

TEST_F(DebugMenuTest, TheBundleServerToolsNeedAReadyResourceCentre) {
    ShowDefaultPage();
    // The page is open but the resource centre is not initialised yet, so the button is missing;
    // after Init() the next frame draws it.
    EXPECT_FALSE(Shows("Swtich AB Server"));
    Korvane::ResourceCenter::Instance()->Init();
    Frame();
    ClickText("Swtich AB Server");
    EXPECT_TRUE(st().SwitchABServerList);
    // Changed behind the menu's back: the label has to follow the stored preference at the next
    // frame.
    Prefs().SetInt("AssetBundleServerIndex", 3);
    Frame();
    EXPECT_TRUE(Shows("AB Server = 3"));
    ClickText("Clear Server Index");
    // The default here is 0, so a result of -1 proves that the button stored -1 and did not just
    // delete the key.
    EXPECT_EQ(Prefs().GetInt("AssetBundleServerIndex", 0), -1);
    Frame();
    EXPECT_TRUE(Shows("AB Server = -1"));
    ClickText("Clear Cache");
    EXPECT_EQ(cacheClears, 1);
}

// --- Captured messages

TEST_F(DebugMenuTest, ConsoleMessagesAreCapturedWhileTheSwitchIsOn) {
    // Captured without any click, so the "Register Log" switch starts on. The first click below
    // turns it off and the next one on again.
    engine::Log::Info("first");
    EXPECT_EQ(DebugMenu::DebugMessage(), "first\n");
    ShowDefaultPage();
    EXPECT_TRUE(Shows("first\n"));
    ClickText("Register Log");
    engine::Log::Info("second");
    EXPECT_EQ(DebugMenu::DebugMessage(), "first\n");
    ClickText("Register Log");
    // The switch is on at this point, so only the disabled component keeps "third" out of the
    // text. Enabling it resumes the capture without another click.
    menu->set_enabled(false);  // a disabled menu captures nothing
    engine::Log::Info("third");
    menu->set_enabled(true);
    engine::Log::Info("fourth");
    EXPECT_EQ(DebugMenu::DebugMessage(), "first\nfourth\n");
    Frame();
    ClickText("Clear");
    EXPECT_EQ(DebugMenu::DebugMessage(), "");
}

TEST_F(DebugMenuTest, TheThreadedCaptureTakesMessagesFromOtherThreads) {
    ShowDefaultPage();
    ClickText("Register Log");  // off: only the threaded capture
    ClickText("Register Log Threaded");
    // Written by the writer thread and polled by the test's thread, hence atomic.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 200; ++i) engine::Log::Info("t");
        done = true;
    });
    // The menu keeps drawing the captured text while the other thread appends to it.
    while (!done) Frame();
    // Joined before the text is measured, so no append can still be under way.
    writer.join();
    // Each of the 200 messages adds "t" and a line feed, 2 characters, which makes 400. A lost
    // message or one captured twice would change the size.
    EXPECT_EQ(DebugMenu::DebugMessage().size(), 400u);
}

TEST_F(DebugMenuTest, ALongCaptureIsShownUpToTheLimitAndTruncatedThere) {
    Open();
    struct Case {
        const char* name;
        std::string text;
        size_t shown;
        bool truncate;
    };
    std::string lines = std::string(16000, 'a') + "\n" + std::string(3999, 'b');  // 20000 with the line feed
    // The limit is 16382 characters. The first text is 16381 plus the added line feed, which just
    // fits. In the second, the last line feed within the limit is character 16001, so the display
    // stops there and 4000 characters stay for later. The third has its only line feed at 20000,
    // beyond the limit, so it is cut at 16382 and leaves 3618.
    const Case cases[] = {
        {"at the limit: all shown, no Truncate", std::string(16381, 'a'), 16382, false},
        {"up to the last line feed within the limit", lines, 16001, true},
        {"one long line is cut at the limit", std::string(19999, 'a'), 16382, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous row left behind, which would otherwise shift the counts.
        DebugMenu::ClearDebutMessage();
        DebugMenu::AddDebugMessage(c.text);  // adds a line feed
        Frame();
        // Copied before "Truncate" changes the captured text, because the remainder is compared
        // with this copy.
        const std::string all = DebugMenu::DebugMessage();
        EXPECT_TRUE(Shows(all.substr(0, c.shown)));
        EXPECT_EQ(Shows("Truncate"), c.truncate);
        if (!c.truncate) continue;
        ClickText("Truncate");
        // Truncating drops the part that was on show and keeps the rest, so a long capture can be
        // read piece by piece.
        EXPECT_EQ(DebugMenu::DebugMessage(), all.substr(c.shown));
    }
}

TEST_F(DebugMenuTest, ALoadCommandLogEmptiesTheCapturedText) {
    DebugMenu::AddDebugMessage("old");
    Korvane::ResourceCenter* centre = Korvane::ResourceCenter::Instance();
    // With the tracker off the command leaves the captured text as it was. Once both switches are
    // on, the command's line replaces the earlier text instead of following it.
    centre->LogLoadCommand("Quiet");
    EXPECT_EQ(DebugMenu::DebugMessage(), "old\n");  // the tracker is off
    centre->trackerSetting.enableTracker = true;
    centre->trackerSetting.enableTrackerCommandLog = true;
    centre->LogLoadCommand("Panel");
    EXPECT_EQ(DebugMenu::DebugMessage(), "Log Load Command name = Panel\n");
}

// --- Memory figures

TEST_F(DebugMenuTest, MemoryIsSampledEverySecondAndTexturesEverySecondSample) {
    // The figures are chosen for the units: 2097152 is 2 * 1024 * 1024, shown as 2 MB; 1536 / 1024
    // is 1.5 KB; 512 is below 1024 and stays in bytes.
    memory.totalAllocSize = 2097152;
    memory.totalReservedSize = 1536;
    memory.totalUnusedReservedSize = 512;
    textures = {{"target", "RenderTexture", 8388608, true},
                {"big", "Texture2D", 2097152, false},
                {"small", "Texture2D", 1024, false}};
    st().showMemUsage = st().showTextureMem = true;
    engine::Engine::RunFor(0.5f);
    DebugMenu::SetStartMemCatcher(true);
    // Starting sets the time of the next sample. A second start must not move it, or repeated
    // calls would keep putting the sample off.
    const float start = st().nextUpdateMemUsageTime;
    DebugMenu::SetStartMemCatcher(true);  // already running: unchanged
    EXPECT_EQ(st().nextUpdateMemUsageTime, start);

    engine::Engine::RunFor(4.0f);  // four samples
    // Four samples with a texture sweep at every second one make two sweeps.
    EXPECT_EQ(sweeps, 2);
    EXPECT_TRUE(Shows("Total Alloc Memory: 2 MB"));
    EXPECT_TRUE(Shows("Total Reserved Size: 1.5 KB"));
    EXPECT_TRUE(Shows("Total Unused Reserved Size: 512 Bytes"));
    // All three textures count: 8388608 + 2097152 + 1024 = 10486784 bytes, which divided by
    // 1048576 is 10.00098. The render texture is the largest, yet the line for the top texture
    // names "big", so render textures count only towards the sum.
    EXPECT_TRUE(Shows("All Texture Memory Usage: 10.00098 MB"));
    EXPECT_TRUE(Shows("The Top Texture Memory Usage : big(Texture2D)|2 MB"));

    DebugMenu::SetStartMemCatcher(false);
    // Three more seconds would bring at least one more sweep if sampling were still running.
    engine::Engine::RunFor(3.0f);
    EXPECT_EQ(sweeps, 2);
}

TEST_F(DebugMenuTest, TheFrameRateLineFollowsTheClock) {
    st().showFPS = true;
    // 32 frames a second; a half second is over after 16 of them (or 17, as float sums fall).
    for (int i = 0; i < 20; ++i) engine::Engine::Tick(0.03125f);
    // Twenty ticks make 0.625 seconds, past the first half second but short of the second, so the
    // line shows the first average.
    EXPECT_TRUE(Shows("Debug Menu Build. 32.00 fps")) << testing::PrintToString(drawn().Texts());
}

// --- Instances

TEST_F(DebugMenuTest, ASecondMenuRemovesItselfAndLeavesTheCaptureAlone) {
    auto* second = engine::SceneObject::Create("Second")->AddComponent<DebugMenu>();
    // The second menu is destroyed during the frame, so its raw pointer must not be used
    // afterwards; the Ref can still be asked whether it is alive.
    engine::Ref<DebugMenu> ref(second);
    Frame();
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(DebugMenu::Instance(), menu);
    engine::Log::Info("still");
    // Exactly one copy: the short-lived second menu neither captured the message as well nor
    // switched off the first menu's capture when it went.
    EXPECT_EQ(DebugMenu::DebugMessage(), "still\n");
    // Pages and switches outlive the component.
    engine::Destroy(menu->gameObject());
    Frame();
    EXPECT_EQ(DebugMenu::Instance(), nullptr);
    EXPECT_EQ(st().pageList.size(), 1u);
}

}  // namespace
