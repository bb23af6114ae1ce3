#pragma once
// What the terms screen needs of an embedded web view: load a page into a screen frame, show or hide it,
// and hear when a page finished or failed. The platform's web view is adapted to this by whoever installs
// the factory; without one (a build without a web view) the screen shows its own summary
// of the terms and logs that the page is not shown.

#include <functional>
#include <memory>
#include <string>

namespace Korvane {

class EULAWebView {
public:
    virtual ~EULAWebView() = default;
    virtual void Load(const std::string& url) = 0;
    // Screen points, origin at the top left.
    virtual void SetFrame(float x, float y, float width, float height) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

    // Set by the screen; called on the main thread.
    std::function<void(int statusCode, const std::string& url)> onPageFinished;
    std::function<void(int errorCode, const std::string& message)> onError;
};

using EULAWebViewFactory = std::function<std::unique_ptr<EULAWebView>()>;
// Installed by the runner; null removes it.
void SetEULAWebViewFactory(EULAWebViewFactory factory);
std::unique_ptr<EULAWebView> MakeEULAWebView();

}  // namespace Korvane
