#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/web/web_policy.h"
#include "support/engine_fixture.h"

using namespace engine::web;

namespace {

NavigationPolicy Forum() {
    auto p = NavigationPolicy::ForOrigin("https://127.0.0.1:8443", "/static/forum/");
    EXPECT_TRUE(p);
    return *p;
}

TEST(WebPolicy, TheForumViewStaysOnItsOriginAndPathInEveryFrame) {
    NavigationPolicy forum = Forum();
    forum.externalLinks = true;
    struct Case {
        const char* url;
        bool mainFrame;
        NavigationAction expected;
    };
    const std::vector<Case> cases = {
        {"https://127.0.0.1:8443/static/forum/main.html?user_id=42", true, NavigationAction::Allow},
        {"https://127.0.0.1:8443/static/forum/board.html?sn=5", false, NavigationAction::Allow},
        {"app://NEED_TOKEN", true, NavigationAction::Message},
        {"app://SUCCESS?x=1", false, NavigationAction::Message},
        // Off the path, another port, another host, plain http: out to the browser from the top page only.
        {"https://127.0.0.1:8443/other.html", true, NavigationAction::External},
        {"https://127.0.0.1:9443/static/forum/main.html", true, NavigationAction::External},
        {"https://localhost:8443/static/forum/main.html", true, NavigationAction::External},
        {"http://127.0.0.1:8443/static/forum/main.html", true, NavigationAction::External},
        {"https://evil.example/static/forum/", true, NavigationAction::External},
        {"https://127.0.0.1:8443@evil.example/static/forum/", true, NavigationAction::External},
        // A foreign iframe never loads.
        {"https://localhost:8443/static/forum/main.html", false, NavigationAction::Deny},
        {"https://evil.example/frame.html", false, NavigationAction::Deny},
        // Dot segments, plain or encoded, cannot climb out of the path.
        {"https://127.0.0.1:8443/static/forum/../secret", true, NavigationAction::External},
        {"https://127.0.0.1:8443/static/forum/%2e%2e/secret", true, NavigationAction::External},
        {"https://127.0.0.1:8443/static/forum/..%2Fsecret", false, NavigationAction::Deny},
        // Other schemes are refused outright.
        {"javascript:alert(document.cookie)", true, NavigationAction::Deny},
        {"file:///etc/passwd", true, NavigationAction::Deny},
        {"data:text/html,<b>x</b>", false, NavigationAction::Deny},
        {"about:blank", false, NavigationAction::Deny},
        {"ftp://127.0.0.1:8443/static/forum/", true, NavigationAction::Deny},
    };
    for (const auto& c : cases) EXPECT_EQ(DecideNavigation(forum, c.url, c.mainFrame), c.expected) << c.url;

    forum.externalLinks = false;
    EXPECT_EQ(DecideNavigation(forum, "https://127.0.0.1:8443/other.html", true), NavigationAction::Deny);
}

TEST(WebPolicy, AnUnrestrictedViewTakesHttpsAnywhereAndHttpOnlyOnLoopback) {
    const NavigationPolicy open;
    EXPECT_EQ(DecideNavigation(open, "https://news.example/a.html", true), NavigationAction::Allow);
    EXPECT_EQ(DecideNavigation(open, "http://127.0.0.1:8080/a.html", true), NavigationAction::Allow);
    EXPECT_EQ(DecideNavigation(open, "http://news.example/a.html", true), NavigationAction::Deny);
    EXPECT_EQ(DecideNavigation(open, "file:///tmp/a.html", true), NavigationAction::Deny);
}

TEST(WebPolicy, AnOriginPolicyNeedsAWebBaseAndMayTakeMorePorts) {
    EXPECT_FALSE(NavigationPolicy::ForOrigin("ftp://host/", "/"));
    EXPECT_FALSE(NavigationPolicy::ForOrigin("not a url", "/"));
    const auto p = NavigationPolicy::ForOrigin("https://game.example", "/static/forum/", {3001, 3002});
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->Allows("https://game.example:3002/static/forum/main.html"));
    EXPECT_TRUE(p->Allows("https://game.example/static/forum/main.html"));
    EXPECT_FALSE(p->Allows("https://game.example:3003/static/forum/main.html"));
}

using ExternalOpening = testing_support::EngineTest;

TEST_F(ExternalOpening, OnlyWebAddressesReachTheOpenerWhole) {
    std::vector<std::string> opened;
    SetExternalOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(OpenExternal("https://news.example/a;$(rm${IFS}-rf${IFS}~)"));
    EXPECT_TRUE(OpenExternal("http://news.example/"));
    EXPECT_FALSE(OpenExternal("file:///etc/passwd"));
    EXPECT_FALSE(OpenExternal("--help"));
    EXPECT_FALSE(OpenExternal("javascript:alert(1)"));
    SetExternalOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://news.example/a;$(rm${IFS}-rf${IFS}~)", "http://news.example/"}));
}

}  // namespace
