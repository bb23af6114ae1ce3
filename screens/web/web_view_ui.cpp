/*
 * Runs two screens that each lay a web page over a rectangle of the UI. Showing a screen sets the
 * handlers first and then loads the address, and the page's own events decide when the view
 * becomes visible or the screen is closed. Placement goes through FrameOfRect, which the view uses
 * as its reference frame, so a layout change needs only UpdateFrame. The views are reached through
 * references that are tested before use, because delayed routines and events can arrive after a
 * view is gone.
 */
#include "screens/web/web_view_ui.h"

#include "data/game_setting_system.h"
#include "data/text/text_table.h"
#include "engine/core/scene_object.h"
#include "engine/routine/routine.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/layout/rect_transform_utility.h"
#include "flow/platform_callbacks.h"
#include "framework/application_status_sensor.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"
#include "screens/web/forum_web_text.h"
#include "ui/ui_manager.h"

namespace Korvane {

namespace {

using VoidDelegate = UIBase::VoidDelegate;

}  // namespace

// Measures the rectangle anew at each call and returns no frame once it is gone. Two opposite
// corners are enough to fix the frame.
std::optional<engine::web::WebFrame> FrameOfRect(const engine::Ref<engine::ui::RectTransform>& rect) {
    auto* r = rect.get();
    if (!r) return std::nullopt;
    engine::Vector3 corners[4];
    r->GetWorldCorners(corners);  // bottom-left, top-left, top-right, bottom-right
    engine::ui::Camera* camera = UIManager::Instance()->UICamera();
    const engine::Vector2 tl = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[1]);
    const engine::Vector2 br = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[3]);
    const float height = camera ? static_cast<float>(camera->pixelHeight()) : 0.0f;
    return FrameFromScreenCorners(tl.x, tl.y, br.x, br.y, GameSettingSystem::Instance()->ResPercentage(), height);
}

void WebViewUI::Init() {
    uiType = UIType::UI_WEB_VIEW;
    uiMode = UIMode::EXCLUDE_FROM_PAGEHISTORY | UIMode::EXCLUDE_FROM_SHARE_TITLE;
    SetClickCB(closeBtn.get(), VoidDelegate::Make(this, [this](engine::SceneObject*) { Close(); }, &WebViewUI::Close));
    // Held weakly: once the screen is gone the entry is never called.
    ApplicationStatusSensor::RegisterPauseCallback(Callback<>::Bind(this, &WebViewUI::OnPause));
    auto* go = engine::SceneObject::Create("WebView", gameObject());
    webViewGO_ = go;
    auto* view = go->AddComponent<engine::web::WebView>();
    webView_ = view;
    view->SetBackButtonEnabled(false);
    // The reference is captured by value, so the view keeps following the rectangle set at Init
    // even if webRange is pointed elsewhere later.
    view->SetReferenceFrame([range = webRange] { return FrameOfRect(range); });
}

void WebViewUI::ShowUI(const ShowUIParamsPtr& params) {
    // Null parameters or ones of another type end the call here, before the base class shows
    // anything, so the screen stays as it was.
    auto* p = dynamic_cast<ShowWebViewParam*>(params.get());
    if (!p) return;
    engine::web::WebView* view = webView_.get();
    if (view) view->CleanCache();
    UIBase::ShowUI();
    url_ = p->url;
    if (view) {
        view->OnPageFinished.Set(this, [this](int status, const std::string& url) { OnLoadFinished(status, url); });
        // Unlike the events set with an owner, this is a plain function, so it carries its own
        // reference and tests it before closing the screen.
        view->OnShouldClose = [self = engine::Ref<WebViewUI>(this)] {
            if (auto* s = self.get()) s->Close();
            return false;
        };
        view->OnKeyCodeReceived.Set(this, [this](int code) {
            if (code == engine::web::kBackKeyCode) Close();
        });
        // Loading starts after the handlers are set, so even a page that finishes at once is
        // reported.
        view->Load(url_);
    }
    if (auto* t = titleText.get()) t->SetText(p->title);
    openCB_ = p->openCB;
    closeCB_ = p->closeCB;
    if (openCB_.AllLive()) openCB_.Invoke();
    UIManager::Instance()->ShowLoadingIcon();
    StartCoroutine(engine::After(0, [this] {
        if (auto* v = webView_.get()) v->UpdateFrame();
    }));
}

