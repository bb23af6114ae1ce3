/*
 * Runs the debug menu apart from its drawing: shared state, page list, log capture, memory
 * sampling and the open gesture. Nearly everything goes through state(), which builds the static
 * State on first use and is put back by a registered reset. Captured log text lives apart from it
 * behind a mutex, because log callbacks may append from other threads. A component claims the
 * Instance slot in Awake, adds the default page through Init, and then drives gesture and sampling
 * from Update. Close flips the menu and EnterDebugMenu suspends or restores the event systems to
 * match.
 */
#include "framework/debug_menu/debug_menu.h"

#include <algorithm>
#include <mutex>

#include "engine/core/reset_registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/native/device.h"
#include "framework/world_registry.h"

namespace Korvane {
namespace {

struct StateHolder {
    DebugMenu::State state;
    bool sized = false;
};

// The captured text, appended from any thread.
struct Messages {
    std::mutex lock;
    std::string text;
};

// The reset empties the text under the lock as well, since a logging thread may be appending at
// that moment. The mutex itself is never replaced.
Messages& Captured() {
    static Messages m;
    static const bool registered = engine::RegisterReset([] {
        std::lock_guard<std::mutex> g(m.lock);
        m.text.clear();
    });
    (void)registered;
    return m;
}

// An id of 0 means no subscription. Zeroing both ids afterwards makes a repeated call harmless.
void DropLogSubscriptions(DebugMenu::State& st) {
    if (st.mainLog != 0) engine::Log::Unsubscribe(st.mainLog);
    if (st.threadLog != 0) engine::Log::Unsubscribe(st.threadLog);
    st.mainLog = st.threadLog = 0;
}

}  // namespace

DebugMenu::State& DebugMenu::state() {
    static StateHolder h;
    static const bool registered = engine::RegisterReset([] {
        // The subscriptions must go before the State is replaced: their ids are stored in it, and
        // without them the callbacks could no longer be unsubscribed.
        DropLogSubscriptions(h.state);
        h.state = State{};
        h.sized = false;
    });
    (void)registered;
    if (!h.sized) {
        // Sizes follow the screen of the first use and stay when it turns.
        h.sized = true;
        State& st = h.state;
        const engine::DeviceInfo& d = engine::Device();
        // With 15 segments a screen 1080 high gives rows of 72, and with 4 segments a width of
        // 1920 gives buttons 480 wide.
        st.smallButtonH = st.bigButtonH = st.scrollThumbSize = static_cast<float>(d.screenHeight / st.hSegment);
        st.bigButtonW = static_cast<float>(d.screenWidth / st.wSegment);
        st.skin = engine::gui::Skin::MakeDefault();
    }
    return h.state;
}

bool DebugMenu::IsTester() {
    Init();
    return state().isTester;
}

void DebugMenu::SetIsTester(bool value) {
    State& st = state();
    st.isTester = value;
    if (st.platform.setPreference) st.platform.setPreference(kTesterKey, value ? 1 : 0);
}

// A time of -1 is the stopped mark that SampleMemory tests for. Starting while sampling already
// runs keeps the present schedule instead of restarting it.
void DebugMenu::SetStartMemCatcher(bool start) {
    State& st = state();
    if (!start) {
        st.nextUpdateMemUsageTime = -1;
    } else if (!(st.nextUpdateMemUsageTime > 0)) {
        st.nextUpdateMemUsageTime = engine::Time::unscaledTime();
    }
}

// Appending may reallocate the page list, so a reference to a page must not be held across this
// call. DrawMenu draws from a copy for that reason.
void DebugMenu::AddDebugPage(const std::string& pageName, const DebugMenuGUI& onGUI) {
    auto& pages = state().pageList;
    auto page = std::find_if(pages.begin(), pages.end(), [&](const DebugPage& p) { return p.name == pageName; });
    if (page == pages.end()) page = pages.insert(pages.end(), DebugPage{false, pageName, {}});
    page->onGUI += onGUI;
}

void DebugMenu::RemoveDebugPage(const std::string& pageName, const DebugMenuGUI& onGUI) {
    auto& pages = state().pageList;
    auto page = std::find_if(pages.begin(), pages.end(), [&](const DebugPage& p) { return p.name == pageName; });
    if (page == pages.end()) return;
    page->onGUI -= onGUI;
    if (page->onGUI.empty()) pages.erase(page);
}

void DebugMenu::AddDebugMessage(std::string_view msg) {
    Messages& m = Captured();
    std::lock_guard<std::mutex> g(m.lock);
    m.text.append(msg);
    m.text += '\n';
}

void DebugMenu::ClearDebutMessage() {
    Messages& m = Captured();
    std::lock_guard<std::mutex> g(m.lock);
    m.text.clear();
}

// Returns a copy, so the lock is not held while the caller draws the text.
std::string DebugMenu::DebugMessage() {
    Messages& m = Captured();
    std::lock_guard<std::mutex> g(m.lock);
    return m.text;
}

// The count was worked out from an earlier copy of the text, which may have been cleared since, so
// it is clamped to the present size. Messages added meanwhile sit at the end and survive.
void DebugMenu::TruncateMessage(size_t count) {
    Messages& m = Captured();
    std::lock_guard<std::mutex> g(m.lock);
    m.text.erase(0, std::min(count, m.text.size()));
}

// Flipping the flag makes enter and leave alternate. EnterDebugMenu relies on this: two enters in
// a row would record the event systems it had itself disabled as having been off.
void DebugMenu::Close() {
    State& st = state();
    st.isShow = !st.isShow;
    EnterDebugMenu(st.isShow);
}

size_t DebugMenu::TruncateIndex(std::string_view text) {
    if (text.size() <= kShownLimit) return text.size();
    // The search begins at the last byte inside the limit, so the result, which includes the line
    // feed, never exceeds kShownLimit. In a text of 20000 bytes whose last line feed within the
    // limit is at 16000, the result is 16001.
    const size_t lineFeed = text.rfind('\n', kShownLimit - 1);
    if (lineFeed != std::string_view::npos) return lineFeed + 1;
    // One long line: cut it at the limit rather than show nothing, keeping whole characters.
    size_t cut = kShownLimit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // The loop stepped back over UTF-8 continuation bytes (binary 10xxxxxx), so the cut falls
    // before a character's first byte. Reading text[cut] was in range because the text is longer
    // than the limit here.
    return cut;
}

// The comparisons are strict: 1024 stays "1024 Bytes", while 1536 becomes 1.5 KB.
DebugMenu::Figure DebugMenu::UnitConvert(float bytes) {
    if (bytes > 1048576.0f) return {bytes / 1048576.0f, "MB"};
    if (bytes > 1024.0f) return {bytes / 1024.0f, "KB"};
    return {bytes, "Bytes"};
}

void DebugMenu::Awake() {
    State& st = state();
    // A duplicate leaves before it takes the slot or registers any drawing. A holder already due
    // for destruction does not count, so a new instance can replace it.
    if (DebugMenu* other = st.Instance.get(); other && other != this && !other->IsDestroyPending()) {
        engine::Destroy(this);
        return;
    }
    st.Instance = this;
    World::RegisterOnGUI(VoidDelegate::Bind(this, &DebugMenu::DrawOverlay), this, 0);
    World::RegisterOnGUI(VoidDelegate::Bind(this, &DebugMenu::DrawMenu), this, 1000);
}

void DebugMenu::Start() { Init(); }

// The two switches outlast a disable, so capture resumes here as it was last chosen. A duplicate
// is turned away, as it does not own the capture.
void DebugMenu::OnEnable() {
    const State& st = state();
    if (st.Instance.get() != this) return;
    if (st.registLog) SetCapture(true, true);
    if (st.registLogWithThread) SetCapture(false, true);
}

void DebugMenu::OnDisable() {
    // A second instance on its way out must not end the first one's capture.
    if (state().Instance.get() != this) return;
    SetCapture(true, false);
    SetCapture(false, false);
}

// The delegates, owner and numbers repeat those given in Awake; change them in both places
// together.
void DebugMenu::OnDestroy() {
    World::UnregisterOnGUI(VoidDelegate::Bind(this, &DebugMenu::DrawOverlay), this, 0);
    World::UnregisterOnGUI(VoidDelegate::Bind(this, &DebugMenu::DrawMenu), this, 1000);
}

void DebugMenu::Update() {
    State& st = state();
    st.fps.Update();
    if (ToggleGestureThisFrame()) Close();
    SampleMemory();
}

// Later calls return at once, so the default page's callback is added a single time. Pages added
// before the first Init stand ahead of "Default" in the tab row.
void DebugMenu::Init() {
    State& st = state();
    if (st.isInit) return;
    st.isInit = true;
    if (st.platform.getPreference) st.isTester = st.platform.getPreference(kTesterKey, st.isTester ? 1 : 0) != 0;
    AddDebugPage("Default", DebugMenuGUI::Static(&DebugMenu::DrawDefaultMenu));
}

// With exactly three touches, each must lie above five sixths of the height, and at least one must
// end in this frame. On a screen 1200 high that means y above 1000. The key works whatever the
// touches do.
bool DebugMenu::ToggleGestureThisFrame() {
    using engine::gui::Input;
    using engine::gui::TouchPhase;
    const bool key = Input::GetKeyDown(openKeyCode);
    if (Input::touchCount() != 3) return key;
    if (key) return true;
    const float height = static_cast<float>(engine::Device().screenHeight);
    bool lifted = false;
    for (int i = 0; i < 3; ++i) {
        const engine::gui::Touch t = Input::GetTouch(i);
        if (!(t.position.y / height > 0.8333333f)) return false;
        lifted = lifted || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    }
    return lifted;
}

void DebugMenu::EnterDebugMenu(bool isEnter) {
    State& st = state();
    if (isEnter) {
        if (st.platform.resetResolution) st.platform.resetResolution();
        st.recordComp.clear();
        // Touches on the menu must not reach the game's screens.
        if (st.platform.eventSystems) {
            for (const auto& ref : st.platform.eventSystems()) {
                engine::Component* c = ref.get();
                if (!c) continue;
                // The enabled flag is recorded before it is cleared, so a component that was
                // already off stays off when the menu closes. The stored references are checked
                // again then, as a component may have gone meanwhile.
                st.recordComp.emplace_back(ref, c->enabled());
                c->set_enabled(false);
            }
        }
        return;
    }
    for (const auto& [ref, wasEnabled] : st.recordComp)
        if (engine::Component* c = ref.get()) c->set_enabled(wasEnabled);
    st.recordComp.clear();
}

void DebugMenu::SampleMemory() {
    State& st = state();
    if (!(st.nextUpdateMemUsageTime > 0) || !(engine::Time::unscaledTime() > st.nextUpdateMemUsageTime)) return;
    // The next time advances from the last due time, not from now, so a stall is caught up at one
    // sample per call. If 10 was due and the clock reads 13.5, four calls in a row sample until 14
    // is due.
    st.nextUpdateMemUsageTime += 1;
    if (st.showMemUsage && st.platform.sampleMemory) st.memory = st.platform.sampleMemory();
    // The sweep visits every loaded texture, so it runs only every second sample.
    if (st.showTextureMem && static_cast<long long>(st.nextUpdateMemUsageTime) % 2 == 0 && st.platform.loadedTextures) {
        float total = 0;
        std::optional<LoadedTexture> top;
        for (const LoadedTexture& t : st.platform.loadedTextures()) {
            total += t.memorySize;
            // Render targets count towards the total but cannot be the top texture. Among equal
            // sizes the first one stays.
            if (!t.renderTarget && (!top || t.memorySize > top->memorySize)) top = t;
        }
        st.textureMemUsage = total;
        st.top1TextureMemUsage = top ? top->memorySize : 0;
        st.top1Texture = std::move(top);
    }
}

// Both subscriptions end here, and the threaded one may call from any thread, so this must touch
// nothing but the locked text.
void DebugMenu::HandleLog(const engine::LogEntry& entry) { AddDebugMessage(entry.text); }

// Subscribes or unsubscribes only when the stored id shows a change is needed, so repeated calls
// neither double a subscription nor drop one twice.
void DebugMenu::SetCapture(bool mainThread, bool on) {
    State& st = state();
    engine::LogSubscription& id = mainThread ? st.mainLog : st.threadLog;
    if (on && id == 0) {
        id = mainThread ? engine::Log::Subscribe(&DebugMenu::HandleLog)
                        : engine::Log::SubscribeThreaded(&DebugMenu::HandleLog);
    } else if (!on && id != 0) {
        engine::Log::Unsubscribe(id);
        id = 0;
    }
}

}  // namespace Korvane
