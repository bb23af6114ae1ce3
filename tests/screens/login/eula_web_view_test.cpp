// The terms screen on the engine's web view (scripted page): it loads the terms address into a frame over
// its content, shows the page only after a 200, and otherwise leaves the summary in view with an error
// logged; hiding the screen removes the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "screens/hub/hub_screens.h"
#include "screens/login/eula_engine_web_view.h"
#include "screens/login/login_screens.h"
#include "../web/web_screen_fixture.h"

namespace web_screen_tests {
namespace {

using Korvane::EULAUI;
using Korvane::UIType;

class TermsPage : public WebScreenTest {
protected:
    void SetUp() override {
        WebScreenTest::SetUp();
        Korvane::RegisterHubScreens();
        Korvane::InstallEngineEULAWebView();
    }
    void TearDown() override {
        Korvane::SetEULAWebViewFactory(nullptr);
        WebScreenTest::TearDown();
    }

    EULAUI* ShowTerms() {
        UI()->ShowUI(UIType::UI_EULA);
        Seconds(0.6f);  // past the screen's late refit of the frame
        return dynamic_cast<EULAUI*>(UI()->FindUI(UIType::UI_EULA));
    }
    static engine::web::WebView* ViewOf(EULAUI* screen) {
        auto* adapter = screen ? dynamic_cast<Korvane::EngineEULAWebView*>(screen->webView()) : nullptr;
        return adapter ? adapter->view() : nullptr;
    }
    static bool SummaryInView(EULAUI* screen) {
        engine::SceneObject* summary = screen->contentGO ? screen->contentGO->Find("Summary") : nullptr;
        return summary && summary->activeInHierarchy();
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : log.entries())
            if (e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Exception) out.push_back(e.text);
        return out;
    }
};

TEST_F(TermsPage, LoadsTheTermsAddressIntoAFrameOverTheContent) {
    EULAUI* screen = ShowTerms();
    ASSERT_NE(screen, nullptr);
    engine::web::WebView* view = ViewOf(screen);
    auto* page = Page(view);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->loads, std::vector<std::string>{kBase + "/static/terms/index.html"});
    EXPECT_FALSE(view->visible());  // hidden until the page has come
    const engine::web::WebFrame frame = view->frame();
    EXPECT_GT(frame.width, 0);
    EXPECT_GT(frame.height, 0);
    EXPECT_LT(frame.width, 1080);  // the content area, not the whole screen
    EXPECT_LT(frame.height, 1920);
    EXPECT_EQ(page->frame, frame);
}

TEST_F(TermsPage, ShowsThePageOnlyAfterA200AndOtherwiseTheSummary) {
    struct Case {
        const char* name;
        int status;  // 0: the load fails
        bool pageShown;
    };
    for (const Case& c : {Case{"ok", 200, true}, Case{"not found", 404, false}, Case{"server error", 500, false},
                          Case{"load failed", 0, false}}) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EULAUI* screen = ShowTerms();
        ASSERT_NE(screen, nullptr);
        engine::web::WebView* view = ViewOf(screen);
        auto* page = Page(view);
        ASSERT_NE(page, nullptr);
        if (c.status)
            page->FinishLoad(c.status);
        else
            page->FailLoad(-1004, "connection refused");
        engine::Engine::RunFrames(2);
        EXPECT_EQ(view->visible(), c.pageShown);
        EXPECT_EQ(page->visible, c.pageShown);
        EXPECT_TRUE(SummaryInView(screen));
        EXPECT_EQ(Errors().size(), c.pageShown ? 0u : 1u);
        UI()->HideUI(UIType::UI_EULA);
        Seconds(0.5f);
    }
}

TEST_F(TermsPage, HidingTheScreenRemovesThePage) {
    EULAUI* screen = ShowTerms();
    ASSERT_NE(screen, nullptr);
    engine::Ref<engine::web::WebView> view(ViewOf(screen));
    ASSERT_TRUE(engine::IsAlive(view));
    Page(view.get())->FinishLoad(200);
    engine::Engine::RunFrames(1);
    auto* page = Page(view.get());
    ASSERT_TRUE(page->visible);
    UI()->HideUI(UIType::UI_EULA);
    EXPECT_FALSE(page->visible);  // gone at once, before the object is freed
    engine::Engine::RunFrames(2);
    EXPECT_FALSE(engine::IsAlive(view));
    EXPECT_EQ(screen->webView(), nullptr);
}

}  // namespace
}  // namespace web_screen_tests
