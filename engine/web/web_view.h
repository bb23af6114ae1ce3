#pragma once
// An embedded web page over the game's screen: a component on a scene object, destroyed with it.
//
// The page itself lives in a backend: the WebKitGTK one in a window run (engine/web/webkit), or the
// scripted one (headless runs and tests), chosen by the installed backend factory. Every event reaches the
// game on the main thread, from the backend's per-frame pump, and only while the subscriber's owner lives.
//
// Loads and every subframe load pass the navigation policy; page messages ("app://PATH?args", posted to the
// "game" message handler or navigated to) are parsed and, when the view is restricted to an origin, acted
// on only while its current page is on that origin. A page is hidden until Show; Show/Hide may slide it in
// from or out to the right edge (frame offset by its width) over a duration.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/web/web_policy.h"
#include "engine/web/web_text.h"

namespace engine::web {

// Screen points, origin at the top left of the game's window.
struct WebFrame {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const WebFrame&, const WebFrame&) = default;
};

enum class WebTransition { None, SlideRight };

inline constexpr int kBackKeyCode = 4;

// What a backend reports; implemented by WebView.
class WebBackendEvents {
public:
    virtual ~WebBackendEvents() = default;
    virtual void OnBackendLoadFinished(int status, const std::string& url) = 0;
    virtual void OnBackendLoadFailed(int code, const std::string& message) = 0;
    virtual void OnBackendScriptMessage(const std::string& text) = 0;
    // Asked before every load of the page or of a subframe.
    virtual NavigationAction OnBackendNavigation(const std::string& url, bool mainFrame) = 0;
    virtual void OnBackendKey(int code) = 0;
    virtual void OnBackendCloseRequested() = 0;
};

// One page's platform side. Calls come from the main thread; events go to the sink, on the main thread.
class WebBackend {
public:
    virtual ~WebBackend() = default;
    void set_events(WebBackendEvents* events) noexcept { events_ = events; }

    virtual void Load(const std::string& url) = 0;
    // A POST of form fields ("name=value&...", form-encoded) to `url`; the answer becomes the page.
    virtual void LoadPost(const std::string& url, const std::string& formBody) = 0;
    virtual void Stop() = 0;
    virtual void GoBack() = 0;
    virtual void ClearCache() = 0;
    virtual void Evaluate(const std::string& script) = 0;
    virtual void AddCookie(const WebCookie& cookie) = 0;
    virtual void ClearCookies() = 0;
    virtual void SetFrame(const WebFrame& frame) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetOpacity(float alpha) = 0;
    virtual void SetInteraction(bool enabled) = 0;
    virtual void SetBackgroundColor(uint32_t rgba) = 0;
    virtual std::string CurrentUrl() const = 0;
    // Once per frame from the owning view.
    virtual void Tick() {}

protected:
    WebBackendEvents* events_ = nullptr;
};

using WebBackendFactory = std::function<std::unique_ptr<WebBackend>()>;
// Empty: the scripted backend (said once in the log). Installed by the app; survives resets.
void SetWebBackendFactory(WebBackendFactory factory);
std::unique_ptr<WebBackend> CreateWebBackend();

// An event slot with one subscriber, called only while the owner (when given) lives.
template <class... A>
class WebEvent {
public:
    void Set(const Object* owner, std::function<void(A...)> fn) {
        owner_ = ObjectRef(owner);
        hasOwner_ = owner != nullptr;
        fn_ = std::move(fn);
    }
    void Clear() {
        fn_ = nullptr;
        hasOwner_ = false;
    }
    bool live() const { return fn_ && (!hasOwner_ || IsAlive(owner_)); }
    void operator()(A... args) const {
        if (live()) {
            auto fn = fn_;  // the handler may replace itself
            fn(args...);
        }
    }

private:
    ObjectRef owner_;
    bool hasOwner_ = false;
    std::function<void(A...)> fn_;
};

class WebView : public Component, private WebBackendEvents {
public:
    WebView();
    ~WebView() override;

    void Load(const std::string& url);
    // The page is the answer to a POST of these form fields ("name=value&...", form-encoded) to `url`;
    // the address passes the navigation policy as a load does.
    void LoadPost(const std::string& url, const std::string& formBody);
    void Stop();
    void GoBack();
    void CleanCache();
    // Fire and forget; no result is read.
    void EvaluateJavaScript(const std::string& script);
    void SetCookie(const WebCookie& cookie);
    void ClearCookies();
    std::string CurrentUrl() const;

    void SetFrame(const WebFrame& frame);
    // Where UpdateFrame takes the frame from (a UI rectangle, computed by the game); null: none.
    void SetReferenceFrame(std::function<std::optional<WebFrame>()> source) { frameSource_ = std::move(source); }
    void UpdateFrame();
    const WebFrame& frame() const noexcept { return frame_; }

    void Show(WebTransition transition = WebTransition::None, float duration = 0);
    void Hide(WebTransition transition = WebTransition::None, float duration = 0);
    bool visible() const noexcept { return visible_; }

    // With it on, the back key first steps back in the page's own history.
    void SetBackButtonEnabled(bool on) noexcept { backButtonEnabled_ = on; }
    void SetUserInteractionEnabled(bool on);
    bool userInteractionEnabled() const noexcept { return interaction_; }
    void SetOpenLinksInExternalBrowser(bool on) noexcept { policy_.externalLinks = on; }
    void SetBackgroundColor(uint32_t rgba);
    void SetNavigationPolicy(NavigationPolicy policy);
    const NavigationPolicy& navigationPolicy() const noexcept { return policy_; }

    WebEvent<int, const std::string&> OnPageFinished;       // status of the main resource, address
    WebEvent<int, const std::string&> OnPageErrorReceived;  // error code, message
    WebEvent<const PageMessage&> OnMessageReceived;
    WebEvent<int> OnKeyCodeReceived;
    // Answers whether the view may close itself; without a subscriber it hides.
    std::function<bool()> OnShouldClose;

    WebBackend* backend() const noexcept { return backend_.get(); }

    void Update() override;
    void OnDestroy() override;

private:
    void OnBackendLoadFinished(int status, const std::string& url) override;
    void OnBackendLoadFailed(int code, const std::string& message) override;
    void OnBackendScriptMessage(const std::string& text) override;
    NavigationAction OnBackendNavigation(const std::string& url, bool mainFrame) override;
    void OnBackendKey(int code) override;
    void OnBackendCloseRequested() override;
    void DeliverMessage(const std::string& text);
    bool MayLoad(const std::string& url);
    void ApplyTransition(float t);

    std::unique_ptr<WebBackend> backend_;
    NavigationPolicy policy_;
    std::function<std::optional<WebFrame>()> frameSource_;
    WebFrame frame_;
    bool visible_ = false;
    bool interaction_ = true;
    bool backButtonEnabled_ = true;
    bool refusedLoad_ = false;

    // A running slide: progress 0..1 over `duration_`; in (true) ends visible.
    bool sliding_ = false;
    bool slideIn_ = false;
    float slideTime_ = 0;
    float slideDuration_ = 0;
};

}  // namespace engine::web
