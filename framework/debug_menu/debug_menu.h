#pragma once
// The developers' debug overlay, drawn with the engine's immediate-mode GUI through the world's GUI
// callbacks (so it draws only while a WorldInstance exists). It has two layers: overlay lines (frame
// rate, resolution, device facts, memory figures) shown while their switches are on, and the menu, opened
// and closed with Backspace or by lifting one of three fingers held in the top sixth of the screen: a
// title row, a tab per page, the enabled pages, and the captured console messages.
//
// Built into development builds only (STOCKGAME_DEBUG_MENU): it can delete every stored preference.
//
// The component exists only where a scene holds one; a second one removes itself. Nearly all state is
// static: pages, switches and the captured text are shared by every instance and outlive it. The captured
// text may be appended from any thread (the threaded console capture); everything else is main-thread.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/core/log.h"
#include "engine/ui/gui/gui_input.h"
#include "engine/ui/gui/gui_layout.h"
#include "engine/ui/gui/gui_style.h"
#include "framework/debug_menu/debug_menu_platform.h"
#include "framework/debug_menu/hud_fps.h"

namespace Korvane {

struct DebugMenuGUITag;
// Draws one page's widgets, given the layout of a big button.
using DebugMenuGUI = engine::BasicDelegate<DebugMenuGUITag, const engine::gui::layout::Options&>;

class DebugMenu : public engine::Component {
public:
    struct DebugPage {
        bool enabled = false;
        std::string name;
        DebugMenuGUI onGUI;
    };

    // The static state, with its values at start.
    struct State {
        engine::Ref<DebugMenu> Instance;
        bool isShow = false;
        bool isInit = false;
        bool isTester = false;
        std::vector<DebugPage> pageList;
        bool registLog = true;
        bool registLogWithThread = false;
        bool showFPS = false, showResolution = false, showDeviceInfo = false;
        bool showMemUsage = false, showTextureMem = false, showDetailStats = false;
        bool SwitchABServerList = false;
        float nextUpdateMemUsageTime = -1;
        MemorySample memory;
        float textureMemUsage = 0;
        float top1TextureMemUsage = 0;
        std::optional<LoadedTexture> top1Texture;
        HUDFPS fps;
        engine::gui::Vector2 menuScrollPos, msgScrollPos;
        float menuPercent = 0.5f;
        int wSegment = 4;
        int hSegment = 15;
        int maxLine = 35;
        // Taken from the screen when the state is first used.
        float smallButtonH = 0, bigButtonH = 0, scrollThumbSize = 0, bigButtonW = 0;
        std::vector<std::pair<engine::Ref<engine::Component>, bool>> recordComp;
        bool fogON = true, volFogON = true, bloomON = true, dofON = true, ocON = true, uiBatchON = true,
             skinShadow = true;
        bool autoFarON = false, fwdCcON = false, postCcON = false;

        DebugMenuPlatform platform = DebugMenuPlatform::Installed();
        engine::gui::Skin skin;  // the menu's styles, set in every pass
        std::string shownText;   // the captured text as of the last Layout pass
        engine::LogSubscription mainLog = 0, threadLog = 0;
    };

    static constexpr engine::gui::KeyCode openKeyCode = engine::gui::KeyCode::Backspace;
    // The preferences the menu keeps and clears.
    static constexpr const char* kTesterKey = "IsTester";
    static constexpr const char* kServerIndexKey = "AssetBundleServerIndex";
    // The most of the captured text the message area shows at once.
    static constexpr size_t kShownLimit = 16382;

    static State& state();
    static DebugMenu* Instance() { return state().Instance.get(); }

    // The getter runs Init first; the setter stores the flag in the preference "IsTester" as 1 or 0.
    static bool IsTester();
    static void SetIsTester(bool value);
    // True starts memory sampling now unless it runs; false stops it.
    static void SetStartMemCatcher(bool start);

    // Finds the page by exact name or appends a new disabled one, then adds the callback to it.
    static void AddDebugPage(const std::string& pageName, const DebugMenuGUI& onGUI);
    // Removes the callback from the named page; a page left without callbacks goes.
    static void RemoveDebugPage(const std::string& pageName, const DebugMenuGUI& onGUI);
    // Appends the message and a line feed to the captured text. Any thread.
    static void AddDebugMessage(std::string_view msg);
    static void ClearDebutMessage();
    static std::string DebugMessage();
    // Opens or closes the menu, as the gesture does.
    static void Close();
    static int WidthSegment() { return state().wSegment; }

    // How much of `text` the message area shows, and "Truncate" removes: all of a text of at most
    // kShownLimit bytes; else up to the last line feed within the limit, or, with none there, up to the
    // limit itself (on a character boundary), so that the text can always be shown and truncated.
    static size_t TruncateIndex(std::string_view text);
    // A byte figure for display: megabytes above 1048576, kilobytes above 1024, else bytes.
    struct Figure {
        float value;
        const char* unit;
    };
    static Figure UnitConvert(float bytes);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    static void Init();
    static bool ToggleGestureThisFrame();
    static void EnterDebugMenu(bool isEnter);
    static void SampleMemory();
    static void HandleLog(const engine::LogEntry& entry);
    static void SetCapture(bool mainThread, bool on);
    static void TruncateMessage(size_t count);
    static void SetupStyles(State& st, int screenHeight);
    static void DrawDefaultMenu(const engine::gui::layout::Options& layout);

    void DrawOverlay();
    void DrawMenu();
};

}  // namespace Korvane
