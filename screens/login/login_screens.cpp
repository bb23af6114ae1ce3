/*
 * Runs the login and terms screens and holds the factory that supplies the terms page's web view.
 * The login screen passes its button on to the current login stage. The terms screen stores the
 * confirm callback from its open parameters, creates a web view, fits it over the content area,
 * loads the address and reveals the page once it has finished. Hiding drops both the callback and
 * the web view, so each showing starts with a new view and needs its callback passed in again.
 */
#include "screens/login/login_screens.h"

#include "engine/core/application.h"
#include "engine/native/device.h"
#include "engine/net/url.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/layout/rect_transform_utility.h"
#include "flow/deployment_settings.h"
#include "flow/login_stage.h"
#include "flow/platform_callbacks.h"
#include "flow/stage_manager.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"
#include "screens/login/eula_show_ui_param.h"
#include "ui/table_text.h"
#include "ui/ui_manager.h"

namespace Korvane {
namespace {

// A function-local static is built on first use, so a factory can be installed at any point of
// startup, whatever the order in which other globals are initialised.
EULAWebViewFactory& Factory() {
    static EULAWebViewFactory factory;
    return factory;
}

// Null when there is no stage manager, when another stage is current, or when the current object
// is not a LoginStage; callers then do nothing.
LoginStage* CurrentLoginStage() {
    if (!StageManager::CheckHasInstance()) return nullptr;
    StageManager* stages = StageManager::Instance();
    if (stages->CurrentStageType() != StageType::STAGE_LOGIN) return nullptr;
    return dynamic_cast<LoginStage*>(stages->CurrentStage());
}

}  // namespace

void SetEULAWebViewFactory(EULAWebViewFactory factory) { Factory() = std::move(factory); }

// Null without an installed factory; LoadWebView takes that as a build without a web view.
std::unique_ptr<EULAWebView> MakeEULAWebView() { return Factory() ? Factory()() : nullptr; }

// ---- LoginUI ------------------------------------------------------------------------------------------------

void LoginUI::Init() {
    UIBase::Init();
    uiType = UIType::UI_LOGIN;
    SetClickCB(loginBtn.get(), VoidDelegate::Bind(this, &LoginUI::Login));
    for (const auto& button : nativeFunBtnList)
        SetClickCB(button.get(), VoidDelegate::Bind(this, &LoginUI::OnClickNativeFunctionBtn));
}

void LoginUI::Login(engine::SceneObject*) {
    if (LoginStage* stage = CurrentLoginStage()) stage->LoginGame();
}

// The button's position in the list picks the test: the second button has index 1 and opens the
// stock diagram. The null check on the argument keeps a null click from matching an empty list
// entry.
void LoginUI::OnClickNativeFunctionBtn(engine::SceneObject* button) {
    for (size_t i = 0; i < nativeFunBtnList.size(); ++i)
        if (button && nativeFunBtnList[i].get() == button) {
            TestNativeFunction(static_cast<int>(i));
            return;
        }
}

void LoginUI::TestNativeFunction(int index) {
    PlatformCallbacks* platform = PlatformCallbacks::Instance();
    switch (index) {
        case 0:
            if (platform) platform->ShowFinanceListUI(nullptr);
            break;
        case 1:
            if (platform) platform->ShowDiagramByStockCode("2330");
            break;
        case 2: {
            auto param = std::make_shared<ShowWebViewParam>();
            param->title = "test";
            param->url = TEST_PAGE;
            if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithUIParams(UIType::UI_WEB_VIEW, std::move(param), 0);
            break;
        }
        default:
            break;
    }
}

// ---- EULAUI -------------------------------------------------------------------------------------------------

std::string EULAUI::EULA_URL() {
    // A configured address that is refused gives an empty result and does not fall back to the
    // game server's page. The fallback is for a deployment that configures none.
    const std::string& configured = DeploymentSettings::Current().eulaUrl;
    if (!configured.empty()) {
        // The page is shown inside the game: the rule of the game server's own address holds for it.
        if (engine::net::IsAllowed(configured)) return configured;
        Debug::LogError("[EULA] the terms address is not https; the page is not loaded");
        return {};
    }
    PlatformCallbacks* platform = PlatformCallbacks::Instance();
    const std::string server = platform ? platform->GameServerPath() : std::string();
    return server.empty() ? std::string() : server + "/static/terms/index.html";
}

void EULAUI::Init() {
    uiType = UIType::UI_EULA;
    uiMode = UIMode::EXCLUDE_FROM_PAGEHISTORY | UIMode::EXCLUDE_FROM_SHARE_TITLE;
    if (TableText* t = title.get()) t->SetTextTableID(EULA_TITLE);
    SetClickCB(confirmBtn.get(), VoidDelegate::Bind(this, &EULAUI::OnClickConfirmBtn));
    SetClickCB(quitBtn.get(), VoidDelegate::Bind(this, &EULAUI::OnClickQuitBtn));
}

void EULAUI::ShowUI(const ShowUIParamsPtr& params) {
    // The callback is stored before the plain ShowUI runs. Parameters of another type, or none,
    // leave confirmCB_ untouched.
    if (auto* p = dynamic_cast<const EULAShowUIParam*>(params.get())) confirmCB_ = p->confirmCB;
    ShowUI();
}

void EULAUI::ShowUI() {
    UIBase::ShowUI();
    LoadWebView();
    // The first fit happens in LoadWebView; this one repeats it half a second later, so a content
    // area whose layout changes in between still gets the right frame.
    StartCoroutine(RefitLater(engine::Ref<EULAUI>(this)));
}

void EULAUI::LoadWebView() {
    if (!contentGO) return;
    if (!webView_) webView_ = MakeEULAWebView();
    if (!webView_) {
        Debug::Log("[EULA] no web view on this platform; the terms summary is shown instead");
        return;
    }
    EULAWebView* view = webView_.get();
    // The lambda holds a raw pointer to the view that owns it, so the pointer cannot outlive its
    // target. Handlers are set before Load so that no result is missed.
    view->onPageFinished = [view](int, const std::string&) { view->Show(); };
    view->onError = [](int code, const std::string& message) {
        Debug::Log("[EULA] OnReceived 'Error' ==  errorCode:" + std::to_string(code) + " msg:" + message);
    };
    FitWebView();
    const std::string url = EULA_URL();
    if (url.empty()) {
        Debug::LogError("[EULA] no terms address");
        return;
    }
    view->Load(url);
}

void EULAUI::FitWebView() {
    if (!webView_ || !contentGO) return;
    const auto* rect = engine::ui::RectTransform::Of(contentGO.get());
    if (!rect) return;
    const engine::ui::Canvas* canvas = engine::ui::Canvas::Of(contentGO.get());
    const engine::Rect b =
        engine::ui::RectTransformUtility::ScreenBounds(rect, canvas ? canvas->eventCamera() : nullptr);
    const float screenHeight = static_cast<float>(engine::Device().screenHeight);
    // ScreenBounds measures y upward from the bottom, while SetFrame wants the distance from the
    // top. On a screen 1080 high, an area with y 100 and height 800 has its top edge at 900, so
    // the frame starts at 1080 - 900 = 180.
    webView_->SetFrame(b.x, screenHeight - (b.y + b.height), b.width, b.height);
}

engine::Routine EULAUI::RefitLater(engine::Ref<EULAUI> self) {
    co_yield engine::WaitSeconds(0.5f);
    // The screen may be destroyed during the wait, hence the check through the reference. If it
    // was only hidden, webView_ is null and FitWebView returns at once.
    if (EULAUI* screen = self.get()) screen->FitWebView();
}

void EULAUI::HideUI(const HideCallback& callback, UIType type) {
    confirmCB_ = {};
    webView_.reset();
    UIBase::HideUI(callback, type);
}

void EULAUI::OnClickConfirmBtn(engine::SceneObject*) {
    // Without a live callback the button does nothing and the screen stays open, since accepting
    // would lead nowhere.
    if (confirmCB_.empty() || !DelegateExtended::CheckAllValidity(confirmCB_)) return;
    // The callback may show the next screen; this one is hidden after it, as asked.
    const Callback<> cb = confirmCB_;
    // The local copy is invoked because HideUI empties confirmCB_, and the callback itself may
    // cause this screen to hide while it is still running.
    cb.Invoke();
    if (UIManager* ui = UIManager::Instance()) ui->HideUI(UIType::UI_EULA);
}

void EULAUI::OnClickQuitBtn(engine::SceneObject*) { engine::Application::Quit(); }

}  // namespace Korvane
