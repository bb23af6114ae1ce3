/*
 * Each test plays both sides of a web page: it makes requests on a WebView, acts as the browser by
 * calling the scripted backend directly, then compares what the view's callbacks reported with
 * what reached the backend. The callbacks belong to a component on a scene object of its own, so
 * they can end while the view lives on. Some results arrive only once a frame has run, so those
 * checks follow a call to Frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/web/scripted_web_backend.h"
#include "engine/web/web_view.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::web;

namespace {

// Has no behaviour; it exists so that the callbacks have an owner that can be destroyed apart from
// the view.
struct Owner : Component {};

class WebViewTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        view = SceneObject::Create("Page")->AddComponent<WebView>();
        // The cast gives null when some other kind of backend was made, and the assertion then
        // ends the setup before anything uses the pointer.
        page = dynamic_cast<ScriptedWebBackend*>(view->backend());
        ASSERT_NE(page, nullptr);
        owner = SceneObject::Create("Screen")->AddComponent<Owner>();
    }
    WebView* view = nullptr;
    ScriptedWebBackend* page = nullptr;
    Owner* owner = nullptr;
};

TEST_F(WebViewTest, LoadsReportTheMainResourceStatusAndErrorsOnlyWhileTheOwnerLives) {
    std::vector<std::string> seen;
    view->OnPageFinished.Set(owner, [&](int status, const std::string& url) {
        seen.push_back(std::to_string(status) + " " + url);
    });
    view->OnPageErrorReceived.Set(owner, [&](int code, const std::string& msg) {
        seen.push_back("error " + std::to_string(code) + " " + msg);
    });
    view->Load("https://127.0.0.1:8443/static/forum/main.html");
    page->FinishLoad(404);
    page->FailLoad(7, "Unacceptable TLS certificate");
    // Configured addresses need https (http only on loopback): a plain remote one never reaches the page.
    view->Load("http://news.example/");
    // Two, not three: the refusal of the plain address is not reported inside Load. It arrives
    // with the next frame as error -1, after the two results the page gave at once.
    EXPECT_EQ(seen.size(), 2u);
    Frame();
    EXPECT_EQ(page->loads, (std::vector<std::string>{"https://127.0.0.1:8443/static/forum/main.html"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"404 https://127.0.0.1:8443/static/forum/main.html",
                                              "error 7 Unacceptable TLS certificate", "error -1 address refused"}));
    // The view and its page stay alive here. Only the owner goes, so the finished load below must
    // add nothing and the count stays at three.
    engine::Destroy(owner->gameObject());
    Frame();
    page->FinishLoad(200);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(WebViewTest, ARestrictedViewActsOnMessagesOnlyFromItsOriginAndSendsOtherLinksOut) {
    std::vector<std::string> messages, opened;
    // The opener is set for the whole program, not for one view, and this one writes to a local
    // vector. It has to be cleared before the test returns.
    SetExternalOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto policy = NavigationPolicy::ForOrigin("https://127.0.0.1:8443", "/static/forum/");
    view->SetNavigationPolicy(*policy);
    view->SetOpenLinksInExternalBrowser(true);
    view->OnMessageReceived.Set(owner, [&](const PageMessage& m) { messages.push_back(m.path + "|" + m.raw); });

    view->Load("https://127.0.0.1:8443/static/forum/main.html?user_id=42");
    page->FinishLoad(200);
    page->PostMessage("app://NEED_TOKEN");
    EXPECT_EQ(page->Navigate("app://SUCCESS?x=1", false), NavigationAction::Message);
    page->PostMessage("not a message");
    EXPECT_EQ(page->Navigate("https://localhost:8443/static/forum/x.html", false), NavigationAction::Deny);
    EXPECT_EQ(page->Navigate("https://news.example/story", true), NavigationAction::External);
    EXPECT_EQ(page->Navigate("https://127.0.0.1:8443/static/forum/board.html?sn=5", true), NavigationAction::Allow);
    // After this the allowed address is the current one, query included. The denied and external
    // navigations before it left no trace there.
    page->FinishLoad(200);
    EXPECT_EQ(view->CurrentUrl(), "https://127.0.0.1:8443/static/forum/board.html?sn=5");
    EXPECT_EQ(messages, (std::vector<std::string>{"NEED_TOKEN|app://NEED_TOKEN", "SUCCESS|app://SUCCESS?x=1"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://news.example/story"}));

    // A page that got on top some other way (a redirect the policy did not see) is not listened to.
    page->currentUrl = "https://news.example/story";
    // This text was accepted earlier in the test, so only the address now on top can make the
    // difference. The origin is therefore checked when a message arrives, not just when a page is
    // loaded.
    page->PostMessage("app://NEED_TOKEN");
    EXPECT_EQ(messages.size(), 2u);
    SetExternalOpener(nullptr);
}

TEST_F(WebViewTest, APostLoadSendsItsFieldsAndPassesThePolicyLikeALoad) {
    std::vector<std::string> seen;
    view->OnPageFinished.Set(owner, [&](int status, const std::string& url) {
        seen.push_back(std::to_string(status) + " " + url);
    });
    view->OnPageErrorReceived.Set(owner, [&](int code, const std::string&) { seen.push_back(std::to_string(code)); });
    view->SetNavigationPolicy(*NavigationPolicy::ForOrigin("https://127.0.0.1:8443", "/static/"));
    view->LoadPost("https://127.0.0.1:8443/static/terms/index.html", "a=1&b=2");
    page->FinishLoad(200);
    // The path fits the policy's "/static/" but the host does not. The post never reaches the
    // backend, and the refusal comes with the next frame as -1, as for a plain load.
    view->LoadPost("https://elsewhere.example/static/x.html", "a=1");
    Frame();
    EXPECT_EQ(page->posts, (std::vector<ScriptedWebBackend::Post>{{"https://127.0.0.1:8443/static/terms/index.html",
                                                                    "a=1&b=2"}}));
    EXPECT_EQ(seen, (std::vector<std::string>{"200 https://127.0.0.1:8443/static/terms/index.html", "-1"}));
}

TEST_F(WebViewTest, ShowAndHideSlideFromTheRightEdgeAndHideOnlyAtTheEnd) {
    view->SetFrame({10, 20, 300, 400});
    // Show places the page at its starting point before any frame runs: one frame width to the
    // right, x = 10 + 300 = 310, with y unchanged and opacity 0.
    view->Show(WebTransition::SlideRight, 0.2f);
    EXPECT_TRUE(page->visible);
    EXPECT_EQ(page->frame, (WebFrame{310, 20, 300, 400}));
    EXPECT_FLOAT_EQ(page->opacity, 0);
    // Twenty frames of 1/60 s are about 0.33 s, past the 0.2 s of the slide, so the page must be
    // exactly at its set frame.
    Frame(20);
    EXPECT_EQ(page->frame, (WebFrame{10, 20, 300, 400}));
    EXPECT_FLOAT_EQ(page->opacity, 1);

    view->Hide(WebTransition::SlideRight, 0.2f);
    // Three frames are 0.05 s, a quarter of the slide: the page has begun to move right but must
    // still be visible.
    Frame(3);
    EXPECT_TRUE(page->visible);
    EXPECT_GT(page->frame.x, 10);
    Frame(20);
    EXPECT_FALSE(page->visible);
    EXPECT_FALSE(view->visible());

    // The slide out moved the page's frame, so a show without a transition has to put back the one
    // given to SetFrame, and do so at once, with no frame run.
    view->Show();
    EXPECT_EQ(page->frame, (WebFrame{10, 20, 300, 400}));
    view->Hide();
    EXPECT_FALSE(page->visible);
}

TEST_F(WebViewTest, BackKeyAndCloseRequestsGoToTheGame) {
    std::vector<int> keys;
    view->OnKeyCodeReceived.Set(owner, [&](int code) { keys.push_back(code); });
    // The setting decides only whether the page goes back. The key is reported either way, which
    // is why two presses give two codes but a single step back.
    view->SetBackButtonEnabled(false);
    page->PressKey(kBackKeyCode);
    EXPECT_EQ(page->backs, 0);
    view->SetBackButtonEnabled(true);
    page->PressKey(kBackKeyCode);
    EXPECT_EQ(page->backs, 1);
    EXPECT_EQ(keys, (std::vector<int>{4, 4}));

    view->Show();
    int asked = 0;
    // Returning false keeps the page open. With no handler set, the next request closes the page
    // without asking, so the count stays at one.
    view->OnShouldClose = [&] {
        ++asked;
        return false;
    };
    page->RequestClose();
    EXPECT_TRUE(page->visible);
    view->OnShouldClose = nullptr;
    page->RequestClose();
    EXPECT_FALSE(page->visible);
    EXPECT_EQ(asked, 1);
}

TEST_F(WebViewTest, UpdateFrameFollowsTheReferenceAndAutoFinishAnswersOnTheNextFrame) {
    WebFrame ref{1, 2, 3, 4};
    // The function is asked again at each UpdateFrame and reads the local variable by reference,
    // so the changed rectangle is picked up without setting it anew.
    view->SetReferenceFrame([&]() -> std::optional<WebFrame> { return ref; });
    view->UpdateFrame();
    EXPECT_EQ(page->frame, ref);
    ref = {5, 6, 7, 8};
    view->UpdateFrame();
    EXPECT_EQ(view->frame(), ref);

    int finished = 0;
    // A callback may also be set without an owner; it is still called.
    view->OnPageFinished.Set(nullptr, [&](int status, const std::string&) { finished = status; });
    page->autoFinishStatus = 200;
    view->Load("https://127.0.0.1/a.html");
    // Even a page that finishes by itself does not answer inside Load, so a caller is not called
    // back before Load has returned.
    EXPECT_EQ(finished, 0);
    Frame(2);
    EXPECT_EQ(finished, 200);
}

}  // namespace
