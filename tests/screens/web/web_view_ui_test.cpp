/*
 * Runs the forum, announcement and general web screens on their templates, with a scripted backend
 * in place of a real browser. A test shows a screen through the UI manager, takes the backend from
 * its web view and then plays the browser's part: finishing or failing a load, pressing back or
 * asking to close. Results are read from the backend's visible flag and list of loads, from the UI
 * manager and from the log. Hiding takes time, so the engine has to run for a moment before a
 * screen's visibility is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/application_status_sensor.h"
#include "screens/web/forum_ui.h"
#include "screens/web/web_view_ui.h"
#include "ui/table_text.h"
#include "web_screen_fixture.h"

namespace web_screen_tests {
namespace {

using Korvane::AnnouncementUI;
using Korvane::UIType;
using Korvane::WebViewUI;

class WebScreens : public WebScreenTest {
protected:
    // Returns the message texts and not a count, so a failed comparison with the empty list prints
    // what was logged.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : log.entries())
            if (e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Exception) out.push_back(e.text);
        return out;
    }
};

TEST_F(WebScreens, TheTemplatesBuildWithoutProblems) {
    // Set before the announcement is shown, because that screen takes its address from here and
    // not from a parameter.
    Korvane::PlatformCallbacks::Instance()->set_AnnouncementPath(kBase + "/static/announcement/index.html");
    auto params = std::make_shared<Korvane::ShowWebViewParam>();
    params->url = kBase + "/static/terms/index.html";
    UI()->ShowUI(UIType::UI_FORUM);
    UI()->ShowUI(UIType::UI_ANNOUNCEMENT);
    UI()->ShowUIWithUIParams(UIType::UI_WEB_VIEW, params, 0);
    engine::Engine::RunFrames(2);
    EXPECT_NE(dynamic_cast<Korvane::ForumUI*>(UI()->FindUI(UIType::UI_FORUM)), nullptr);
    EXPECT_NE(dynamic_cast<AnnouncementUI*>(UI()->FindUI(UIType::UI_ANNOUNCEMENT)), nullptr);
    EXPECT_NE(dynamic_cast<WebViewUI*>(UI()->FindUI(UIType::UI_WEB_VIEW)), nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(WebScreens, TheWebPageShowsOnlyAfterA200AndClosesOnPauseBackAndItsOwnRequest) {
    int opened = 0, closed = 0;
    // Each call builds new parameters, and both counters outlive them. The lambda returns a value,
    // so it can use EXPECT_NE but not ASSERT_NE, which needs a void function.
    auto show = [&](const std::string& url) {
        auto params = std::make_shared<Korvane::ShowWebViewParam>();
        params->url = url;
        params->title = "測試";
        params->openCB = Korvane::Callback<>::Make(objects.canvas, [&] { ++opened; }, &opened);
        params->closeCB = Korvane::Callback<>::Make(objects.canvas, [&] { ++closed; }, &closed);
        UI()->ShowUIWithUIParams(UIType::UI_WEB_VIEW, params, 0);
        auto* ui = dynamic_cast<WebViewUI*>(UI()->FindUI(UIType::UI_WEB_VIEW));
        EXPECT_NE(ui, nullptr);
        return ui;
    };
    WebViewUI* ui = show("https://127.0.0.1:8443/static/terms/index.html");
    // This screen keeps its web view when it hides: the same page pointer serves the later shows,
    // unlike the announcement's.
    auto* page = Page(ui->webView());
    ASSERT_NE(page, nullptr);
    // openCB has already run at this point, before any load has finished.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(ui->titleText->text(), "測試");
    EXPECT_EQ(page->loads.back(), "https://127.0.0.1:8443/static/terms/index.html");
    // A finished load with a status other than 200 leaves the page hidden and logs its address;
    // the screen itself stays open, so the later 200 can still reveal it.
    page->FinishLoad(404);
    EXPECT_FALSE(page->visible);
    bool logged = false;
    for (const auto& e : log.entries()) logged |= e.text == "WebView Load Fail: https://127.0.0.1:8443/static/terms/index.html";
    EXPECT_TRUE(logged);
    page->FinishLoad(200);
    EXPECT_TRUE(page->visible);
    engine::Engine::RunFrames(2);
    EXPECT_GT(page->frame.width, 0);

    // The back key, the page's own close request and a pause each hide it and run closeCB.
    page->PressKey(engine::web::kBackKeyCode);
    // Steps of 1/60 s make this about 18 frames, enough for the hide to complete.
    Seconds(0.3f);
    EXPECT_FALSE(UI()->IsVisible(UIType::UI_WEB_VIEW));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(page->visible);

    show("https://127.0.0.1:8443/static/terms/index.html");
    page->RequestClose();
    Seconds(0.3f);
    EXPECT_FALSE(UI()->IsVisible(UIType::UI_WEB_VIEW));
    EXPECT_EQ(closed, 2);

    show("https://127.0.0.1:8443/static/terms/index.html");
    ui->OnPause();
    Seconds(0.3f);
    EXPECT_FALSE(UI()->IsVisible(UIType::UI_WEB_VIEW));
    EXPECT_EQ(closed, 3);
    // A configured address must be https (http only on loopback).
    show("http://news.example/");
    // The refused address never reaches the backend, so the last load is still the one from the
    // previous show.
    EXPECT_EQ(page->loads.back(), "https://127.0.0.1:8443/static/terms/index.html");
}

TEST_F(WebScreens, TheAnnouncementShowsEvenA404AndClosesOnALoadError) {
    Korvane::PlatformCallbacks::Instance()->set_AnnouncementPath(kBase + "/static/announcement/missing.html");
    UI()->ShowUI(UIType::UI_ANNOUNCEMENT);
    auto* ui = dynamic_cast<AnnouncementUI*>(UI()->FindUI(UIType::UI_ANNOUNCEMENT));
    ASSERT_NE(ui, nullptr);
    auto* page = Page(ui->webView());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->loads.back(), kBase + "/static/announcement/missing.html");
    // Unlike the general web screen, this one reveals the page whatever the status, so the
    // server's own error page can be read.
    page->FinishLoad(404);
    EXPECT_TRUE(page->visible);

    // Each show makes a web view and each hide destroys it.
    engine::Ref<engine::web::WebView> first(ui->webView());
    UI()->HideUI(UIType::UI_ANNOUNCEMENT);
    Seconds(0.3f);
    EXPECT_FALSE(first.alive());
    UI()->ShowUI(UIType::UI_ANNOUNCEMENT);
    // The old backend went with its view, so the page must be fetched again; the screen object is
    // the same one.
    page = Page(ui->webView());
    ASSERT_NE(page, nullptr);
    // No page arrived at all here, as opposed to a 404, so the screen closes itself and logs the
    // code and message.
    page->FailLoad(-1, "Unacceptable TLS certificate");
    Seconds(0.3f);
    EXPECT_FALSE(UI()->IsVisible(UIType::UI_ANNOUNCEMENT));
    bool logged = false;
    for (const auto& e : log.entries())
        logged |= e.text == "[AnnouncementUI] OnReceived 'Error' ==  errorCode:-1 msg:Unacceptable TLS certificate";
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace web_screen_tests
