#pragma once
// The web view without a browser: it records what the game asked of the page and lets a test (or a
// headless run) play the page's side: finish or fail a load, post a message, follow a link, press a key.
// With `autoFinishStatus` set, every load finishes with that status on the next frame.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/web/web_view.h"

namespace engine::web {

class ScriptedWebBackend : public WebBackend {
public:
    void Load(const std::string& url) override;
    // Recorded in `posts` and then loaded as `url`.
    void LoadPost(const std::string& url, const std::string& formBody) override;
    void Stop() override { ++stops; }
    void GoBack() override { ++backs; }
    void ClearCache() override { ++cacheClears; }
    void Evaluate(const std::string& script) override { scripts.push_back(script); }
    void AddCookie(const WebCookie& cookie) override { cookies.push_back(cookie); }
    void ClearCookies() override { cookies.clear(); ++cookieClears; }
    void SetFrame(const WebFrame& f) override { frame = f; }
    void SetVisible(bool on) override { visible = on; }
    void SetOpacity(float alpha) override { opacity = alpha; }
    void SetInteraction(bool on) override { interaction = on; }
    void SetBackgroundColor(uint32_t rgba) override { background = rgba; }
    std::string CurrentUrl() const override { return currentUrl; }
    void Tick() override;

    // The page's side.
    void FinishLoad(int status);
    void FailLoad(int code, const std::string& message);
    // A page posting to the message handler.
    void PostMessage(const std::string& text);
    // A link or frame load; returns the view's decision (an allowed main-frame load becomes current).
    NavigationAction Navigate(const std::string& url, bool mainFrame = true);
    void PressKey(int code);
    void RequestClose();

    std::vector<std::string> loads;
    struct Post {
        std::string url, body;
        friend bool operator==(const Post&, const Post&) = default;
    };
    std::vector<Post> posts;
    std::vector<std::string> scripts;
    std::vector<WebCookie> cookies;
    std::string currentUrl;
    WebFrame frame;
    bool visible = false;
    float opacity = 1;
    bool interaction = true;
    uint32_t background = 0;
    int stops = 0, backs = 0, cacheClears = 0, cookieClears = 0;
    int autoFinishStatus = 0;

private:
    std::string pending_;
    bool loading_ = false;
};

}  // namespace engine::web