void WebViewUI::OnLoadFinished(int status, const std::string& url) {
    engine::web::WebView* view = webView_.get();
    if (!view) return;
    if (status == 200) {
        UIManager::Instance()->HideLoadingIcon();
        view->Show();
        view->UpdateFrame();
        return;
    }
    Debug::LogError("WebView Load Fail: " + url);
}

void WebViewUI::HideUI(const HideCallback& callback, UIType type) {
    if (auto* view = webView_.get()) {
        // The finish and close handlers go first, so that stopping the load cannot reach them
        // while the screen closes. Hiding the icon below also covers a page that had not finished.
        view->OnPageFinished.Clear();
        view->OnShouldClose = nullptr;
        view->Stop();
        view->Hide();
    }
    UIManager::Instance()->HideLoadingIcon();
    if (closeCB_.AllLive()) {
        // Invokes a copy, because the callback may show this screen again, and ShowUI would then
        // overwrite closeCB_ while it runs.
        const Callback<> cb = closeCB_;
        cb.Invoke();
    }
    UIBase::HideUI(callback, type);
}

void WebViewUI::OnEscClick() {
    Close();
    UIBase::OnEscClick();
}

void WebViewUI::OnPause() {
    if (GetIsActived()) Close();
}

void WebViewUI::Close() { UIManager::Instance()->HideUI(UIType::UI_WEB_VIEW); }

void WebViewUI::SetWebViewBackgroundColor(uint32_t rgba) {
    if (auto* view = webView_.get()) view->SetBackgroundColor(rgba);
}

void WebViewUI::MiddleLayerUpdate() {
    UIBase::MiddleLayerUpdate();
    // The screen rectangle's size changed: the page follows it.
    if (auto* r = webRange.get()) {
        const engine::Vector2 size = r->rect().size();
        // lastSize_ starts at zero, so the first update with a real size also places the page.
        if (size.x != lastSize_.x || size.y != lastSize_.y) {
            lastSize_ = size;
            if (auto* v = webView_.get()) v->UpdateFrame();
        }
    }
}

void WebViewUI::MiddleLayerOnDestroy() {
    ApplicationStatusSensor::UnregisterPauseCallback(Callback<>::Bind(this, &WebViewUI::OnPause));
    if (auto* go = webViewGO_.get()) engine::Destroy(go);
    UIBase::MiddleLayerOnDestroy();
}

void AnnouncementUI::Init() {
    uiType = UIType::UI_ANNOUNCEMENT;
    uiMode = UIMode::EXCLUDE_FROM_PAGEHISTORY;
    if (auto* t = title.get()) t->SetTextTableID(std::string(ANNOUNCE_TITLE));
    SetClickCB(closeBtn.get(), VoidDelegate::Make(
                                   this, [](engine::SceneObject*) { UIManager::Instance()->HideUI(UIType::UI_ANNOUNCEMENT); },
                                   &AnnouncementUI::Init));
}

void AnnouncementUI::ShowUI() {
    UIBase::ShowUI();
    engine::SceneObject* content = contentGO.get();
    if (!content) return;
    auto* view = content->GetComponent<engine::web::WebView>();
    // A second show without a hide between them reuses the view already on the content object.
    if (!view) view = content->AddComponent<engine::web::WebView>();
    webView_ = view;
    view->SetBackButtonEnabled(false);
    engine::Ref<engine::ui::RectTransform> rect(engine::ui::RectTransform::Of(content));
    view->SetReferenceFrame([rect] { return FrameOfRect(rect); });
    view->OnPageFinished.Set(this, [this](int, const std::string&) {
        if (auto* v = webView_.get()) v->Show();
    });
    view->OnPageErrorReceived.Set(this, [](int code, const std::string& msg) {
        Debug::LogError("[AnnouncementUI] OnReceived 'Error' ==  errorCode:" + std::to_string(code) + " msg:" + msg);
        UIManager::Instance()->HideUI(UIType::UI_ANNOUNCEMENT);
    });
    view->UpdateFrame();
    // Places the page again half a second later, so a layout that changed in that time is picked
    // up.
    StartCoroutine(engine::After(0.5f, [this] {
        if (auto* v = webView_.get()) v->UpdateFrame();
    }));
    view->Load(PlatformCallbacks::Instance()->AnnouncementPath());
}

void AnnouncementUI::HideUI(const HideCallback& callback, UIType type) {
    if (auto* view = webView_.get()) {
        view->Hide();
        engine::Destroy(view);
    }
    // Dropped at once, so that a delayed UpdateFrame or a late finish event finds no view.
    webView_.reset();
    UIBase::HideUI(callback, type);
}

}  // namespace Korvane
