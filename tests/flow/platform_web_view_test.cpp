/*
 * Drives the web view opened by PlatformCallbacks through a scripted backend in place of a real
 * browser. ShowWeb creates the view, the test plays the browser's part by finishing the load,
 * pressing a key or asking to close, and the page's visibility and the callbacks are checked.
 * Hiding takes effect on the scene after a frame, so a frame has to run before the page can be
 * expected gone.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/web/scripted_web_backend.h"
#include "flow/platform_callbacks.h"
#include "support/engine_fixture.h"

namespace {

using Korvane::PlatformCallbacks;

class PlatformWebView : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // The callbacks object is shared, so a page left open by a failed test is hidden before
        // the engine is torn down.
        PlatformCallbacks::Instance()->HideWebView();
        EngineTest::TearDown();
    }
    // The page is looked up by object name on each call, and null means that no web view exists. A
    // pointer taken earlier must not be used once the view was hidden.
    static engine::web::ScriptedWebBackend* Page() {
        engine::SceneObject* go = engine::FindSceneObject("PlatformWebView");
        auto* view = go ? go->GetComponent<engine::web::WebView>() : nullptr;
        return view ? dynamic_cast<engine::web::ScriptedWebBackend*>(view->backend()) : nullptr;
    }
};

TEST_F(PlatformWebView, ShowWebLoadsThePageAndTheBackKeyHidesItOnce) {
    auto* owner = engine::SceneObject::Create("Owner");
    int opened = 0, closed = 0;
    PlatformCallbacks::Instance()->ShowWeb("說明", "https://127.0.0.1:8443/static/terms/index.html", "",
                                           Korvane::Callback<>::Make(owner, [&] { ++opened; }, &opened),
                                           Korvane::Callback<>::Make(owner, [&] { ++closed; }, &closed));
    auto* page = Page();
    ASSERT_NE(page, nullptr);
    // The open callback comes with the call itself, while the page stays invisible until its load
    // succeeds.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(page->loads.back(), "https://127.0.0.1:8443/static/terms/index.html");
    EXPECT_FALSE(page->visible);
    page->FinishLoad(200);
    EXPECT_TRUE(page->visible);
    page->PressKey(engine::web::kBackKeyCode);
    EXPECT_EQ(closed, 1);
    Frame();
    EXPECT_EQ(Page(), nullptr);
    // Hiding with no page open still reports success and does not run the close callback a second
    // time.
    EXPECT_TRUE(PlatformCallbacks::Instance()->HideWebView());
    EXPECT_EQ(closed, 1);
}

TEST_F(PlatformWebView, PostDataIsSentAsAPostOfItsFormFields) {
    PlatformCallbacks::Instance()->ShowWeb("", "https://127.0.0.1:8443/static/terms/index.html", "lang=zh-TW&v=2", {},
                                           {});
    auto* page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->posts.size(), 1u);
    EXPECT_EQ(page->posts[0].url, "https://127.0.0.1:8443/static/terms/index.html");
    EXPECT_EQ(page->posts[0].body, "lang=zh-TW&v=2");
    page->FinishLoad(200);
    EXPECT_TRUE(page->visible);

    // Without post data the page is an ordinary load.
    PlatformCallbacks::Instance()->HideWebView();
    // Lets the first view go, so that Page finds the new one and its counts start from nothing.
    Frame();
    PlatformCallbacks::Instance()->ShowWeb("", "https://127.0.0.1:8443/static/terms/index.html", "", {}, {});
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(Page()->posts.empty());
    EXPECT_EQ(Page()->loads.size(), 1u);
}

TEST_F(PlatformWebView, APageThatDidNotLoadStaysHiddenAndItsCloseRequestHidesIt) {
    PlatformCallbacks::Instance()->ShowWeb("", "https://127.0.0.1:8443/static/none.html", "", {}, {});
    auto* page = Page();
    ASSERT_NE(page, nullptr);
    // A 404 counts as a failed load: the page is never shown, yet it still exists and has to be
    // closed.
    page->FinishLoad(404);
    EXPECT_FALSE(page->visible);
    page->RequestClose();
    Frame();
    EXPECT_EQ(Page(), nullptr);
}

}  // namespace
