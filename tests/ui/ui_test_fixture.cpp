#include "ui_test_fixture.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/application.h"
#include "engine/native/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/component_registry.h"
#include "engine/ui/template.h"
#include "resources/resource_source.h"

namespace ui_tests {
namespace fs = std::filesystem;

void ProbeScreen::Init() {
    uiType = screenType;
    uiMode = static_cast<Korvane::UIMode>(modeFlags);
    ++inits;
}

void ProbeScreen::ShowUI() {
    ++shows;
    UIBase::ShowUI();
}

void ProbeScreen::ShowUI(const Korvane::ShowUIParamsPtr& params) {
    if (auto* web = dynamic_cast<const Korvane::ShowWebViewParam*>(params.get())) paramsSeen.push_back(web->title);
    ShowUI();
}

void ProbeScreen::OnEscClick() {
    ++escapes;
    UIBase::OnEscClick();
}

namespace {

const bool registered = [] {
    engine::ui::ComponentRegistry::Register<ProbeScreen>("ProbeScreen")
        .Field("screenType", &ProbeScreen::screenType)
        .Field("modeFlags", &ProbeScreen::modeFlags)
        .Field("shareMenu", &Korvane::UIBase::shareMenu)
        .Field("isLockEscMode", &Korvane::UIBase::isLockEscMode)
        .Field("hideGroup", &Korvane::UIBase::hideGroup)
        .Field("expandToFullScreen", &Korvane::UIBase::expandToFullScreen);
    return true;
}();

// A screen template: a full-screen ProbeScreen with a fade-in, optionally eject tweens and the top bar.
std::string ProbeTemplate(const std::string& name, const std::string& type, int mode, bool eject, bool menu) {
    std::string components =
        R"({"type": "CanvasGroup"},
           {"type": "TweenAnimation", "id": "UIFadeIn", "animationType": "Fade", "duration": 0.2,
            "endValueFloat": 0, "isFrom": true, "autoPlay": false, "isIndependentUpdate": true},)";
    if (eject)
        components += R"({"type": "TweenAnimation", "id": "EjectUI", "animationType": "Fade", "duration": 0.1,
                          "endValueFloat": 0, "autoPlay": false},)";
    components += R"({"type": "TweenAnimationManager", "includeChild": true},
                     {"type": "ProbeScreen", "screenType": ")" +
                  type + R"(", "modeFlags": )" + std::to_string(mode) +
                  (menu ? R"(, "shareMenu": {"$ref": "ShareMenu", "type": "ShareMenu"})" : "") +
                  R"(, "hideGroup": [{"$ref": "Panel/A"}, {"$ref": "Panel/B"}],
                     "expandToFullScreen": [{"$ref": "Full"}]})";
    std::string children = R"({"name": "Background", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                               "sizeDelta": [0, 0]}, "components": [{"type": "Image", "sprite": "UI/Common/white"}]},
                              {"name": "Full", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                              {"name": "Panel", "rect": {}, "children": [{"name": "A", "rect": {}},
                                {"name": "B", "rect": {}, "active": false}]})";
    if (menu) children += R"(, {"$template": "Prefabs/UI/Common/ShareMenu", "name": "ShareMenu"})";
    return R"({"name": ")" + name + R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
               "components": [)" +
           components + R"(], "children": [)" + children + "]}";
}

void Put(const fs::path& root, const std::string& rel, const std::string& content) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << content;
}

}  // namespace

const fs::path& UIFrameworkTest::Resources() {
    static const fs::path root = [] {
        (void)registered;
        fs::path dir = fs::temp_directory_path() / ("uitest-resources-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(fs::path(STOCKGAME_SOURCE_DIR) / "assets" / "Resources", dir, fs::copy_options::recursive);
        // NORMAL screens with and without eject tweens, one that keeps its resources, one off the history.
        Put(dir, "Prefabs/UI/HubUI.json", ProbeTemplate("HubUI", "UI_HUB", 0, false, true));
        Put(dir, "Prefabs/UI/RankUI.json", ProbeTemplate("RankUI", "UI_RANK", 0, true, true));
        Put(dir, "Prefabs/UI/ForumUI.json", ProbeTemplate("ForumUI", "UI_FORUM", 0, true, true));
        Put(dir, "Prefabs/UI/SimulateUI.json", ProbeTemplate("SimulateUI", "UI_SIMULATE", 0, false, true));
        Put(dir, "Prefabs/UI/SettingUI.json", ProbeTemplate("SettingUI", "UI_SETTING", 4, true, false));
        Put(dir, "Prefabs/UI/AnnouncementUI.json", ProbeTemplate("AnnouncementUI", "UI_ANNOUNCEMENT", 2, false, false));
        Put(dir, "Prefabs/UI/WebViewUI.json", ProbeTemplate("WebViewUI", "UI_WEB_VIEW", 10, false, false));
        return dir;
    }();
    return root;
}

void UIFrameworkTest::SetUp() {
    FrameworkTest::SetUp();
    engine::DeviceInfo d = engine::Device();
    d.screenWidth = 1080;
    d.screenHeight = 1920;
    d.safeArea = {0, 0, 1080, 1920};
    engine::SetDevice(d);
    store_ = std::make_unique<engine::AssetStore>(Resources());
    Korvane::SetResourceSource(Korvane::MakeAssetStoreSource(*store_));
    engine::ui::SetTemplateSource(std::make_shared<engine::ui::AssetTemplateSource>(*store_));
    objects = Korvane::UISceneSetup::CreatePersistentObjects();
    engine::ui::Canvas::ForceUpdateCanvases();
}

void UIFrameworkTest::TearDown() {
    FrameworkTest::TearDown();
    Korvane::SetResourceSource(nullptr);
    engine::ui::SetTemplateSource(nullptr);
    store_.reset();
    engine::ResetDevice();
}

ProbeScreen* UIFrameworkTest::Probe(Korvane::UIType type) { return dynamic_cast<ProbeScreen*>(UI()->FindUI(type)); }

void UIFrameworkTest::Seconds(float seconds) { engine::Engine::RunFor(seconds, 1.0f / 60.0f); }

bool UIFrameworkTest::FramesUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        engine::Engine::RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace ui_tests
