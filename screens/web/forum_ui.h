#pragma once
// The forum screen: a stack of web pages (the one on top is shown; back removes it) and a second tab with
// the native tag-rank list. Pages and the screen talk both ways: a page posts "app://TYPE?args" to open a
// page of that type or to act, and the screen runs script functions in pages.
//
// Pages get the session token only when they are on the game server's https origin under the forum path:
// every forum view keeps all its frames there (other links go to the browser) and a page's messages are
// acted on only while it is there. A page that fails to load is logged, clears the busy state and is
// destroyed; so is one that finishes with any status but 200. Every delayed step is a routine of this
// screen, so it ends with the screen, and looks its pages up by handle, so a page destroyed in between is
// skipped.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/web/web_view.h"
#include "framework/callback.h"
#include "screens/web/forum_web_text.h"
#include "ui/show_ui_params.h"
#include "ui/ui_base.h"
#include "ui/ui_label.h"

namespace Korvane {

class ForumRankPage;

class ForumUIParam : public ShowUIParamsBase {
public:
    WebViewTag target = WebViewTag::FOURM;
    std::string paramStr;
    Callback<> closeCB;
};

class ForumUI : public UIBase {
public:
    static constexpr std::string_view UI_FORUM_LABEL = "UI_Forum_Label";

    // Set in the template.
    engine::Ref<engine::ui::RectTransform> rangeCenter, rangeUp, rangeFull;
    engine::Ref<UILabelManager> labelManager;
    engine::Ref<ForumRankPage> pageRank;
    engine::Ref<engine::SceneObject> btnSearch, btnInfo, btnPost, btnClose, loadingGo;

    struct ForumPage {
        engine::Ref<engine::web::WebView> view;
        WebViewTag forumPageType = WebViewTag::NONE;
        std::string pageTitleText;
    };

    ForumUI() { uiType = UIType::UI_FORUM; }
    void Init() override;
    void ShowUI() override;
    void ShowUI(const ShowUIParamsPtr& params) override;
    void HideUI(const HideCallback& callback, UIType type) override;

    // Read by tests and the top bar.
    const std::vector<ForumPage>& pageMap() const noexcept { return pageMap_; }
    bool isOperating() const noexcept { return isOperating_; }
    WebViewTag curPage() const noexcept { return curPage_; }
    const std::string& defaultURL() const noexcept { return defaultURL_; }
    const std::optional<WebTagServerData>& tagServerData() const noexcept { return tagServerData_; }
    // The pages opened and not finished yet.
    const std::vector<ForumPage>& loadingPages() const noexcept { return loading_; }

    void OnClickSearch();
    void OnClickInfo();
    void OnClickPost();
    void OnClickClose() { OnClickBackBtn(); }
    void OnClickBackBtn();
    void CheckCanChange(int index, bool& allow);
    void OnClickLabel(int index);
    void OnSelectRankStockItemCB(const std::string& stockID);
    void OnGetStockInfoCB(const engine::Json& json);

    // Clears the token cookie of the forum's pages (release, reset and logout).
    static void ClearTokenCookie();

    void MiddleLayerOnDestroy() override;

private:
    void BuildUrls();
    void LoadSubPageWebView(WebViewTag type, const std::string& url);
    void FitFrame(engine::web::WebView* view, WebViewTag type);
    void OnWebViewLoadComplete(engine::web::WebView* view, int statusCode, const std::string& url);
    void OnWebViewLoadError(engine::web::WebView* view, int code, const std::string& message);
    void OnMessage(engine::web::WebView* view, const engine::web::PageMessage& msg);
    void UpdatePageTitle(WebViewTag type, const std::string& title);
    void ToggleServerLoadingIcon(bool on);
    bool Accept();
    void RemoveTop();
    void DestroyPage(const ForumPage& page);
    void Run(engine::web::WebView* view, const std::string& script);
    ForumPage* Top();
    std::string PlayerID() const;
    std::string Base() const;
    void OnRankInfo(bool ok);
    void LaterPop();
    void LaterReload();
    void LaterTitle();
    void LaterChangeType();

    Callback<> closeCB_;
    WebViewTag curPage_ = WebViewTag::FOURM;
    std::vector<ForumPage> pageMap_;
    std::vector<ForumPage> loading_;
    bool isOperating_ = false;
    std::string URL_FORUM, URL_SEARCH, URL_PERSONAL;
    std::string defaultURL_;
    std::optional<WebTagServerData> tagServerData_;
    std::string token_;
    bool inited_ = false;
};

}  // namespace Korvane
