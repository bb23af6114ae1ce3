// The debug menu's drawing: the overlay lines, the menu and its default page.

#include <string>

#include "engine/core/application.h"
#include "engine/native/device.h"
#include "engine/text/culture.h"
#include "engine/text/format.h"
#include "engine/ui/gui/gui.h"
#include "engine/ui/gui/gui_layout.h"
#include "framework/debug_menu/debug_menu.h"
#include "framework/debug_menu/debug_menu_build_time.h"

namespace Korvane {
namespace {

namespace gui = engine::gui;
namespace layout = engine::gui::layout;

// Formats with the invariant culture, so the menu's numbers look the same whatever number culture
// the game has set.
template <class... Args>
std::string Text(std::string_view pattern, const Args&... args) {
    return engine::Format(engine::NumberCulture::Invariant(), pattern, args...);
}

std::string FigureLine(std::string_view pattern, float bytes) {
    const DebugMenu::Figure f = DebugMenu::UnitConvert(bytes);
    return Text(pattern, f.value, f.unit);
}

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

// A flat background without padding.
gui::Style Fill(const char* name, gui::Color c) {
    gui::Style s;
    s.name = name;
    s.normal.background = c;
    return s;
}

}  // namespace

// Draws whether or not the menu is open; each block depends on its own switch alone. The memory
// and texture figures are the ones SampleMemory last stored, so they stand still while sampling is
// stopped, whereas device facts are read again in every pass.
void DebugMenu::DrawOverlay() {
    const State& st = state();
    const engine::DeviceInfo& d = engine::Device();
    const layout::Options line{layout::Width(static_cast<float>(d.screenWidth))};
    if (st.showFPS) layout::Label(Text("Debug Menu Build. {0} fps", st.fps.ToString()), line);
    if (st.showResolution) layout::Label(Text("Resolution: W:{0} x H:{1}", d.screenWidth, d.screenHeight), line);
    if (st.showDeviceInfo && st.platform.readDevice) {
        const DebugDeviceFacts f = st.platform.readDevice();
        layout::Label(Text("Device Model: {0}", f.deviceModel), line);
        layout::Label(Text("System Memory Size: {0}", f.systemMemorySize), line);
        layout::Label(Text("Processor Type: {0}", f.processorType), line);
        layout::Label(Text("Processor Count: {0}", f.processorCount), line);
        layout::Label(Text("Processor Frequency: {0}", f.processorFrequency), line);
        layout::Label(Text("Graphics Device Name: {0}", f.graphicsDeviceName), line);
        layout::Label(Text("Graphics Memory Size: {0}", f.graphicsMemorySize), line);
    }
    if (st.showMemUsage) {
        const MemorySample& m = st.memory;
        layout::Label(FigureLine("Managed Memory In Use: {0} {1}", m.managedMemoryInUse), line);
        layout::Label(FigureLine("Engine Heap In Use: {0} {1}", m.engineHeapInUse), line);
        layout::Label(FigureLine("Managed Heap Size: {0} {1}", m.managedHeapSize), line);
        layout::Label(FigureLine("Managed Heap Used: {0} {1}", m.managedHeapInUse), line);
        layout::Label(FigureLine("Total Alloc Memory: {0} {1}", m.totalAllocSize), line);
        layout::Label(FigureLine("Total Reserved Size: {0} {1}", m.totalReservedSize), line);
        layout::Label(FigureLine("Total Unused Reserved Size: {0} {1}", m.totalUnusedReservedSize), line);
    }
    if (st.showTextureMem) {
        layout::Label(FigureLine("All Texture Memory Usage: {0} {1}", st.textureMemUsage), line);
        // The total appears even when no top texture is known, which is the case before the first
        // sweep and when the sweep found nothing but render targets.
        if (st.top1Texture) {
            const Figure f = UnitConvert(st.top1TextureMemUsage);
            layout::Label(Text("The Top Texture Memory Usage : {0}({1})|{2} {3}", st.top1Texture->name,
                               st.top1Texture->typeName, f.value, f.unit),
                          line);
        }
    }
    if (st.showDetailStats) {
        // The flags shown are those kept in the State. The far clip distance is added at the end
        // only if the platform supplies the callback and that callback returns a value.
        std::string stats = Text(
            "Fog: {0}, Vol Fog: {1}, Bloom: {2}, DOF: {3}, OC: {4}, UI Batch: {5}, Skin Shadow: {6}, Auto Far: {7}, "
            "Fwd CC: {8}, Post CC: {9}",
            OnOff(st.fogON), OnOff(st.volFogON), OnOff(st.bloomON), OnOff(st.dofON), OnOff(st.ocON),
            OnOff(st.uiBatchON), OnOff(st.skinShadow), OnOff(st.autoFarON), OnOff(st.fwdCcON), OnOff(st.postCcON));
        if (st.platform.mainCameraFarClip)
            if (const std::optional<float> far = st.platform.mainCameraFarClip()) stats += Text(", Far: {0}", *far);
        layout::Label(stats, line);
    }
}

// Runs in every pass of the open menu on the skin kept in the State. It assigns fixed values and
// never scales existing ones, so repeating it changes nothing. The order matters: the general text
// colours come first and the toggle's own colours replace them afterwards.
void DebugMenu::SetupStyles(State& st, int screenHeight) {
    gui::Skin& k = st.skin;
    // Whole-number division: a height of 1080 over 35 lines gives a font size of 30.
    const int fontSize = screenHeight / st.maxLine;
    // Without margins the widgets fill the exact row heights that DrawMenu reckons with.
    for (gui::Style* s :
         {&k.button, &k.textField, &k.textArea, &k.label, &k.toggle, &k.horizontalSlider, &k.horizontalSliderThumb,
          &k.horizontalScrollbar, &k.horizontalScrollbarThumb, &k.verticalScrollbar, &k.verticalScrollbarThumb})
        s->margin = {};
    // Only the styles that carry text are listed here. All eight states get the same white, so
    // text does not change colour when hovered, pressed or focused.
    for (gui::Style* s : {&k.button, &k.textField, &k.textArea, &k.label, &k.toggle}) {
        s->fontSize = fontSize;
        for (gui::StyleState* state :
             {&s->normal, &s->hover, &s->active, &s->focused, &s->onNormal, &s->onHover, &s->onActive, &s->onFocused})
            state->textColor = gui::Color::White();
        s->alignment = gui::TextAnchor::MiddleCenter;
        s->wordWrap = true;
    }
    k.button.padding = {};
    k.toggle.padding = {};
    const gui::Color off{0.75f, 0, 0, 1}, on{0, 0.75f, 0, 1};
    // The plain states belong to a toggle that is off and the "on" states to one that is on, so
    // its text reads red or green whatever the pointer does.
    k.toggle.normal.textColor = k.toggle.hover.textColor = k.toggle.active.textColor = k.toggle.focused.textColor = off;
    k.toggle.onNormal.textColor = k.toggle.onHover.textColor = k.toggle.onActive.textColor =
        k.toggle.onFocused.textColor = on;
    k.toggle.border = {5, 6, 4, 6};
    k.toggle.overflow = {};
    // Sliders are as tall as a big button, so they line up with the labels beside them. The thumb
    // is half as wide as it is tall: 36 by 72 for a button height of 72.
    k.horizontalSlider.fixedHeight = st.bigButtonH;
    k.horizontalSliderThumb.fixedHeight = st.bigButtonH;
    k.horizontalSliderThumb.fixedWidth = st.bigButtonH * 0.5f;
    k.horizontalScrollbar.fixedHeight = k.horizontalScrollbarThumb.fixedHeight = st.scrollThumbSize;
    k.verticalScrollbar.fixedWidth = k.verticalScrollbarThumb.fixedWidth = st.scrollThumbSize;
}

// Draws from top to bottom: title row, tab row, enabled pages, then the messages. With a height of
// 1080, rows of 72 and menuPercent at 0.5, the title takes 0 to 72, the tabs 72 to 144, the pages
// 144 to 540 and the message area 540 to 1080.
void DebugMenu::DrawMenu() {
    State& st = state();
    if (!st.isShow) return;
    const engine::DeviceInfo& d = engine::Device();
    const float H = static_cast<float>(d.screenHeight), W = static_cast<float>(d.screenWidth);
    SetupStyles(st, d.screenHeight);
    // The menu's skin stays set until the end of this method. A return added in between would
    // leave it in force for whatever is drawn next.
    gui::SetSkin(&st.skin);
    const gui::Skin& k = st.skin;
    const layout::Options big{layout::Width(st.bigButtonW), layout::Height(st.bigButtonH)};
    // Both option sets have the same size for now, as state() gives the two heights one value.
    // Pages receive the big one.
    const layout::Options small{layout::Width(st.bigButtonW), layout::Height(st.smallButtonH)};
    const float smallH = st.smallButtonH;

    // Three boxes over each other darken the game behind the menu.
    for (int i = 0; i < 3; ++i) gui::Box({0, 0, W, H}, {}, k.box);

    layout::BeginArea({0, 0, W, smallH}, Fill("titleRow", {1, 0, 0, 1}));
    layout::BeginHorizontal();
    // Closing takes effect on the next pass. The rest of this one is still drawn, so each Begin
    // call meets its End call.
    if (layout::Button("Close", small)) Close();
    layout::Label(DebugMenuBuildTime::GetScriptBuildDateTime(), {layout::Height(smallH)});
    layout::EndHorizontal();
    layout::EndArea();

    layout::BeginArea({0, smallH, W, smallH}, Fill("tabRow", {0, 0.75f, 0, 1}));
    layout::BeginHorizontal();
    for (size_t i = 0; i < st.pageList.size(); ++i) {
        DebugPage& page = st.pageList[i];
        // Tabs are independent switches, not a choice of one: several pages can be on together,
        // and they are then drawn below each other in list order.
        page.enabled = layout::Toggle(page.enabled, page.name, {layout::Height(smallH)});
    }
    layout::EndHorizontal();
    layout::EndArea();

    // The page area is what the menu's share of the screen leaves after the title and tab rows:
    // 0.5 x 1080 - 2 x 72 = 396.
    const float pageH = st.menuPercent * H - 2 * smallH;
    layout::BeginArea({0, 2 * smallH, W, pageH});
    st.menuScrollPos = layout::BeginScrollView(st.menuScrollPos, {layout::Width(W), layout::Height(pageH)});
    // A page may add or remove pages while it draws: the pages of this pass are those at its start.
    const std::vector<DebugPage> pages = st.pageList;
    // The copy was taken after the tab row, so a tab switched in this pass already counts. A page
    // removed by an earlier page's callback is still drawn this once.
    for (const DebugPage& page : pages)
        if (page.enabled) page.onGUI.Invoke(big);
    layout::EndScrollView();
    layout::EndArea();

    // The message area shows the text as of this frame's Layout pass, so a message captured between the
    // passes cannot make them differ.
    if (gui::Event::current().type == gui::EventType::Layout) st.shownText = DebugMessage();
    const std::string& text = st.shownText;
    // One length serves both the label and the "Truncate" button, so what is removed is the very
    // part on display.
    const size_t shown = TruncateIndex(text);
    layout::BeginArea({0, st.menuPercent * H, W, (1 - st.menuPercent) * H});
    layout::BeginHorizontal(Fill("messageRow", {1, 1, 0, 1}));
    // Clearing empties the captured text but not shownText, so the label below keeps its content
    // until the next Layout pass.
    if (layout::Button("Clear", small)) ClearDebutMessage();
    // The size is tested first, so the button exists only for a text over the limit. Since
    // shownText changes only in the Layout pass, the later passes of the frame reach the same
    // answer and have the same widgets.
    if (text.size() > kShownLimit && layout::Button("Truncate", small)) TruncateMessage(shown);
    layout::EndHorizontal();
    const float messageH = (1 - st.menuPercent) * H - smallH;
    st.msgScrollPos = layout::BeginScrollView(st.msgScrollPos, {layout::Width(W), layout::Height(messageH)});
    layout::Label(std::string_view(text).substr(0, shown), {layout::Width(W)});
    layout::EndScrollView();
    layout::EndArea();

    // Matches the SetSkin call above, so the menu's styles do not carry over to other GUI code.
    gui::SetSkin(nullptr);
}

// The callback of the "Default" page, registered by Init. Platform callbacks may be unset, so each
// is tested before it is called.
void DebugMenu::DrawDefaultMenu(const layout::Options& big) {
    State& st = state();
    engine::gui::layout::BeginHorizontal();
    // Acts only when the toggle differs from the stored flag; otherwise the preference would be
    // written in every pass.
    if (const bool tester = layout::Toggle(st.isTester, "Is Tester", big); tester != st.isTester) SetIsTester(tester);
    // The button stands to the left of the test, so it is drawn even when the platform cannot
    // clear preferences; it then does nothing.
    if (layout::Button("Clear Preferences", big) && st.platform.deleteAllPreferences)
        st.platform.deleteAllPreferences();
    // Asked once and reused for the server row further down, so both parts of this pass agree even
    // if the answer changes while drawing.
    const bool centreReady = st.platform.resourceCentreReady && st.platform.resourceCentreReady();
    if (centreReady) st.SwitchABServerList = layout::Toggle(st.SwitchABServerList, "Swtich AB Server", big);
    layout::EndHorizontal();

    layout::BeginHorizontal();
    const int target = engine::Application::targetFrameRate();
    layout::Label("Target FPS = " + std::to_string(target), big);
    // The slider's value is cut to a whole number and written back in every pass, moved or not.
    // The label beside it was drawn from the earlier reading, so it follows a move one pass later.
    const int fps = static_cast<int>(layout::HorizontalSlider(static_cast<float>(target), 3, 60, big));
    if (fps >= 1) engine::Application::set_targetFrameRate(fps);
    // The slider works in steps of 20 from 10 to 15, thus levels 200 to 300, and the label shows
    // them as 0 to 5. A level of 260 gives step 13 and label 3, and goes back as 260. Without the
    // getter the level counts as 0.
    const int lod = st.platform.globalMaximumLOD ? st.platform.globalMaximumLOD() : 0;
    layout::Label("Max LOD = " + std::to_string(lod / 20 - 10), big);
    const int level = static_cast<int>(layout::HorizontalSlider(static_cast<float>(lod / 20), 10, 15, big)) * 20;
    if (level >= 1 && st.platform.setGlobalMaximumLOD) st.platform.setGlobalMaximumLOD(level);
    layout::EndHorizontal();

    layout::BeginHorizontal();
    st.showFPS = layout::Toggle(st.showFPS, "Show FPS", big);
    st.showDeviceInfo = layout::Toggle(st.showDeviceInfo, "Show Device Info", big);
    st.showResolution = layout::Toggle(st.showResolution, "Show Resolution", big);
    layout::EndHorizontal();

    layout::BeginHorizontal();
    // SetCapture is called only on a change, while registLog keeps the choice so that OnEnable can
    // restore it after the component was disabled.
    if (const bool on = layout::Toggle(st.registLog, "Register Log", big); on != st.registLog) {
        st.registLog = on;
        SetCapture(true, on);
    }
    // This switch has its own subscription id, so either kind of capture can be on without the
    // other.
    if (const bool on = layout::Toggle(st.registLogWithThread, "Register Log Threaded", big);
        on != st.registLogWithThread) {
        st.registLogWithThread = on;
        SetCapture(false, on);
    }
    layout::EndHorizontal();

    if (centreReady && st.SwitchABServerList) {
        layout::BeginHorizontal();
        if (layout::Button("Clear Server Index", big) && st.platform.setPreference)
            st.platform.setPreference(kServerIndexKey, -1);
        // Read after the button, so a fresh clear can show at once. The value -1 is both what
        // clearing stores and what is shown when there is no getter.
        const int server = st.platform.getPreference ? st.platform.getPreference(kServerIndexKey, -1) : -1;
        layout::Label("AB Server = " + std::to_string(server), big);
        if (layout::Button("Clear Cache", big) && st.platform.clearBundleCache) st.platform.clearBundleCache();
        layout::EndHorizontal();
    }

    layout::BeginHorizontal();
    // Neither button shows a current setting: the State keeps none, and the choice is simply
    // passed to the platform.
    if (layout::Button("High RAM Size", big) && st.platform.setHighRam) st.platform.setHighRam(true);
    if (layout::Button("Low RAM Size", big) && st.platform.setHighRam) st.platform.setHighRam(false);
    layout::EndHorizontal();
}

}  // namespace Korvane
