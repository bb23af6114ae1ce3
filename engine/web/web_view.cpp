/*
 * Connects the game's calls to a WebBackend and the backend's events to the view's handlers. Loads
 * asked for by the game and navigations begun by the page go through the same policy, and page
 * messages meet in DeliverMessage. Update drives what takes time: refused-load reports, slides and
 * the backend's Tick. After OnDestroy `backend_` is null, which is why methods test it first.
 */
#include "engine/web/web_view.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/web/scripted_web_backend.h"

namespace engine::web {

namespace {

WebBackendFactory& Factory() {
    static WebBackendFactory factory;
    return factory;
}

}  // namespace

// Applies to views created afterwards; an existing view keeps its backend.
void SetWebBackendFactory(WebBackendFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<WebBackend> CreateWebBackend() {
    if (Factory()) {
        // A factory may return null to decline, and the scripted backend then takes over, so the
        // result is not null.
        if (auto backend = Factory()()) return backend;
    }
    static bool said = false;
    if (!said) {
        said = true;
        Log::Info("[WebView] no browser window in this run: web pages are scripted (headless)");
    }
    return std::make_unique<ScriptedWebBackend>();
}

WebView::WebView() : backend_(CreateWebBackend()) { backend_->set_events(this); }

WebView::~WebView() {
    // Detached first, so the backend cannot call into a view that is being destroyed.
    if (backend_) backend_->set_events(nullptr);
}

bool WebView::MayLoad(const std::string& url) {
    if (!backend_) return false;
    // Only Allow passes: an address that would go to the external browser if the page linked to it
    // is refused when the game loads it.
    if (DecideNavigation(policy_, url, true) == NavigationAction::Allow) return true;
    Log::Error("[WebView] refused to load an address outside the allowed web origin");
    // Reported from the next frame, as a real load error would be, not inside the caller's Load.
    refusedLoad_ = true;
    return false;
}

void WebView::Load(const std::string& url) {
    if (MayLoad(url)) backend_->Load(url);
}

void WebView::LoadPost(const std::string& url, const std::string& formBody) {
    if (MayLoad(url)) backend_->LoadPost(url, formBody);
}

void WebView::Stop() {
    if (backend_) backend_->Stop();
}

void WebView::GoBack() {
    if (backend_) backend_->GoBack();
}

void WebView::CleanCache() {
    if (backend_) backend_->ClearCache();
}

void WebView::EvaluateJavaScript(const std::string& script) {
    if (backend_) backend_->Evaluate(script);
}

void WebView::SetCookie(const WebCookie& cookie) {
    if (backend_) backend_->AddCookie(cookie);
}

void WebView::ClearCookies() {
    if (backend_) backend_->ClearCookies();
}

std::string WebView::CurrentUrl() const { return backend_ ? backend_->CurrentUrl() : std::string{}; }

void WebView::SetFrame(const WebFrame& frame) {
    frame_ = frame;
    // During a slide the new frame is only stored; the next ApplyTransition starts from it, so the
    // slide is not interrupted.
    if (!sliding_ && backend_) backend_->SetFrame(frame_);
}

void WebView::UpdateFrame() {
    if (!frameSource_) return;
    // When the source has no frame to give, the last one stays.
    if (const auto frame = frameSource_()) SetFrame(*frame);
}

void WebView::Show(WebTransition transition, float duration) {
    if (!backend_) return;
    visible_ = true;
    backend_->SetVisible(true);
    if (transition == WebTransition::None || duration <= 0) {
        sliding_ = false;
        ApplyTransition(1);
        return;
    }
    sliding_ = true;
    slideIn_ = true;
    slideTime_ = 0;
    slideDuration_ = duration;
    // Put at the start position now, not at the next Update, so the view does not appear in its
    // final place first.
    ApplyTransition(0);
}

void WebView::Hide(WebTransition transition, float duration) {
    if (!backend_) return;
    // A view that is not shown has nothing to slide out, so it is hidden at once.
    if (transition == WebTransition::None || duration <= 0 || !visible_) {
        sliding_ = false;
        visible_ = false;
        ApplyTransition(1);
        backend_->SetVisible(false);
        return;
    }
    // `visible_` stays true until Update finishes the slide.
    sliding_ = true;
    slideIn_ = false;
    slideTime_ = 0;
    slideDuration_ = duration;
}

void WebView::ApplyTransition(float t) {
    // t: 1 = in place and opaque, 0 = one width to the right and transparent.
    WebFrame f = frame_;
    // With x 100, width 800 and t 0.25 the view sits at 700 with opacity 0.25. `frame_` itself is
    // untouched. `backend_` must not be null here; callers check it.
    f.x += f.width * (1 - t);
    backend_->SetFrame(f);
    backend_->SetOpacity(t);
}

void WebView::SetUserInteractionEnabled(bool on) {
    interaction_ = on;
    if (backend_) backend_->SetInteraction(on);
}

void WebView::SetBackgroundColor(uint32_t rgba) {
    if (backend_) backend_->SetBackgroundColor(rgba);
}

void WebView::SetNavigationPolicy(NavigationPolicy policy) {
    const bool external = policy_.externalLinks;
    policy_ = std::move(policy);
    // Once on, external links stay on: a policy from ForOrigin has them off and would otherwise
    // disable them unnoticed.
    policy_.externalLinks = policy_.externalLinks || external;
}

void WebView::Update() {
    if (!backend_) return;
    if (refusedLoad_) {
        // Cleared before the handler runs, so a load refused inside it is reported on the next
        // Update.
        refusedLoad_ = false;
        OnPageErrorReceived(-1, "address refused");
    }
    if (sliding_) {
        slideTime_ += Time::unscaledDeltaTime();
        // Show and Hide start a slide only with a duration above zero, so this division is sound.
        // After 0.1 of 0.5 seconds p is 0.2, which gives t 0.2 sliding in and 0.8 sliding out.
        const float p = std::clamp(slideTime_ / slideDuration_, 0.0f, 1.0f);
        ApplyTransition(slideIn_ ? p : 1 - p);
        if (p >= 1) {
            sliding_ = false;
            if (!slideIn_) {
                visible_ = false;
                backend_->SetVisible(false);
                // Position and opacity are restored only after hiding, so the view does not flash
                // back into place.
                ApplyTransition(1);
            }
        }
    }
    backend_->Tick();
}

void WebView::OnDestroy() {
    if (backend_) {
        // Detached before hiding, so no event reaches the view while it is taken down.
        backend_->set_events(nullptr);
        backend_->SetVisible(false);
    }
    backend_.reset();
}

void WebView::OnBackendLoadFinished(int status, const std::string& url) { OnPageFinished(status, url); }

void WebView::OnBackendLoadFailed(int code, const std::string& message) { OnPageErrorReceived(code, message); }

void WebView::OnBackendScriptMessage(const std::string& text) { DeliverMessage(text); }

void WebView::DeliverMessage(const std::string& text) {
    auto msg = ParsePageMessage(text);
    if (!msg) {
        Log::Warning("[WebView] a page message that is not app://PATH was ignored");
        return;
    }
    // Under a restricted policy the current page must itself be allowed. An empty address does not
    // parse, so a message sent before any page is current is dropped too.
    if (policy_.restricted() && !policy_.Allows(CurrentUrl())) {
        // Only the path is logged, as the arguments may hold private values.
        Log::Warning("[WebView] a message from a page off the allowed origin was dropped: " + msg->path);
        return;
    }
    OnMessageReceived(*msg);
}

NavigationAction WebView::OnBackendNavigation(const std::string& url, bool mainFrame) {
    const NavigationAction action = DecideNavigation(policy_, url, mainFrame);
    switch (action) {
        case NavigationAction::Message:
            // The address is used up as a message; the returned action tells the backend not to
            // load it.
            DeliverMessage(url);
            break;
        case NavigationAction::External:
            OpenExternal(url);
            break;
        case NavigationAction::Deny:
            if (const auto parsed = ParseUrl(url))
                Log::Warning("[WebView] refused a load from " + OriginOf(*parsed) + (mainFrame ? "" : " (frame)"));
            else
                Log::Warning("[WebView] refused a load of a non-web address");
            break;
        case NavigationAction::Allow:
            break;
    }
    return action;
}

void WebView::OnBackendKey(int code) {
    // The back key moves the page back and is still passed on, so a handler must not go back a
    // second time.
    if (code == kBackKeyCode && backButtonEnabled_) GoBack();
    OnKeyCodeReceived(code);
}

void WebView::OnBackendCloseRequested() {
    // With no handler set, closing is allowed. Closing only hides the view; the backend and its
    // page remain.
    const bool mayClose = OnShouldClose ? OnShouldClose() : true;
    if (mayClose) Hide();
}

}  // namespace engine::web
