#include "probe_screens.h"
#include "source_dir.h"

#include <unistd.h>

#include <fstream>

#include "engine/ui/templates/component_registry.h"
#include "resources/center/resource_source.h"
#include "ui/share_menu.h"
#include "ui/show_ui_params.h"

namespace testing_support {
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
    lastParams = params;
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

const fs::path& ProbeResources() {
    // Each test runs in a process of its own: the copy goes with the process.
    struct Copy {
        fs::path dir;
        ~Copy() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    };
    static const Copy root{[] {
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
        // The login's questions and the tutorial, for the game flow's tests.
        Put(dir, "Prefabs/UI/EULAUI.json", ProbeTemplate("EULAUI", "UI_EULA", 2, false, false));
        Put(dir, "Prefabs/UI/CreateRoleUI.json", ProbeTemplate("CreateRoleUI", "UI_CREATE_ROLE", 2, false, false));
        Put(dir, "Prefabs/UI/TutorialUI.json", ProbeTemplate("TutorialUI", "UI_TUTORIAL", 2, false, false));
        return dir;
    }()};
    return root.dir;
}

UsingProbeResources::UsingProbeResources() : store_(std::make_unique<engine::AssetStore>(ProbeResources())) {
    Korvane::SetResourceSource(Korvane::MakeAssetStoreSource(*store_));
    engine::ui::SetTemplateSource(std::make_shared<engine::ui::AssetTemplateSource>(*store_));
}

UsingProbeResources::~UsingProbeResources() {
    Korvane::SetResourceSource(nullptr);
    engine::ui::SetTemplateSource(nullptr);
}

}  // namespace testing_support
