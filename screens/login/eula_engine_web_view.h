#pragma once
// The terms screen's web view on the engine's own: the page lives on a scene object of the adapter's, which
// goes with the adapter (the screen drops it when hidden). Which backend draws it (a browser window or the
// scripted page of headless runs) is the engine's choice.

#include <string>

#include "engine/core/object.h"
#include "screens/login/eula_web_view.h"

namespace engine {
class SceneObject;
}
namespace engine::web {
class WebView;
}

namespace Korvane {

class EngineEULAWebView : public EULAWebView {
public:
    EngineEULAWebView();
    ~EngineEULAWebView() override;
    EngineEULAWebView(const EngineEULAWebView&) = delete;
    EngineEULAWebView& operator=(const EngineEULAWebView&) = delete;

    void Load(const std::string& url) override;
    void SetFrame(float x, float y, float width, float height) override;
    void Show() override;
    void Hide() override;

    engine::web::WebView* view() const noexcept;

private:
    engine::Ref<engine::SceneObject> go_;
    engine::Ref<engine::web::WebView> view_;
};

// Installs the factory above for the terms screen.
void InstallEngineEULAWebView();

}  // namespace Korvane
