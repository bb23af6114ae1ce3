#pragma once
// The web-page screen (any address with a title, from its parameters; developer test paths only) and the
// announcement screen (the announcement page from the server list). Neither enters the page history.
//
// The web-page screen keeps one web view for its life and shows a page only once it loaded with status
// 200; any other status is logged and the page stays hidden. Its pause callback and the web view's
// events are held weakly, so they end with the screen. The announcement screen makes its web view at
// every show and destroys it at every hide; any finished load is shown (a 404 too), a load error closes it.

#include <optional>

#include "engine/core/object.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/web/web_view.h"
#include "framework/callback.h"
#include "ui/show_ui_params.h"
#include "ui/table_text.h"
#include "ui/ui_base.h"

namespace Korvane {

// The web view's frame from a UI rectangle, through the UI camera and the resolution scale.
std::optional<engine::web::WebFrame> FrameOfRect(const engine::Ref<engine::ui::RectTransform>& rect);

class WebViewUI : public UIBase {
public:
    // Set in the template.
    engine::Ref<engine::ui::RectTransform> webRange;
    engine::Ref<engine::SceneObject> closeBtn;
    engine::Ref<TableText> titleText;

    WebViewUI() {
        uiType = UIType::UI_WEB_VIEW;
        uiMode = UIMode::EXCLUDE_FROM_PAGEHISTORY | UIMode::EXCLUDE_FROM_SHARE_TITLE;
    }
    void Init() override;
    void ShowUI(const ShowUIParamsPtr& params) override;
    void HideUI(const HideCallback& callback, UIType type) override;
    void OnEscClick() override;
    void SetWebViewBackgroundColor(uint32_t rgba);

    engine::web::WebView* webView() const noexcept { return webView_.get(); }
    void OnPause();

protected:
    void MiddleLayerOnDestroy() override;
    void MiddleLayerUpdate() override;

private:
    void OnLoadFinished(int status, const std::string& url);
    void Close();

    engine::Ref<engine::SceneObject> webViewGO_;
    engine::Ref<engine::web::WebView> webView_;
    Callback<> openCB_, closeCB_;
    std::string url_;
    engine::Vector2 lastSize_{};
};

class AnnouncementUI : public UIBase {
public:
    static constexpr std::string_view ANNOUNCE_TITLE = "UI_Announce_Title";

    // Set in the template.
    engine::Ref<TableText> title;
    engine::Ref<engine::SceneObject> closeBtn;
    engine::Ref<engine::SceneObject> contentGO;

    AnnouncementUI() {
        uiType = UIType::UI_ANNOUNCEMENT;
        uiMode = UIMode::EXCLUDE_FROM_PAGEHISTORY;
    }
    void Init() override;
    void ShowUI() override;
    void HideUI(const HideCallback& callback, UIType type) override;

    engine::web::WebView* webView() const noexcept { return webView_.get(); }

private:
    engine::Ref<engine::web::WebView> webView_;
};

}  // namespace Korvane
