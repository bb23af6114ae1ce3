// The web view in a real WebKitGTK window against the local server's pages. Needs a display (scripts/test
// runs these under xvfb-run); without one every test is skipped and says why.
#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/web/web_view.h"
#include "engine/web/webkit/webkit_web_backend.h"
#include "server/server_fixture.h"
#include "support/golden.h"
#include "support/pump.h"

namespace {

using engine::Json;
using engine::web::PageMessage;
using engine::web::WebView;

// Each test that is not skipped gets a fresh engine, a local server, a player "m1" with a token,
// and a visible view. The view's callbacks append to the vectors below while Until runs engine
// frames; a test loads a page, waits on those vectors, then checks them.
class WebKitPages : public servertest::ServerTest {
protected:
    // When this skips, gtest leaves out the test body but still calls TearDown, so whatever has
    // not been made yet must still be null there.
    void SetUp() override {
        engine::Engine::Reset();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display for WebKitGTK (run under xvfb-run)";
        // The server must be up before the backend is installed, because the CA file handed to the
        // backend comes from it. Later tests in the same process find the backend installed and
        // skip that step.
        servertest::ServerTest::SetUp();
        // Given relative, as the game gives it when its data folder is (GLib reads anchors only by an
        // absolute path).
        if (!engine::web::WebKitBackendInstalled() &&
            !engine::web::InstallWebKitBackend({.caFile = std::filesystem::relative(server->caFile()).string()}))
            GTEST_SKIP() << "no display for WebKitGTK (run under xvfb-run)";
        token = NewPlayer("m1", "key-1");
        base = server->BaseUrl();
        view = engine::SceneObject::Create("Page")->AddComponent<WebView>();
        // The policy names this server's origin and the forum folder. The foreign-frame test
        // relies on it, and the golden test replaces it because the announcement page lies outside
        // that folder.
        view->SetNavigationPolicy(*engine::web::NavigationPolicy::ForOrigin(base, "/static/forum/"));
        view->OnPageFinished.Set(nullptr, [this](int status, const std::string&) { statuses.push_back(status); });
        view->OnPageErrorReceived.Set(nullptr, [this](int code, const std::string& msg) {
            errors.push_back(std::to_string(code) + " " + msg);
        });
        // Every message is recorded, NEED_TOKEN included, so a test can also count how often a
        // page asked.
        view->OnMessageReceived.Set(nullptr, [this](const PageMessage& m) {
            messages.push_back(m);
            // The game's answer to a page asking for the token.
            if (m.path == "NEED_TOKEN") view->EvaluateJavaScript("setToken('NetWorkToken=" + token + "')");
        });
        view->SetFrame({0, 0, 540, 800});
        view->Show();
    }
    void TearDown() override {
        // The view goes first, while the server and this fixture, which its callbacks point to,
        // still exist. It is null if SetUp skipped.
        if (view) engine::Destroy(view->gameObject());
        engine::Engine::RunFrames(2);
        if (server) servertest::ServerTest::TearDown();
        engine::Engine::Reset();
    }
    // Runs one engine frame before each check, so the condition sees what the callbacks stored
    // during that frame.
    bool Until(const std::function<bool()>& done) {
        return testsupport::PumpUntil(
            [&] {
                engine::Engine::RunFrames(1);
                return done();
            },
            20.0);
    }
    size_t Count(const std::string& path) const {
        size_t n = 0;
        for (const auto& m : messages) n += m.path == path;
        return n;
    }
    // Searches from the newest message back and gives null when none matches. The pointer leads
    // into the vector, so it must not be kept across another Until, which may append and move the
    // elements.
    const PageMessage* Last(const std::string& path) const {
        for (auto it = messages.rbegin(); it != messages.rend(); ++it)
            if (it->path == path) return &*it;
        return nullptr;
    }

