#pragma once
// The login stage's first two screens. LoginUI: a button that starts the login again (only while the
// login stage is current) and, in development templates, buttons that exercise the platform bridge.
// EULAUI: the terms page in a web view over its content area, with accept (runs the login stage's
// callback, then hides) and quit; the back key does nothing on either.

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "framework/callback.h"
#include "screens/login/eula_web_view.h"
#include "ui/ui_base.h"

namespace engine::ui {
class RectTransform;
}

namespace Korvane {

class TableText;

class LoginUI : public UIBase {
public:
    // A page of our own for the web-view test button.
    static constexpr const char* TEST_PAGE = "https://example.com/";

    engine::Ref<engine::SceneObject> loginBtn;
    std::vector<engine::Ref<engine::SceneObject>> nativeFunBtnList;

    void Init() override;
    void OnEscClick() override {}
    void Login(engine::SceneObject* button);
    void OnClickNativeFunctionBtn(engine::SceneObject* button);
    void TestNativeFunction(int index);
};

class EULAUI : public UIBase {
public:
    static constexpr const char* EULA_TITLE = "UI_EULA_Title";

    engine::Ref<TableText> title;
    engine::Ref<engine::SceneObject> confirmBtn;
    engine::Ref<engine::SceneObject> quitBtn;
    engine::Ref<engine::SceneObject> contentGO;

    // The terms page: the deployment's address, else the game server's own page.
    static std::string EULA_URL();

    void Init() override;
    void ShowUI() override;
    void ShowUI(const ShowUIParamsPtr& params) override;
    void HideUI(const HideCallback& callback, UIType type) override;
    void OnEscClick() override {}
    void OnClickConfirmBtn(engine::SceneObject* button);
    void OnClickQuitBtn(engine::SceneObject* button);

    bool hasConfirmCB() const { return !confirmCB_.empty(); }
    EULAWebView* webView() const noexcept { return webView_.get(); }

private:
    void LoadWebView();
    void FitWebView();
    engine::Routine RefitLater(engine::Ref<EULAUI> self);

    Callback<> confirmCB_;
    std::unique_ptr<EULAWebView> webView_;
};

}  // namespace Korvane
