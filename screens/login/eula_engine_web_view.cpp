#include "screens/login/eula_engine_web_view.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/web/web_view.h"

namespace Korvane {

EngineEULAWebView::EngineEULAWebView() {
    engine::SceneObject* go = engine::SceneObject::Create("EULAWebView");
    // The screens outlive scene changes; so does the page over them, until the screen lets it go.
    engine::SceneManager::DontDestroyOnLoad(go);
    go_ = go;
    auto* view = go->AddComponent<engine::web::WebView>();
    view_ = view;
    // The back key does nothing on the terms screen, not even inside the page.
    view->SetBackButtonEnabled(false);
    view->OnPageFinished.Set(view, [this](int status, const std::string& url) {
        if (onPageFinished) onPageFinished(status, url);
    });
    view->OnPageErrorReceived.Set(view, [this](int code, const std::string& message) {
        if (onError) onError(code, message);
    });
}

EngineEULAWebView::~EngineEULAWebView() {
    if (engine::web::WebView* view = view_.get()) {
        // The object goes at the end of the frame; nothing may reach this adapter meanwhile.
        view->OnPageFinished.Clear();
        view->OnPageErrorReceived.Clear();
        view->Hide();
    }
    engine::Destroy(go_.get());
}

engine::web::WebView* EngineEULAWebView::view() const noexcept { return view_.get(); }

void EngineEULAWebView::Load(const std::string& url) {
    if (engine::web::WebView* view = view_.get()) view->Load(url);
}

void EngineEULAWebView::SetFrame(float x, float y, float width, float height) {
    if (engine::web::WebView* view = view_.get()) view->SetFrame({x, y, width, height});
}

void EngineEULAWebView::Show() {
    if (engine::web::WebView* view = view_.get()) view->Show();
}

void EngineEULAWebView::Hide() {
    if (engine::web::WebView* view = view_.get()) view->Hide();
}

void InstallEngineEULAWebView() {
    SetEULAWebViewFactory([] { return std::unique_ptr<EULAWebView>(std::make_unique<EngineEULAWebView>()); });
}

}  // namespace Korvane