    engine::CaptureLog log;
    std::string token, base;
    WebView* view = nullptr;
    std::vector<int> statuses;
    std::vector<std::string> errors;
    std::vector<PageMessage> messages;
};

TEST_F(WebKitPages, APostWrittenInThePageIsStored) {
    view->Load(base + "/static/forum/post.html?user_id=m1");
    // Both conditions are awaited together, so it does not matter whether the page finishes or
    // asks for its token first.
    ASSERT_TRUE(Until([&] { return !statuses.empty() && Count("NEED_TOKEN") == 1; })) << errors.size();
    EXPECT_EQ(statuses, std::vector<int>{200});
    view->EvaluateJavaScript(
        "document.getElementById('content').value = '從頁面發文'; addTag('2330', '台積電'); toPost();");
    ASSERT_TRUE(Until([&] { return Count("SUCCESS") == 1; }));

    // Reads the post back through the server's own call instead of the page, so the check covers
    // what was stored, and the sn the page reported must be the stored one.
    servertest::Result r = Call("forum/list", Json{{"mode", "tag"}, {"value", "2330"}}, token);
    ASSERT_EQ(r.data()["posts"].size(), 1u);
    EXPECT_EQ(r.data()["posts"][0]["content"], "從頁面發文");
    EXPECT_EQ(Last("SUCCESS")->Arg("sn"), r.data()["posts"][0]["sn"].get<std::string>());
}

TEST_F(WebKitPages, AForeignFrameNeverLoadsSoItCannotAskForTheToken) {
    view->Load(base + "/static/forum/main.html?user_id=m1");
    // The main page's own request is awaited first, so the count stands at 1 before the frame is
    // added; the same page loading inside the frame would raise it to 2.
    ASSERT_TRUE(Until([&] { return Count("NEED_TOKEN") == 1; }));
    const std::string foreign = "https://localhost:" + std::to_string(server->port()) + "/static/forum/main.html";
    view->EvaluateJavaScript("const f = document.createElement('iframe'); f.src = '" + foreign +
                             "'; document.body.append(f);"
                             "setTimeout(() => Forum.message('NONE', [['cookie', document.cookie]]), 1500);");
    // The page sends NONE 1500 ms after adding the frame, which gives the frame time to load and
    // ask before the count is checked again.
    ASSERT_TRUE(Until([&] { return Count("NONE") == 1; }));
    EXPECT_EQ(Count("NEED_TOKEN"), 1u);
    // An unchanged count could also mean a slow frame, so the log must show that the load was
    // refused.
    bool refused = false;
    for (const auto& e : log.entries())
        refused |= e.text.find("refused a load from https://localhost:") != std::string::npos;
    EXPECT_TRUE(refused);
    // The token cookie, when set, is HttpOnly: the page's script never sees it.
    EXPECT_EQ(Last("NONE")->Arg("cookie"), "");
}

TEST_F(WebKitPages, AMissingPageFinishesWithItsStatus) {
    view->Load(base + "/static/forum/missing.html");
    ASSERT_TRUE(Until([&] { return !statuses.empty(); }));
    // A 404 still counts as a finished page: its status arrives through OnPageFinished and the
    // error callback stays silent.
    EXPECT_EQ(statuses, std::vector<int>{404});
    EXPECT_TRUE(errors.empty());
}

// The pages as a player sees them, taken from the window: the forum's main page with posts, a stock's tag
// page, the announcement, a player's fans and a stock's constituent stocks.
TEST_F(WebKitPages, ForumPagesGolden) {
    const std::string other = NewPlayer("m2", "key-2");
    ASSERT_EQ(Call("forum/post", Json{{"content", "台積電法說會後量能放大，短線先看月線支撐。"}, {"tags", {"2330"}}}, token)
                  .status_text(),
              "success");
    const std::string sn =
        Call("forum/post", Json{{"content", "鴻海今天爆量長紅，明天會不會繼續漲？"}, {"tags", {"2317"}}}, other).data()["sn"];
    ASSERT_EQ(Call("forum/like", Json{{"sn", sn}, {"on", true}}, token).status, 200);
    ASSERT_EQ(Call("forum/comment", Json{{"sn", sn}, {"content", "量價配合，續抱！"}}, token).status, 200);
    const std::string third = NewPlayer("m3", "key-3");
    // Players m1 and m3 both follow m2, so the fans page of m2 has two entries to show.
    ASSERT_EQ(Call("forum/follow", Json{{"user", "m2"}, {"on", true}}, token).status, 200);
    ASSERT_EQ(Call("forum/follow", Json{{"user", "m2"}, {"on", true}}, third).status, 200);
    ASSERT_EQ(Call("forum/follow", Json{{"user", "m3"}, {"on", true}}, token).status, 200);

    struct Shot {
        std::string name, url, script;
    };
    const std::vector<Shot> shots = {
        {"forum_main", base + "/static/forum/main.html?user_id=m1", ""},
        {"forum_tag_2330", base + "/static/forum/main.html?user_id=m1", "changeType(1, 1, '2330', 'm1', 0)"},
        {"announcement", base + "/static/announcement/index.html", ""},
        {"forum_fans", base + "/static/forum/fan.html?user_id=m1&user=m2", ""},
        {"forum_constitute", base + "/static/forum/constitute.html?user_id=m1&tag=2330", ""},
    };
    view->SetNavigationPolicy(engine::web::NavigationPolicy{});
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        // Cleared before each load; otherwise the status and the NONE message of the previous shot
        // would end this shot's waits at once.
        statuses.clear();
        messages.clear();
        view->Load(shot.url);
        ASSERT_TRUE(Until([&] { return !statuses.empty(); }));
        if (!shot.script.empty()) view->EvaluateJavaScript(shot.script);
        // Once the page's text has held still for a while (the posts arrived and were laid out), even on a
        // busy machine.
        view->EvaluateJavaScript(
            "(() => { let last = -1, still = 0; const tick = () => {"
            " const n = document.body ? document.body.innerHTML.length : 0; still = n === last ? still + 1 : 0;"
            " last = n; if (still >= 3) window.webkit.messageHandlers.game.postMessage('app://NONE');"
            " else setTimeout(tick, 300); }; setTimeout(tick, 900); })();");
        // The first tick comes at 900 ms and the next ones 300 ms apart. Three unchanged lengths
        // in a row are needed, so NONE comes at 1800 ms at the earliest, and a change in length
        // starts the count again.
        ASSERT_TRUE(Until([&] { return Count("NONE") == 1; }));
        engine::Engine::RunFrames(10);
        // The captured area has to match the frame given to the view in SetUp, 540 by 800 at the
        // origin.
        const auto frame = engine::web::CaptureScreen(0, 0, 540, 800);
        ASSERT_TRUE(frame);
        EXPECT_TRUE(testing_support::MatchesGolden(*frame, shot.name, "tests/web_window/golden"));
    }
}

}  // namespace
